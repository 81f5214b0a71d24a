#include <gtest/gtest.h>

#include <cstdint>

#include "input/watchdog.h"

namespace {

// Both hooks' watches fed as shell/watchdog_win32.cpp feeds them: each hook procedure
// bumps its count, raw input reports each event of its device, one timer runs the check
// at the earliest due, and a dead hook puts both hooks in afresh. A hook that is lost
// stops counting until it is put back.
enum { KEY, MOUSE };

struct Dog {
    HookWatch watch[2];
    uint32_t events[2] = {0, 0};
    bool lost[2] = {false, false};
    WatchTimer timer;
    uint32_t now;
    int reinstalls = 0;
    uint32_t reinstalled_at = 0;

    explicit Dog(uint32_t start_tick = 50000, uint32_t start_count = 0) : now(start_tick) {
        for (int k : {KEY, MOUSE}) {
            events[k] = start_count;
            watch[k].seen = start_count;  // the count at the first watch
            watch_start(watch[k], events[k], now);
        }
    }
    void hook(int k = KEY) {
        if (!lost[k]) ++events[k];
    }
    // Raw input reports an event that happened at `at` (now, when not said).
    void raw(int k = KEY) { raw_of(now, k); }
    void raw_of(uint32_t at, int k = KEY) {
        if (watch_raw_input(watch[k], events[k], now, at) == WatchVerdict::wait) arm();
    }
    void arm() {
        uint32_t delay = 0;
        watch_arm(timer, watch, 2, now, &delay);
    }
    // Both hooks in afresh (the watchdog, an unlock, a resume): the new hooks count.
    void reinstall() {
        lost[KEY] = lost[MOUSE] = false;
        for (int k : {KEY, MOUSE}) watch_start(watch[k], events[k], now);
    }
    void check() {
        timer.armed = false;
        for (int k : {KEY, MOUSE}) {
            if (watch_check(watch[k], events[k], now) != WatchVerdict::dead) continue;
            ++reinstalls;
            reinstalled_at = now;
            reinstall();
            return;
        }
        arm();
    }
    // Time passes; the timer fires when due (a timer never fires early).
    void pass(uint32_t ms) {
        const uint32_t end = now + ms;
        while (timer.armed && static_cast<uint32_t>(timer.due - now) <= static_cast<uint32_t>(end - now)) {
            now = timer.due;
            check();
        }
        now = end;
    }
    bool dead() const { return reinstalls > 0; }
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
        Dog fed;
        for (int i = 0; i < 40; ++i) {
            for (int e = 0; e < c.batch; ++e) c.hook_first ? fed.hook() : fed.raw();
            fed.pass(2);
            for (int e = 0; e < c.batch; ++e) c.hook_first ? fed.raw() : fed.hook();
            fed.pass(c.gap_ms);
        }
        fed.pass(5000);
        EXPECT_FALSE(fed.dead()) << c.what;
        EXPECT_FALSE(fed.timer.armed) << c.what << ": nothing left to run at rest";
    }
}

TEST(Watchdog, AHookThatMissesEventsIsDeadOnceTheGraceHasPassed) {
    Dog fed;
    fed.hook();
    fed.raw();
    fed.pass(5000);
    // Removed now: raw input goes on seeing keys (a key every 100 ms), the hook none.
    const uint32_t removed_at = fed.now;
    for (int i = 0; i < 10; ++i) {
        fed.raw();
        fed.pass(i < 9 ? 100 : 99);
    }
    EXPECT_FALSE(fed.dead()) << "an event on its way to a late hook, within the grace";
    fed.pass(1);
    EXPECT_TRUE(fed.dead());
    EXPECT_LE(fed.now - removed_at, WATCHDOG_GRACE_MS + 50) << "the grace after the first missed key";
}

TEST(Watchdog, EventsThatRawInputNeverReportsDoNotHideMissesLater) {
    // For a long while the hook gets one event more than raw input reports for every
    // key (swallowed further along the hook chain); then the hook is removed.
    Dog fed;
    for (int i = 0; i < 500; ++i) {
        fed.hook();
        fed.hook();
        fed.raw();
        fed.pass(50);
    }
    const uint32_t removed_at = fed.now;
    for (int i = 0; i < 60 && !fed.dead(); ++i) {
        fed.raw();
        fed.pass(50);
    }
    EXPECT_TRUE(fed.dead());
    // The pile is never taken for owed reports for longer than a grace after the hook
    // last moved; then the grace of the first report not owed.
    EXPECT_LE(fed.now - removed_at, 2 * WATCHDOG_GRACE_MS + 50);
}

TEST(Watchdog, AHookThatIsOnlyBehindCatchesUpWithinTheGrace) {
    Dog fed;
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
    EXPECT_FALSE(fed.dead());
}

// Held-out faults of the time-stamp watchdog, as counts.
TEST(Watchdog, ALateKeyWithAnOldStampThenAMouseMoveLeavesLiveHooksAlone) {
    // The key reached the keyboard hook late, stamped with the time the hooks already
    // had; its count moved all the same. The mouse moves a second later.
    Dog keyboard, mouse;
    keyboard.raw();
    keyboard.pass(600);
    keyboard.hook();
    keyboard.pass(400);
    mouse.hook();
    mouse.raw();
    keyboard.pass(2000);
    mouse.pass(2000);
    EXPECT_FALSE(keyboard.dead());
    EXPECT_FALSE(mouse.dead());
}

TEST(Watchdog, EachHookIsJudgedByItsOwnEventsNotByTheOther) {
    // The keyboard hook was removed; the player types and moves the mouse all the time.
    Dog keyboard, mouse;
    for (int i = 0; i < 20 && !keyboard.dead(); ++i) {
        mouse.hook();
        mouse.raw();
        keyboard.raw();
        keyboard.pass(300);
        mouse.pass(300);
    }
    EXPECT_TRUE(keyboard.dead());
    EXPECT_FALSE(mouse.dead());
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
        Dog live(c.start_tick, c.start_count);
        for (int i = 0; i < 10; ++i) {
            live.raw();
            live.pass(100);
            live.hook();
        }
        live.pass(3000);
        EXPECT_FALSE(live.dead()) << c.what;

        // A hook lost, then no input for longer than 2^31 ms, then a key it misses: it
        // is back one grace later.
        Dog lost(c.start_tick, c.start_count);
        lost.pass(0x80000000u + 5000);
        lost.raw();
        lost.pass(WATCHDOG_GRACE_MS - 1);
        EXPECT_FALSE(lost.dead()) << c.what;
        lost.pass(1);
        EXPECT_TRUE(lost.dead()) << c.what;

        // Missed just before the wrap, checked just after it.
        Dog wrapping(0xFFFFFFFFu - 500, c.start_count);
        wrapping.raw();
        wrapping.pass(WATCHDOG_GRACE_MS);
        EXPECT_TRUE(wrapping.dead()) << c.what;
    }
}

// The held-out scenarios, each as it came, through both watches and the one timer.
TEST(Watchdog, ReportsOwedForEventsBeforeAReinstallAreNotMisses) {
    // Nine keys at 0 ms, the hooks put in afresh (an unlock) at once, raw input reports
    // the nine at 8-44 ms.
    Dog dog;
    const uint32_t keys_at = dog.now;
    for (int i = 0; i < 9; ++i) dog.hook();
    dog.reinstall();
    for (int i = 0; i < 9; ++i) {
        dog.pass(i == 0 ? 8 : 4);
        dog.raw_of(keys_at);
    }
    dog.pass(5000);
    EXPECT_EQ(dog.reinstalls, 0);
}

TEST(Watchdog, ReportsOfEventsTheLostHookMissedAreNotTheNewHooksMisses) {
    // The keyboard hook is lost; the watchdog puts it back while raw input, 400 ms
    // behind, has still to report the last key the lost hook missed. No more keys.
    Dog dog;
    dog.lost[KEY] = true;
    dog.raw();
    dog.pass(900);
    const uint32_t last_key = dog.now;
    dog.pass(150);
    ASSERT_EQ(dog.reinstalls, 1);
    dog.pass(250);
    dog.raw_of(last_key);
    dog.pass(5000);
    EXPECT_EQ(dog.reinstalls, 1);
}

TEST(Watchdog, RawInputFallingBehindTheHookKeepsItsCredit) {
    // The hook gets three keys at 0, 1 and 540 ms; raw input reports them at 8, 700, 700.
    Dog dog;
    dog.hook();
    dog.pass(1);
    dog.hook();
    dog.pass(7);
    dog.raw();
    dog.pass(532);
    dog.hook();
    dog.pass(160);
    dog.raw();
    dog.raw();
    dog.pass(5000);
    EXPECT_EQ(dog.reinstalls, 0);
}

TEST(Watchdog, TheTimerIsArmedForTheEarliestDueOfEitherHook) {
    // Both hooks lost at 316 ms, with the player typing and moving the mouse: the mouse
    // hook is back by 1,356 ms, though the keyboard's watch asked for a later check.
    Dog dog(0);
    dog.raw(KEY);  // a key that raw input reports at 0 and the hook gets late,
    dog.pass(300);
    dog.hook(KEY);  // at 300: alive, though its watch's check stays set for 1,000 ms
    dog.pass(16);
    dog.lost[KEY] = dog.lost[MOUSE] = true;  // 316 ms
    dog.pass(40);
    dog.raw(MOUSE);  // 356 ms: the mouse's first missed event
    dog.pass(544);
    dog.raw(KEY);  // 900 ms: the keyboard's first miss since it moved
    dog.pass(2000);
    ASSERT_TRUE(dog.dead());
    EXPECT_LE(dog.reinstalled_at, 1356u);
}

// Random timings: events that both the hook and raw input see, in either order and
// with either one late; batches; events raw input never reports; reinstalls by an
// unlock; rests. A live hook is never put back. A lost one is back within the grace of
// raw input's report of its first missed event; when it got events that raw input never
// reports, those may be taken for owed reports until a report comes a grace after that
// first miss, and it is back within the grace of that report.
TEST(Watchdog, RandomTimingsNeverTakeALiveHookForDeadAndFindALostOneInTime) {
    uint64_t seed = 0x2545F4914F6CDD1Dull;
    auto next = [&](uint32_t below) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return static_cast<uint32_t>(seed % below);
    };
    for (int run = 0; run < 400; ++run) {
        const uint32_t start = next(2) ? 50000 : 0xFFFFFFFFu - 20000;  // across the wrap too
        Dog dog(start, next(2) ? 0 : 0xFFFFFFF0u);
        const bool loses = run % 2 == 1;
        const int lost_at = loses ? static_cast<int>(next(150)) : -1;
        const bool unreported = next(2) == 0;
        // Raw input's reports after the loss: the first, and the first a grace later.
        bool missed = false, lapsed = false;
        uint32_t first_miss = 0, lapse_report = 0;
        auto raw = [&](uint32_t at) {
            if (dog.lost[KEY] && !missed) {
                missed = true;
                first_miss = dog.now;
            } else if (missed && !lapsed && dog.now - first_miss >= WATCHDOG_GRACE_MS) {
                lapsed = true;
                lapse_report = dog.now;
            }
            dog.raw_of(at);
        };
        for (int step = 0; step < 200 && !dog.dead(); ++step) {
            if (step == lost_at) dog.lost[KEY] = true;
            const int batch = next(4) == 0 ? 1 + static_cast<int>(next(16)) : 1;
            const bool hook_first = next(2) == 0;
            const uint32_t lag = next(5) == 0 ? next(700) : next(20);  // the late one's delay
            const uint32_t at = dog.now;
            for (int e = 0; e < batch; ++e) hook_first ? dog.hook() : raw(at);
            dog.pass(lag);
            for (int e = 0; e < batch; ++e) hook_first ? raw(at) : dog.hook();
            if (unreported && next(6) == 0) dog.hook();  // swallowed further along the chain
            if (!dog.lost[KEY] && next(40) == 0) dog.reinstall();  // an unlock, a resume
            dog.pass(next(8) == 0 ? 1000 + next(9000) : next(120));
        }
        if (!loses) {
            dog.pass(10000);
            EXPECT_EQ(dog.reinstalls, 0) << "run " << run;
            continue;
        }
        // Raw input goes on reporting the player's keys until the hook is back.
        for (int i = 0; i < 100 && !dog.dead(); ++i) {
            raw(dog.now);
            dog.pass(100);
        }
        ASSERT_TRUE(dog.dead()) << "run " << run;
        if (unreported && !lapsed) continue;  // back before the report a grace later
        const uint32_t from = unreported ? lapse_report : first_miss;
        const int32_t back_in = static_cast<int32_t>(dog.reinstalled_at - from);
        EXPECT_LE(back_in, static_cast<int32_t>(WATCHDOG_GRACE_MS + 100))
            << "run " << run << (unreported ? " with unreported events" : "");
    }
}

}  // namespace
