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

static void write_flag(const wchar_t* key, bool on, const std::wstring& path) {
    WritePrivateProfileStringW(SECTION, key, on ? L"1" : L"0", path.c_str());
}

void load_settings() {
    std::wstring path = config_path();
    mode.vietnamese = read_flag(L"vietnamese", true, path);
    mode.chat_in_game = read_flag(L"chat_in_game_v2", true, path);
    mode.typing_vni = read_flag(L"typing_vni", false, path);
    mode.restore_foreign = read_flag(L"restore_foreign", true, path);
    mode.classic_tone = read_flag(L"classic_tone", false, path);
    mode.macros = read_flag(L"macros", true, path);
    mode.remember_language = read_flag(L"remember_language", false, path);
    mode.cjk_pause = read_flag(L"cjk_pause", true, path);
}

void save_settings() {
    std::wstring path = config_path();
    write_flag(L"vietnamese", mode.vietnamese, path);
    write_flag(L"chat_in_game_v2", mode.chat_in_game, path);
    write_flag(L"typing_vni", mode.typing_vni, path);
    write_flag(L"restore_foreign", mode.restore_foreign, path);
    write_flag(L"classic_tone", mode.classic_tone, path);
    write_flag(L"macros", mode.macros, path);
    write_flag(L"remember_language", mode.remember_language, path);
    write_flag(L"cjk_pause", mode.cjk_pause, path);
}

// The Run key, or an empty guard when it cannot be opened with that access.
static ScopedRegKey open_run_key(REGSAM access) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, RUN_KEY, 0, access, &key) != ERROR_SUCCESS) return ScopedRegKey();
    return ScopedRegKey(key);
}

bool is_autostart() {
    ScopedRegKey key = open_run_key(KEY_READ);
    return key && RegQueryValueExW(key.get(), RUN_VALUE, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

void set_autostart(bool on) {
    ScopedRegKey key = open_run_key(KEY_WRITE);
    if (!key) return;
    if (on) {
        std::wstring data = autostart_command(own_module_path());
        RegSetValueExW(key.get(), RUN_VALUE, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                       DWORD((data.size() + 1) * sizeof(wchar_t)));
    } else {
        RegDeleteValueW(key.get(), RUN_VALUE);
    }
}
