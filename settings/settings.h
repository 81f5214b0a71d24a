#pragma once
// The stored settings: one value, built from one table of rows. Each row is one key
// of config.ini with its default, the command that changes it and the texts that the
// tray menu and the panel show for it. Adding a setting is adding a member and a row.
#include <cstddef>
#include <cstdint>
#include <string>

struct Settings {
    bool vietnamese;       // Vietnamese typing on
    bool typing_vni;       // VNI instead of Telex
    bool chat_in_game;     // the hook stays in a game, and Enter opens a chat there
    bool restore_foreign;  // a foreign word gets its keys back at its end
    bool classic_tone;     // hòa, thúy instead of hoà, thuý
    bool macros;           // shorthand of macros.txt expands at the word end
    bool remember_language;  // the language last chosen in a program comes back with it
    bool cjk_pause;        // pause while a Chinese, Japanese or Korean layout is in front
    bool free_marks;       // marks typed after later letters of the word (choiw: chơi)
    bool quick_consonants;  // cc: ch, gg: gi ... at the start; g: ng, h: nh, k: ch at the end
    bool auto_capital;     // a capital after ". ", "! ", "? " or an Enter
    std::uint8_t undo_key;  // UndoKey (input/undo_key.h): none, or Esc gives a word its keys back
    bool macros_in_english;  // shorthand also while Vietnamese is off
    std::uint8_t switch_key;  // the key that switches the language: ctrl_shift, alt_z, none
    std::uint8_t indicator;   // the on-screen indicator: brief, always, off
    std::uint8_t convert_key;  // the text tool's hotkey: an index of CONVERT_KEY_CHOICES, 0 none
};

// One of the values a choice setting takes: its word in config.ini, the text that
// names it, and the command that selects it.
struct SettingChoice {
    const wchar_t* value;
    const wchar_t* text;
    unsigned command;
};

// A row is a flag (flag set, stored as "0" or "1"; any other number reads as on) or a
// choice (choice set, stored as one of its choices' values). A text read back that is
// none of those gives the default.
struct SettingRow {
    const wchar_t* key;
    bool Settings::*flag;
    std::uint8_t Settings::*choice;
    std::uint8_t fallback;        // the default: 0/1 for a flag, a choice's index
    unsigned command;             // a flag's toggle (CMD_ of base/ids.h); 0: none of its own
    const wchar_t* menu_text;     // null: the menu builds its own row, or has none
    const wchar_t* panel_text;    // null: not among the panel's rows
    const SettingChoice* choices;
    std::size_t choice_count;
};

// convert_key's values: "none", then the hotkeys ("ctrl+shift+f9" ...).
extern const SettingChoice CONVERT_KEY_CHOICES[];
extern const std::size_t CONVERT_KEY_CHOICE_COUNT;

extern const SettingRow SETTING_ROWS[];
extern const std::size_t SETTING_COUNT;

// Every setting at its row's default.
Settings default_settings();

// The row whose flag the command toggles, or null.
const SettingRow* setting_row_for_toggle(unsigned command);
// The choice row one of whose choices the command selects, or null; *index: that choice.
const SettingRow* setting_row_for_choice(unsigned command, std::uint8_t* index);

// The value a row has in settings, as config.ini holds it ("1", "ctrl_shift").
std::wstring setting_text(const SettingRow& row, const Settings& settings);
// Sets the row in settings from a text of config.ini; present false (the key is
// missing) or a text that is none of the row's values gives the default.
void setting_from_text(const SettingRow& row, bool present, const std::wstring& text, Settings& settings);

// The data of the autostart value: the module path in double quotes, so that a path
// with spaces starts as one program.
std::wstring autostart_command(const std::wstring& module_path);

// Win32 (settings/settings_win32.cpp), config.ini in AppDirectory.
Settings load_settings();
// False when a key could not be written; *error then holds the system's error number.
bool save_settings(const Settings& settings, unsigned long* error = nullptr);
// The Run value "ZUMIRA" exists, whatever path it holds, or the log-on task "ZUMIRA"
// does (settings/autostart.h): either starts ZUMIRA with Windows.
bool is_autostart();
// 0, or the system's error number: the value could not be written or deleted.
// The Run value alone; change_autostart (settings/autostart_win32.h) chooses the home.
unsigned long set_autostart(bool on);
