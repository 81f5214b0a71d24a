#include "shell/watchdog_win32.h"

#include <wtsapi32.h>

#include "base/app_win32.h"
#include "base/ids.h"
#include "input/hooks_win32.h"
#include "input/typing.h"
#include "input/watchdog.h"
#include "input/word_window.h"
#include "settings/log.h"
#include "settings/log_win32.h"
#include "shell/app_win32.h"
#include "shell/hook_policy_win32.h"
#include "shell/hook_thread_win32.h"

unsigned watchdog_checks = 0;
DWORD raw_input_events = 0;

namespace {

enum { KEYBOARD, MOUSE };

// The watches of the hooks, with the handle each watch began with, so that a hook put
// in anew (by the refresh, the watchdog or an unlock) starts a fresh watch.
struct Watchdog {
    HookWatch watch[2];  // KEYBOARD, MOUSE
    HHOOK hook[2];
    WatchTimer timer;  // the one TIMER_WATCHDOG, for the earliest due of both
    // Raw input as registered: for which window, which devices (KEYBOARD, MOUSE), and
    // whether the last change was refused.
    HWND raw_target;
    bool raw[2];
    bool raw_failing;
} dog;

const ScopedHook& hook_of(int kind) { return kind == KEYBOARD ? keyboard_hook : mouse_hook; }
DWORD events_of(int kind) { return kind == KEYBOARD ? keyboard_hook_events : mouse_hook_events; }

// The watch of a hook that is in, null when there is none. A hook that is not the one
// watched starts a fresh watch, which keeps the reports still owed for earlier events.
HookWatch* watch_of(int kind, DWORD now) {
    if (!hook_of(kind)) return nullptr;
    if (dog.hook[kind] != hook_of(kind).get()) {
        dog.hook[kind] = hook_of(kind).get();
        watch_start(dog.watch[kind], events_of(kind), now);
    }
    return &dog.watch[kind];
}

// Hooks that have just gone in start their watch at this moment.
void watch_new_hooks() {
    const DWORD now = GetTickCount();
    watch_of(KEYBOARD, now);
    watch_of(MOUSE, now);
}

// The word in progress may outlive a reinstall while its window is in front.
bool word_stays_in_front() {
    const uintptr_t front = reinterpret_cast<uintptr_t>(GetForegroundWindow());
    bool stays = false;
    on_hook_thread([&] {
        const Typing& typing = app().typing;
        stays = word_survives_reinstall(typing.window, word_keys(typing.word).empty(), front);
    });
    return stays;
}

// The one timer, for the earliest due of either hook.
void arm_check(DWORD now) {
    uint32_t delay = 0;
    if (!watch_arm(dog.timer, dog.watch, 2, now, &delay)) return;
    if (!SetTimer(control_window, TIMER_WATCHDOG, delay, nullptr)) dog.timer.armed = false;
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
    const DWORD now = GetTickCount();
    // The event's time is the message's (WM_INPUT is being handled); a time that cannot
    // be one (later than now, or older than a minute) is taken as now.
    DWORD event_tick = static_cast<DWORD>(GetMessageTime());
    if (now - event_tick > WATCH_EVENT_AGE_MAX_MS) event_tick = now;
    HookWatch* watch = watch_of(kind, now);
    if (!watch) return;
    if (watch_raw_input(*watch, events_of(kind), now, event_tick) == WatchVerdict::wait) arm_check(now);
}

void watchdog_check() {
    KillTimer(control_window, TIMER_WATCHDOG);
    dog.timer.armed = false;
    ++watchdog_checks;
    // With the hooks on this thread (their own could not start), a hook call for the
    // input may be waiting for it: let it in first, so that an event on its way is not
    // taken for one the hook missed.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);

    const DWORD now = GetTickCount();
    for (int kind : {KEYBOARD, MOUSE}) {
        HookWatch* watch = watch_of(kind, now);
        if (!watch) continue;
        if (watch_check(*watch, events_of(kind), now) != WatchVerdict::dead) continue;
        const DWORD missed_for = now - watch->suspect_since;
        // Keys the keyboard hook missed reached the field unseen: the word no longer
        // knows what the field holds. A lost mouse hook leaves it whole.
        const bool keep_word = kind == MOUSE && word_stays_in_front();
        const HookPolicy policy = current_hook_policy();
        HookReinstallResult result;
        on_hook_thread([&] { result = reinstall_hooks(policy, keep_word); });
        watch_new_hooks();
        log_event(log_text_hooks_redone(missed_for, result.keyboard_was_gone));
        log_hook_install(result.install);
        return;
    }
    arm_check(now);  // the watches still waiting, the earliest first
}

void reinstall_hooks_for_session() {
    const HookPolicy policy = current_hook_policy();
    const bool keep_word = word_stays_in_front();
    HookReinstallResult result;
    on_hook_thread([&] { result = reinstall_hooks(policy, keep_word); });
    log_hook_install(result.install);
    watch_new_hooks();
}

bool session_unlocked(WPARAM wparam) { return wparam == WTS_SESSION_UNLOCK; }

bool resumed_from_sleep(WPARAM wparam) { return wparam == PBT_APMRESUMEAUTOMATIC; }
