#include <gtest/gtest.h>

#include "input/watchdog.h"

namespace {

TEST(Watchdog, ReinstallsWhenTheSystemSawInputThatTheHooksMissedPastTheGrace) {
    struct Case {
        const char* what;
        uint32_t last_input, last_hook_event;
        bool keyboard, mouse, key_pressed;
        bool reinstall;
    } cases[] = {
        {"hooks saw the last input", 50000, 50000, true, true, false, false},
        {"hook event stamped after the input", 50000, 50010, true, true, false, false},
        {"an event on its way, within the grace", 51000, 50000, true, true, false, false},
        {"missed just past the grace", 51001, 50000, true, true, false, true},
        {"hooks silent for minutes, then input", 400000, 50000, true, true, false, true},
        {"game without chat: no hooks wanted", 400000, 50000, false, false, true, false},
        // Keyboard hook alone: mouse input never reaches a hook.
        {"keyboard only, the mouse moved", 400000, 50000, true, false, false, false},
        {"keyboard only, a key the hook missed", 400000, 50000, true, false, true, true},
        {"keyboard only, key seen within the grace", 50800, 50000, true, false, true, false},
        // The tick count wraps after 49.7 days.
        {"across the wrap, seen", 0x00000100u, 0xFFFFFF00u, true, true, false, false},
        {"across the wrap, missed", 0x00001000u, 0xFFFFFF00u, true, true, false, true},
        {"hook stamp newer across the wrap", 0xFFFFFF00u, 0x00000100u, true, true, false, false},
    };
    for (const Case& c : cases) {
        WatchdogSample s;
        s.last_input = c.last_input;
        s.last_hook_event = c.last_hook_event;
        s.keyboard_wanted = c.keyboard;
        s.mouse_wanted = c.mouse;
        s.key_pressed = c.key_pressed;
        EXPECT_EQ(watchdog_wants_reinstall(s), c.reinstall) << c.what;
    }
}

TEST(Watchdog, GraceIsAParameterAndThePeriodIsShorter) {
    WatchdogSample s;
    s.keyboard_wanted = s.mouse_wanted = true;
    s.last_hook_event = 1000;
    s.last_input = 1300;
    EXPECT_FALSE(watchdog_wants_reinstall(s, 300));
    EXPECT_TRUE(watchdog_wants_reinstall(s, 299));
    // A key pressed since the previous check was pressed less than the grace ago.
    EXPECT_LT(WATCHDOG_PERIOD_MS, WATCHDOG_GRACE_MS);
}

}  // namespace
