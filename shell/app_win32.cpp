/*
 * Defines the process-wide handles, tick and message number, all zero at first.
 */
#include "shell/app_win32.h"

HINSTANCE app_instance = nullptr;
HWND control_window = nullptr;
HWND panel_window = nullptr;
DWORD panel_hidden_tick = 0;
UINT taskbar_created_message = 0;
