#include <windows.h>

#include "settings/settings.h"

std::wstring own_module_path() {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, n);
}

void init_app_directory() { app_directory = app_directory_from_module_path(own_module_path()); }
void load_settings() {}
void save_settings() {}
bool is_autostart() { return false; }
void set_autostart(bool) {}
