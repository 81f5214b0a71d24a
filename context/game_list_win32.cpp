#include "context/game_list.h"

void load_game_list() {}
bool add_game(const std::wstring&) { return false; }
