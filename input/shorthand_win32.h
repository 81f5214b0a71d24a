#pragma once
// macros.txt in AppDirectory, read into shorthand_table (input/shorthand.h) when it
// changes. The shell makes it with its examples when the user first asks to edit it.
#include <string>
#include <vector>

std::wstring macros_path();

// What one look at the file did: read says the table was replaced (from the file, or
// emptied because the file went away); bad_lines and error are for the log.
struct ShorthandReload {
    bool read = false;
    std::vector<unsigned> bad_lines;  // lines that were skipped
    unsigned long error = 0;          // the system's error number when the file could not be read
};

// Reads macros.txt when its time stamp or size differs from the last read, on the UI
// thread (the hook reads the table on this thread too). One file attribute query when
// nothing changed.
ShorthandReload reload_shorthand_if_changed();
