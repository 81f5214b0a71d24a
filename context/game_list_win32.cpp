#include <windows.h>

#include <cstring>
#include <string>

#include "context/game_list.h"
#include "base/app_directory.h"
#include "base/scoped_win32.h"
#include "base/watched_file_win32.h"

// A list of names: anything near this is not one.
static constexpr std::size_t GAMES_MAX_BYTES = 1 << 20;

UserFile games_user_file() { return UserFile{L"games.txt", DEFAULT_GAMES_TEXT, GAMES_MAX_BYTES, {}}; }

unsigned long follow_game_list(UserFile& file, GameSet& games) {
    const unsigned long error = file.watched.exists ? 0 : create_user_file(file);
    UserFileLook look = look_at_user_file(file);
    if (look.changed && look.error == 0) games = look.exists ? parse_game_list(look.bytes) : GameSet{};
    return error;
}

// 0, or the error of a write that did not write every byte.
static unsigned long write_all(HANDLE file, const char* bytes, DWORD size) {
    DWORD written = 0;
    if (!WriteFile(file, bytes, size, &written, nullptr)) return GetLastError();
    return written == size ? 0 : ERROR_WRITE_FAULT;
}

static std::wstring games_path() { return app_directory + L"\\games.txt"; }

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

GameAdded add_game(GameSet& games, const std::wstring& requested) {
    GameAdded result;
    const std::wstring name = game_list_name(requested);
    if (name.empty() || games.count(name) != 0) return result;
    games.insert(name);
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
