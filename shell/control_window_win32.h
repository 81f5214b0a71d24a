#pragma once
// The ControlWindow: the tray's messages, the commands of the tray menu and the panel,
// the timers and the workers' messages all arrive at its procedure.
#include <windows.h>

#include "base/scoped_win32.h"
#include "panel/panel.h"

// The ControlWindow's procedure (control_window_win32.cpp).
LRESULT CALLBACK control_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// The tray's context menu built from the current state.
ScopedMenu build_tray_menu();
// The settings and the mode of this moment, for the panel's paint (MSG_PANEL_VIEW).
void fill_panel_view(PanelView& view);
// A left click on the tray icon: show or hide the panel.
void toggle_panel_from_tray();
