#pragma once
// The on-screen indicator's window (class "ZUMIRAIndicator"): never active, never
// focused, click-through, out of Alt+Tab and the taskbar, topmost, on the monitor of
// the window in front. Hidden it costs nothing: no timer runs and nothing repaints.
#include <windows.h>

#include "shell/indicator.h"

extern HWND indicator_window;  // null until created

// Start-up: the class, the window (hidden) and its font, made once.
void create_indicator_window(HINSTANCE instance);

// After every refresh, on the UI thread: shows, moves, repaints or hides the window as
// the mode and the moment want. game_came_to_front: this refresh found a game (another
// one included) newly in front.
void follow_indicator(IndicatorMode mode, const IndicatorMoment& now, bool game_came_to_front);

LRESULT CALLBACK indicator_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
