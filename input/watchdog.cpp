#include "input/watchdog.h"

// Signed distance from a to b in milliseconds, correct across the tick count's wrap.
static int32_t ticks_after(uint32_t b, uint32_t a) { return static_cast<int32_t>(b - a); }

bool watchdog_wants_reinstall(const WatchdogSample& s, uint32_t grace_ms) {
    // Game mode without chat: the policy removed the hooks; nothing to watch.
    if (!s.keyboard_wanted) return false;
    const int32_t grace = static_cast<int32_t>(grace_ms);
    if (ticks_after(s.last_input, s.last_hook_event) <= grace) return false;
    if (s.mouse_wanted) return true;
    // Keyboard hook alone: the missed input may be the mouse. A key pressed since the
    // previous check, less than the grace ago, would have reached a live hook after the
    // last event it got, so a hook silent for longer than the grace missed it.
    return s.key_pressed;
}
