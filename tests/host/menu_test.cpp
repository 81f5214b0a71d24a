#include <gtest/gtest.h>

#include <set>

#include "base/ids.h"
#include "input/switch_key.h"
#include "shell/menu.h"
#include "shell/texts.h"
#include "shell/tray.h"

namespace {

std::vector<MenuRow> rows_for(const std::wstring& exe, const GameSet* games, bool vietnamese = true,
                              bool chat = true, bool autostart = false, bool restore = true,
                              bool classic = false, bool macros = true) {
    MenuInputs in;
    in.settings.vietnamese = vietnamese;
    in.settings.chat_in_game = chat;
    in.settings.restore_foreign = restore;
    in.settings.classic_tone = classic;
    in.settings.macros = macros;
    in.last_foreground_exe = exe;
    in.games = games;
    in.autostart = autostart;
    return tray_menu_rows(in);
}

}  // namespace

constexpr size_t ADD_ROW = 21;

TEST(TrayMenu, RowsInOrderWithTheirTexts) {
    GameSet games;
    auto rows = rows_for(L"notepad.exe", &games);
    struct Expected { unsigned id; const wchar_t* text; };
    const Expected expected[] = {
        {1018, L"Mở bảng cài đặt"},
        {0, L""},
        {1001, L"Gõ tiếng Việt Telex (Ctrl+Shift)"},
        {1010, L"Telex"},
        {1011, L"VNI"},
        {0, L""},
        {1002, L"Chat tiếng Việt trong game (Enter mở/đóng chat)"},
        {1013, L"Giữ nguyên từ tiếng Anh (push, report, boss)"},
        {1014, L"Đặt dấu kiểu cũ (òa, úy)"},
        {1015, L"Gõ tắt (ko → không, dc → được)"},
        {1272, L"Nhớ tiếng Việt/Anh theo từng ứng dụng"},
        {1273, L"Tạm nghỉ khi dùng bộ gõ Trung/Nhật/Hàn"},
        {0, L"Phím bật/tắt tiếng Việt"},  // submenus of their choices
        {0, L"Hiện trạng thái trên màn hình"},
        {1045, L"Gõ tắt cả khi tắt tiếng Việt"},
        {1040, L"Bỏ dấu cuối từ (choiw → chơi)"},
        {1041, L"Phụ âm nhanh (cc → ch, bag → bang)"},
        {CMD_TOGGLE_AUTO_CAPITAL, L"Viết hoa sau dấu chấm"},
        {0, L"Phím trả lại phím của từ đang gõ"},
        {0, L"Phím chuyển chữ đang chọn (bỏ dấu, HOA, thường)"},
        {0, L""},
        {1003, L"Thêm \"notepad.exe\" vào danh sách game"},
        {1004, L"Mở danh sách game (games.txt)"},
        {1270, L"Thêm luật cho «notepad.exe»…"},
        {1271, L"Mở luật theo ứng dụng (apps.txt)"},
        {1016, L"Sửa bảng gõ tắt (macros.txt)"},
        {1017, L"Mở danh sách từ riêng (words.txt)"},
        {1005, L"Mở cài đặt ngôn ngữ Windows (gỡ VIE, giữ ENG)"},
        {0, L""},
        {1012, L"Kiểm tra cập nhật"},
        {CMD_RUN_AS_ADMIN, L"Chạy với quyền quản trị"},
        {1006, L"Khởi động cùng Windows"},
        {1007, L"Thoát"},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].id, expected[i].id) << i;
        EXPECT_EQ(rows[i].text, expected[i].text) << i;
        EXPECT_EQ(rows[i].separator, expected[i].text[0] == 0) << i;
        EXPECT_EQ(rows[i].items.empty(), expected[i].id != 0 || expected[i].text[0] == 0) << i;
        EXPECT_EQ(rows[i].bold_default, i == 0) << i;
        EXPECT_EQ(rows[i].radio, i == 3 || i == 4) << i;
    }
}

TEST(TrayMenu, TicksAndTheChosenConventionFollowTheSettings) {
    for (int bits = 0; bits < 128; ++bits) {
        MenuInputs in;
        in.settings.vietnamese = bits & 1;
        in.settings.chat_in_game = bits & 2;
        in.autostart = bits & 4;
        in.settings.restore_foreign = bits & 8;
        in.settings.classic_tone = bits & 16;
        in.settings.macros = bits & 32;
        in.settings.typing_vni = bits & 64;
        const auto rows = tray_menu_rows(in);
        const bool expected[] = {false, false, in.settings.vietnamese, !in.settings.typing_vni, in.settings.typing_vni,
                                 false, in.settings.chat_in_game, in.settings.restore_foreign,
                                 in.settings.classic_tone, in.settings.macros, false, in.settings.cjk_pause, false,
                                 false, false, false, false, false, false, false, false, false, false, false, false, false,
                                 false, false, false, false, false, in.autostart, false};
        ASSERT_EQ(rows.size(), std::size(expected));
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].checked, expected[i]) << bits << " row " << i;
            if (i != ADD_ROW && i != ADD_ROW + 2) {
                EXPECT_FALSE(rows[i].grayed) << i;
            }
        }
    }
}

// Row 1 names the convention in use and the key that switches, for every key there is.
TEST(TrayMenu, TheFirstToggleNamesTheConventionAndTheSwitchKey) {
    const SettingRow* keys = nullptr;
    for (size_t i = 0; i < SETTING_COUNT; ++i)
        if (std::wstring(SETTING_ROWS[i].key) == L"switch_key") keys = &SETTING_ROWS[i];
    ASSERT_NE(keys, nullptr);
    for (bool vni : {false, true}) {
        for (size_t k = 0; k < keys->choice_count; ++k) {
            MenuInputs in;
            in.settings.typing_vni = vni;
            in.settings.switch_key = static_cast<std::uint8_t>(k);
            const std::wstring key = switch_key_label(switch_key_of(in.settings.switch_key));
            EXPECT_EQ(key.empty(), std::wstring(keys->choices[k].value) == L"none") << k;
            const std::wstring expected =
                std::wstring(vni ? L"Gõ tiếng Việt VNI" : L"Gõ tiếng Việt Telex") + (key.empty() ? L"" : L" (" + key + L")");
            EXPECT_EQ(tray_menu_rows(in)[2].text, expected);
        }
    }
}

// The typing options' items follow their settings; undo_key is a submenu of its two
// values with the one in force checked.
TEST(TrayMenu, TypingOptionItemsFollowTheirSettings) {
    MenuInputs in;
    in.settings.macros_in_english = true;
    in.settings.quick_consonants = true;
    in.settings.undo_key = 1;
    const auto rows = tray_menu_rows(in);
    const bool checked[] = {true, false, true};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(rows[14 + i].checked, checked[i]) << i;
    ASSERT_EQ(rows[18].items.size(), 2u);
    EXPECT_EQ(rows[18].items[0].id, CMD_UNDO_KEY_NONE);
    EXPECT_FALSE(rows[18].items[0].checked);
    EXPECT_EQ(rows[18].items[1].text, L"Esc");
    EXPECT_TRUE(rows[18].items[1].checked);
}

TEST(TrayMenu, AddRowLabelAndGreyRule) {
    GameSet games = {L"cs2.exe", L"dota2.exe"};
    struct Case { std::wstring exe; const GameSet* games; const wchar_t* label; bool grayed; };
    const Case cases[] = {
        {L"", &games, L"Thêm game đang mở vào danh sách", true},   // nothing in front yet
        {L"explorer.exe", &games, L"Thêm \"explorer.exe\" vào danh sách game", true},  // the taskbar
        {L"cs2.exe", &games, L"Thêm \"cs2.exe\" vào danh sách game", true},  // already listed
        {L"notepad.exe", &games, L"Thêm \"notepad.exe\" vào danh sách game", false},
        {L"notepad.exe", nullptr, L"Thêm \"notepad.exe\" vào danh sách game", false},
        {L"league of legends.exe", &games, L"Thêm \"league of legends.exe\" vào danh sách game", false},
        {L"#notes.exe", &games, L"Thêm \"#notes.exe\" vào danh sách game", true},  // would read back as a comment
        {L" cs2.exe", &games, L"Thêm \" cs2.exe\" vào danh sách game", true},     // listed once trimmed
    };
    for (const Case& c : cases) {
        auto rows = rows_for(c.exe, c.games);
        EXPECT_EQ(rows[ADD_ROW].text, c.label);
        EXPECT_EQ(rows[ADD_ROW].grayed, c.grayed) << std::string(c.exe.begin(), c.exe.end());
        EXPECT_EQ(rows[ADD_ROW].id, CMD_ADD_GAME);
    }
}

// A game already listed still takes a rule: the row is grayed only for a name no line
// of apps.txt can hold.
TEST(TrayMenu, AddRuleRowLabelAndGreyRule) {
    GameSet games = {L"javaw.exe"};
    struct Case { std::wstring exe; const wchar_t* label; bool grayed; };
    const Case cases[] = {
        {L"", L"Thêm luật cho chương trình đang mở…", true},
        {L"code.exe", L"Thêm luật cho «code.exe»…", false},
        {L"javaw.exe", L"Thêm luật cho «javaw.exe»…", false},
        {L"explorer.exe", L"Thêm luật cho «explorer.exe»…", true},
        {L"a=b.exe", L"Thêm luật cho «a=b.exe»…", true},
        {L"#notes.exe", L"Thêm luật cho «#notes.exe»…", true},
    };
    for (const Case& c : cases) {
        auto rows = rows_for(c.exe, &games);
        EXPECT_EQ(rows[ADD_ROW + 2].id, CMD_ADD_APP_RULE);
        EXPECT_EQ(rows[ADD_ROW + 2].text, c.label);
        EXPECT_EQ(rows[ADD_ROW + 2].grayed, c.grayed) << std::string(c.exe.begin(), c.exe.end());
    }
}

// The second view holds every setting with a panel text and what the first view lacks;
// each row carries the command the menu's item for it sends.
TEST(PanelSettingRows, SettingsWithAPanelTextThenTheFilesAndTheAddRow) {
    MenuInputs in;
    in.settings.classic_tone = true;
    in.settings.macros = false;
    in.last_foreground_exe = L"notepad.exe";
    const std::vector<SettingRowView> rows = panel_setting_rows(in);
    size_t with_text = 0;
    for (size_t i = 0; i < SETTING_COUNT; ++i) with_text += SETTING_ROWS[i].panel_text != nullptr;
    ASSERT_EQ(rows.size(), with_text + 5);
    auto find = [&](unsigned command) -> const SettingRowView* {
        for (const SettingRowView& r : rows)
            if (r.command == command) return &r;
        return nullptr;
    };
    const SettingRowView* classic = find(CMD_TOGGLE_CLASSIC_TONE);
    ASSERT_NE(classic, nullptr);
    EXPECT_EQ(classic->label, L"Đặt dấu kiểu cũ (òa, úy)");
    EXPECT_EQ(classic->value, L"Đang bật");
    EXPECT_TRUE(classic->on);
    const SettingRowView* macros = find(CMD_TOGGLE_MACROS);
    ASSERT_NE(macros, nullptr);
    EXPECT_EQ(macros->value, L"Đang tắt");
    EXPECT_FALSE(macros->on);
    EXPECT_EQ(rows[rows.size() - 5].command, CMD_OPEN_MACROS);
    EXPECT_EQ(rows[rows.size() - 4].command, CMD_OPEN_WORDS);
    EXPECT_EQ(rows[rows.size() - 3].label, L"Thêm game đang mở");
    EXPECT_EQ(rows[rows.size() - 3].command, CMD_ADD_GAME);
    EXPECT_EQ(rows[rows.size() - 2].command, CMD_ADD_APP_RULE);
    EXPECT_EQ(rows.back().label, L"Chạy với quyền quản trị");
    EXPECT_EQ(rows.back().command, CMD_RUN_AS_ADMIN);
    for (const SettingRowView& r : rows) EXPECT_FALSE(r.label.empty());

    in.last_foreground_exe.clear();  // nothing to add: the rows do nothing and say so
    for (size_t back : {2u, 3u}) {
        const std::vector<SettingRowView> none = panel_setting_rows(in);
        EXPECT_EQ(none[none.size() - back].command, 0u);
        EXPECT_TRUE(none[none.size() - back].grayed);
    }
}

namespace {

void menu_ids(const std::vector<MenuRow>& rows, std::set<unsigned>& ids) {
    for (const MenuRow& r : rows) {
        if (r.id != 0) ids.insert(r.id);
        menu_ids(r.items, ids);
    }
}

}  // namespace

// A player finds each setting in the menu or the panel, and nothing is in one that
// the other lacks: apart from the menu's way into the panel, the panel's own controls,
// and the switch, which the menu toggles and the panel sets one half at a time.
TEST(PanelSettingRows, TheMenuAndThePanelHoldTheSameCommands) {
    MenuInputs in;
    in.last_foreground_exe = L"notepad.exe";
    std::set<unsigned> menu;
    menu_ids(tray_menu_rows(in), menu);
    menu.erase(CMD_OPEN_PANEL);

    std::set<unsigned> panel;
    for (const RegionSpec& r : PANEL_REGIONS)
        if (unsigned id = panel_command_id(r.action)) panel.insert(id);
    for (const SettingRowView& r : panel_setting_rows(in)) panel.insert(r.command);
    // A choice's row in the panel steps to the next value: it stands for all of them,
    // as the footer that steps the switch does.
    for (size_t i = 0; i < SETTING_COUNT; ++i) {
        const SettingRow& row = SETTING_ROWS[i];
        bool shown = std::wstring(row.key) == L"switch_key" && panel.count(CMD_SWITCH_NEXT);
        for (size_t k = 0; k < row.choice_count; ++k) shown = shown || panel.count(row.choices[k].command);
        for (size_t k = 0; shown && k < row.choice_count; ++k) panel.insert(row.choices[k].command);
    }
    panel.erase(CMD_SWITCH_NEXT);
    ASSERT_TRUE(panel.count(CMD_VIETNAMESE_ON) && panel.count(CMD_ENGLISH_ON));
    panel.erase(CMD_VIETNAMESE_ON);
    panel.erase(CMD_ENGLISH_ON);
    panel.insert(CMD_TOGGLE_VIETNAMESE);
    EXPECT_EQ(menu, panel);
}

// The tip and the greeting say the convention in use, not Telex whatever is chosen.
TEST(TrayMenu, TipAndGreetingNameTheConvention) {
    EXPECT_EQ(tray_tip(TRAY_SLOT_VIETNAMESE, false, L"", L"Ctrl+Shift", false),
              L"ZUMIRA: gõ tiếng Việt Telex (Ctrl+Shift để tắt)");
    EXPECT_EQ(tray_tip(TRAY_SLOT_VIETNAMESE, false, L"", L"Alt+Z", true), L"ZUMIRA: gõ tiếng Việt VNI (Alt+Z để tắt)");
    EXPECT_EQ(tray_tip(TRAY_SLOT_VIETNAMESE, false, L"", L"", true), L"ZUMIRA: gõ tiếng Việt VNI");
    EXPECT_EQ(tray_tip(TRAY_SLOT_VIETNAMESE, true, L"", L"Alt+Z", true), ELEVATED_TRAY_TIP);
    EXPECT_EQ(tray_tip(TRAY_SLOT_GAME, false, L"", L"Alt+Z", true), TRAY_ICON_STATES[1].tooltip);
    EXPECT_NE(tray_key(TRAY_SLOT_VIETNAMESE, false, L"", L"Ctrl+Shift", true),
              tray_key(TRAY_SLOT_VIETNAMESE, false, L"", L"Ctrl+Shift", false));

    EXPECT_EQ(greeting_text(0, false).rfind(L"Ngoài game: gõ Telex (nuwx = nữ), Ctrl+Shift bật/tắt. Trong game", 0), 0u);
    EXPECT_EQ(greeting_text(0, true).rfind(L"Ngoài game: gõ VNI (nu74 = nữ), Ctrl+Shift bật/tắt. Trong game", 0), 0u);
}
