#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/vowel_table.h"
#include "input/code_table.h"
#include "test_text.h"

namespace {

// Every precomposed letter that is not ASCII, from the engine's own table of letters.
std::vector<wchar_t> vietnamese_letters() {
    std::vector<wchar_t> out;
    for (const VowelRow& row : VOWEL_TABLE) {
        for (int tone = 0; tone < 6; ++tone) {
            const wchar_t letter = row.chars[tone];
            if (letter > 0x7F && (tone == 0 || letter != row.chars[0])) out.push_back(letter);
        }
    }
    return out;
}

std::wstring encode(const std::wstring& text, CodeTable table) {
    std::wstring out;
    encode_text(text, table, AnsiChars(), out);
    return out;
}

std::string hex(const std::wstring& ansi) {
    std::string out;
    char buffer[4];
    for (wchar_t c : ansi) {
        std::snprintf(buffer, sizeof buffer, "%02X", static_cast<unsigned>(c));
        out += buffer;
    }
    return out;
}

wchar_t lower(wchar_t letter) {
    for (int r = CAPITAL_ROWS; r < 2 * CAPITAL_ROWS; ++r) {
        for (int t = 0; t < 6; ++t) {
            if (VOWEL_TABLE[r].chars[t] == letter) return VOWEL_TABLE[r - CAPITAL_ROWS].chars[t];
        }
    }
    return letter;
}

TEST(CodeTable, HoldsEveryLetterOnceInOrder) {
    const std::vector<wchar_t> letters = vietnamese_letters();
    ASSERT_EQ(letters.size(), CODE_TABLE_LETTER_COUNT);
    for (std::size_t i = 1; i < CODE_TABLE_LETTER_COUNT; ++i) {
        EXPECT_LT(CODE_TABLE_LETTERS[i - 1].letter, CODE_TABLE_LETTERS[i].letter);
    }
}

// TCVN3 against glibc's TCVN5712-1 and the tcvn3 column of vietnamese-conversion, two
// sources apart from the one the table was made from.
TEST(CodeTable, Tcvn3AgreesWithTwoOtherSources) {
    std::ifstream file(ZUMIRA_CODE_TABLES_TSV);
    ASSERT_TRUE(file) << ZUMIRA_CODE_TABLES_TSV;
    std::map<wchar_t, std::pair<std::string, std::string>> other;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string letter, glibc, conversion;
        fields >> letter >> glibc >> conversion;
        other[static_cast<wchar_t>(std::stoul(letter, nullptr, 16))] = {glibc, conversion};
    }
    const std::wstring own_capitals = w("ĂÂÊÔƠƯĐ");
    int checked = 0;
    for (wchar_t letter : vietnamese_letters()) {
        const std::string bytes = hex(encode(std::wstring(1, letter), CodeTable::tcvn3));
        SCOPED_TRACE(utf8(std::wstring(1, letter)));
        if (lower(letter) == letter || own_capitals.find(letter) != std::wstring::npos) {
            ASSERT_EQ(other.count(letter), 1u);
            EXPECT_EQ(bytes, other[letter].first);
            EXPECT_EQ(bytes, other[letter].second);
            ++checked;
        } else {
            // The fonts have no capital with a tone: it goes as its small letter.
            EXPECT_EQ(bytes, hex(encode(std::wstring(1, lower(letter)), CodeTable::tcvn3)));
        }
    }
    EXPECT_EQ(checked, 67 + 7);
}

// VNI-Windows as its layout is documented: a base letter and one mark byte (the tone, or
// the circumflex or breve with the tone in one byte; ơ ư đ are one byte), except the
// toned i and ỵ, which are one byte each.
TEST(CodeTable, VniFollowsItsLayout) {
    struct Marks { unsigned tone[6]; };
    const Marks plain[2] = {{{0, 0xF9, 0xF8, 0xFB, 0xF5, 0xEF}}, {{0, 0xD9, 0xD8, 0xDB, 0xD5, 0xCF}}};
    const Marks circumflex[2] = {{{0xE2, 0xE1, 0xE0, 0xE5, 0xE3, 0xE4}}, {{0xC2, 0xC1, 0xC0, 0xC5, 0xC3, 0xC4}}};
    const Marks breve[2] = {{{0xEA, 0xE9, 0xE8, 0xFA, 0xFC, 0xEB}}, {{0xCA, 0xC9, 0xC8, 0xDA, 0xDC, 0xCB}}};
    const Marks i_row[2] = {{{'i', 0xED, 0xEC, 0xE6, 0xF3, 0xF2}}, {{'I', 0xCD, 0xCC, 0xC6, 0xD3, 0xD2}}};
    // Rows of VOWEL_TABLE: a ă â e ê i o ô ơ u ư y đ.
    const char base[] = "aaaeeiooouuyd";
    for (int r = 0; r < 2 * CAPITAL_ROWS; ++r) {
        const bool upper = r >= CAPITAL_ROWS;
        const int row = r % CAPITAL_ROWS;
        const unsigned b = static_cast<unsigned>(upper ? base[row] - 0x20 : base[row]);
        for (int t = 0; t < 6; ++t) {
            const wchar_t letter = VOWEL_TABLE[r].chars[t];
            if (letter < 0x80) continue;
            std::vector<unsigned> expected;
            switch (row) {
            case 1: expected = {b, breve[upper].tone[t]}; break;
            case 2: case 4: case 7: expected = {b, circumflex[upper].tone[t]}; break;
            case 5: expected = {i_row[upper].tone[t]}; break;
            case 8: expected = {upper ? 0xD4u : 0xF4u}; break;
            case 10: expected = {upper ? 0xD6u : 0xF6u}; break;
            case 11: expected = t == 5 ? std::vector<unsigned>{upper ? 0xCEu : 0xEEu}
                                       : std::vector<unsigned>{b, plain[upper].tone[t]}; break;
            case 12: expected = {upper ? 0xD1u : 0xF1u}; break;
            default: expected = {b, plain[upper].tone[t]};
            }
            if ((row == 8 || row == 10) && t > 0) expected.push_back(plain[upper].tone[t]);
            std::wstring want;
            for (unsigned byte : expected) want += static_cast<wchar_t>(byte);
            EXPECT_EQ(hex(encode(std::wstring(1, letter), CodeTable::vni)), hex(want))
                << utf8(std::wstring(1, letter));
        }
    }
}

TEST(CodeTable, SentencesGoBothWays) {
    const std::wstring sentence = w("Tiếng Việt có người nhé, ĐƯỢC KHÔNG? 1 2 3");
    EXPECT_EQ(hex(encode(w("Tiếng Việt"), CodeTable::tcvn3)), "5469D56E67205669D674");
    EXPECT_EQ(hex(encode(w("Tiếng Việt"), CodeTable::vni)), "546965E16E6720566965E474");
    EXPECT_EQ(encode(sentence, CodeTable::unicode), sentence);
    for (CodeTable table : {CodeTable::tcvn3, CodeTable::vni}) {
        const std::wstring bytes = encode(sentence, table);
        EXPECT_EQ(encoded_length(sentence, table), bytes.size());
        const std::wstring back = decode_text(bytes, table, AnsiChars());
        // TCVN3 has no capital with a tone: ĐƯỢC comes back as ĐƯợC.
        EXPECT_EQ(utf8(back), table == CodeTable::vni ? utf8(sentence)
                                                     : "Tiếng Việt có người nhé, ĐƯợC KHÔNG? 1 2 3");
    }
}

// Every letter with every tone, both cases, through a table and back.
TEST(CodeTable, EveryLetterReadsBack) {
    for (wchar_t letter : vietnamese_letters()) {
        const std::wstring one(1, letter);
        EXPECT_EQ(decode_text(encode(one, CodeTable::vni), CodeTable::vni, AnsiChars()), one);
        EXPECT_EQ(decode_text(encode(one, CodeTable::tcvn3), CodeTable::tcvn3, AnsiChars()),
                  std::wstring(1, w("ĂÂÊÔƠƯĐ").find(letter) != std::wstring::npos ? letter : lower(letter)));
    }
}

}  // namespace
