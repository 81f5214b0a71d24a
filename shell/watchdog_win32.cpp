#include "shell/watchdog_win32.h"

#include <wtsapi32.h>

#include "base/app_win32.h"
#include "base/ids.h"
#include "input/hooks_win32.h"
#include "input/watchdog.h"
#include "settings/log.h"
#include "settings/log_win32.h"
#include "shell/refresh_win32.h"

unsigned watchdog_checks = 0;
DWORD raw_input_events = 0;

namespace {

// One hook under watch: the handle the watch began with, so that a hook put in anew
// (by the refresh, the watchdog or an unlock) starts a fresh watch.
struct Watched {
    HookWatch watch;
    HHOOK hook = nullptr;
};
Watched keyboard_watch;
Watched mouse_watch;
bool check_armed = false;

// Raw input as registered: for which window and devices, and whether the last try was
// refused.
HWND raw_target = nullptr;
bool raw_keyboard = false;
bool raw_mouse = false;
bool raw_input_failing = false;

// The watch of a hook that is in. A hook put in anew (by the refresh, the watchdog or
// an unlock) begins a fresh watch, and the event that finds it is not judged: the
// hook's count may already hold it.
HookWatch* watch_of(Watched& watched, const ScopedHook& hook, DWORD events) {
    if (!hook) return nullptr;
    if (watched.hook != hook.get()) {
        watched.hook = hook.get();
        watch_start(watched.watch, events);
        return nullptr;
    }
    return &watched.watch;
}

void arm_check(const HookWatch& watch, DWORD now) {
    if (check_armed) return;
    check_armed = SetTimer(control_window, TIMER_WATCHDOG, watch_due_in(watch, now), nullptr) != 0;
}

// Fresh watches for hooks that have just gone in, from their counts at that moment.
void watch_new_hooks() {
    watch_of(keyboard_watch, keyboard_hook, keyboard_hook_events);
    watch_of(mouse_watch, mouse_hook, mouse_hook_events);
}

bool set_raw_input(USHORT usage, bool wanted) {
    RAWINPUTDEVICE device = {};
    device.usUsagePage = 0x01;  // generic desktop controls
    device.usUsage = usage;
    device.dwFlags = wanted ? RIDEV_INPUTSINK : RIDEV_REMOVE;
    device.hwndTarget = wanted ? control_window : nullptr;
    return RegisterRawInputDevices(&device, 1, sizeof device) != 0;
}

}  // namespace

void follow_raw_input(const HookPolicy& policy) {
    watch_new_hooks();
    if (raw_target != control_window) {
        // A new control window (a test's): what was registered went with the old one.
        raw_target = control_window;
        raw_keyboard = raw_mouse = false;
    }
    // A device that could not be set stays as it was, so the next call tries again.
    DWORD error = 0;
    if (policy.keyboard != raw_keyboard) {
        if (set_raw_input(0x06, policy.keyboard)) raw_keyboard = policy.keyboard;  // keyboards
        else error = GetLastError();
    }
    if (policy.mouse != raw_mouse) {
        if (set_raw_input(0x02, policy.mouse)) raw_mouse = policy.mouse;  // mice
        else if (error == 0) error = GetLastError();
    }
    const bool failed = policy.keyboard != raw_keyboard || policy.mouse != raw_mouse;
    if (failed && !raw_input_failing) log_event(log_text_raw_input_failed(error));
    raw_input_failing = failed;
}

void watchdog_raw_input(HRAWINPUT input) {
    ++raw_input_events;
    RAWINPUTHEADER header;
    UINT size = sizeof header;
    if (GetRawInputData(input, RID_HEADER, &header, &size, sizeof(RAWINPUTHEADER)) == static_cast<UINT>(-1)) return;
    HookWatch* watch = nullptr;
    DWORD events = 0;
    if (header.dwType == RIM_TYPEKEYBOARD) {
        events = keyboard_hook_events;
        watch = watch_of(keyboard_watch, keyboard_hook, events);
    } else if (header.dwType == RIM_TYPEMOUSE) {
        events = mouse_hook_events;
        watch = watch_of(mouse_watch, mouse_hook, events);
    }
    if (!watch) return;
    const DWORD now = GetTickCount();
    if (watch_raw_input(*watch, events, now) == WatchVerdict::wait) arm_check(*watch, now);
}

void watchdog_check() {
    KillTimer(control_window, TIMER_WATCHDOG);
    check_armed = false;
    ++watchdog_checks;
    // A hook call for the input may be waiting for this thread: let it in first, so
    // that an event on its way is not taken for one the hook missed.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);

    const DWORD now = GetTickCount();
    HookWatch* keyboard = watch_of(keyboard_watch, keyboard_hook, keyboard_hook_events);
    HookWatch* mouse = watch_of(mouse_watch, mouse_hook, mouse_hook_events);
    const WatchVerdict k = keyboard ? watch_check(*keyboard, keyboard_hook_events, now) : WatchVerdict::alive;
    const WatchVerdict m = mouse ? watch_check(*mouse, mouse_hook_events, now) : WatchVerdict::alive;
    if (k == WatchVerdict::dead || m == WatchVerdict::dead) {
        const HookWatch& dead = k == WatchVerdict::dead ? *keyboard : *mouse;
        const DWORD missed_for = now - dead.suspect_since;
        const HookReinstallResult result = reinstall_hooks(current_hook_policy());
        watch_new_hooks();
        log_event(log_text_hooks_redone(missed_for, result.keyboard_was_gone));
        log_hook_install(result.install);
        return;
    }
    if (k == WatchVerdict::wait) arm_check(*keyboard, now);
    if (m == WatchVerdict::wait) arm_check(*mouse, now);
}

void reinstall_hooks_for_session() {
    log_hook_install(reinstall_hooks(current_hook_policy()).install);
    watch_new_hooks();
}

bool session_unlocked(WPARAM wparam) { return wparam == WTS_SESSION_UNLOCK; }

bool resumed_from_sleep(WPARAM wparam) { return wparam == PBT_APMRESUMEAUTOMATIC; }
