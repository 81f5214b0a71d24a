#include "shell/refresh_win32.h"

#include <windows.h>
#include <psapi.h>

#include "context/context.h"
#include "context/context_win32.h"
#include "context/macros.h"
#include "context/other_ime.h"
#include "input/hooks_win32.h"
#include "input/typing.h"
#include "input/user_words.h"
#include "settings/log.h"
#include "settings/log_win32.h"
#include "base/app_win32.h"
#include "base/ids.h"
#include "shell/app_win32.h"
#include "shell/apps_win32.h"
#include "shell/menu.h"
#include "shell/commands_win32.h"
#include "shell/hook_policy_win32.h"
#include "shell/hook_thread_win32.h"
#include "shell/indicator_win32.h"
#include "shell/paste_glue_win32.h"
#include "shell/tray_win32.h"
#include "shell/watchdog_win32.h"

// The input events counted at the last refresh and at the last tick of its timer, and
// the timer's pace.
static struct {
    DWORD refreshed_at_events;
    DWORD ticked_at_events;
    RefreshPace pace;
} rest;

static OtherImeState other_ime;

// A look at the field, by the refresh or a focus event: the word's own decision, on the
// thread that owns the word, which also hands back its mode for the UI to show.
static void look_at_field(const FieldSample& sample) {
    App& a = app();
    ModeState mode;
    on_hook_thread([&] {
        if (word_field_look(sample, a.context.field, a.typing.window, word_keys(a.typing.word).empty()))
            typing_end_word(a.typing);
        mode = a.typing.mode;
    });
    typing_mode_seen(mode);
}

static bool same_field(const FieldSample& a, const FieldSample& b) {
    return a.owner == b.owner && a.window == b.window && a.focus == b.focus && a.focus_known == b.focus_known &&
           a.event == b.event && a.event_window == b.event_window && a.event_object == b.event_object &&
           a.event_child == b.event_child;
}

// The refresh's last field sample: with no input since and the same field, the look is
// skipped (nothing for the word to decide), so that a refresh at rest never wakes the
// hook thread.
static FieldSample last_field;

static DWORD input_events() { return keyboard_hook_events + mouse_hook_events + raw_input_events; }

void apply_hook_policy() {
    const HookPolicy policy = current_hook_policy();
    HookInstallResult result;
    // The handles change only inside the hook thread's work, which this thread waits for.
    if (policy.keyboard != static_cast<bool>(keyboard_hook) || policy.mouse != static_cast<bool>(mouse_hook))
        on_hook_thread([&] { result = install_hooks(policy); });
    log_hook_install(result);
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
    ContextMemory& memory = app().context;
    const ElevationOutcome outcome = elevation_decide(elevation, memory.elevated_in_front, memory.elevated_warned);
    memory.elevated_in_front = outcome.elevated_in_front;
    // A click on it runs the way out that it names, while there is one.
    if (outcome.balloon)
        show_balloon(ELEVATED_BALLOON_TITLE, ELEVATED_BALLOON_TEXT, app().elevated ? 0 : CMD_RUN_AS_ADMIN);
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
// log once, at the read that found them. A file that cannot be read leaves the table in
// force. With no file (a new player's, or one deleted) the first file's entries are in
// force: the tray's item names them.
static void follow_shorthand_file() {
    UserFileLook look = look_at_user_file(app().macros_file);
    if (!look.changed) return;
    if (look.error != 0) {
        log_event(log_text_macros_unreadable(look.error));
        return;
    }
    ShorthandFile file = parse_shorthand(look.exists ? look.bytes : std::string(DEFAULT_MACROS_TEXT));
    if (!file.bad_lines.empty()) log_event(log_text_macros_skipped(file.bad_lines));
    on_hook_thread([&] { app().typing.shorthand = std::move(file.table); });
}

static void show_tray_state() {
    const App& a = app();
    const ModeState mode = typing_mode();
    update_tray_icon(mode.in_game, mode.chatting, a.settings.vietnamese, a.context.elevated_in_front,
                     other_ime.running, switch_key_label(switch_key_of(a.settings.switch_key)),
                     a.settings.typing_vni, apps_pause_tip());
}


void follow_other_input_methods() {
    const DWORD now = GetTickCount();
    const DWORD events = input_events();
    if (!other_ime_check_due(other_ime, now, events)) return;
    const OtherImeOutcome outcome =
        other_ime_decide(find_other_input_method(running_process_names()), now, events, other_ime);
    if (outcome.balloon) show_balloon(OTHER_IME_BALLOON_TITLE, other_ime_balloon_text(other_ime.running));
    show_tray_state();
}

void refresh_context() {
    App& a = app();
    // The user's words, read here when the file changed: never from the hook.
    UserWords words;
    bool words_read = false;
    if (const unsigned long error = follow_user_words(a.words_file, words, &words_read)) {
        log_event(user_words_log_text(error));
    }
    if (words_read) on_hook_thread([&] { a.typing.words = std::move(words); });
    report_write(WriteTarget::games_default, follow_game_list(a.games_file, a.games));
    const Front front = sample_front();
    const FieldSample field = sample_field(front);
    // The word ends where its field ends: another window or control in front.
    const bool input = input_since_last_refresh();
    if (input || !same_field(field, last_field)) look_at_field(field);
    last_field = field;
    // A chat belongs to the window it was opened in (the look above brought the hook's
    // chat state up to date).
    if (chat_closes(field, a.apps.chat_window) && typing_mode().chatting) {
        ModeState closed;
        on_hook_thread([&] {
            typing_close_chat(a.typing);
            closed = a.typing.mode;
        });
        typing_mode_seen(closed);
    }
    const ForegroundSample& sample = sample_foreground(front.window, input);
    const ModeState before = typing_mode();
    ModeState mode = before;
    const std::wstring exe_before = a.context.last_foreground_exe;
    const RefreshOutcome outcome =
        refresh_decide(sample, a.games, mode, a.context.last_foreground_exe, a.context.layout_warned);
    // A game newly in front, another game included.
    const bool game_came_to_front =
        mode.in_game && (outcome.trim_working_set || a.context.last_foreground_exe != exe_before);
    if (mode.in_game != before.in_game || outcome.reset_word) {
        on_hook_thread([&] {
            typing_set_in_game(a.typing, mode.in_game);
            if (outcome.reset_word) typing_end_word(a.typing);
            mode = a.typing.mode;
        });
        typing_mode_seen(mode);
    }
    if (outcome.trim_working_set) K32EmptyWorkingSet(GetCurrentProcess());
    if (outcome.layout_balloon) show_balloon(LAYOUT_WARNING_TITLE, LAYOUT_WARNING_TEXT);
    follow_apps(sample);
    follow_elevation(sample);
    follow_send_rule(sample);
    if (a.settings.macros) follow_shorthand_file();
    if (other_ime.checked) follow_other_input_methods();

    apply_hook_policy();
    show_tray_state();
    const ModeState shown = typing_mode();
    const IndicatorMoment moment{shown.in_game, shown.chatting, a.settings.vietnamese};
    follow_indicator(indicator_mode_of(a.settings.indicator), moment, game_came_to_front);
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
        typing_mode().in_game || !tray_icon_added || (panel_window && IsWindowVisible(panel_window));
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
    look_at_field(sample);
}
