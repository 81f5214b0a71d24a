#pragma once
// The tray's context menu as data: its rows as a function of the moment of the
// click, and the texts of the commands' balloons. The Win32 side appends these
// rows to a popup menu (control_window_win32.cpp).
#include <string>
#include <vector>

#include "context/game_list.h"
#include "panel/panel.h"
#include "settings/settings.h"

struct MenuRow {
    unsigned id = 0;         // 0 for a separator and a submenu
    std::wstring text;       // empty for a separator
    bool separator = false;
    bool checked = false;
    bool grayed = false;
    bool radio = false;      // one of a group of which one is chosen: a dot, not a tick
    bool bold_default = false;  // the item a double click would choose, drawn bold
    std::vector<MenuRow> items;  // a submenu's: one per choice of a choice setting
};

struct MenuInputs {
    Settings settings = default_settings();
    std::wstring last_foreground_exe;  // lower case, empty when none yet
    const GameSet* games = nullptr;    // null counts as an empty list
    bool autostart = false;
    bool elevated = false;             // ZUMIRA runs as administrator
    std::wstring update_text = L"Kiểm tra cập nhật";  // what the update item says now
};

// The key that switches Vietnamese on and off as the menu names it ("Ctrl+Shift"); empty
// when none is chosen.
std::wstring switch_key_text(const Settings& settings);
// The first toggle's text: the convention in use and the switch key.
std::wstring vietnamese_item_text(const Settings& settings);

std::wstring add_game_label(const std::wstring& last_foreground_exe);
// The add row cannot add anything: no name, one the list cannot hold (game_list_name),
// a listed one, or the taskbar.
bool add_game_grayed(const std::wstring& last_foreground_exe, const GameSet* games);
// "Thêm luật cho «tên.exe»…": apps.txt opened with a line for the program in front;
// grayed while no name can go on such a line.
std::wstring add_app_rule_label(const std::wstring& last_foreground_exe);
bool add_app_rule_grayed(const std::wstring& last_foreground_exe);
std::vector<MenuRow> tray_menu_rows(const MenuInputs& inputs);
// Row 1, naming the switch that is chosen (none: no key to name).
std::wstring vietnamese_row_text(std::uint8_t switch_key);

// The rows of the panel's second view ("Cài đặt khác"): every setting whose row has a
// panel text, then the user's files and the add row, which the first view lacks.
std::vector<SettingRowView> panel_setting_rows(const MenuInputs& inputs);

// Balloons of the menu's commands.
extern const wchar_t CHAT_BALLOON_TITLE[];
std::wstring chat_balloon_text(bool chat_in_game);
extern const wchar_t GAME_ADDED_BALLOON_TITLE[];
std::wstring game_added_balloon_text(const std::wstring& name);
