#pragma once
// Process-wide handles, set during start-up on the UI thread and only read afterwards.
#include <windows.h>

#include <string>

extern HINSTANCE app_instance;
extern HWND control_window;      // class "ZUMIRAWnd", never shown
extern HWND panel_window;        // class "ZUMIRAPanel", null until created
// The registered "TaskbarCreated" message: Explorer (re)started and lost the icon.
// 0 until registered.
extern UINT taskbar_created_message;

std::wstring own_module_path();  // GetModuleFileNameW, 260 characters
// Gives back the pages of the working set that nothing touches now (K32EmptyWorkingSet):
// after start-up, an update check or download, and the panel's close, on the UI thread
// between messages, never inside a hook.
void trim_working_set();
void init_app_directory();       // app_directory from own_module_path()
