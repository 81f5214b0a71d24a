#include "shell/menu.h"

#include <iterator>

#include "base/ids.h"
#include "input/switch_key.h"
#include "shell/elevate.h"

std::wstring add_game_label(const std::wstring& last_foreground_exe) {
    if (last_foreground_exe.empty()) return L"Thêm game đang mở vào danh sách";
    return L"Thêm \"" + last_foreground_exe + L"\" vào danh sách game";
}

bool add_game_grayed(const std::wstring& last_foreground_exe, const GameSet* games) {
    const std::wstring name = game_list_name(last_foreground_exe);
    if (name.empty()) return true;
    // The lookup uses the name as game_list_name returns it, not the raw one; without a list this
    // test is skipped.
    if (games && games->count(name) != 0) return true;
    return name == L"explorer.exe";
}

std::wstring add_app_rule_label(const std::wstring& last_foreground_exe) {
    if (last_foreground_exe.empty()) return L"Thêm luật cho chương trình đang mở…";
    return L"Thêm luật cho «" + last_foreground_exe + L"»…";
}

bool add_app_rule_grayed(const std::wstring& last_foreground_exe) {
    const std::wstring name = game_list_name(last_foreground_exe);
    return name.empty() || name.find(L'=') != std::wstring::npos || name == L"explorer.exe";
}

static MenuRow item(unsigned id, std::wstring text, bool checked = false, bool grayed = false) {
    MenuRow row;
    row.id = id;
    row.text = std::move(text);
    row.checked = checked;
    row.grayed = grayed;
    return row;
}

static MenuRow radio(unsigned id, std::wstring text, bool chosen) {
    MenuRow row = item(id, std::move(text), chosen);
    row.radio = true;
    return row;
}

// Keeps id 0 and an empty text; the menu builder tests separator before it reads the other fields.
static MenuRow separator() {
    MenuRow row;
    row.separator = true;
    return row;
}

std::wstring switch_key_text(const Settings& settings) {
    return switch_key_label(switch_key_of(settings.switch_key));
}

std::wstring vietnamese_row_text(std::uint8_t switch_key) {
    Settings settings = default_settings();
    settings.switch_key = switch_key;
    return vietnamese_item_text(settings);
}

std::wstring vietnamese_item_text(const Settings& settings) {
    std::wstring text = settings.typing_vni ? L"Gõ tiếng Việt VNI" : L"Gõ tiếng Việt Telex";
    const std::wstring key = switch_key_text(settings);
    if (!key.empty()) text += L" (" + key + L")";
    return text;
}

std::vector<MenuRow> tray_menu_rows(const MenuInputs& in) {
    const Settings& s = in.settings;
    MenuRow open_panel = item(CMD_OPEN_PANEL, L"Mở bảng cài đặt");
    open_panel.bold_default = true;
    std::vector<MenuRow> rows;
    rows.push_back(std::move(open_panel));
    rows.push_back(separator());
    rows.push_back(item(CMD_TOGGLE_VIETNAMESE, vietnamese_item_text(s), s.vietnamese));
    rows.push_back(radio(CMD_TELEX, L"Telex", !s.typing_vni));
    rows.push_back(radio(CMD_VNI, L"VNI", s.typing_vni));
    rows.push_back(separator());
    // Every setting whose row has a menu text, in the table's order: a flag as a tick,
    // a choice as a submenu of its values.
    for (std::size_t i = 0; i < SETTING_COUNT; ++i) {
        const SettingRow& row = SETTING_ROWS[i];
        if (!row.menu_text) continue;
        if (row.flag) {
            rows.push_back(item(row.command, row.menu_text, s.*row.flag));
            continue;
        }
        MenuRow choices = item(0, row.menu_text);
        for (std::size_t k = 0; k < row.choice_count; ++k)
            choices.items.push_back(radio(row.choices[k].command, row.choices[k].text, s.*row.choice == k));
        rows.push_back(std::move(choices));
    }
    rows.push_back(separator());
    rows.push_back(item(CMD_ADD_GAME, add_game_label(in.last_foreground_exe), false,
                        add_game_grayed(in.last_foreground_exe, in.games)));
    rows.push_back(item(CMD_OPEN_GAMES, L"Mở danh sách game (games.txt)"));
    rows.push_back(item(CMD_ADD_APP_RULE, add_app_rule_label(in.last_foreground_exe), false,
                        add_app_rule_grayed(in.last_foreground_exe)));
    rows.push_back(item(CMD_OPEN_APPS, L"Mở luật theo ứng dụng (apps.txt)"));
    rows.push_back(item(CMD_OPEN_MACROS, L"Sửa bảng gõ tắt (macros.txt)"));
    rows.push_back(item(CMD_OPEN_WORDS, L"Mở danh sách từ riêng (words.txt)"));
    rows.push_back(item(CMD_LANGUAGE_SETTINGS, L"Mở cài đặt ngôn ngữ Windows (gỡ VIE, giữ ENG)"));
    rows.push_back(separator());
    rows.push_back(item(CMD_UPDATE, in.update_text));
    // Already elevated: ticked, and nothing to do.
    rows.push_back(item(CMD_RUN_AS_ADMIN, RUN_AS_ADMIN_TEXT, in.elevated, in.elevated));
    rows.push_back(item(CMD_TOGGLE_AUTOSTART, L"Khởi động cùng Windows", in.autostart));
    rows.push_back(item(CMD_QUIT, L"Thoát"));
    return rows;
}

static SettingRowView panel_row(std::wstring label, std::wstring value, bool on, unsigned command) {
    SettingRowView row;
    row.label = std::move(label);
    row.value = std::move(value);
    row.on = on;
    row.command = command;
    return row;
}

std::vector<SettingRowView> panel_setting_rows(const MenuInputs& in) {
    const Settings& s = in.settings;
    std::vector<SettingRowView> rows;
    for (std::size_t i = 0; i < SETTING_COUNT; ++i) {
        const SettingRow& row = SETTING_ROWS[i];
        if (!row.panel_text) continue;
        if (row.flag) {
            const bool on = s.*row.flag;
            rows.push_back(panel_row(row.panel_text, on ? L"Đang bật" : L"Đang tắt", on, row.command));
        } else if (row.choice_count > 0) {
            // A click goes on to the next value.
            std::size_t index = s.*row.choice;
            if (index >= row.choice_count) index = row.fallback;
            rows.push_back(panel_row(row.panel_text, row.choices[index].text, false,
                                     row.choices[(index + 1) % row.choice_count].command));
        }
    }
    rows.push_back(panel_row(L"Sửa bảng gõ tắt (macros.txt)", L"", false, CMD_OPEN_MACROS));
    rows.push_back(panel_row(L"Mở danh sách từ riêng (words.txt)", L"", false, CMD_OPEN_WORDS));
    const bool grayed = add_game_grayed(in.last_foreground_exe, in.games);
    // The panel's rows name no program: a long executable name would not fit; the menu's
    // items name it.
    SettingRowView add = panel_row(L"Thêm game đang mở", L"", false, grayed ? 0 : CMD_ADD_GAME);
    add.grayed = grayed;
    rows.push_back(std::move(add));
    const bool rule_grayed = add_app_rule_grayed(in.last_foreground_exe);
    SettingRowView rule = panel_row(L"Thêm luật cho ứng dụng", L"", false,
                                    rule_grayed ? 0 : CMD_ADD_APP_RULE);
    rule.grayed = rule_grayed;
    rows.push_back(std::move(rule));
    SettingRowView admin = panel_row(RUN_AS_ADMIN_TEXT, in.elevated ? L"Đang bật" : L"", in.elevated,
                                     in.elevated ? 0 : CMD_RUN_AS_ADMIN);
    admin.grayed = in.elevated;
    rows.push_back(std::move(admin));
    return rows;
}

const wchar_t CHAT_BALLOON_TITLE[] = L"ZUMIRA";

// Worded as a change already made, so the flag must be the value after the toggle.
std::wstring chat_balloon_text(bool chat_in_game) {
    if (chat_in_game)
        return L"Đã bật chat trong game: bấm Enter mở chat thì gõ tiếng Việt, Enter/Esc gửi xong tự tắt.";
    return L"Đã tắt chat trong game: vào game là app gỡ hẳn can thiệp phím, mượt nhất.";
}

const wchar_t GAME_ADDED_BALLOON_TITLE[] = L"Đã thêm game";

std::wstring game_added_balloon_text(const std::wstring& name) {
    return name + L" - từ giờ mở game này là phím đi thẳng vào game.";
}
