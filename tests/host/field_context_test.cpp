#include <gtest/gtest.h>

#include <string>

#include "input/field_context.h"
#include "input/foreign_word.h"
#include "input/key_typing.h"
#include "input/user_words.h"
#include "settings/settings.h"
#include "test_text.h"

namespace {

// Sentences typed key by key through the hook's steps into one field: the words before
// decide a word whose keys read both ways, and only such a word.
TEST(FieldContext, TheSentenceDecidesWordsThatReadBothWays) {
    struct Case {
        const char* line;
        const char* field;
    } cases[] = {
        // Alone, as the word-end rule decides without context.
        {"how", "how"},
        {"last", "last"},
        {"car", "cả"},
        // After Vietnamese words: the syllable, tone after its vowel included.
        {"raats how", "rất hơ"},
        {"cos last, mootj cast nest quest", "có lát, một cát nét quét"},
        // ... but not after punctuation, where a new clause may be English.
        {"maaur giaasy, quest here now.", "mẩu giấy, quest here now."},
        // ... nor where no Vietnamese typist puts the tone key, nor in a name.
        {"cos there", "có there"},
        {"Nhaans Esc ddeer ddongs", "Nhấn Esc để đóng"},
        // After English words (the and to included), or in a path, option or address.
        {"the car is here", "the car is here"},
        {"open file of max size", "open file of max size"},
        {"/bin/tar --max file.tar max=1 max(a)", "/bin/tar --max file.tar max=1 max(a)"},
        // Capitals: an acronym among words in lower case, a word in a heading.
        {"xem URI taij ddaay, DOS vaf OS", "xem URI tại đây, DOS và OS"},
        {"CHUS YS: TAR", "CHÚ Ý: TẢ"},
        {"Vieetj Nam, NGUWOWIF!", "Việt Nam, NGƯỜI!"},
        // An acronym typed as itself tells nothing of the next word.
        {"Sao cheps URL been duwowsi", "Sao chép URL bên dưới"},
        // A hyphen after a word is Vietnamese too.
        {"Moo-ddun", "Mô-đun"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8(type_line(w(c.line), Capitals::shift_each, default_settings())), c.field) << c.line;
    }
}

// What the context keeps: it goes with the field, not with the word.
TEST(FieldContext, FollowsTheFieldNotTheWord) {
    const Settings typing = default_settings();
    // A click, an arrow or a new field forgets the sentence: the word is alone again.
    EXPECT_EQ(utf8(type_line(w("raats how"), Capitals::shift_each, typing)), "rất hơ");
    std::vector<KeyStroke> strokes = key_strokes(w("raats "), Capitals::shift_each);
    strokes.push_back({0x25, true, 0});  // Left: the caret moved
    strokes.push_back({0x25, false, 0});
    for (const KeyStroke& k : key_strokes(w("how"), Capitals::shift_each)) strokes.push_back(k);
    EXPECT_EQ(utf8(type_strokes(strokes, typing)), "rất how");
    // A Backspace that takes the Space keeps it: the word still follows rất.
    EXPECT_EQ(utf8(type_line(w("raats \bhow"), Capitals::shift_each, typing)), "rấthơ");
}

TEST(FieldContext, TailKeepsTheNewestCharacters) {
    FieldContext context;
    field_context_word(context, L"Xin", WordLanguage::none);
    field_tail_push(context, L' ');
    EXPECT_EQ(field_tail(context), L"Xin ");
    EXPECT_EQ(field_last_word_case(context), WordCase::capitalised);
    field_context_word(context, w("CHÀO"), WordLanguage::vietnamese);
    EXPECT_EQ(field_last_word_case(context), WordCase::capitals);
    EXPECT_EQ(context.language, WordLanguage::vietnamese);
    field_context_word(context, L"42", WordLanguage::none);  // tells no language
    EXPECT_EQ(context.language, WordLanguage::vietnamese);
    EXPECT_EQ(field_last_word_case(context), WordCase::capitals);  // the last run of letters
    field_tail_push(context, L". The tail keeps sixteen");
    EXPECT_EQ(field_tail(context).size(), FIELD_TAIL_CAPACITY);
    EXPECT_EQ(field_tail(context), L"il keeps sixteen");
    field_tail_erase_last(context);
    const std::wstring_view tail = field_tail(context);
    EXPECT_EQ(tail.substr(tail.size() - 15), L"il keeps sixtee");
    EXPECT_EQ(field_last_word_case(context), WordCase::lower);
    field_context_reset(context);
    EXPECT_TRUE(field_tail(context).empty());
    field_tail_erase_last(context);  // nothing to take
    EXPECT_TRUE(field_tail(context).empty());
    EXPECT_EQ(context.language, WordLanguage::none);
}

TEST(FieldContext, CharactersOfTheKeysThatEndAWord) {
    EXPECT_EQ(typed_at_word_end(0x20, false), L' ');
    EXPECT_EQ(typed_at_word_end(0xBF, false), L'/');
    EXPECT_EQ(typed_at_word_end(0xBF, true), L'?');
    EXPECT_EQ(typed_at_word_end(0xBD, true), L'_');
    EXPECT_EQ(typed_at_word_end('9', true), L'(');
    EXPECT_EQ(typed_at_word_end(0x6F, false), L'/');  // the keypad's divide
    EXPECT_EQ(typed_at_word_end(0x25, false), 0);     // Left types nothing
}

// The user's words win over the sentence.
TEST(FieldContext, UserWordsWinOverTheSentence) {
    FieldContext vietnamese;
    field_context_word(vietnamese, w("rất"), WordLanguage::vietnamese);
    field_tail_push(vietnamese, L' ');
    UserWords words = parse_user_words("how\n");
    EXPECT_TRUE(is_foreign_word(L"how", w("hơ"), words, vietnamese, L' '));
    EXPECT_FALSE(is_foreign_word(L"how", w("hơ"), UserWords{}, vietnamese, L' '));
}

}  // namespace
