#pragma once
// The tray program's state, with one owner: the stored settings, the typing state that
// the hooks reach, the game list, the user's files as watched, and what the refresh
// keeps from one look at the front to the next. UI thread only. The shell's functions
// work on app(); a test gives them its own with set_app.
#include <windows.h>

#include "base/watched_file_win32.h"
#include "context/app_language.h"
#include "context/context.h"
#include "context/game_list.h"
#include "input/typing.h"
#include "settings/settings.h"

struct App {
    App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    Settings settings = default_settings();  // config.ini's; the hook gets copies
    Typing typing;                            // the hooks' (input/hooks_win32.h)
    GameSet games;                            // games.txt
    ContextMemory context;
    UserFile games_file;
    UserFile macros_file;
    UserFile words_file;
    UserFile apps_file;
    AppsState apps;  // apps.txt's rules, the languages per program, the pause
    bool autostart = false;  // the Run value or the log-on task, read at start and after each change
    bool elevated = false;   // this process runs as administrator (high integrity), read at start
};

App& app();
// Replaces the App the shell works on (a test's), and returns the one before.
App* set_app(App* replacement);

// New settings from the owner: kept, given to the hook's copy, and saved. A save that
// fails is logged with the system's error number.
void apply_settings(const Settings& settings, bool save);
