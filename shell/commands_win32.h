#pragma once
// Carrying out the commands of shell/commands.h, the same from the tray menu and from
// the panel (both reach it as WM_COMMAND to the control window).
#include "shell/commands.h"

void run_command(Command command);

void open_words_file();         // AppDirectory\words.txt, created when missing
void open_games_file();         // AppDirectory\games.txt with its associated program
void open_macros_file();        // AppDirectory\macros.txt, made with its examples when missing
void open_language_settings();  // "ms-settings:regionlanguage"
