#pragma once
// The settings panel window.
#include <windows.h>

LRESULT CALLBACK panel_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
