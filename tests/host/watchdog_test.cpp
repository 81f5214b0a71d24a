#include <gtest/gtest.h>

#include <cstdint>

#include "input/watchdog.h"

namespace {

// One hook's watch fed as the glue feeds it: the hook procedure bumps its count, raw
// input reports each event of the device, and the one-shot timer runs the check when
// the watch asked for one. `dead` says whether a check has found the hook dead.
struct Fed {
    HookWatch watch;
    uint32_t hook_events = 0;
    uint32_t now = 0;
    bool timer = false;
    uint32_t timer_at = 0;
    bool dead = false;

    explicit Fed(uint32_t start_tick = 50000, uint32_t start_count = 0) : hook_events(start_count), now(start_tick) {
        watch_start(watch, hook_events);
    }
    void hook() { ++hook_events; }
    void raw() {
        if (watch_raw_input(watch, hook_events, now) == WatchVerdict::wait && !timer) arm();
    }
    void arm() {
        timer = true;
        timer_at = now + watch_due_in(watch, now);
    }
    // Time passes; the timer fires when due (a timer never fires early).
    void pass(uint32_t ms) {
        const uint32_t end = now + ms;
        while (timer && static_cast<uint32_t>(timer_at - now) <= static_cast<uint32_t>(end - now)) {
            now = timer_at;
            timer = false;
            const WatchVerdict v = watch_check(watch, hook_events, now);
            if (v == WatchVerdict::dead) dead = true;
            if (v == WatchVerdict::wait) arm();
        }
        now = end;
    }
};

TEST(Watchdog, ALiveHookIsNeverJudgedDeadWhicheverComesFirst) {
    struct Case {
        const char* what;
        bool hook_first;
        int batch;        // events sent at once (one SendInput call of a replacement)
        uint32_t gap_ms;  // between two batches
    } cases[] = {
        {"hook before raw input, a fast typist", true, 1, 15},
        {"hook before raw input, one key now and then", true, 1, 3000},
        {"raw input before the hook, a fast typist", false, 1, 15},
        {"raw input before the hook, one key now and then", false, 1, 3000},
        {"a replacement: the hook gets all 16 events before raw input reports one", true, 16, 15},
        {"replacements now and then", true, 16, 3000},
        {"raw input reports all 16 before the hook gets one", false, 16, 3000},
    };
    for (const Case& c : cases) {
        Fed fed;
        for (int i = 0; i < 40; ++i) {
            for (int e = 0; e < c.batch; ++e) c.hook_first ? fed.hook() : fed.raw();
            fed.pass(2);
            for (int e = 0; e < c.batch; ++e) c.hook_first ? fed.raw() : fed.hook();
            fed.pass(c.gap_ms);
        }
        fed.pass(5000);
        EXPECT_FALSE(fed.dead) << c.what;
        EXPECT_FALSE(fed.timer) << c.what << ": nothing left to run at rest";
    }
}

TEST(Watchdog, AHookThatMissesEventsIsDeadOnceTheGraceHasPassed) {
    Fed fed;
    fed.hook();
    fed.raw();
    fed.pass(5000);
    // Removed now: raw input goes on seeing keys (a key every 100 ms), the hook none.
    const uint32_t removed_at = fed.now;
    for (int i = 0; i < 10; ++i) {
        fed.raw();
        fed.pass(i < 9 ? 100 : 99);
    }
    EXPECT_FALSE(fed.dead) << "an event on its way to a late hook, within the grace";
    fed.pass(1);
    EXPECT_TRUE(fed.dead);
    EXPECT_LE(fed.now - removed_at, WATCHDOG_GRACE_MS + 50) << "the grace after the first missed key";
}

TEST(Watchdog, EventsThatRawInputNeverReportsDoNotHideMissesLater) {
    // For a long while the hook gets one event more than raw input reports for every
    // key (swallowed further along the hook chain); then the hook is removed.
    Fed fed;
    for (int i = 0; i < 500; ++i) {
        fed.hook();
        fed.hook();
        fed.raw();
        fed.pass(50);
    }
    const uint32_t removed_at = fed.now;
    for (int i = 0; i < 30 && !fed.dead; ++i) {
        fed.raw();
        fed.pass(50);
    }
    EXPECT_TRUE(fed.dead);
    EXPECT_LE(fed.now - removed_at, WATCHDOG_GRACE_MS + 100);
}

TEST(Watchdog, AHookThatIsOnlyBehindCatchesUpWithinTheGrace) {
    Fed fed;
    // Three keys that raw input saw, delivered to the hook 900 ms late, all at once.
    fed.raw();
    fed.pass(10);
    fed.raw();
    fed.raw();
    fed.pass(890);
    fed.hook();
    fed.hook();
    fed.hook();
    fed.pass(5000);
    EXPECT_FALSE(fed.dead);
}

// Held-out faults of the time-stamp watchdog, as counts.
TEST(Watchdog, ALateKeyWithAnOldStampThenAMouseMoveLeavesLiveHooksAlone) {
    // The key reached the keyboard hook late, stamped with the time the hooks already
    // had; its count moved all the same. The mouse moves a second later.
    Fed keyboard, mouse;
    keyboard.raw();
    keyboard.pass(600);
    keyboard.hook();
    keyboard.pass(400);
    mouse.hook();
    mouse.raw();
    keyboard.pass(2000);
    mouse.pass(2000);
    EXPECT_FALSE(keyboard.dead);
    EXPECT_FALSE(mouse.dead);
}

TEST(Watchdog, EachHookIsJudgedByItsOwnEventsNotByTheOther) {
    // The keyboard hook was removed; the player types and moves the mouse all the time.
    Fed keyboard, mouse;
    for (int i = 0; i < 20 && !keyboard.dead; ++i) {
        mouse.hook();
        mouse.raw();
        keyboard.raw();
        keyboard.pass(300);
        mouse.pass(300);
    }
    EXPECT_TRUE(keyboard.dead);
    EXPECT_FALSE(mouse.dead);
}

TEST(Watchdog, TickCountsAndEventCountsWrap) {
    struct Case {
        const char* what;
        uint32_t start_tick, start_count;
    } cases[] = {
        {"ticks just below 2^31 (24.8 days up)", 0x80000000u - 300, 0},
        {"ticks just below 2^32 (49.7 days up)", 0xFFFFFFFFu - 300, 0},
        {"the hook's count wrapping", 50000, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        // A live hook across the wrap.
        Fed live(c.start_tick, c.start_count);
        for (int i = 0; i < 10; ++i) {
            live.raw();
            live.pass(100);
            live.hook();
        }
        live.pass(3000);
        EXPECT_FALSE(live.dead) << c.what;

        // A hook lost, then no input for longer than 2^31 ms, then a key it misses: it
        // is back one grace later.
        Fed lost(c.start_tick, c.start_count);
        lost.pass(0x80000000u + 5000);
        lost.raw();
        lost.pass(WATCHDOG_GRACE_MS - 1);
        EXPECT_FALSE(lost.dead) << c.what;
        lost.pass(1);
        EXPECT_TRUE(lost.dead) << c.what;

        // Missed just before the wrap, checked just after it.
        Fed wrapping(0xFFFFFFFFu - 500, c.start_count);
        wrapping.raw();
        wrapping.pass(WATCHDOG_GRACE_MS);
        EXPECT_TRUE(wrapping.dead) << c.what;
    }
}

}  // namespace
