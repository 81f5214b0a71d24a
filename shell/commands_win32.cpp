#include "shell/commands_win32.h"

void open_games_file() {}
void open_language_settings() {}
