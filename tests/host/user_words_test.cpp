/*
 * Checks how a user's word list is read and how it overrides the foreign-word rules. Text is
 * parsed into two lower-cased lists, words to give back as typed and words to keep composed, which
 * the foreign-word check then consults before its own rules. Case folding is tested by itself
 * because list entries and typed words must fold alike to match.
 */
#include <gtest/gtest.h>

#include <string>

#include "input/foreign_word.h"
#include "input/user_words.h"
#include "test_text.h"

namespace {

TEST(UserWords, ReadsBothDirectionsCaseCommentsAndBlanks) {
    const UserWords words = parse_user_words(
        "\xEF\xBB\xBF# a comment: box\r\n"
        "  Box \r\n"
        "\r\n"
        "!How\n"
        "! tô\n"
        "#!now\n"
        "!\n"
        "NERF\n"
        "box");
    // A newline on both sides of every entry lets a whole word be sought: "\nbo\n" is not found in
    // "\nbox\n". Duplicates stay, in file order.
    EXPECT_EQ(words.give_back, L"\nbox\nnerf\nbox\n");
    EXPECT_EQ(words.keep, w("\nhow\ntô\n"));
    // The games.txt encodings: UTF-16LE after FF FE.
    const UserWords utf16 = parse_user_words(std::string("\xFF\xFE!\0h\0o\0w\0\r\0\n\0b\0o\0x\0", 20));
    // The length 20 (2 mark bytes, 9 two-byte units) is passed because the first zero byte would
    // otherwise end the string.
    EXPECT_EQ(utf16.keep, L"\nhow\n");
    EXPECT_EQ(utf16.give_back, L"\nbox\n");
    EXPECT_TRUE(parse_user_words("").empty());
    EXPECT_TRUE(parse_user_words(DEFAULT_USER_WORDS_TEXT).empty());  // comments only
}

// The user's words win over every rule, matched on keys or text, case aside.
TEST(UserWords, WinOverEveryRule) {
    const UserWords words = parse_user_words("box\n!how\n!windớ\nthere\n!THERE\nđc\nboxes\n");
    struct Case {
        const char* keys;
        const char* text;
        bool foreign;
        const char* why;
    } cases[] = {
        {"box", "bõ", true, "a syllable in use, given back as listed"},
        {"BOX", "BÕ", true, "case aside"},
        {"how", "hơ", false, "English-first keys, kept composed as listed"},
        {"How", "Hơ", false, ""},
        {"windows", "windớ", false, "no syllable, kept as listed by its text"},
        {"there", "thể", false, "listed both ways: kept"},
        {"ddc", "đc", true, "no vowel, given back as listed by its text"},
        {"push", "púh", true, "not listed: the rules"},
        {"nhes", "nhé", false, "not listed: the rules"},
        {"box", "box", false, "nothing composed: nothing to give back"},
        {"bo", "bo", false, "a part of a listed word is not listed"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_foreign_word(w(c.keys), w(c.text), words), c.foreign) << c.keys << ": " << c.why;
    }
    // Without a file, the rules alone.
    EXPECT_FALSE(is_foreign_word(L"box", w("bõ"), UserWords{}));
    // Both results reverse the table's, where box gives bõ back and !how keeps hơ.
    EXPECT_TRUE(is_foreign_word(L"how", w("hơ"), UserWords{}));
}

TEST(UserWords, FoldsVietnameseCapitals) {
    const std::wstring upper = w("ĐĂÂÊÔƠƯÁÀẢÃẠỨỪỬỮỰÝỲỶỸỴ"), lower = w("đăâêôơưáàảãạứừửữựýỳỷỹỵ");
    ASSERT_EQ(upper.size(), lower.size());
    for (std::size_t i = 0; i < upper.size(); ++i) {
        EXPECT_EQ(fold_word_case(upper[i]), lower[i]) << i;
        EXPECT_EQ(fold_word_case(lower[i]), lower[i]) << i;
    }
    EXPECT_EQ(fold_word_case(L'1'), L'1');
    // Sits among the Latin-1 capitals, so adding 0x20 across that range would wrongly give 0xF7,
    // the division sign.
    EXPECT_EQ(fold_word_case(0xD7), 0xD7);  // ×
}

}  // namespace
