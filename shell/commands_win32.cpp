#include "shell/commands_win32.h"

#include <windows.h>
#include <shellapi.h>

#include <cstring>

#include "context/app_rules.h"
#include "context/game_list.h"
#include "input/typing.h"
#include "settings/log.h"
#include "settings/log_win32.h"
#include "base/app_directory.h"
#include "base/app_win32.h"
#include "base/watched_file_win32.h"
#include "settings/log_win32.h"
#include "settings/settings.h"
#include "settings/autostart_win32.h"
#include "shell/elevate.h"
#include "shell/app_win32.h"
#include "shell/control_window_win32.h"
#include "shell/hook_thread_win32.h"
#include "shell/menu.h"
#include "shell/refresh_win32.h"
#include "shell/tray_win32.h"
#include "update/update.h"
#include "update/update_win32.h"

static WriteSeries write_series;

void report_write(WriteTarget target, unsigned long error, const std::wstring& name) {
    const WriteNotice notice = write_notice(write_series, target, error);
    if (!notice.log && !notice.balloon) return;
    const std::wstring text = write_failure_text(target, error, name);
    if (notice.log) log_event(text);
    if (notice.balloon) show_balloon(WRITE_FAILURE_TITLE, text);
}

// A user file in its editor, created with its default text on first need (closed again
// before the editor opens it); read again at the next refresh once saved.
static void open_user_file(const UserFile& file, WriteTarget target) {
    report_write(target, create_user_file(file));
    const std::wstring path = user_file_path(file);
    ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void open_games_file() { open_user_file(app().games_file, WriteTarget::games_default); }
void open_words_file() { open_user_file(app().words_file, WriteTarget::words_default); }
void open_macros_file() { open_user_file(app().macros_file, WriteTarget::macros_default); }

// apps.txt, made with its default text when missing; with a line for the program in
// front when add_line names one that has none yet.
void open_apps_file(const std::wstring& add_line) {
    const UserFile& file = app().apps_file;
    if (!add_line.empty()) {
        if (const unsigned long error = add_app_rule_line(file, add_line)) log_event(log_text_apps_unreadable(error));
    }
    open_user_file(file, WriteTarget::apps_default);
}

void open_language_settings() {
    ShellExecuteW(nullptr, L"open", L"ms-settings:regionlanguage", nullptr, nullptr, SW_SHOWNORMAL);
}

BOOL(WINAPI* elevate_shell_execute)(SHELLEXECUTEINFOW* info) = ShellExecuteExW;

void run_as_administrator() {
    if (app().elevated) return;  // the item is grayed then
    const std::wstring path = own_module_path();
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_NOASYNC;  // this process ends right after
    info.lpVerb = L"runas";
    info.lpFile = path.c_str();
    info.lpParameters = TAKE_OVER_SWITCH;
    info.lpDirectory = app_directory.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (elevate_shell_execute(&info)) {
        log_event(log_text_run_as_admin(0));
        DestroyWindow(control_window);  // as the update's hand-over: the new one waits for this one's end
        return;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_CANCELLED) {
        log_event(LOG_TEXT_RUN_AS_ADMIN_DECLINED);
        return;
    }
    const unsigned long number = error ? error : ERROR_GEN_FAILURE;
    log_event(log_text_run_as_admin(number));
    show_balloon(RUN_AS_ADMIN_FAILED_TITLE, run_as_admin_failed_text(number));
}

static void toggle_autostart() {
    App& a = app();
    const bool on = !a.autostart;
    const AutostartChange change = change_autostart(on, a.elevated);
    report_write(change.failed, change.error);
    a.autostart = is_autostart();
    if (change.task_stays) show_balloon(TASK_STAYS_TITLE, TASK_STAYS_TEXT);
}

void run_command(Command command) {
    App& a = app();
    Settings settings = a.settings;
    CommandSteps steps = command_flags(command, settings);
    switch (command) {
    case Command::add_game: {
        // A copy: the refresh below may change last_foreground_exe.
        const std::wstring name = a.context.last_foreground_exe;
        const GameAdded added = add_game(a.games, name);
        if (added.added) {
            steps.refresh = true;
            steps.balloon_title = GAME_ADDED_BALLOON_TITLE;
            steps.balloon_text = game_added_balloon_text(game_list_name(name));  // as listed
        }
        if (added.save_error) {
            // Listed for this run only: the player hears that, not that it was added.
            report_write(WriteTarget::game_added, added.save_error, game_list_name(name));
            steps.balloon_text.clear();
        }
        break;
    }
    case Command::open_games: open_games_file(); break;
    case Command::add_app_rule: open_apps_file(a.context.last_foreground_exe); break;
    case Command::open_apps: open_apps_file(std::wstring()); break;
    case Command::open_words: open_words_file(); break;
    case Command::open_macros: open_macros_file(); break;
    case Command::language_settings: open_language_settings(); break;
    case Command::toggle_autostart: toggle_autostart(); break;
    case Command::run_as_admin: run_as_administrator(); break;
    case Command::update:
        // The download starts only from `available`; a running check or download
        // makes the check request a no-op.
        if (update_state == UpdateState::available)
            start_update_download();
        else
            start_update_check();
        break;
    case Command::open_panel: show_panel(); break;
    case Command::quit: DestroyWindow(control_window); break;
    default: break;  // the flag commands: command_flags has done their step
    }
    if (steps.close_chat || steps.reset_word) {
        ModeState mode;
        on_hook_thread([&] {
            if (steps.close_chat) typing_close_chat(a.typing);
            if (steps.reset_word) typing_end_word(a.typing);
            mode = a.typing.mode;
        });
        typing_mode_seen(mode);
    }
    if (steps.save) apply_settings(settings, true);
    if (steps.refresh) refresh_context();
    if (!steps.balloon_text.empty()) show_balloon(steps.balloon_title, steps.balloon_text);
}
