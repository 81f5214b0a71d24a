#include "shell/apps_win32.h"

#include <utility>

#include "context/app_language.h"
#include "context/app_rules.h"
#include "input/typing.h"
#include "shell/hook_thread_win32.h"
#include "settings/log.h"
#include "settings/log_win32.h"
#include "shell/app_win32.h"

namespace {

void follow_rules_file(App& a) {
    AppRulesReload reload = follow_app_rules(a.apps_file);
    if (reload.error != 0) log_event(log_text_apps_unreadable(reload.error));
    if (!reload.file.bad_lines.empty()) log_event(log_text_apps_skipped(reload.file.bad_lines));
    if (reload.read) a.apps.rules = std::move(reload.file.rules);
}

// The language remembered for a program, written at once (outside the hook).
void remember(AppsState& apps, const std::wstring& program, bool vietnamese) {
    const auto it = apps.memory.find(program);
    if (it != apps.memory.end() && it->second == vietnamese) return;
    apps.memory[program] = vietnamese;
    if (const unsigned long error = save_language_memory(apps.memory)) {
        log_event(log_text_languages_unwritten(error));
    }
}

}  // namespace

void follow_apps(const ForegroundSample& sample) {
    App& a = app();
    AppsState& apps = a.apps;
    follow_rules_file(a);
    if (sample.kind != ForegroundKind::other) return;
    // ZUMIRA's own panel decides nothing: a switch made in it counts for the program behind.
    const std::wstring name = sample.name == OWN_EXE_NAME ? std::wstring() : sample.name;
    if (apps.front != name) apps.front = name;
    const AppRule* rule = front_app_rule(apps);
    // What the hook reads lives on its thread: handed over only when it changes, so that
    // a refresh at rest never wakes that thread.
    ModeState mode = typing_mode();
    const ChatKeys chat_keys = chat_keys_of(rule ? rule->chat_keys : std::vector<unsigned>());
    bool hand_over = !(chat_keys == mode.chat_keys);
    bool end_word = false;

    if (a.settings.remember_language && !apps.memory_loaded) {
        apps.memory = load_language_memory();
        apps.memory_loaded = true;
    }
    const LanguageOutcome outcome = language_decide(name, mode.in_game, rule, apps.memory,
                                                    a.settings.remember_language, a.settings.vietnamese,
                                                    apps.language);
    if (outcome.set) {
        Settings settings = a.settings;
        settings.vietnamese = outcome.vietnamese;
        apply_settings(settings, true);
        end_word = true;
    }
    if (outcome.remember) remember(apps, outcome.program, a.settings.vietnamese);

    const PauseReason pause = pause_decide(rule && rule->never_vietnamese, sample.lang, a.settings.cjk_pause);
    if (pause != apps.pause) {
        apps.pause = pause;
        hand_over = end_word = true;
    }
    if (!hand_over && !end_word) return;
    const bool paused = pause != PauseReason::none;
    on_hook_thread([&] {
        a.typing.mode.chat_keys = chat_keys;
        a.typing.mode.paused = paused;
        if (end_word) typing_end_word(a.typing);
        mode = a.typing.mode;
    });
    typing_mode_seen(mode);
}

std::wstring apps_pause_tip() { return pause_tip_line(app().apps.pause); }
