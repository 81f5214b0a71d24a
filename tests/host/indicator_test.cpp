#include <gtest/gtest.h>

#include <string>

#include "shell/indicator.h"
#include "shell/tray.h"

namespace {

TEST(Indicator, ShowsTheMomentsThatChangeWhatTheNextWordTypes) {
    struct Case {
        IndicatorMoment before, after;
        bool game_came_to_front;
        bool shown;
    };
    // {in_game, chatting, vietnamese}
    const Case cases[] = {
        {{false, false, true}, {false, false, false}, false, true},   // switched off
        {{true, false, false}, {true, false, true}, false, true},     // switched in a game
        {{false, false, true}, {true, false, true}, true, true},      // a game came to the front
        {{true, false, true}, {true, false, true}, true, true},       // another game
        {{true, false, true}, {true, true, true}, false, true},       // chat opened
        {{true, true, true}, {true, false, true}, false, true},       // chat closed
        {{true, true, true}, {false, false, true}, false, false},     // left the game
        {{false, false, true}, {false, false, true}, false, false},   // nothing changed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(indicator_triggered(c.before, c.after, c.game_came_to_front), c.shown)
            << c.before.in_game << c.before.chatting << c.before.vietnamese << " -> " << c.after.in_game
            << c.after.chatting << c.after.vietnamese;
    }
}

TEST(Indicator, PlanByMode) {
    struct Case {
        IndicatorMode mode;
        bool triggered, visible, hide_pending;
        bool show, hide, timer;
    };
    const Case cases[] = {
        {IndicatorMode::brief, true, false, false, true, false, true},
        {IndicatorMode::brief, true, true, true, true, false, true},     // shown again: the hide moves on
        {IndicatorMode::brief, false, true, true, false, false, false},  // its timer hides it
        {IndicatorMode::brief, false, false, false, false, false, false},
        {IndicatorMode::brief, false, true, false, false, true, false},  // left over from `always`
        {IndicatorMode::always, false, false, false, true, false, false},
        {IndicatorMode::always, true, true, false, true, false, false},
        {IndicatorMode::off, true, true, true, false, true, false},
        {IndicatorMode::off, true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const IndicatorPlan p = indicator_plan(c.mode, c.triggered, c.visible, c.hide_pending);
        EXPECT_EQ(p.show, c.show) << static_cast<int>(c.mode) << c.triggered << c.visible << c.hide_pending;
        EXPECT_EQ(p.hide, c.hide) << static_cast<int>(c.mode) << c.triggered << c.visible << c.hide_pending;
        EXPECT_EQ(p.start_timer, c.timer) << static_cast<int>(c.mode) << c.triggered << c.visible;
    }
}

TEST(Indicator, LooksLikeTheTrayAndTellsTheChatLanguageInAGame) {
    struct Case {
        bool in_game, chatting, vietnamese;
        const wchar_t* text;
        int slot;
    };
    const Case cases[] = {
        {false, false, true, L"V", TRAY_SLOT_VIETNAMESE},
        {false, false, false, L"E", TRAY_SLOT_ENGLISH},
        {true, false, true, L"G · V", TRAY_SLOT_GAME},
        {true, false, false, L"G · E", TRAY_SLOT_GAME},
        {true, true, true, L"V", TRAY_SLOT_CHAT},
    };
    for (const Case& c : cases) {
        const IndicatorLook look = indicator_look(c.in_game, c.chatting, c.vietnamese);
        EXPECT_EQ(std::wstring(look.text), c.text);
        EXPECT_EQ(look.colour, TRAY_ICON_STATES[c.slot].colour);
    }
}

TEST(Indicator, PlacedOnTheGivenMonitor) {
    // A second monitor left of the primary one, with a taskbar at its bottom.
    const IndicatorRect work{-1920, 0, 0, 1040};
    const IndicatorRect brief = indicator_place(work, IndicatorMode::brief);
    EXPECT_EQ(brief.left + brief.right, work.left + work.right);  // centred
    EXPECT_GT(brief.top, work.top);
    const IndicatorRect corner = indicator_place(work, IndicatorMode::always);
    EXPECT_LT(corner.right, work.right);
    EXPECT_LT(corner.bottom, work.bottom);
    EXPECT_GT(corner.left, work.right - 200);
    for (const IndicatorRect& r : {brief, corner}) {
        EXPECT_EQ(r.right - r.left, INDICATOR_WIDTH);
        EXPECT_EQ(r.bottom - r.top, INDICATOR_HEIGHT);
    }
    // At 150% the window, its margins and its letters are half as large again.
    const IndicatorRect scaled = indicator_place(work, IndicatorMode::always, 144);
    EXPECT_EQ(scaled.right - scaled.left, INDICATOR_WIDTH * 3 / 2);
    EXPECT_EQ(scaled.bottom - scaled.top, INDICATOR_HEIGHT * 3 / 2);
    EXPECT_EQ(work.right - scaled.right, (work.right - corner.right) * 3 / 2);
    EXPECT_EQ(indicator_font_height(144), indicator_font_height(96) * 3 / 2);
    EXPECT_TRUE(indicator_place(work, IndicatorMode::brief, 0) == brief) << "an unreadable DPI counts as 96";
    EXPECT_EQ(indicator_mode_of(1), IndicatorMode::always);
    EXPECT_EQ(indicator_mode_of(9), IndicatorMode::brief);
}

}  // namespace
