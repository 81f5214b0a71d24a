#include <gtest/gtest.h>

#include <string>

#include "input/typing.h"
#include "input/foreign_word.h"
#include "input/word_buffer.h"
#include "tests/host/test_text.h"

namespace {

class TonePlacement : public ::testing::Test {
protected:
    Typing typing;

    // Keys typed into an empty field through the word buffer, '\b' a Backspace: the text the
    // field shows, as the hook's replacements leave it.
    std::wstring typed(const char* keys) {
        word_reset(typing.word);
        std::wstring field;
        for (wchar_t key : w(keys)) {
            if (key == L'\b') {
                word_on_backspace(typing.word, word_rules(typing));
                if (!field.empty()) field.pop_back();
                continue;
            }
            const KeyDecision d = word_on_letter(typing.word, word_rules(typing), key);
            if (d.action == KeyAction::pass) {
                field.push_back(key);
            } else {
                field.erase(field.size() - static_cast<std::size_t>(d.backspaces));
                field += d.text;
            }
        }
        return field;
    }
};

}  // namespace

// Backspace and a tone typed later keep working in both styles.
TEST_F(TonePlacement, BackspaceAndLaterToneInBothStyles) {
    struct Case { const char* keys; const char* modern; const char* classic; };
    const Case cases[] = {
        {"hoaf", "hoà", "hòa"},
        {"hoaf\b", "ho", "hò"},
        {"hoaf\ba", "hoa", "hòa"},      // the tone stays with the word
        {"hoaf\bs", "hó", "hó"},
        {"hoa" "f", "hoà", "hòa"},
        {"hoafn", "hoàn", "hoàn"},
        {"hoafn\b", "hoà", "hoà"},      // what the field shows: the n taken away
        {"hoafn\bs", "hoá", "hóa"},     // a new tone puts the word in its style again
        {"hoafn\bj", "hoạ", "họa"},
        {"thuys\b", "thu", "thú"},
        {"thuys\by", "thuy", "thúy"},
        {"khoer", "khoẻ", "khỏe"},
        {"khoer\be", "khoe", "khỏe"},   // the tone stays only where the field kept it
        {"quys\b", "qu", "qu"},
    };
    for (const Case& c : cases) {
        typing.settings.classic_tone = false;
        EXPECT_EQ(utf8(typed(c.keys)), c.modern) << c.keys;
        typing.settings.classic_tone = true;
        EXPECT_EQ(utf8(typed(c.keys)), c.classic) << "classic " << c.keys;
    }
}

// The word-end rule takes either placement as Vietnamese: neither gets its keys back.
TEST_F(TonePlacement, WordEndRuleAcceptsBothPlacements) {
    const struct { const char* keys; const char* text; } words[] = {
        {"hoaf", "hoà"}, {"hoaf", "hòa"}, {"hoef", "hoè"}, {"hoef", "hòe"}, {"thuys", "thuý"},
        {"thuys", "thúy"}, {"khoer", "khoẻ"}, {"khoer", "khỏe"}, {"Hoaf", "Hòa"}, {"tuyj", "tụy"},
    };
    for (const auto& word : words) {
        EXPECT_FALSE(is_foreign_word(w(word.keys), w(word.text), typing.words)) << word.text;
    }
    for (bool classic : {false, true}) {
        typing.settings.classic_tone = classic;
        typed("hoaf");
        EXPECT_FALSE(is_foreign_word(word_keys(typing.word), word_text(typing.word), typing.words)) << classic;
        typed("thuys");
        EXPECT_FALSE(is_foreign_word(word_keys(typing.word), word_text(typing.word), typing.words)) << classic;
    }
}
