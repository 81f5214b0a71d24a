#pragma once
// config.ini beside the executable, and the autostart value.
#include <string>

// The data of the autostart value: the module path in double quotes, so that a path
// with spaces starts as one program.
std::wstring autostart_command(const std::wstring& module_path);

// Win32 (settings/settings_win32.cpp).
void load_settings();   // config.ini into the stored flags of `mode`
// The stored flags into config.ini; 0, or the system's error number of the first write
// that failed.
unsigned long save_settings();
bool is_autostart();    // the Run value "ZUMIRA" exists, whatever path it holds
// 0, or the system's error number: the value could not be written or deleted.
unsigned long set_autostart(bool on);
