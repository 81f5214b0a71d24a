#include "shell/indicator.h"

#include "panel/scale.h"
#include "shell/tray.h"

namespace {

constexpr int MARGIN = 16;
constexpr int BRIEF_TOP = 48;

}  // namespace

IndicatorMode indicator_mode_of(std::uint8_t choice) {
    return choice <= static_cast<std::uint8_t>(IndicatorMode::off) ? static_cast<IndicatorMode>(choice)
                                                                   : IndicatorMode::brief;
}

IndicatorLook indicator_look(bool in_game, bool chatting, bool vietnamese) {
    const int slot = tray_slot(in_game, chatting, vietnamese);
    const std::uint32_t colour = TRAY_ICON_STATES[slot].colour;
    // The player switching in a game wants to know what the next chat will type.
    if (slot == TRAY_SLOT_GAME) return {vietnamese ? L"G · V" : L"G · E", colour};
    return {slot == TRAY_SLOT_ENGLISH ? L"E" : L"V", colour};
}

bool indicator_triggered(const IndicatorMoment& before, const IndicatorMoment& after, bool game_came_to_front) {
    if (before.vietnamese != after.vietnamese) return true;
    if (game_came_to_front && after.in_game) return true;
    return before.in_game && after.in_game && before.chatting != after.chatting;
}

IndicatorPlan indicator_plan(IndicatorMode mode, bool triggered, bool visible, bool hide_pending) {
    IndicatorPlan plan;
    switch (mode) {
    case IndicatorMode::off: plan.hide = visible; break;
    // Shown at every refresh: the glue moves or repaints it only when the monitor in
    // front or the look changed.
    case IndicatorMode::always: plan.show = true; break;
    case IndicatorMode::brief:
        plan.show = triggered;
        plan.start_timer = triggered;
        // Left shown by `always`: a brief indicator does not stay.
        plan.hide = !triggered && visible && !hide_pending;
        break;
    }
    return plan;
}

IndicatorRect indicator_place(const IndicatorRect& work, IndicatorMode mode, int dpi) {
    dpi = usable_dpi(dpi);
    const int width = scale_px(INDICATOR_WIDTH, dpi), height = scale_px(INDICATOR_HEIGHT, dpi);
    const int margin = scale_px(MARGIN, dpi);
    IndicatorRect r;
    if (mode == IndicatorMode::always) {
        r.left = work.right - margin - width;
        r.top = work.bottom - margin - height;
    } else {
        r.left = work.left + (work.right - work.left - width) / 2;
        r.top = work.top + scale_px(BRIEF_TOP, dpi);
    }
    r.right = r.left + width;
    r.bottom = r.top + height;
    return r;
}

int indicator_font_height(int dpi) { return scale_px(26, usable_dpi(dpi)); }
