#pragma once
// Carrying out the commands of shell/commands.h, the same from the tray menu and from
// the panel (both reach it as WM_COMMAND to the control window).
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "shell/commands.h"

#include "settings/write_failure.h"

void run_command(Command command);

// Starts this executable again elevated ("runas", asking UAC) to take over, and ends
// this instance once it has started; declined, nothing changes but a log line.
void run_as_administrator();
// How run_as_administrator starts the copy (ShellExecuteExW); tests put their own here.
extern BOOL(WINAPI* elevate_shell_execute)(SHELLEXECUTEINFOW* info);

// After a write of the user's files or of the registry: a failure goes into zumira.log
// once per series and to the player as write_notice says.
void report_write(WriteTarget target, unsigned long error, const std::wstring& name = {});

void open_words_file();         // AppDirectory\words.txt, created when missing
void open_games_file();         // AppDirectory\games.txt with its associated program
void open_macros_file();        // AppDirectory\macros.txt, made with its examples when missing
// AppDirectory\apps.txt, made with its default text when missing; with a line for
// add_line (an executable name) when it names a program that has none yet.
void open_apps_file(const std::wstring& add_line);
void open_language_settings();  // "ms-settings:regionlanguage"
