#include "input/watchdog.h"

// Ticks and counts wrap: every distance is an unsigned difference, never a signed one
// (the tick count passes 2^31 after 24.8 days and wraps after 49.7).
static uint32_t elapsed(uint32_t since, uint32_t now) { return now - since; }

// The hook got events since it was last looked at: alive. Those that raw input had
// already reported pay off its misses; the rest are owed reports.
static bool moved(HookWatch& watch, uint32_t hook_events, uint32_t now) {
    if (hook_events == watch.seen) return false;
    const uint32_t got = hook_events - watch.seen;
    const uint32_t paid = got < watch.misses ? got : watch.misses;
    watch.credit += got - paid;
    watch.misses = 0;
    watch.seen = hook_events;
    watch.moved_at = now;
    watch.suspect = false;
    return true;
}

void watch_start(HookWatch& watch, uint32_t hook_events, uint32_t now) {
    moved(watch, hook_events, now);
    watch.moved_at = now;
    watch.started_at = now;
    watch.misses = 0;
    watch.suspect = false;
}

WatchVerdict watch_raw_input(HookWatch& watch, uint32_t hook_events, uint32_t now, uint32_t event_tick,
                             uint32_t grace_ms) {
    moved(watch, hook_events, now);
    // An event from before this hook went in, reported only now: owed, or missed by the
    // hook it replaced, never this one's miss.
    const uint32_t ahead = elapsed(event_tick, watch.started_at);
    const bool before_start = ahead != 0 && ahead <= WATCH_EVENT_AGE_MAX_MS;
    // Owed reports of a live hook come within the grace; what is left is events that
    // raw input will never report.
    if (watch.credit > 0 && elapsed(watch.moved_at, now) >= grace_ms) watch.credit = 0;
    if (watch.credit > 0) {
        --watch.credit;  // this event, got by the hook before raw input reported it
        return WatchVerdict::alive;
    }
    if (before_start) return WatchVerdict::alive;
    ++watch.misses;
    if (!watch.suspect) {
        watch.suspect = true;
        watch.suspect_since = now;
    }
    return WatchVerdict::wait;
}

WatchVerdict watch_check(HookWatch& watch, uint32_t hook_events, uint32_t now, uint32_t grace_ms) {
    if (moved(watch, hook_events, now) || !watch.suspect) return WatchVerdict::alive;
    if (elapsed(watch.suspect_since, now) < grace_ms) return WatchVerdict::wait;
    return WatchVerdict::dead;
}

uint32_t watch_due_in(const HookWatch& watch, uint32_t now, uint32_t grace_ms) {
    const uint32_t waited = elapsed(watch.suspect_since, now);
    return waited >= grace_ms ? 0 : grace_ms - waited;
}

bool watch_arm(WatchTimer& timer, const HookWatch* watches, int count, uint32_t now, uint32_t* delay_ms,
               uint32_t grace_ms) {
    bool any = false;
    uint32_t earliest = 0;
    for (int i = 0; i < count; ++i) {
        if (!watches[i].suspect) continue;
        const uint32_t in = watch_due_in(watches[i], now, grace_ms);
        if (!any || in < earliest) earliest = in;
        any = true;
    }
    if (!any) return false;
    if (timer.armed && elapsed(now, timer.due) <= earliest) return false;  // fires no later
    timer.armed = true;
    timer.due = now + earliest;
    *delay_ms = earliest;
    return true;
}
