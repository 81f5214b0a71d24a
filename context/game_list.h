#pragma once
// games.txt: which executables are games.
#include <set>
#include <string>

typedef std::set<std::wstring> GameSet;

extern GameSet game_set;
extern const char DEFAULT_GAMES_TEXT[];

bool game_set_has(const std::wstring& name);

// Win32 (context/game_list_win32.cpp).
void load_game_list();
bool add_game(const std::wstring& name);
