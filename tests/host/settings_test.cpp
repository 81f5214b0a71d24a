#include <gtest/gtest.h>

#include <set>
#include <string>

#include "input/key_typing.h"
#include "settings/settings.h"
#include "tests/host/test_text.h"

// Each row's values go out as config.ini holds them and read back as the same value,
// whatever the other rows hold; a missing key or a foreign text gives the row's default.
TEST(SettingsTable, EveryRowRoundTripsAndFallsBackToItsDefault) {
    std::set<std::wstring> keys;
    const Settings defaults = default_settings();
    for (std::size_t i = 0; i < SETTING_COUNT; ++i) {
        const SettingRow& row = SETTING_ROWS[i];
        const std::string name(row.key, row.key + std::wcslen(row.key));
        EXPECT_TRUE(keys.insert(row.key).second) << name << " twice";
        ASSERT_TRUE((row.flag != nullptr) != (row.choice != nullptr)) << name << ": a flag or a choice";
        const std::size_t values = row.flag ? 2 : row.choice_count;
        for (std::size_t v = 0; v < values; ++v) {
            Settings out = default_settings();
            if (row.flag) out.*row.flag = v != 0;
            if (row.choice) out.*row.choice = static_cast<std::uint8_t>(v);
            const std::wstring text = setting_text(row, out);
            Settings in = default_settings();
            if (row.flag) in.*row.flag = v == 0;  // the other value, so that the read must set it
            setting_from_text(row, true, text, in);
            if (row.flag) {
                EXPECT_EQ(in.*row.flag, v != 0) << name;
            }
            if (row.choice) {
                EXPECT_EQ(in.*row.choice, v) << name;
            }
        }
        Settings missing = default_settings();
        if (row.flag) missing.*row.flag = !(defaults.*row.flag);
        setting_from_text(row, false, L"", missing);
        if (row.flag) {
            EXPECT_EQ(missing.*row.flag, defaults.*row.flag) << name;
        }
        if (row.choice) {
            Settings foreign = default_settings();
            setting_from_text(row, true, L"no such value", foreign);
            EXPECT_EQ(foreign.*row.choice, defaults.*row.choice) << name;
        }
        if (row.command != 0) {
            EXPECT_EQ(setting_row_for_toggle(row.command), &row) << name;
        }
    }
    // The keys and defaults config.ini has always had.
    EXPECT_TRUE(defaults.vietnamese && defaults.chat_in_game && defaults.restore_foreign && defaults.macros);
    EXPECT_FALSE(defaults.typing_vni || defaults.classic_tone);
    for (const wchar_t* key : {L"vietnamese", L"chat_in_game_v2", L"typing_vni", L"restore_foreign", L"classic_tone",
                               L"macros"})
        EXPECT_EQ(keys.count(key), 1u);
}

TEST(SettingsTable, FlagsReadAsTheSystemReadsANumber) {
    const SettingRow& row = SETTING_ROWS[0];
    const struct { const wchar_t* text; bool on; } cases[] = {
        {L"0", false}, {L"1", true}, {L"2", true}, {L"-1", true}, {L"00", false}, {L"yes", false}, {L"", false},
    };
    for (const auto& c : cases) {
        Settings settings = default_settings();
        setting_from_text(row, true, c.text, settings);
        EXPECT_EQ(settings.*row.flag, c.on) << utf8(c.text);
    }
}

// The tool and the hook type through one path with the settings they are given: the same
// keys under two values give both results, and nothing else decides.
TEST(SettingsTable, TypingHonoursTheSettingsItIsGiven) {
    Settings telex = default_settings();
    Settings vni = default_settings();
    vni.typing_vni = true;
    Settings classic = default_settings();
    classic.classic_tone = true;
    Settings no_restore = default_settings();
    no_restore.restore_foreign = false;
    EXPECT_EQ(utf8(type_line(L"Vieetj hoaf push", Capitals::shift_each, telex)), "Việt hoà push");
    EXPECT_EQ(utf8(type_line(L"Vieetj hoaf push", Capitals::shift_each, vni)), "Vieetj hoaf push");
    EXPECT_EQ(utf8(type_line(L"Vie6t5 hoa2", Capitals::shift_each, vni)), "Việt hoà");
    EXPECT_EQ(utf8(type_line(L"hoaf", Capitals::shift_each, classic)), "hòa");
    EXPECT_EQ(utf8(type_line(L"pushs", Capitals::shift_each, telex)), "pushs");
    EXPECT_EQ(utf8(type_line(L"push", Capitals::shift_each, no_restore)), "púh");
    // And once more in the first order: nothing was left behind.
    EXPECT_EQ(utf8(type_line(L"Vieetj hoaf push", Capitals::shift_each, telex)), "Việt hoà push");
}
