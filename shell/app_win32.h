#pragma once
// Process-wide handles, set during start-up on the UI thread and only read afterwards.
#include <windows.h>

extern HINSTANCE app_instance;
extern HWND control_window;      // class "ZUMIRAWnd", never shown
extern HWND panel_window;        // class "ZUMIRAPanel", null until created
extern DWORD panel_hidden_tick;  // GetTickCount() when the panel was last hidden
// The registered "TaskbarCreated" message: Explorer (re)started and lost the icon.
// 0 until registered.
extern UINT taskbar_created_message;
