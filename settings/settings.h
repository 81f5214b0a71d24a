#pragma once
// config.ini beside the executable, and the autostart value.
#include <string>

// The data of the autostart value: the module path in double quotes, so that a path
// with spaces starts as one program.
std::wstring autostart_command(const std::wstring& module_path);

// Win32 (settings/settings_win32.cpp).
void load_settings();   // config.ini into the stored flags of `mode`
void save_settings();   // the stored flags into config.ini
bool is_autostart();    // the Run value "ZUMIRA" exists, whatever path it holds
void set_autostart(bool on);
