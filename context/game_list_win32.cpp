/*
 * Keeps game_set and games.txt in step. Loading replaces the whole set with what parse_game_list
 * makes of the file's bytes, after writing the default list if the first open failed. Adding
 * normalizes the name with game_list_name, changes the set first, then appends to the file in the
 * encoding its first bytes show.
 */
#include <windows.h>

#include <cstring>
#include <string>

#include "context/game_list.h"
#include "base/app_directory.h"
#include "base/scoped_win32.h"

static std::wstring games_path() { return app_directory + L"\\games.txt"; }

static ScopedHandle open_for_reading(const std::wstring& path) {
    return ScopedHandle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Only when there is no file yet; it is closed again before it is read.
static void create_default_list(const std::wstring& path) {
    // CREATE_NEW fails when the file exists, so a list that is there but could not be opened for
    // reading is not overwritten.
    ScopedHandle created(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                     nullptr));
    if (!created) return;
    DWORD written = 0;
    WriteFile(created.get(), DEFAULT_GAMES_TEXT, (DWORD)strlen(DEFAULT_GAMES_TEXT), &written, nullptr);
}

void load_game_list() {
    std::wstring path = games_path();
    ScopedHandle file = open_for_reading(path);
    if (!file) {
        create_default_list(path);
        file = open_for_reading(path);
        // game_set keeps what it held before.
        if (!file) return;
    }
    DWORD size = GetFileSize(file.get(), nullptr);
    if (size == INVALID_FILE_SIZE) size = 0;
    std::string bytes(size, '\0');
    DWORD read = 0;
    if (size == 0 || !ReadFile(file.get(), &bytes[0], size, &read, nullptr)) read = 0;
    // Cut to the bytes really read, so that zeros left by a short read are not parsed as text.
    bytes.resize(read);
    game_set = parse_game_list(bytes);
}

// Up to count bytes at offset, fewer at the end of the file.
static std::string read_at(HANDLE file, LONGLONG offset, DWORD count) {
    std::string bytes(count, '\0');
    LARGE_INTEGER at;
    at.QuadPart = offset;
    DWORD read = 0;
    if (count == 0 || !SetFilePointerEx(file, at, nullptr, FILE_BEGIN) ||
        !ReadFile(file, &bytes[0], count, &read, nullptr))
        read = 0;
    bytes.resize(read);
    return bytes;
}

bool add_game(const std::wstring& requested) {
    const std::wstring name = game_list_name(requested);
    if (name.empty() || game_set_has(name)) return false;
    // The set comes first: the name counts for this run, and the result is true, even when the
    // file cannot be opened.
    game_set.insert(name);
    // Read access as well, to see the file's encoding and whether its last line is ended.
    ScopedHandle file(CreateFileW(games_path().c_str(), FILE_READ_DATA | FILE_APPEND_DATA, FILE_SHARE_READ,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return true;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size)) size.QuadPart = 0;
    std::string head = read_at(file.get(), 0, 3);
    // A 10-byte file gives offset 8 and two bytes; a 1-byte file gives offset 0 and one byte, an
    // empty one nothing.
    LONGLONG tail_at = size.QuadPart >= 2 ? size.QuadPart - 2 : 0;
    std::string tail = read_at(file.get(), tail_at, (DWORD)(size.QuadPart - tail_at));
    std::string bytes = game_append_bytes(head, tail, (std::uint64_t)size.QuadPart, name);
    LARGE_INTEGER zero;
    zero.QuadPart = 0;
    // The reads of head and tail moved the file pointer.
    SetFilePointerEx(file.get(), zero, nullptr, FILE_END);
    DWORD written = 0;
    WriteFile(file.get(), bytes.data(), (DWORD)bytes.size(), &written, nullptr);
    return true;
}
