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

// The ControlWindow's procedure (control_window_win32.cpp).
LRESULT CALLBACK control_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// The tray's context menu built from the current state; the caller destroys it.
HMENU build_tray_menu();
// A left click on the tray icon: show or hide the panel.
void toggle_panel_from_tray();
