#include <gtest/gtest.h>

#include "base/ids.h"
#include "shell/menu.h"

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

TEST(TrayMenu, TwentyRowsInOrderWithTheirTexts) {
    GameSet games;
    auto rows = rows_for(L"notepad.exe", &games);
    ASSERT_EQ(rows.size(), 20u);
    struct Expected { unsigned id; const wchar_t* text; bool separator; };
    const Expected expected[] = {
        {1001, L"Gõ tiếng Việt Telex (Ctrl+Shift)", false},
        {1002, L"Chat tiếng Việt trong game (Enter mở/đóng chat)", false},
        {1013, L"Giữ nguyên từ tiếng Anh (push, report, boss)", false},
        {1014, L"Đặt dấu kiểu cũ (òa, úy)", false},
        {1015, L"Gõ tắt (ko → không, dc → được)", false},
        {0, L"Phím bật/tắt tiếng Việt", false},  // submenus of their choices
        {0, L"Hiện trạng thái trên màn hình", false},
        {1045, L"Gõ tắt cả khi tắt tiếng Việt", false},
        {1040, L"Bỏ dấu cuối từ (choiw → chơi)", false},
        {1041, L"Phụ âm nhanh (cc → ch, bag → bang)", false},
        {0, L"Phím trả lại phím của từ đang gõ", false},
        {0, L"", true},
        {1003, L"Thêm \"notepad.exe\" vào danh sách game", false},
        {1004, L"Mở danh sách game (games.txt)", false},
        {1016, L"Sửa bảng gõ tắt (macros.txt)", false},
        {1017, L"Mở danh sách từ riêng (words.txt)", false},
        {1005, L"Mở cài đặt ngôn ngữ Windows (gỡ VIE, giữ ENG)", false},
        {0, L"", true},
        {1006, L"Khởi động cùng Windows", false},
        {1007, L"Thoát", false},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].id, expected[i].id) << i;
        EXPECT_EQ(rows[i].text, expected[i].text) << i;
        EXPECT_EQ(rows[i].separator, expected[i].separator) << i;
    }
    EXPECT_EQ(rows[19].id, CMD_QUIT);
}

TEST(TrayMenu, CheckMarksFollowTheFlags) {
    for (int bits = 0; bits < 64; ++bits) {
        bool vietnamese = bits & 1, chat = bits & 2, autostart = bits & 4, restore = bits & 8,
             classic = bits & 16, macros = bits & 32;
        auto rows = rows_for(L"", nullptr, vietnamese, chat, autostart, restore, classic, macros);
        EXPECT_EQ(rows[0].checked, vietnamese);
        EXPECT_EQ(rows[1].checked, chat);
        EXPECT_EQ(rows[2].checked, restore);
        EXPECT_EQ(rows[3].checked, classic);
        EXPECT_EQ(rows[4].checked, macros);
        EXPECT_EQ(rows[18].checked, autostart);
        for (size_t i : {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19}) EXPECT_FALSE(rows[i].checked) << i;
        for (size_t i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 18, 19}) EXPECT_FALSE(rows[i].grayed) << i;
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
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(rows[7 + i].checked, checked[i]) << i;
    ASSERT_EQ(rows[10].items.size(), 2u);
    EXPECT_EQ(rows[10].items[0].id, CMD_UNDO_KEY_NONE);
    EXPECT_FALSE(rows[10].items[0].checked);
    EXPECT_EQ(rows[10].items[1].text, L"Esc");
    EXPECT_TRUE(rows[10].items[1].checked);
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
        EXPECT_EQ(rows[12].text, c.label);
        EXPECT_EQ(rows[12].grayed, c.grayed) << std::string(c.exe.begin(), c.exe.end());
        EXPECT_EQ(rows[12].id, CMD_ADD_GAME);
    }
}

TEST(TrayMenu, TheSwitchIsNamedInRowOneAndEachChoiceIsCheckedInItsSubmenu) {
    struct Case {
        std::uint8_t switch_key, indicator;
        const wchar_t* row_one;
        unsigned switch_checked, indicator_checked;
    };
    const Case cases[] = {
        {0, 0, L"Gõ tiếng Việt Telex (Ctrl+Shift)", CMD_SWITCH_CTRL_SHIFT, CMD_INDICATOR_BRIEF},
        {1, 1, L"Gõ tiếng Việt Telex (Alt+Z)", CMD_SWITCH_ALT_Z, CMD_INDICATOR_ALWAYS},
        {2, 2, L"Gõ tiếng Việt Telex", CMD_SWITCH_NONE, CMD_INDICATOR_OFF},
    };
    for (const Case& c : cases) {
        MenuInputs in;
        in.settings.switch_key = c.switch_key;
        in.settings.indicator = c.indicator;
        const auto rows = tray_menu_rows(in);
        EXPECT_EQ(rows[0].text, c.row_one);
        const std::pair<const MenuRow*, unsigned> menus[] = {{&rows[5], c.switch_checked},
                                                             {&rows[6], c.indicator_checked}};
        for (const auto& [menu, checked] : menus) {
            ASSERT_EQ(menu->items.size(), 3u) << menu->text.size();
            for (const MenuRow& item : menu->items) EXPECT_EQ(item.checked, item.id == checked) << item.id;
        }
    }
    EXPECT_EQ(rows_for(L"", nullptr)[6].items[1].text, L"Luôn hiện ở góc màn hình");
}
