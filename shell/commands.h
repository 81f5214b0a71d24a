#pragma once
// The one command set of the tray menu and the panel: each place maps its clicks onto a
// Command (by the CMD_ ids of base/ids.h), and run_command (shell/commands_win32.h)
// carries it out the same way from either. A new command is a row here, an id, a row
// of COMMAND_IDS and, when it toggles a stored flag or selects a choice, that row in
// SETTING_ROWS (settings/settings.h) names its id.
#include <string>

#include "base/ids.h"
#include "settings/settings.h"

enum class Command {
    none,               // an id outside the set: does nothing
    toggle_vietnamese,  // tray: Vietnamese on or off
    vietnamese_on,      // panel: the V half of the switch
    english_on,         // panel: the E half
    telex,
    vni,
    toggle_chat,        // chat in game on or off
    toggle_restore,     // foreign words given back their keys, or left composed
    toggle_classic_tone,  // hòa, thúy or hoà, thuý
    toggle_macros,      // shorthand of macros.txt on or off
    toggle_macros_in_english,  // shorthand also while Vietnamese is off
    toggle_free_marks,  // marks typed after later letters
    toggle_quick_consonants,
    toggle_auto_capital,  // a capital after a full stop
    undo_key_none,      // no key gives a word back
    undo_key_esc,       // Esc gives a word its keys back
    open_macros,        // macros.txt in its editor, made with examples when missing
    add_game,           // the application last in front into games.txt
    open_games,
    add_app_rule,       // apps.txt opened with a line for the application last in front
    open_apps,          // apps.txt: rules per program
    toggle_remember_language,  // the language remembered per program
    toggle_cjk_pause,   // a pause while a Chinese, Japanese or Korean layout is in front
    open_words,         // words.txt: words never or always given back
    language_settings,
    toggle_autostart,
    run_as_admin,       // ZUMIRA again as administrator, which takes over from this one
    update,             // download when a newer version is available, else check
    open_panel,         // the menu's first item: the panel, as a left click shows it
    quit,
    switch_ctrl_shift,  // the key that switches the language, one command per choice
    switch_alt_z,
    switch_none,
    switch_next,        // panel: the switch's next choice
    indicator_brief,    // the on-screen indicator, one command per choice
    indicator_always,
    indicator_off,
    convert_key_none,   // the text tool's hotkey, one command per choice
    convert_key_ctrl_shift_f9,
    convert_key_ctrl_shift_f10,
    convert_key_ctrl_alt_f9,
    convert_key_ctrl_alt_f10,
};

struct CommandId {
    unsigned id;
    Command command;
};
inline constexpr CommandId COMMAND_IDS[] = {
    {CMD_TOGGLE_VIETNAMESE, Command::toggle_vietnamese},
    {CMD_TOGGLE_CHAT, Command::toggle_chat},
    {CMD_ADD_GAME, Command::add_game},
    {CMD_OPEN_GAMES, Command::open_games},
    {CMD_LANGUAGE_SETTINGS, Command::language_settings},
    {CMD_TOGGLE_AUTOSTART, Command::toggle_autostart},
    {CMD_RUN_AS_ADMIN, Command::run_as_admin},
    {CMD_QUIT, Command::quit},
    {CMD_VIETNAMESE_ON, Command::vietnamese_on},
    {CMD_ENGLISH_ON, Command::english_on},
    {CMD_TELEX, Command::telex},
    {CMD_VNI, Command::vni},
    {CMD_UPDATE, Command::update},
    {CMD_TOGGLE_RESTORE, Command::toggle_restore},
    {CMD_TOGGLE_CLASSIC_TONE, Command::toggle_classic_tone},
    {CMD_TOGGLE_MACROS, Command::toggle_macros},
    {CMD_OPEN_MACROS, Command::open_macros},
    {CMD_OPEN_WORDS, Command::open_words},
    {CMD_OPEN_PANEL, Command::open_panel},
    {CMD_ADD_APP_RULE, Command::add_app_rule},
    {CMD_OPEN_APPS, Command::open_apps},
    {CMD_TOGGLE_REMEMBER_LANGUAGE, Command::toggle_remember_language},
    {CMD_TOGGLE_CJK_PAUSE, Command::toggle_cjk_pause},
    {CMD_TOGGLE_MACROS_IN_ENGLISH, Command::toggle_macros_in_english},
    {CMD_TOGGLE_FREE_MARKS, Command::toggle_free_marks},
    {CMD_TOGGLE_QUICK_CONSONANTS, Command::toggle_quick_consonants},
    {CMD_TOGGLE_AUTO_CAPITAL, Command::toggle_auto_capital},
    {CMD_UNDO_KEY_NONE, Command::undo_key_none},
    {CMD_UNDO_KEY_ESC, Command::undo_key_esc},
    {CMD_SWITCH_CTRL_SHIFT, Command::switch_ctrl_shift},
    {CMD_SWITCH_ALT_Z, Command::switch_alt_z},
    {CMD_SWITCH_NONE, Command::switch_none},
    {CMD_SWITCH_NEXT, Command::switch_next},
    {CMD_INDICATOR_BRIEF, Command::indicator_brief},
    {CMD_INDICATOR_ALWAYS, Command::indicator_always},
    {CMD_INDICATOR_OFF, Command::indicator_off},
    {CMD_CONVERT_KEY_NONE, Command::convert_key_none},
    {CMD_CONVERT_KEY_CTRL_SHIFT_F9, Command::convert_key_ctrl_shift_f9},
    {CMD_CONVERT_KEY_CTRL_SHIFT_F10, Command::convert_key_ctrl_shift_f10},
    {CMD_CONVERT_KEY_CTRL_ALT_F9, Command::convert_key_ctrl_alt_f9},
    {CMD_CONVERT_KEY_CTRL_ALT_F10, Command::convert_key_ctrl_alt_f10},
};

// The command of a WM_COMMAND id; none for an id outside the set.
Command command_for_id(unsigned id);
// The id of a command; 0 for none.
unsigned command_id(Command command);

// What follows a command's own step, in this order: the chat closed, the word reset,
// the save of the settings, the refresh, the balloon (none while balloon_text is empty).
struct CommandSteps {
    bool close_chat = false;
    bool reset_word = false;
    bool save = false;
    bool refresh = false;
    std::wstring balloon_title;
    std::wstring balloon_text;
};

// A command that sets a stored setting changes settings and returns its steps; any
// other command leaves settings alone and returns no steps.
CommandSteps command_flags(Command command, Settings& settings);
