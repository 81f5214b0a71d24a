#pragma once
// config.ini beside the executable, and the autostart value.
#include <string>

// The folder of the running executable, without a trailing separator.
extern std::wstring app_directory;

// module_path cut before its last '\' or '/'; "." when it has neither.
std::wstring app_directory_from_module_path(const std::wstring& module_path);

// Win32 (settings/settings_win32.cpp).
std::wstring own_module_path();  // GetModuleFileNameW, 260 characters
void init_app_directory();
void load_settings();
void save_settings();
bool is_autostart();
void set_autostart(bool on);
