#include "shell/watchdog_win32.h"

#include <wtsapi32.h>

#include "base/app_win32.h"
#include "base/ids.h"
#include "input/hooks_win32.h"
#include "input/watchdog.h"
#include "settings/log.h"
#include "settings/log_win32.h"
#include "shell/hook_policy_win32.h"

unsigned watchdog_checks = 0;
DWORD raw_input_events = 0;

namespace {

enum { KEYBOARD, MOUSE };

// A hook under watch, with the handle the watch began with, so that a hook put in anew
// (by the refresh, the watchdog or an unlock) starts a fresh watch.
struct Watched {
    HookWatch watch;
    HHOOK hook;
};

struct Watchdog {
    Watched watched[2];  // KEYBOARD, MOUSE
    bool check_armed;
    // Raw input as registered: for which window, which devices (KEYBOARD, MOUSE), and
    // whether the last change was refused.
    HWND raw_target;
    bool raw[2];
    bool raw_failing;
} dog;

const ScopedHook& hook_of(int kind) { return kind == KEYBOARD ? keyboard_hook : mouse_hook; }
DWORD events_of(int kind) { return kind == KEYBOARD ? keyboard_hook_events : mouse_hook_events; }

// The watch of a hook that is in; null when there is none, or when the hook is not the
// one watched: a fresh watch begins, and the event that found it is not judged (the
// hook's count may already hold it).
HookWatch* watch_of(int kind) {
    Watched& w = dog.watched[kind];
    if (!hook_of(kind)) return nullptr;
    if (w.hook != hook_of(kind).get()) {
        w.hook = hook_of(kind).get();
        watch_start(w.watch, events_of(kind));
        return nullptr;
    }
    return &w.watch;
}

// Hooks that have just gone in start their watch from their count at this moment.
void watch_new_hooks() {
    watch_of(KEYBOARD);
    watch_of(MOUSE);
}

void arm_check(const HookWatch& watch, DWORD now) {
    if (dog.check_armed) return;
    dog.check_armed = SetTimer(control_window, TIMER_WATCHDOG, watch_due_in(watch, now), nullptr) != 0;
}

}  // namespace

void follow_raw_input(const HookPolicy& policy) {
    watch_new_hooks();
    if (dog.raw_target != control_window) {
        // A new control window (a test's): what was registered went with the old one.
        dog.raw_target = control_window;
        dog.raw[KEYBOARD] = dog.raw[MOUSE] = false;
    }
    const bool wanted[2] = {policy.keyboard, policy.mouse};
    RAWINPUTDEVICE devices[2] = {};
    UINT count = 0;
    for (int kind : {KEYBOARD, MOUSE}) {
        if (wanted[kind] == dog.raw[kind]) continue;
        RAWINPUTDEVICE& device = devices[count++];
        device.usUsagePage = 0x01;                        // generic desktop controls
        device.usUsage = kind == KEYBOARD ? 0x06 : 0x02;  // keyboards, mice
        device.dwFlags = wanted[kind] ? RIDEV_INPUTSINK : RIDEV_REMOVE;
        device.hwndTarget = wanted[kind] ? control_window : nullptr;
    }
    if (count == 0) return;
    // Refused: nothing changed, and the next call tries again.
    const bool ok = RegisterRawInputDevices(devices, count, sizeof devices[0]) != 0;
    if (ok) {
        dog.raw[KEYBOARD] = wanted[KEYBOARD];
        dog.raw[MOUSE] = wanted[MOUSE];
    } else if (!dog.raw_failing) {
        log_event(log_text_raw_input_failed(GetLastError()));
    }
    dog.raw_failing = !ok;
}

void watchdog_raw_input(HRAWINPUT input) {
    ++raw_input_events;
    RAWINPUTHEADER header;
    UINT size = sizeof header;
    if (GetRawInputData(input, RID_HEADER, &header, &size, sizeof(RAWINPUTHEADER)) == static_cast<UINT>(-1)) return;
    const int kind = header.dwType == RIM_TYPEKEYBOARD ? KEYBOARD : MOUSE;
    HookWatch* watch = watch_of(kind);
    if (!watch) return;
    const DWORD now = GetTickCount();
    if (watch_raw_input(*watch, events_of(kind), now) == WatchVerdict::wait) arm_check(*watch, now);
}

void watchdog_check() {
    KillTimer(control_window, TIMER_WATCHDOG);
    dog.check_armed = false;
    ++watchdog_checks;
    // A hook call for the input may be waiting for this thread: let it in first, so
    // that an event on its way is not taken for one the hook missed.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);

    const DWORD now = GetTickCount();
    for (int kind : {KEYBOARD, MOUSE}) {
        HookWatch* watch = watch_of(kind);
        if (!watch) continue;
        const WatchVerdict verdict = watch_check(*watch, events_of(kind), now);
        if (verdict == WatchVerdict::wait) arm_check(*watch, now);
        if (verdict != WatchVerdict::dead) continue;
        const DWORD missed_for = now - watch->suspect_since;
        const HookReinstallResult result = reinstall_hooks(current_hook_policy());
        watch_new_hooks();
        log_event(log_text_hooks_redone(missed_for, result.keyboard_was_gone));
        log_hook_install(result.install);
        return;
    }
}

void reinstall_hooks_for_session() {
    log_hook_install(reinstall_hooks(current_hook_policy()).install);
    watch_new_hooks();
}

bool session_unlocked(WPARAM wparam) { return wparam == WTS_SESSION_UNLOCK; }

bool resumed_from_sleep(WPARAM wparam) { return wparam == PBT_APMRESUMEAUTOMATIC; }
