#pragma once
// Decisions of the control window that need no window: what a left click on the
// tray icon does to the panel, and where the panel goes.
#include <cstdint>

#include "panel/panel.h"  // PANEL_WIDTH, PANEL_HEIGHT

enum class PanelClick { nothing, hide, show };

// A click this soon after the panel hid itself belongs to the same gesture: the
// click on the icon first took the activation away from the open panel.
constexpr uint32_t PANEL_REOPEN_GUARD_MS = 300;

PanelClick panel_click(bool panel_exists, bool panel_visible, uint32_t now_tick,
                       uint32_t panel_hidden_tick);

struct PanelPlacement {
    int x, y, width, height;
};

// 16 pixels in from the right and the bottom of the work area, at 96 DPI and scaled at
// others; never above the work area's top when the panel is taller than it.
PanelPlacement panel_placement(int work_right, int work_bottom, int dpi = 96, int work_top = -32768);
