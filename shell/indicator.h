#pragma once
// The on-screen indicator: a small window of ZUMIRA's that shows the state of the tray
// icon (V, E, G, the orange chat V) where a full-screen or borderless game hides the
// tray. What it shows, where and when are decided here; shell/indicator_win32.cpp
// carries it out.
#include <cstdint>

// config.ini's `indicator`: shown for a moment on a change (brief), kept in a corner of
// the monitor of the window in front (always), or never (off).
// In the order of the choices of config.ini's `indicator` (settings/settings.cpp).
enum class IndicatorMode { brief, always, off };
IndicatorMode indicator_mode_of(std::uint8_t choice);

constexpr unsigned INDICATOR_BRIEF_MS = 1500;
constexpr int INDICATOR_WIDTH = 76;
constexpr int INDICATOR_HEIGHT = 44;

struct IndicatorLook {
    const wchar_t* text;  // in a game with no chat open, G and the language the chat will take
    std::uint32_t colour;  // COLORREF of the tray icon's presentation
};
IndicatorLook indicator_look(bool in_game, bool chatting, bool vietnamese);

// The state the indicator follows, as one refresh saw it.
struct IndicatorMoment {
    bool in_game = false;
    bool chatting = false;
    bool vietnamese = false;
};

// Whether a refresh brings a moment worth showing: the language switched (by key, menu
// or panel), a game came to the front (game_came_to_front, another game included), or a
// chat opened or closed in a game. Leaving a game is not one: the tray shows it again.
bool indicator_triggered(const IndicatorMoment& before, const IndicatorMoment& after, bool game_came_to_front);

// What the glue does after a refresh, given whether the window is visible and whether
// its brief showing's hide is pending.
struct IndicatorPlan {
    bool show = false;   // show it (again), placed on the monitor in front, with the look of now
    bool hide = false;
    bool start_timer = false;  // hide it after INDICATOR_BRIEF_MS
};
IndicatorPlan indicator_plan(IndicatorMode mode, bool triggered, bool visible, bool hide_pending);

// Screen pixels; right and bottom exclusive.
struct IndicatorRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
inline bool operator==(const IndicatorRect& a, const IndicatorRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Where the window goes on a monitor's work area: a brief one at the top centre, where
// the eye is; a lasting one in the bottom-right corner, out of the way of the game. Its
// size and margins are INDICATOR_WIDTH and the rest at 96 DPI, scaled to the monitor's dpi.
IndicatorRect indicator_place(const IndicatorRect& work_area, IndicatorMode mode, int dpi = 96);
// The letters' height in pixels at dpi.
int indicator_font_height(int dpi);
