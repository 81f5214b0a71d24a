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

// One of the user's files beside the program (games.txt, macros.txt, words.txt,
// apps.txt), each the same way: a name in AppDirectory, the text a new one is made
// with, a bound on its size, and what the last look saw. Its module parses the bytes
// into a value, and the refresh swaps that value in.
struct UserFile {
    const wchar_t* name;       // "macros.txt"
    const char* default_text;  // the bytes of a new file
    std::size_t max_bytes;
    WatchedFile watched;
};

// AppDirectory\name.
std::wstring user_file_path(const UserFile& file);
// Writes the default text when there is no file yet: 0, also when one is there, or
// the system's error number.
unsigned long create_user_file(const UserFile& file);

// What one look at a user file found: changed, when it is not as the last look saw
// it (the first look always counts); then either its bytes (exists), no file, or the
// system's error number of a file that is there but cannot be read (the value read
// before then stays in force).
struct UserFileLook {
    bool changed = false;
    bool exists = false;
    std::string bytes;
    unsigned long error = 0;
};
UserFileLook look_at_user_file(UserFile& file);
