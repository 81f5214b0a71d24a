#pragma once
// Actions shared by the tray menu and the settings panel.

void open_games_file();         // AppDirectory\games.txt with its associated program
void open_language_settings();  // "ms-settings:regionlanguage"
