#include "shell/menu.h"

#include <iterator>

#include "base/ids.h"
#include "input/switch_key.h"

std::wstring add_game_label(const std::wstring& last_foreground_exe) {
    if (last_foreground_exe.empty()) return L"Thêm game đang mở vào danh sách";
    return L"Thêm \"" + last_foreground_exe + L"\" vào danh sách game";
}

bool add_game_grayed(const std::wstring& last_foreground_exe, const GameSet* games) {
    const std::wstring name = game_list_name(last_foreground_exe);
    if (name.empty()) return true;
    if (games && games->count(name) != 0) return true;
    return name == L"explorer.exe";
}

static MenuRow item(unsigned id, std::wstring text, bool checked = false, bool grayed = false) {
    MenuRow row;
    row.id = id;
    row.text = std::move(text);
    row.checked = checked;
    row.grayed = grayed;
    return row;
}

static MenuRow separator() {
    MenuRow row;
    row.separator = true;
    return row;
}

// A choice setting: a submenu of its choices, the one in force checked.
static MenuRow choices(const SettingRow& row, const Settings& settings) {
    MenuRow menu;
    menu.text = row.menu_text;
    for (std::size_t i = 0; i < row.choice_count; ++i)
        menu.items.push_back(item(row.choices[i].command, row.choices[i].text, settings.*row.choice == i));
    return menu;
}

std::wstring vietnamese_row_text(std::uint8_t switch_key) {
    const std::wstring key = switch_key_label(switch_key_of(switch_key));
    return key.empty() ? L"Gõ tiếng Việt Telex" : L"Gõ tiếng Việt Telex (" + key + L")";
}

std::vector<MenuRow> tray_menu_rows(const MenuInputs& in) {
    // Row 1 names Telex whichever convention is selected; then every setting whose row
    // has a menu text, in the table's order.
    std::vector<MenuRow> rows = {
        item(CMD_TOGGLE_VIETNAMESE, vietnamese_row_text(in.settings.switch_key), in.settings.vietnamese)};
    for (std::size_t i = 0; i < SETTING_COUNT; ++i) {
        const SettingRow& row = SETTING_ROWS[i];
        if (!row.menu_text) continue;
        if (row.flag) rows.push_back(item(row.command, row.menu_text, in.settings.*row.flag));
        if (row.choice) rows.push_back(choices(row, in.settings));
    }
    const MenuRow rest[] = {
        separator(),
        item(CMD_ADD_GAME, add_game_label(in.last_foreground_exe), false,
             add_game_grayed(in.last_foreground_exe, in.games)),
        item(CMD_OPEN_GAMES, L"Mở danh sách game (games.txt)"),
        item(CMD_OPEN_MACROS, L"Sửa bảng gõ tắt (macros.txt)"),
        item(CMD_OPEN_WORDS, L"Mở danh sách từ riêng (words.txt)"),
        item(CMD_LANGUAGE_SETTINGS, L"Mở cài đặt ngôn ngữ Windows (gỡ VIE, giữ ENG)"),
        separator(),
        item(CMD_TOGGLE_AUTOSTART, L"Khởi động cùng Windows", in.autostart),
        item(CMD_QUIT, L"Thoát"),
    };
    rows.insert(rows.end(), std::begin(rest), std::end(rest));
    return rows;
}

const wchar_t CHAT_BALLOON_TITLE[] = L"ZUMIRA";

std::wstring chat_balloon_text(bool chat_in_game) {
    if (chat_in_game)
        return L"Đã bật chat trong game: bấm Enter mở chat thì gõ tiếng Việt, Enter/Esc gửi xong tự tắt.";
    return L"Đã tắt chat trong game: vào game là app gỡ hẳn can thiệp phím, mượt nhất.";
}

const wchar_t GAME_ADDED_BALLOON_TITLE[] = L"Đã thêm game";

std::wstring game_added_balloon_text(const std::wstring& name) {
    return name + L" - từ giờ mở game này là phím đi thẳng vào game.";
}
