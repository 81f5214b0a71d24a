#include "shell/apps_win32.h"

#include <utility>

#include "context/mode_state.h"
#include "input/word_buffer.h"
#include "settings/log_win32.h"
#include "settings/settings.h"

AppsInForce apps_in_force;

namespace {

void follow_rules_file() {
    AppRulesReload reload = reload_app_rules_if_changed();
    if (reload.error != 0) log_event(app_rules_unreadable_text(reload.error));
    if (!reload.file.bad_lines.empty()) log_event(app_rules_log_text(reload.file.bad_lines));
    if (reload.read) apps_in_force.rules = std::move(reload.file.rules);
}

}  // namespace

void follow_apps(const ForegroundSample& sample) {
    AppsInForce& apps = apps_in_force;
    follow_rules_file();
    if (sample.kind != ForegroundKind::other) return;
    // ZUMIRA's own panel decides nothing: a switch made in it counts for the program behind.
    const std::wstring& name = sample.name == OWN_EXE_NAME ? std::wstring() : sample.name;
    const AppRule* rule = name.empty() ? nullptr : find_app_rule(apps.rules, name);

    const ChatKeys keys = chat_keys_of(rule ? rule->chat_keys : std::vector<unsigned>());
    mode.chat_keys = keys;

    if (mode.remember_language && !apps.memory_loaded) {
        apps.memory = load_language_memory();
        apps.memory_loaded = true;
    }
    const LanguageOutcome outcome = language_decide(name, mode.in_game, rule, apps.memory,
                                                    mode.remember_language, mode.vietnamese, apps.language);
    if (outcome.set) {
        mode.vietnamese = outcome.vietnamese;
        word_reset();
        save_settings();
    }
    if (outcome.remember) {
        const auto it = apps.memory.find(outcome.program);
        if (it == apps.memory.end() || it->second != mode.vietnamese) {
            apps.memory[outcome.program] = mode.vietnamese;
            if (const unsigned long error = save_language_memory(apps.memory)) {
                log_event(L"Không ghi được languages.txt (lỗi " + std::to_wstring(error) + L")");
            }
        }
    }

    const PauseReason pause = pause_decide(rule && rule->never_vietnamese, sample.lang, mode.cjk_pause);
    if (pause != apps.pause) {
        apps.pause = pause;
        mode.paused = pause != PauseReason::none;
        word_reset();
    }
}

std::wstring apps_pause_tip() { return pause_tip_line(apps_in_force.pause); }
