#pragma once
// The panel's geometry at a display's DPI: it is laid out in pixels of a 96 DPI display
// and every length is scaled from there, so that at 96 DPI nothing moves.
#include "panel/panel.h"

constexpr int BASE_DPI = 96;

// A length (or a coordinate) at dpi, rounded to the nearest pixel, halves away from 0.
constexpr int scale_px(int px, int dpi) {
    const long long n = static_cast<long long>(px) * dpi;
    return static_cast<int>(n >= 0 ? (n + BASE_DPI / 2) / BASE_DPI : -((-n + BASE_DPI / 2) / BASE_DPI));
}

// Each edge scaled on its own, so that boxes that touch at 96 DPI still touch.
constexpr PanelRect scale_rect(const PanelRect& r, int dpi) {
    return PanelRect{scale_px(r.left, dpi), scale_px(r.top, dpi), scale_px(r.right, dpi), scale_px(r.bottom, dpi)};
}

// A DPI the panel can draw at: an unreadable answer of the system counts as 96.
constexpr int usable_dpi(int dpi) { return dpi >= 48 && dpi <= 960 ? dpi : BASE_DPI; }
