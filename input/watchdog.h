#pragma once
// The hooks' watchdog as a plain function. Windows removes a low-level hook that once
// overran its time limit without telling the program, so the program compares the last
// input the system saw with the last event its hooks got, and reinstalls them when the
// system has seen input that the hooks missed.
#include <cstdint>

// Input the hooks missed for longer than this counts as a dead hook; shorter gaps are
// an event on its way to the hook.
constexpr uint32_t WATCHDOG_GRACE_MS = 1000;
// Shorter than the grace, so that a key seen pressed at one check was pressed after
// the check before it (see key_pressed below).
constexpr uint32_t WATCHDOG_PERIOD_MS = 500;

struct WatchdogSample {
    uint32_t last_input = 0;       // GetLastInputInfo: tick of the last input the system saw
    uint32_t last_hook_event = 0;  // the time of the last event either hook got
    bool keyboard_wanted = false;  // the hook policy
    bool mouse_wanted = false;
    // A keyboard key went down since the previous check (GetAsyncKeyState). Without the
    // mouse hook, mouse input reaches the system and never a hook, so only a key press
    // that the hooks missed tells a dead keyboard hook from a mouse that moved.
    bool key_pressed = false;
};

// Whether to remove and reinstall the hooks. Tick counts wrap after 49.7 days; the
// differences are taken modulo 2^32.
bool watchdog_wants_reinstall(const WatchdogSample& sample, uint32_t grace_ms = WATCHDOG_GRACE_MS);
