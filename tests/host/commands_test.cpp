#include <gtest/gtest.h>

#include <set>

#include "panel/panel.h"
#include "shell/commands.h"
#include "base/ids.h"
#include "shell/menu.h"

TEST(Commands, EveryMenuItemAndPanelRegionReachesACommand) {
    std::set<unsigned> ids;
    for (const CommandId& row : COMMAND_IDS) {
        EXPECT_TRUE(ids.insert(row.id).second) << "id " << row.id << " twice";
        EXPECT_NE(row.command, Command::none);
        EXPECT_EQ(command_for_id(row.id), row.command);
        EXPECT_EQ(command_id(row.command), row.id);
    }
    MenuInputs inputs;
    for (const MenuRow& row : tray_menu_rows(inputs)) {
        if (row.separator) continue;
        if (row.items.empty()) {
            EXPECT_NE(command_for_id(row.id), Command::none) << "menu id " << row.id;
        }
        for (const MenuRow& item : row.items)
            EXPECT_NE(command_for_id(item.id), Command::none) << "submenu id " << item.id;
    }
    for (const RegionSpec& region : PANEL_REGIONS) {
        const unsigned id = panel_command_id(region.action);
        if (region.action == PanelAction::hide) {
            EXPECT_EQ(id, 0u) << "the panel hides itself";
        } else {
            EXPECT_NE(command_for_id(id), Command::none) << "panel action " << static_cast<int>(region.action);
        }
    }
    for (unsigned outside : {0u, 1000u, 0xFFFFu}) EXPECT_EQ(command_for_id(outside), Command::none) << outside;
    EXPECT_EQ(command_id(Command::none), 0u);
}

TEST(Commands, FlagCommandsSetTheirFlagThenResetSaveAndRefresh) {
    struct Case {
        Command command;
        bool vietnamese, typing_vni, chat_in_game;  // from the defaults: on, Telex, chat on
        const wchar_t* balloon;                     // null: none
        bool restore_foreign = true;
    } cases[] = {
        {Command::toggle_vietnamese, false, false, true, nullptr},
        {Command::english_on, false, false, true, nullptr},
        {Command::vietnamese_on, true, false, true, nullptr},  // already on: the steps all the same
        {Command::vni, true, true, true, nullptr},
        {Command::telex, true, false, true, nullptr},
        {Command::toggle_chat, true, false, false,
         L"Đã tắt chat trong game: vào game là app gỡ hẳn can thiệp phím, mượt nhất."},
        {Command::toggle_restore, true, false, true, nullptr, false},
    };
    for (const Case& c : cases) {
        Settings flags = default_settings();
        const CommandSteps steps = command_flags(c.command, flags);
        const int n = static_cast<int>(c.command);
        EXPECT_EQ(flags.vietnamese, c.vietnamese) << n;
        EXPECT_EQ(flags.typing_vni, c.typing_vni) << n;
        EXPECT_EQ(flags.chat_in_game, c.chat_in_game) << n;
        EXPECT_EQ(flags.restore_foreign, c.restore_foreign) << n;
        EXPECT_EQ(steps.close_chat, c.command == Command::toggle_chat) << n << ": only the chat toggle closes the chat";
        EXPECT_TRUE(steps.reset_word && steps.save && steps.refresh) << n;
        EXPECT_EQ(steps.balloon_text, c.balloon ? c.balloon : L"") << n;
        if (c.balloon) {
            EXPECT_EQ(steps.balloon_title, L"ZUMIRA");
        }
    }

    Settings off = default_settings();
    off.chat_in_game = false;
    EXPECT_EQ(command_flags(Command::toggle_chat, off).balloon_text,
              L"Đã bật chat trong game: bấm Enter mở chat thì gõ tiếng Việt, Enter/Esc gửi xong tự tắt.");
    EXPECT_TRUE(off.chat_in_game);
}

// The typing options: each flag's command toggles it, undo_key's commands select its
// values; each saves as any setting's does.
TEST(Commands, TypingOptionCommandsSetTheirSettings) {
    Settings s = default_settings();
    EXPECT_FALSE(s.free_marks || s.quick_consonants || s.auto_capital || s.macros_in_english || s.undo_key != 0);
    for (Command command : {Command::toggle_free_marks, Command::toggle_quick_consonants, Command::toggle_auto_capital,
                            Command::toggle_macros_in_english, Command::undo_key_esc}) {
        EXPECT_TRUE(command_flags(command, s).save) << static_cast<int>(command);
    }
    EXPECT_TRUE(s.free_marks && s.quick_consonants && s.auto_capital && s.macros_in_english);
    EXPECT_EQ(s.undo_key, 1);
    std::uint8_t index = 0;
    const SettingRow* undo_row = setting_row_for_choice(CMD_UNDO_KEY_ESC, &index);
    ASSERT_NE(undo_row, nullptr);
    EXPECT_EQ(setting_text(*undo_row, s), L"esc");
    command_flags(Command::undo_key_esc, s);
    EXPECT_EQ(s.undo_key, 1) << "selecting the value it has keeps it";
    command_flags(Command::undo_key_none, s);
    EXPECT_EQ(setting_text(*undo_row, s), L"none");
}

TEST(Commands, OtherCommandsLeaveTheFlagsAndAskForNothing) {
    for (Command command : {Command::none, Command::add_game, Command::open_games, Command::open_words,
                            Command::add_app_rule, Command::open_apps,
                            Command::language_settings,
                            Command::toggle_autostart, Command::update, Command::quit}) {
        Settings flags = default_settings();
        const CommandSteps steps = command_flags(command, flags);
        EXPECT_TRUE(flags.vietnamese && !flags.typing_vni && flags.chat_in_game && flags.restore_foreign);
        EXPECT_FALSE(steps.close_chat || steps.reset_word || steps.save || steps.refresh) << static_cast<int>(command);
        EXPECT_TRUE(steps.balloon_text.empty());
    }
}

// The text tool's hotkey is chosen in the menu and the panel like the switch key: each
// choice a command whose click stores the word config.ini holds.
TEST(Commands, ConvertKeyCommandsStoreTheirHotkey) {
    const struct {
        Command command;
        const wchar_t* stored;
    } cases[] = {
        {Command::convert_key_ctrl_shift_f9, L"ctrl+shift+f9"}, {Command::convert_key_ctrl_shift_f10, L"ctrl+shift+f10"},
        {Command::convert_key_ctrl_alt_f9, L"ctrl+alt+f9"},     {Command::convert_key_ctrl_alt_f10, L"ctrl+alt+f10"},
        {Command::convert_key_none, L"none"},
    };
    std::uint8_t index = 0;
    const SettingRow* row = setting_row_for_choice(CMD_CONVERT_KEY_NONE, &index);
    ASSERT_NE(row, nullptr);
    Settings settings = default_settings();
    for (const auto& c : cases) {
        EXPECT_EQ(command_for_id(command_id(c.command)), c.command);
        EXPECT_TRUE(command_flags(c.command, settings).save) << c.stored;
        EXPECT_EQ(setting_text(*row, settings), c.stored);
        EXPECT_FALSE(settings.switch_key != 0 || settings.undo_key != 0) << "no other choice moves";
    }
}

TEST(Commands, ChoiceCommandsSelectTheirChoiceAndTheFooterStepsTheSwitch) {
    struct Case {
        Command command;
        std::uint8_t switch_key, indicator;  // from the defaults: ctrl_shift, brief
    } cases[] = {
        {Command::switch_alt_z, 1, 0},       {Command::switch_none, 2, 0},
        {Command::switch_ctrl_shift, 0, 0},  {Command::indicator_always, 0, 1},
        {Command::indicator_off, 0, 2},      {Command::indicator_brief, 0, 0},
        {Command::switch_next, 1, 0},
    };
    for (const Case& c : cases) {
        Settings settings = default_settings();
        const CommandSteps steps = command_flags(c.command, settings);
        EXPECT_EQ(settings.switch_key, c.switch_key) << static_cast<int>(c.command);
        EXPECT_EQ(settings.indicator, c.indicator) << static_cast<int>(c.command);
        EXPECT_TRUE(steps.save && steps.refresh) << static_cast<int>(c.command);
        EXPECT_TRUE(settings.vietnamese);
    }
    Settings settings = default_settings();
    for (std::uint8_t expected : {1, 2, 0}) {
        command_flags(Command::switch_next, settings);
        EXPECT_EQ(settings.switch_key, expected) << "round the three choices";
    }
}
