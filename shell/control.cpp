/*
 * Turns the sampled panel state, ticks and work-area edges into a click action or a rectangle,
 * keeping no state.
 */
#include "shell/control.h"

PanelClick panel_click(bool panel_exists, bool panel_visible, uint32_t now_tick,
                       uint32_t panel_hidden_tick) {
    if (!panel_exists) return PanelClick::nothing;
    if (panel_visible) return PanelClick::hide;
    // Unsigned difference: correct across the tick counter's wrap.
    if (static_cast<uint32_t>(now_tick - panel_hidden_tick) < PANEL_REOPEN_GUARD_MS) return PanelClick::nothing;
    // Hidden at tick 1000, a click at 1299 does nothing and one at 1300 shows.
    return PanelClick::show;
}

PanelPlacement panel_placement(int work_right, int work_bottom) {
    return {work_right - (PANEL_WIDTH + 16), work_bottom - (PANEL_HEIGHT + 16), PANEL_WIDTH, PANEL_HEIGHT};
}
