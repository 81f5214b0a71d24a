#include <windows.h>

#include "base/app_directory.h"
#include "base/app_win32.h"
#include "context/mode_state.h"
#include "settings/settings.h"
#include "base/scoped_win32.h"

static const wchar_t SECTION[] = L"zumira";
static const wchar_t RUN_KEY[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
static const wchar_t RUN_VALUE[] = L"ZUMIRA";

static std::wstring config_path() { return app_directory + L"\\config.ini"; }

static bool read_flag(const wchar_t* key, bool fallback, const std::wstring& path) {
    return GetPrivateProfileIntW(SECTION, key, fallback ? 1 : 0, path.c_str()) != 0;
}

// 0, or the error of the write.
static unsigned long write_flag(const wchar_t* key, bool on, const std::wstring& path) {
    if (WritePrivateProfileStringW(SECTION, key, on ? L"1" : L"0", path.c_str())) return 0;
    const unsigned long error = GetLastError();
    return error ? error : ERROR_WRITE_FAULT;
}

void load_settings() {
    std::wstring path = config_path();
    mode.vietnamese = read_flag(L"vietnamese", true, path);
    mode.chat_in_game = read_flag(L"chat_in_game_v2", true, path);
    mode.typing_vni = read_flag(L"typing_vni", false, path);
    mode.restore_foreign = read_flag(L"restore_foreign", true, path);
    mode.classic_tone = read_flag(L"classic_tone", false, path);
    mode.macros = read_flag(L"macros", true, path);
}

unsigned long save_settings() {
    std::wstring path = config_path();
    const struct {
        const wchar_t* key;
        bool on;
    } flags[] = {
        {L"vietnamese", mode.vietnamese},         {L"chat_in_game_v2", mode.chat_in_game},
        {L"typing_vni", mode.typing_vni},         {L"restore_foreign", mode.restore_foreign},
        {L"classic_tone", mode.classic_tone},     {L"macros", mode.macros},
    };
    unsigned long first_error = 0;
    for (const auto& flag : flags) {
        const unsigned long error = write_flag(flag.key, flag.on, path);
        if (!first_error) first_error = error;
    }
    return first_error;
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
