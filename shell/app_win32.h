#pragma once
// Process-wide handles, set during start-up on the UI thread and only read afterwards.
#include <windows.h>

extern HINSTANCE app_instance;
extern HWND control_window;      // class "ZUMIRAWnd", never shown
extern HWND panel_window;        // class "ZUMIRAPanel", null until created
extern DWORD panel_hidden_tick;  // GetTickCount() when the panel was last hidden
