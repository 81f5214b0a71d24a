#pragma once
// Carrying out the commands of shell/commands.h, the same from the tray menu and from
// the panel (both reach it as WM_COMMAND to the control window).
#include "shell/commands.h"

#include <string>

#include "settings/write_failure.h"

void run_command(Command command);

// After a write of the user's files or of the registry: a failure goes into zumira.log
// once per series and to the player as write_notice says.
void report_write(WriteTarget target, unsigned long error, const std::wstring& name = {});

void open_words_file();         // AppDirectory\words.txt, created when missing
void open_games_file();         // AppDirectory\games.txt with its associated program
void open_macros_file();        // AppDirectory\macros.txt, made with its examples when missing
void open_language_settings();  // "ms-settings:regionlanguage"
