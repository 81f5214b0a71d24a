#include "base/app_win32.h"

#include <psapi.h>

#include "base/app_directory.h"

HINSTANCE app_instance = nullptr;
HWND control_window = nullptr;
HWND panel_window = nullptr;
UINT taskbar_created_message = 0;

std::wstring own_module_path() {
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // n counts the characters copied; a failed call gives 0, an empty path, and so "." as
    // app_directory.
    return std::wstring(path, n);
}

void trim_working_set() { K32EmptyWorkingSet(GetCurrentProcess()); }

void init_app_directory() { app_directory = app_directory_from_module_path(own_module_path()); }
