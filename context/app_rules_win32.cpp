#include <windows.h>

#include <string>

#include "base/app_directory.h"
#include "base/scoped_win32.h"
#include "base/watched_file_win32.h"
#include "context/app_language.h"
#include "context/app_rules.h"

namespace {

// A rule file is a few kilobytes, as macros.txt; anything near this is not one.
constexpr std::size_t APPS_MAX_BYTES = 1 << 20;
constexpr std::size_t MEMORY_MAX_BYTES = 1 << 20;

unsigned long write_whole(const std::wstring& path, const std::string& bytes) {
    ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return GetLastError();
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
        return GetLastError();
    }
    return written == bytes.size() ? 0 : ERROR_WRITE_FAULT;
}

}  // namespace

UserFile apps_user_file() { return UserFile{L"apps.txt", DEFAULT_APPS_TEXT, APPS_MAX_BYTES, {}}; }

AppRulesReload follow_app_rules(UserFile& file) {
    AppRulesReload reload;
    if (!file.watched.exists) create_user_file(file);
    const UserFileLook look = look_at_user_file(file);
    if (!look.changed) return reload;
    reload.error = look.error;
    if (look.error != 0) return reload;
    reload.read = true;
    if (look.exists) reload.file = parse_app_rules(look.bytes);
    return reload;
}

unsigned long add_app_rule_line(const UserFile& file, const std::wstring& exe) {
    if (const unsigned long error = create_user_file(file)) return error;
    const std::wstring path = user_file_path(file);
    std::string bytes;
    if (const unsigned long error = read_small_file(path, bytes, file.max_bytes)) return error;
    const std::string line = app_rule_append_bytes(bytes, exe);
    if (line.empty()) return 0;
    ScopedHandle handle(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle) return GetLastError();
    DWORD written = 0;
    if (!WriteFile(handle.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr)) return GetLastError();
    return written == line.size() ? 0 : ERROR_WRITE_FAULT;
}

std::wstring language_memory_path() { return app_directory + L"\\languages.txt"; }

LanguageMemory load_language_memory() {
    std::string bytes;
    if (read_small_file(language_memory_path(), bytes, MEMORY_MAX_BYTES) != 0) return LanguageMemory();
    return parse_language_memory(bytes);
}

unsigned long save_language_memory(const LanguageMemory& memory) {
    const std::wstring path = language_memory_path();
    const std::wstring fresh = path + L".new";
    if (const unsigned long error = write_whole(fresh, language_memory_bytes(memory))) return error;
    if (!MoveFileExW(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        const unsigned long error = GetLastError();
        DeleteFileW(fresh.c_str());
        return error;
    }
    return 0;
}
