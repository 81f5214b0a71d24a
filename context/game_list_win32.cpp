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

// 0, or the error of a write that did not write every byte.
static unsigned long write_all(HANDLE file, const char* bytes, DWORD size) {
    DWORD written = 0;
    if (!WriteFile(file, bytes, size, &written, nullptr)) return GetLastError();
    return written == size ? 0 : ERROR_WRITE_FAULT;
}

// Only when there is no file yet; it is closed again before it is read. 0, or why it
// could not be made (another start making it at the same moment is no failure).
static unsigned long create_default_list(const std::wstring& path) {
    ScopedHandle created(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                     nullptr));
    if (!created) {
        const unsigned long error = GetLastError();
        return error == ERROR_FILE_EXISTS ? 0 : error;
    }
    return write_all(created.get(), DEFAULT_GAMES_TEXT, (DWORD)strlen(DEFAULT_GAMES_TEXT));
}

unsigned long load_game_list() {
    std::wstring path = games_path();
    ScopedHandle file = open_for_reading(path);
    unsigned long error = 0;
    if (!file) {
        error = create_default_list(path);
        file = open_for_reading(path);
        if (!file) return error;
    }
    DWORD size = GetFileSize(file.get(), nullptr);
    if (size == INVALID_FILE_SIZE) size = 0;
    std::string bytes(size, '\0');
    DWORD read = 0;
    if (size == 0 || !ReadFile(file.get(), &bytes[0], size, &read, nullptr)) read = 0;
    bytes.resize(read);
    game_set = parse_game_list(bytes);
    return error;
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

GameAdded add_game(const std::wstring& requested) {
    GameAdded result;
    const std::wstring name = game_list_name(requested);
    if (name.empty() || game_set_has(name)) return result;
    game_set.insert(name);
    result.added = true;
    // Read access as well, to see the file's encoding and whether its last line is ended.
    ScopedHandle file(CreateFileW(games_path().c_str(), FILE_READ_DATA | FILE_APPEND_DATA, FILE_SHARE_READ,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        result.save_error = GetLastError();
        return result;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size)) size.QuadPart = 0;
    std::string head = read_at(file.get(), 0, 3);
    LONGLONG tail_at = size.QuadPart >= 2 ? size.QuadPart - 2 : 0;
    std::string tail = read_at(file.get(), tail_at, (DWORD)(size.QuadPart - tail_at));
    std::string bytes = game_append_bytes(head, tail, (std::uint64_t)size.QuadPart, name);
    LARGE_INTEGER zero;
    zero.QuadPart = 0;
    if (!SetFilePointerEx(file.get(), zero, nullptr, FILE_END)) {
        result.save_error = GetLastError();
        return result;
    }
    result.save_error = write_all(file.get(), bytes.data(), (DWORD)bytes.size());
    return result;
}
