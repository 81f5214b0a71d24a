#include "shell/commands_win32.h"

#include <windows.h>
#include <shellapi.h>

#include <cstring>

#include "context/context_win32.h"
#include "context/game_list.h"
#include "context/mode_state.h"
#include "context/macros.h"
#include "input/user_words.h"
#include "input/word_buffer.h"
#include "base/app_directory.h"
#include "settings/log_win32.h"
#include "settings/settings.h"
#include "base/app_win32.h"
#include "base/scoped_win32.h"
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

void open_games_file() {
    std::wstring path = app_directory + L"\\games.txt";
    ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// Created with its explaining comments on first need; read again at the next refresh
// once saved.
void open_words_file() {
    unsigned long error = 0;
    const std::wstring path = user_words_file(&error);
    report_write(WriteTarget::words_default, error);
    ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void open_macros_file() {
    const std::wstring path = macros_path();
    ScopedHandle created(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    // One that is there already is no failure.
    unsigned long error = created || GetLastError() == ERROR_FILE_EXISTS ? 0 : GetLastError();
    if (created) {
        const DWORD size = static_cast<DWORD>(std::strlen(DEFAULT_MACROS_TEXT));
        DWORD written = 0;
        if (!WriteFile(created.get(), DEFAULT_MACROS_TEXT, size, &written, nullptr))
            error = GetLastError();
        else if (written != size)
            error = ERROR_WRITE_FAULT;
    }
    created.reset();  // closed before the editor opens it
    report_write(WriteTarget::macros_default, error);
    ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void open_language_settings() {
    ShellExecuteW(nullptr, L"open", L"ms-settings:regionlanguage", nullptr, nullptr, SW_SHOWNORMAL);
}

void run_command(Command command) {
    CommandSteps steps = command_flags(command, mode);
    switch (command) {
    case Command::add_game: {
        // A copy: the refresh below may change last_foreground_exe.
        const std::wstring name = last_foreground_exe;
        const GameAdded added = add_game(name);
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
    case Command::open_words: open_words_file(); break;
    case Command::open_macros: open_macros_file(); break;
    case Command::language_settings: open_language_settings(); break;
    case Command::toggle_autostart: {
        const bool on = !is_autostart();
        report_write(on ? WriteTarget::autostart_on : WriteTarget::autostart_off, set_autostart(on));
        break;
    }
    case Command::update:
        // The download starts only from `available`; a running check or download
        // makes the check request a no-op.
        if (update_state == UpdateState::available)
            start_update_download();
        else
            start_update_check();
        break;
    case Command::quit: DestroyWindow(control_window); break;
    default: break;  // the flag commands: command_flags has done their step
    }
    if (steps.reset_word) word_reset();
    if (steps.save) report_write(WriteTarget::config, save_settings());
    if (steps.refresh) refresh_context();
    if (!steps.balloon_text.empty()) show_balloon(steps.balloon_title, steps.balloon_text);
}
