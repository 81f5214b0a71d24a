#include <gtest/gtest.h>

#include <string>

#include "engine/vowel_table.h"
#include "input/text_convert.h"
#include "test_text.h"

namespace {

const char BASE[] = "aaaeeiooouuyd";  // the rows of VOWEL_TABLE without marks

// Every letter with every tone, both cases: its case changes within its row and
// column, and without marks it is its row's plain letter.
TEST(TextConvert, EveryLetterWithEveryTone) {
    const AnsiChars ansi;
    for (int row = 0; row < CAPITAL_ROWS; ++row) {
        for (int tone = 0; tone < 6; ++tone) {
            const std::wstring small(1, VOWEL_TABLE[row].chars[tone]);
            const std::wstring capital(1, VOWEL_TABLE[row + CAPITAL_ROWS].chars[tone]);
            SCOPED_TRACE(utf8(small));
            EXPECT_EQ(convert_text(small, TextForm::upper, ansi), capital);
            EXPECT_EQ(convert_text(capital, TextForm::lower, ansi), small);
            EXPECT_EQ(convert_text(small, TextForm::no_marks, ansi), std::wstring(1, wchar_t(BASE[row])));
            EXPECT_EQ(convert_text(capital, TextForm::no_marks, ansi), std::wstring(1, wchar_t(BASE[row] - 0x20)));
        }
    }
}

TEST(TextConvert, SentencesAndOldDocuments) {
    const AnsiChars ansi;
    struct Case {
        TextForm form;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {TextForm::sentence, "TIẾNG VIỆT có NGƯỜI. đúng! 3 ĐIỀU? ừ", "Tiếng việt có người. Đúng! 3 điều? Ừ"},
        {TextForm::no_marks, "Đường phố Hà Nội, 2024", "Duong pho Ha Noi, 2024"},
        {TextForm::upper, "đường 1a", "ĐƯỜNG 1A"},
        // Unicode text is no old table's: it stays.
        {TextForm::from_old_table, "Tiếng Việt", "Tiếng Việt"},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8(convert_text(w(c.in), c.form, ansi)), c.out) << c.in;
    std::wstring tcvn3, vni;
    encode_text(w("Đường phố Hà Nội"), CodeTable::tcvn3, ansi, tcvn3);
    encode_text(w("Đường phố Hà Nội"), CodeTable::vni, ansi, vni);
    EXPECT_EQ(utf8(convert_text(tcvn3, TextForm::from_old_table, ansi)), "Đường phố Hà Nội");
    EXPECT_EQ(utf8(convert_text(vni, TextForm::from_old_table, ansi)), "Đường phố Hà Nội");
}

// Each press pastes the next form of the text first selected, passing over a form that
// changes nothing, and comes back to it; another selection starts over.
TEST(TextConvert, PressesCycleBackToTheText) {
    const AnsiChars ansi;
    TextCycle cycle;
    std::wstring selection = w("Tiếng Việt");
    const char* expected[] = {"Tieng Viet", "TIẾNG VIỆT", "tiếng việt", "Tiếng việt", "Tiếng Việt", "Tieng Viet"};
    for (const char* form : expected) {
        selection = text_tool_press(cycle, selection, ansi);
        EXPECT_EQ(utf8(selection), form);
    }
    EXPECT_EQ(utf8(text_tool_press(cycle, w("ĐI"), ansi)), "DI");
}

}  // namespace
