#include "input/watchdog.h"

// Ticks and counts wrap: every distance is an unsigned difference, never a signed one
// (the tick count passes 2^31 after 24.8 days and wraps after 49.7).
static uint32_t elapsed(uint32_t since, uint32_t now) { return now - since; }

void watch_start(HookWatch& watch, uint32_t hook_events) {
    watch.seen = hook_events;
    watch.credit = 0;
    watch.suspect = false;
}

// The hook got events since it was last looked at: alive, and the count is taken in.
static bool moved(HookWatch& watch, uint32_t hook_events) {
    if (hook_events == watch.seen) return false;
    const uint32_t got = hook_events - watch.seen;
    watch_start(watch, hook_events);
    watch.credit = got;
    return true;
}

WatchVerdict watch_raw_input(HookWatch& watch, uint32_t hook_events, uint32_t now) {
    moved(watch, hook_events);
    if (watch.credit > 0) {
        --watch.credit;  // this event, got by the hook before raw input reported it
        return WatchVerdict::alive;
    }
    if (!watch.suspect) {
        watch.suspect = true;
        watch.suspect_since = now;
    }
    return WatchVerdict::wait;
}

WatchVerdict watch_check(HookWatch& watch, uint32_t hook_events, uint32_t now, uint32_t grace_ms) {
    if (moved(watch, hook_events) || !watch.suspect) return WatchVerdict::alive;
    if (elapsed(watch.suspect_since, now) < grace_ms) return WatchVerdict::wait;
    return WatchVerdict::dead;
}

uint32_t watch_due_in(const HookWatch& watch, uint32_t now, uint32_t grace_ms) {
    const uint32_t waited = elapsed(watch.suspect_since, now);
    return waited >= grace_ms ? 0 : grace_ms - waited;
}
