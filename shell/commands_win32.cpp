#include "shell/commands_win32.h"

#include <windows.h>
#include <shellapi.h>

#include <cstring>

#include "context/app_rules.h"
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

void open_games_file() {
    std::wstring path = app_directory + L"\\games.txt";
    ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// Created with its explaining comments on first need; read again at the next refresh
// once saved.
void open_words_file() {
    const std::wstring path = user_words_file();
    ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void open_macros_file() {
    const std::wstring path = macros_path();
    ScopedHandle created(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (created) {
        DWORD written = 0;
        WriteFile(created.get(), DEFAULT_MACROS_TEXT, static_cast<DWORD>(std::strlen(DEFAULT_MACROS_TEXT)), &written,
                  nullptr);
    }
    created.reset();  // closed before the editor opens it
    ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// apps.txt, made with its default text when missing; with a line for the program in
// front when add_line names one that has none yet.
void open_apps_file(const std::wstring& add_line) {
    unsigned long error = 0;
    std::wstring path = apps_path();
    if (add_line.empty()) {
        create_apps_file_if_missing();
    } else {
        path = apps_file_with_line_for(add_line, &error);
        if (error != 0) log_event(app_rules_unreadable_text(error));
    }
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
        if (add_game(name)) {
            steps.refresh = true;
            steps.balloon_title = GAME_ADDED_BALLOON_TITLE;
            steps.balloon_text = game_added_balloon_text(game_list_name(name));  // as listed
        }
        break;
    }
    case Command::open_games: open_games_file(); break;
    case Command::add_app_rule: open_apps_file(last_foreground_exe); break;
    case Command::open_apps: open_apps_file(std::wstring()); break;
    case Command::open_words: open_words_file(); break;
    case Command::open_macros: open_macros_file(); break;
    case Command::language_settings: open_language_settings(); break;
    case Command::toggle_autostart: set_autostart(!is_autostart()); break;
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
    if (steps.save) save_settings();
    if (steps.refresh) refresh_context();
    if (!steps.balloon_text.empty()) show_balloon(steps.balloon_title, steps.balloon_text);
}
