#pragma once
// config.ini beside the executable, and the autostart value.
#include <string>

// The folder of the running executable, without a trailing separator.
extern std::wstring app_directory;

// module_path cut before its last '\' or '/'; "." when it has neither.
std::wstring app_directory_from_module_path(const std::wstring& module_path);

// The data of the autostart value: the module path in double quotes, so that a path
// with spaces starts as one program.
std::wstring autostart_command(const std::wstring& module_path);

// Win32 (settings/settings_win32.cpp).
std::wstring own_module_path();  // GetModuleFileNameW, 260 characters
void init_app_directory();
void load_settings();   // config.ini into the four stored flags of `mode`
void save_settings();   // the four stored flags into config.ini
bool is_autostart();    // the Run value "ZUMIRA" exists, whatever path it holds
void set_autostart(bool on);
