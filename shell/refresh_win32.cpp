#include "shell/refresh_win32.h"

#include <windows.h>
#include <psapi.h>

#include "context/context.h"
#include "context/context_win32.h"
#include "context/mode_state.h"
#include "input/hooks_win32.h"
#include "input/word_buffer.h"
#include "shell/app_win32.h"
#include "shell/tray_win32.h"

void apply_hook_policy() {
    install_hooks(hook_policy(mode.in_game, mode.chat_in_game, mode.vietnamese));
}

void refresh_context() {
    const ForegroundSample sample = sample_foreground(GetForegroundWindow());
    const RefreshOutcome outcome = refresh_decide(sample, mode, last_foreground_exe, layout_warned);
    if (outcome.reset_word) word_reset();
    if (outcome.trim_working_set) K32EmptyWorkingSet(GetCurrentProcess());
    if (outcome.layout_balloon) show_balloon(LAYOUT_WARNING_TITLE, LAYOUT_WARNING_TEXT);

    apply_hook_policy();
    update_tray_icon(mode.in_game, mode.chatting, mode.vietnamese);
    if (panel_window && IsWindowVisible(panel_window)) InvalidateRect(panel_window, nullptr, FALSE);
}
