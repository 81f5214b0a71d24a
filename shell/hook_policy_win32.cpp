#include "shell/hook_policy_win32.h"

#include "settings/log.h"
#include "settings/log_win32.h"
#include "shell/app_win32.h"
#include "shell/hook_thread_win32.h"

// A hook that the system refuses is tried again at every refresh; the log gets the
// first refusal of each series, not one line every 2 s.
static bool keyboard_install_failing = false;
static bool mouse_install_failing = false;

HookPolicy current_hook_policy() {
    const App& a = app();
    return hook_policy(typing_mode().in_game, a.settings.chat_in_game, a.settings.vietnamese);
}

void log_hook_install(const HookInstallResult& result) {
    if (result.keyboard_failed && !keyboard_install_failing) {
        log_event(log_text_hook_failed(true, result.keyboard_error));
    }
    if (result.mouse_failed && !mouse_install_failing) log_event(log_text_hook_failed(false, result.mouse_error));
    keyboard_install_failing = result.keyboard_failed;
    mouse_install_failing = result.mouse_failed;
}
