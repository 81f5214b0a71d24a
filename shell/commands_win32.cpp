#include "shell/commands_win32.h"

#include <windows.h>
#include <shellapi.h>

#include "settings/settings.h"

void open_games_file() {
    std::wstring path = app_directory + L"\\games.txt";
    ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void open_language_settings() {
    ShellExecuteW(nullptr, L"open", L"ms-settings:regionlanguage", nullptr, nullptr, SW_SHOWNORMAL);
}
