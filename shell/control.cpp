#include "shell/control.h"

#include "panel/scale.h"

PanelClick panel_click(bool panel_exists, bool panel_visible, uint32_t now_tick,
                       uint32_t panel_hidden_tick) {
    if (!panel_exists) return PanelClick::nothing;
    if (panel_visible) return PanelClick::hide;
    // Unsigned difference: correct across the tick counter's wrap.
    if (static_cast<uint32_t>(now_tick - panel_hidden_tick) < PANEL_REOPEN_GUARD_MS) return PanelClick::nothing;
    // Hidden at tick 1000, a click at 1299 does nothing and one at 1300 shows.
    return PanelClick::show;
}

PanelPlacement panel_placement(int work_right, int work_bottom, int dpi, int work_top) {
    const int width = scale_px(PANEL_WIDTH, dpi), height = scale_px(PANEL_HEIGHT, dpi);
    const int y = work_bottom - (height + scale_px(16, dpi));
    return {work_right - (width + scale_px(16, dpi)), y < work_top ? work_top : y, width, height};
}
