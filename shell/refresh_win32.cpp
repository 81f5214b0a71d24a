#include "shell/refresh_win32.h"

#include <windows.h>
#include <psapi.h>

#include "context/context.h"
#include "context/context_win32.h"
#include "context/other_ime.h"
#include "context/mode_state.h"
#include "input/hooks_win32.h"
#include "input/shorthand.h"
#include "input/user_words.h"
#include "input/word_buffer.h"
#include "shell/apps_win32.h"
#include "settings/log.h"
#include "settings/log_win32.h"
#include "base/app_win32.h"
#include "base/ids.h"
#include "shell/tray_win32.h"
#include "shell/watchdog_win32.h"

// A hook that the system refuses is tried again at every refresh; the log gets the
// first refusal of each series, not one line every 2 s.
static bool keyboard_install_failing = false;
static bool mouse_install_failing = false;
// The input events counted at the last refresh and at the last tick of its timer, and
// the timer's pace.
static struct {
    DWORD refreshed_at_events;
    DWORD ticked_at_events;
    RefreshPace pace;
} rest;

static DWORD input_events() { return keyboard_hook_events + mouse_hook_events + raw_input_events; }

void log_hook_install(const HookInstallResult& result) {
    if (result.keyboard_failed && !keyboard_install_failing) {
        log_event(log_text_hook_failed(true, result.keyboard_error));
    }
    if (result.mouse_failed && !mouse_install_failing) log_event(log_text_hook_failed(false, result.mouse_error));
    keyboard_install_failing = result.keyboard_failed;
    mouse_install_failing = result.mouse_failed;
}

HookPolicy current_hook_policy() { return hook_policy(mode.in_game, mode.chat_in_game, mode.vietnamese); }

void apply_hook_policy() {
    const HookPolicy policy = current_hook_policy();
    log_hook_install(install_hooks(policy));
    follow_raw_input(policy);
}

// Whether the window in front runs above ZUMIRA's integrity level, and the balloon the
// first time each such program comes to the front.
static void follow_elevation(const ForegroundSample& sample) {
    ElevationSample elevation;
    elevation.foreground_other = sample.kind == ForegroundKind::other && sample.has_process;
    elevation.name = sample.name;
    elevation.foreground = sample.integrity;
    elevation.own = own_integrity();
    const ElevationOutcome outcome = elevation_decide(elevation, elevated_in_front, elevated_warned);
    elevated_in_front = outcome.elevated_in_front;
    if (outcome.balloon) show_balloon(ELEVATED_BALLOON_TITLE, ELEVATED_BALLOON_TEXT);
}

// Whether any input came since the last refresh, by the events the hooks and raw input
// counted.
static bool input_since_last_refresh() {
    const DWORD events = input_events();
    const bool moved = events != rest.refreshed_at_events;
    rest.refreshed_at_events = events;
    return moved;
}

// A changed macros.txt takes effect at the next refresh; its skipped lines go into the
// log once, at the read that found them.
static void follow_shorthand_file() {
    ShorthandReload reload = reload_shorthand_if_changed();
    if (reload.error != 0) log_event(log_text_macros_unreadable(reload.error));
    if (!reload.file.bad_lines.empty()) log_event(log_text_macros_skipped(reload.file.bad_lines));
    if (reload.read) shorthand_table = std::move(reload.file.table);
}

static OtherImeState other_ime;

void follow_other_input_methods() {
    const DWORD now = GetTickCount();
    const DWORD events = input_events();
    if (!other_ime_check_due(other_ime, now, events)) return;
    const OtherImeOutcome outcome =
        other_ime_decide(find_other_input_method(running_process_names()), now, events, other_ime);
    if (outcome.balloon) show_balloon(OTHER_IME_BALLOON_TITLE, other_ime_balloon_text(other_ime.running));
    update_tray_icon(mode.in_game, mode.chatting, mode.vietnamese, elevated_in_front, other_ime.running,
                     apps_pause_tip());
}

void refresh_context() {
    // The user's words, read here when the file changed: never from the hook.
    if (const unsigned long error = refresh_user_words()) log_event(user_words_log_text(error));
    const Front front = sample_front();
    const FieldSample field = sample_field(front);
    // A chat belongs to the window it was opened in.
    if (chat_closes(field, apps_in_force.chat_window)) mode.chatting = false;
    // The word ends where its field ends: another window or control in front.
    if (field_decide(field, field_state)) word_reset();
    const ForegroundSample& sample = sample_foreground(front.window, input_since_last_refresh());
    const RefreshOutcome outcome = refresh_decide(sample, mode, last_foreground_exe, layout_warned);
    if (outcome.reset_word) word_reset();
    if (outcome.trim_working_set) K32EmptyWorkingSet(GetCurrentProcess());
    if (outcome.layout_balloon) show_balloon(LAYOUT_WARNING_TITLE, LAYOUT_WARNING_TEXT);
    follow_apps(sample);
    follow_elevation(sample);
    if (mode.macros) follow_shorthand_file();
    if (other_ime.checked) follow_other_input_methods();

    apply_hook_policy();
    update_tray_icon(mode.in_game, mode.chatting, mode.vietnamese, elevated_in_front, other_ime.running,
                     apps_pause_tip());
    if (panel_window && IsWindowVisible(panel_window)) InvalidateRect(panel_window, nullptr, FALSE);
}

void refresh_tick() {
    refresh_context();
    const DWORD events = input_events();
    const bool input = events != rest.ticked_at_events;
    rest.ticked_at_events = events;
    // In a game the keys may reach no hook and no raw input of ours, so that nothing
    // tells the rest from play: the pace stays, and leaving the game is seen as soon.
    const bool keep_fast =
        mode.in_game || !tray_icon_added || (panel_window && IsWindowVisible(panel_window));
    const unsigned before = rest.pace.period_ms ? rest.pace.period_ms : REFRESH_PERIOD_MS;
    const unsigned next = refresh_pace(rest.pace, input, keep_fast, REFRESH_PERIOD_MS);
    if (next != before) SetTimer(control_window, TIMER_REFRESH, next, nullptr);
}

void refresh_on_input() {
    if (rest.pace.period_ms != REFRESH_IDLE_PERIOD_MS) return;
    // Back from rest: what changed meanwhile is taken in now, not at the next slow tick.
    refresh_context();
    rest.pace = RefreshPace{};
    rest.ticked_at_events = input_events();
    SetTimer(control_window, TIMER_REFRESH, REFRESH_PERIOD_MS, nullptr);
}

void CALLBACK focus_callback(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD thread, DWORD) {
    DWORD foreground_thread = 0;
    FieldSample sample = sample_field(sample_front(), &foreground_thread);
    // A program in the background may move its own focus: the keys do not go there.
    if (hwnd && thread == foreground_thread) {
        sample.event = true;
        sample.event_window = reinterpret_cast<uintptr_t>(hwnd);
        sample.event_object = object;
        sample.event_child = child;
    }
    if (field_decide(sample, field_state)) word_reset();
}
