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
#include "settings/log.h"
#include "settings/log_win32.h"
#include "base/app_win32.h"
#include "shell/tray_win32.h"

// A hook that the system refuses is tried again at every refresh; the log gets the
// first refusal of each series, not one line every 2 s.
static bool keyboard_install_failing = false;
static bool mouse_install_failing = false;

void log_hook_install(const HookInstallResult& result) {
    if (result.keyboard_failed && !keyboard_install_failing) {
        log_event(log_text_hook_failed(true, result.keyboard_error));
    }
    if (result.mouse_failed && !mouse_install_failing) log_event(log_text_hook_failed(false, result.mouse_error));
    keyboard_install_failing = result.keyboard_failed;
    mouse_install_failing = result.mouse_failed;
}

HookPolicy current_hook_policy() { return hook_policy(mode.in_game, mode.chat_in_game, mode.vietnamese); }

void apply_hook_policy() { log_hook_install(install_hooks(current_hook_policy())); }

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
    if (!other_ime_check_due(other_ime, now)) return;
    const OtherImeOutcome outcome = other_ime_decide(find_other_input_method(running_process_names()), now, other_ime);
    if (outcome.balloon) show_balloon(OTHER_IME_BALLOON_TITLE, other_ime_balloon_text(other_ime.running));
    update_tray_icon(mode.in_game, mode.chatting, mode.vietnamese, elevated_in_front, other_ime.running);
}

void refresh_context() {
    // The user's words, read here when the file changed: never from the hook.
    if (const unsigned long error = refresh_user_words()) log_event(user_words_log_text(error));
    const ForegroundSample sample = sample_foreground(GetForegroundWindow());
    const RefreshOutcome outcome = refresh_decide(sample, mode, last_foreground_exe, layout_warned);
    if (outcome.reset_word) word_reset();
    if (outcome.trim_working_set) K32EmptyWorkingSet(GetCurrentProcess());
    if (outcome.layout_balloon) show_balloon(LAYOUT_WARNING_TITLE, LAYOUT_WARNING_TEXT);
    follow_elevation(sample);
    if (mode.macros) follow_shorthand_file();
    if (other_ime.checked) follow_other_input_methods();

    apply_hook_policy();
    update_tray_icon(mode.in_game, mode.chatting, mode.vietnamese, elevated_in_front, other_ime.running);
    if (panel_window && IsWindowVisible(panel_window)) InvalidateRect(panel_window, nullptr, FALSE);
}
