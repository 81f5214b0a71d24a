#pragma once
// The hooks' watchdog as plain functions. Windows removes a low-level hook that once
// overran its time limit without telling the program. Raw input (WM_INPUT) tells the
// program of every key and mouse event apart from the hooks, so each hook is judged by
// its own events: raw input went on seeing its device's events while the hook's count
// of events stood still, for the whole grace. With no input nothing runs.
#include <cstdint>

// How long a hook may stay behind raw input before it counts as dead: a live hook that
// is late (a busy machine) gets its events within this time.
constexpr uint32_t WATCHDOG_GRACE_MS = 1000;

// The watch over one hook, kept by the glue. Event counts are the number of events the
// hook procedure was called with, modulo 2^32; ticks are GetTickCount(), modulo 2^32.
struct HookWatch {
    uint32_t seen = 0;  // the hook's count when it was last found moved
    // Events the hook got at that moment beyond the one raw input had just reported:
    // the system may call the hooks for a whole batch of events (one SendInput call)
    // before raw input reports the first, and the rest of the batch is reported after.
    // Only the last move's are kept, so that events the hook got and raw input never
    // reports (keys swallowed along the hook chain) cannot pile up and hide misses.
    uint32_t credit = 0;
    bool suspect = false;        // raw input reported an event that the hook did not get
    uint32_t suspect_since = 0;  // the tick of that event
};

enum class WatchVerdict {
    alive,  // nothing to judge
    wait,   // judge again when the grace after the missed event has passed
    dead,   // raw input saw events that the hook missed for the whole grace: reinstall
};

// A hook that has just gone in has missed nothing yet.
void watch_start(HookWatch& watch, uint32_t hook_events);

// Raw input saw an event of the hook's device. The system may call the hook before
// raw input reports the event or after: a live hook's count moves either way.
WatchVerdict watch_raw_input(HookWatch& watch, uint32_t hook_events, uint32_t now);

// The check (a one-shot timer, armed on wait). Wait means not yet due.
WatchVerdict watch_check(HookWatch& watch, uint32_t hook_events, uint32_t now,
                         uint32_t grace_ms = WATCHDOG_GRACE_MS);

// How long until a waiting watch is due for its check (0: due now).
uint32_t watch_due_in(const HookWatch& watch, uint32_t now, uint32_t grace_ms = WATCHDOG_GRACE_MS);
