#pragma once
// The small text files beside the program that the user edits while it runs
// (macros.txt, words.txt): looked at on the refresh, read again only when they changed.
#include <windows.h>

#include <cstddef>
#include <string>

// What the last look saw of one file.
struct WatchedFile {
    bool looked = false;  // false until the first look, which always counts as a change
    bool exists = false;
    FILETIME written = {};
    ULONGLONG size = 0;
};

// Whether the file at path is not as watched last saw it (time stamp, size, there or
// not); watched then holds what this look saw.
bool watched_file_changed(const std::wstring& path, WatchedFile& watched);

// The whole file into bytes: 0, or the system's error number (ERROR_FILE_TOO_LARGE
// above max_bytes).
unsigned long read_small_file(const std::wstring& path, std::string& bytes, std::size_t max_bytes);
