#include "context/game_list.h"

GameSet game_set;
const char DEFAULT_GAMES_TEXT[] = "";

bool game_set_has(const std::wstring& name) { return game_set.count(name) != 0; }
