#include "shell/watchdog_win32.h"

#include <wtsapi32.h>

#include "input/hooks_win32.h"
#include "input/watchdog.h"
#include "settings/log.h"
#include "settings/log_win32.h"
#include "shell/refresh_win32.h"

unsigned watchdog_checks = 0;
static DWORD checked_input_time = 0;  // GetLastInputInfo at the last tick that judged

// Whether a keyboard key went down since the previous call: the low bit of
// GetAsyncKeyState, read (and so cleared) for every key at every judging tick.
static bool key_pressed_since_last_check() {
    bool pressed = false;
    for (int vk = VK_BACK; vk <= 0xFE; ++vk) {
        if (GetAsyncKeyState(vk) & 1) pressed = true;
    }
    return pressed;
}

void watchdog_tick() {
    LASTINPUTINFO input = {};
    input.cbSize = sizeof input;
    if (!GetLastInputInfo(&input) || input.dwTime == checked_input_time) return;
    checked_input_time = input.dwTime;
    ++watchdog_checks;
    // A hook call for that input may be waiting for this thread: let it in first, so
    // that an event on its way is not taken for one the hooks missed.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);

    const HookPolicy policy = current_hook_policy();
    WatchdogSample sample;
    sample.last_input = input.dwTime;
    sample.last_hook_event = last_hook_event_time;
    sample.keyboard_wanted = policy.keyboard;
    sample.mouse_wanted = policy.mouse;
    sample.key_pressed = key_pressed_since_last_check();
    if (!watchdog_wants_reinstall(sample)) return;

    const DWORD gap = input.dwTime - last_hook_event_time;
    const HookReinstallResult result = reinstall_hooks(policy);
    log_event(log_text_hooks_redone(gap, result.keyboard_was_gone));
    log_hook_install(result.install);
}

void reinstall_hooks_for_session() { log_hook_install(reinstall_hooks(current_hook_policy()).install); }

bool session_unlocked(WPARAM wparam) { return wparam == WTS_SESSION_UNLOCK; }

bool resumed_from_sleep(WPARAM wparam) { return wparam == PBT_APMRESUMEAUTOMATIC; }
