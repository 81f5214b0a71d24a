#pragma once
// The hooks' watchdog as plain functions. Windows removes a low-level hook that once
// overran its time limit without telling the program. Raw input (WM_INPUT) tells the
// program of every key and mouse event apart from the hooks, so each hook is judged by
// its own events: raw input went on seeing its device's events while the hook's count
// of events stood still, for the whole grace. With no input nothing runs. The glue
// (shell/watchdog_win32.cpp) feeds these functions and carries out what they return: it
// sets the one timer and puts the hooks back.
#include <cstdint>

// How long a hook may stay behind raw input before it counts as dead: a live hook that
// is late (a busy machine) gets its events within this time.
constexpr uint32_t WATCHDOG_GRACE_MS = 1000;

// A report's event time older than this is not one (the glue takes it as now).
constexpr uint32_t WATCH_EVENT_AGE_MAX_MS = 60000;

// The watch over one hook. Event counts are the number of events the hook procedure was
// called with, modulo 2^32; ticks are GetTickCount(), modulo 2^32.
struct HookWatch {
    uint32_t seen = 0;  // the hook's count when it was last looked at
    // Reports owed: events the hook got that raw input has not reported yet. The system
    // may call the hooks for a whole batch of events (one SendInput call) before raw
    // input reports the first, and raw input may fall many events behind (around a
    // modal menu). Credit only grows with the hook's count and shrinks with reports; it
    // is never replaced. Events that raw input never reports (keys swallowed along the
    // hook chain) would pile up and hide misses, so credit lapses when the hook has
    // stood still for a whole grace: a live hook's owed reports come sooner.
    uint32_t credit = 0;
    // Reports since the hook last moved of events it had not got: when it moves, that
    // many of its new events were reported already and are owed nothing.
    uint32_t misses = 0;
    uint32_t moved_at = 0;
    uint32_t started_at = 0;     // the tick at which the hook went in       // the tick at which the count was last found moved
    bool suspect = false;        // raw input reported an event that the hook did not get
    uint32_t suspect_since = 0;  // the tick of that report
};

enum class WatchVerdict {
    alive,  // nothing to judge
    wait,   // judge again when the grace after the missed event has passed
    dead,   // raw input saw events that the hook missed for the whole grace: reinstall
};

// A hook that has just gone in (first start, or afresh after a loss, an unlock or a
// resume) has missed nothing yet. The events it and its predecessor got before it went
// in stay owed: raw input may report them only now, and they are not its misses.
void watch_start(HookWatch& watch, uint32_t hook_events, uint32_t now);

// Raw input saw an event of the hook's device, which happened at event_tick (the
// message's time). The system may call the hook before raw input reports the event or
// after: a live hook's count moves either way.
WatchVerdict watch_raw_input(HookWatch& watch, uint32_t hook_events, uint32_t now, uint32_t event_tick,
                             uint32_t grace_ms = WATCHDOG_GRACE_MS);

// The check (a one-shot timer, armed on wait). Wait means not yet due.
WatchVerdict watch_check(HookWatch& watch, uint32_t hook_events, uint32_t now,
                         uint32_t grace_ms = WATCHDOG_GRACE_MS);

// How long until a waiting watch is due for its check (0: due now).
uint32_t watch_due_in(const HookWatch& watch, uint32_t now, uint32_t grace_ms = WATCHDOG_GRACE_MS);

// The one timer that checks both hooks.
struct WatchTimer {
    bool armed = false;
    uint32_t due = 0;  // the tick it fires at, while armed
};

// After raw input or a check changed the watches: whether the timer must be set (again)
// so that it fires at the earliest due of every suspect watch, and in how many ms. An
// armed timer that fires no later is left alone; one that would fire later is moved
// earlier. The timer fired or killed is disarmed by the caller.
bool watch_arm(WatchTimer& timer, const HookWatch* watches, int count, uint32_t now, uint32_t* delay_ms,
               uint32_t grace_ms = WATCHDOG_GRACE_MS);
