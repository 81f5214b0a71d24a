#include <windows.h>

#include <cstring>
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

WatchedFile apps_file;

unsigned long write_new(const std::wstring& path, const std::string& bytes, DWORD disposition) {
    ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return GetLastError();
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
        return GetLastError();
    }
    return written == bytes.size() ? 0 : ERROR_WRITE_FAULT;
}

}  // namespace

std::wstring apps_path() { return app_directory + L"\\apps.txt"; }

void create_apps_file_if_missing() { write_new(apps_path(), DEFAULT_APPS_TEXT, CREATE_NEW); }

void forget_apps_file() { apps_file = WatchedFile{}; }

AppRulesReload reload_app_rules_if_changed() {
    AppRulesReload reload;
    const std::wstring path = apps_path();
    if (!watched_file_changed(path, apps_file)) return reload;
    if (!apps_file.exists) {
        reload.read = true;  // no file, no rules
        return reload;
    }
    std::string bytes;
    reload.error = read_small_file(path, bytes, APPS_MAX_BYTES);
    if (reload.error != 0) return reload;
    reload.read = true;
    reload.file = parse_app_rules(bytes);
    return reload;
}

std::wstring apps_file_with_line_for(const std::wstring& exe, unsigned long* error) {
    const std::wstring path = apps_path();
    *error = 0;
    create_apps_file_if_missing();
    std::string bytes;
    *error = read_small_file(path, bytes, APPS_MAX_BYTES);
    if (*error != 0) return path;
    const std::string line = app_rule_append_bytes(bytes, exe);
    if (line.empty()) return path;
    ScopedHandle file(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        *error = GetLastError();
        return path;
    }
    DWORD written = 0;
    if (!WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr)) *error = GetLastError();
    return path;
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
    if (const unsigned long error = write_new(fresh, language_memory_bytes(memory), CREATE_ALWAYS)) return error;
    if (!MoveFileExW(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        const unsigned long error = GetLastError();
        DeleteFileW(fresh.c_str());
        return error;
    }
    return 0;
}
