#include <windows.h>

#include "base/app_directory.h"
#include "base/app_win32.h"
#include "settings/settings.h"
#include "base/scoped_win32.h"

static const wchar_t SECTION[] = L"zumira";
static const wchar_t RUN_KEY[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
static const wchar_t RUN_VALUE[] = L"ZUMIRA";

static std::wstring config_path() { return app_directory + L"\\config.ini"; }

Settings load_settings() {
    const std::wstring path = config_path();
    Settings settings = default_settings();
    for (std::size_t i = 0; i < SETTING_COUNT; ++i) {
        const SettingRow& row = SETTING_ROWS[i];
        if (row.flag) {
            // The system's reading of a number, as config.ini has always been read.
            settings.*row.flag = GetPrivateProfileIntW(SECTION, row.key, row.fallback, path.c_str()) != 0;
            continue;
        }
        wchar_t text[64] = {};
        const DWORD length = GetPrivateProfileStringW(SECTION, row.key, L"", text, 64, path.c_str());
        setting_from_text(row, length > 0, std::wstring(text, length), settings);
    }
    return settings;
}

bool save_settings(const Settings& settings, unsigned long* error) {
    const std::wstring path = config_path();
    for (std::size_t i = 0; i < SETTING_COUNT; ++i) {
        const SettingRow& row = SETTING_ROWS[i];
        if (!WritePrivateProfileStringW(SECTION, row.key, setting_text(row, settings).c_str(), path.c_str())) {
            // A refusal with no number still says that the file was not written.
            if (error) *error = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
            return false;
        }
    }
    return true;
}

// The Run key, or an empty guard when it cannot be opened with that access (*error
// then holds why, when asked).
static ScopedRegKey open_run_key(REGSAM access, LONG* error = nullptr) {
    HKEY key = nullptr;
    const LONG opened = RegOpenKeyExW(HKEY_CURRENT_USER, RUN_KEY, 0, access, &key);
    if (error) *error = opened;
    if (opened != ERROR_SUCCESS) return ScopedRegKey();
    return ScopedRegKey(key);
}

bool is_autostart() {
    ScopedRegKey key = open_run_key(KEY_READ);
    return key && RegQueryValueExW(key.get(), RUN_VALUE, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

unsigned long set_autostart(bool on) {
    LONG error = ERROR_SUCCESS;
    ScopedRegKey key = open_run_key(KEY_WRITE, &error);
    // No Run key and nothing to delete: autostart is off, as asked.
    if (!key) return !on && error == ERROR_FILE_NOT_FOUND ? 0 : static_cast<unsigned long>(error);
    if (on) {
        std::wstring data = autostart_command(own_module_path());
        error = RegSetValueExW(key.get(), RUN_VALUE, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                               DWORD((data.size() + 1) * sizeof(wchar_t)));
    } else {
        error = RegDeleteValueW(key.get(), RUN_VALUE);
        if (error == ERROR_FILE_NOT_FOUND) error = ERROR_SUCCESS;
    }
    return static_cast<unsigned long>(error);
}
