#include "shell/commands_win32.h"

#include <windows.h>
#include <shellapi.h>

#include <cstring>

#include "context/game_list.h"
#include "input/typing.h"
#include "base/app_win32.h"
#include "base/watched_file_win32.h"
#include "settings/settings.h"
#include "shell/app_win32.h"
#include "shell/menu.h"
#include "shell/refresh_win32.h"
#include "shell/tray_win32.h"
#include "update/update.h"
#include "update/update_win32.h"

// A user file in its editor, created with its default text on first need (closed again
// before the editor opens it); read again at the next refresh once saved.
static void open_user_file(const UserFile& file) {
    create_user_file(file);
    const std::wstring path = user_file_path(file);
    ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void open_games_file() { open_user_file(app().games_file); }
void open_words_file() { open_user_file(app().words_file); }
void open_macros_file() { open_user_file(app().macros_file); }

void open_language_settings() {
    ShellExecuteW(nullptr, L"open", L"ms-settings:regionlanguage", nullptr, nullptr, SW_SHOWNORMAL);
}

void run_command(Command command) {
    App& a = app();
    Settings settings = a.settings;
    CommandSteps steps = command_flags(command, settings);
    switch (command) {
    case Command::add_game: {
        // A copy: the refresh below may change last_foreground_exe.
        const std::wstring name = a.context.last_foreground_exe;
        if (add_game(a.games, name)) {
            steps.refresh = true;
            steps.balloon_title = GAME_ADDED_BALLOON_TITLE;
            steps.balloon_text = game_added_balloon_text(game_list_name(name));  // as listed
        }
        break;
    }
    case Command::open_games: open_games_file(); break;
    case Command::open_words: open_words_file(); break;
    case Command::open_macros: open_macros_file(); break;
    case Command::language_settings: open_language_settings(); break;
    case Command::toggle_autostart:
        set_autostart(!a.autostart);
        a.autostart = is_autostart();
        break;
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
    if (steps.close_chat) typing_close_chat(a.typing);
    if (steps.reset_word) typing_end_word(a.typing);
    if (steps.save) apply_settings(settings, true);
    if (steps.refresh) refresh_context();
    if (!steps.balloon_text.empty()) show_balloon(steps.balloon_title, steps.balloon_text);
}
