#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/mode_state.h"
#include "engine/engine.h"
#include "input/word_buffer.h"
#include "tests/host/test_text.h"

namespace {

// A decision written as "pass", "bs" (the Backspace) or "replace N text".
std::wstring describe(const KeyDecision& d) {
    if (d.action == KeyAction::pass) return L"pass";
    return L"replace " + std::to_wstring(d.backspaces) + L" " + d.text;
}

void expect_history_invariant() {
    const WordBuffer& b = word_buffer;
    if (b.history.empty()) {
        EXPECT_TRUE(b.raw.empty());
        return;
    }
    EXPECT_EQ(b.history.back(), b.raw);
    for (std::size_t i = 0; i < b.history.size(); ++i) {
        ASSERT_EQ(b.history[i].size(), i + 1);
        EXPECT_EQ(b.history[i], b.raw.substr(0, i + 1));
    }
}

// What an application's text field would hold: decisions applied as the hook would.
struct Field {
    std::wstring text;

    std::wstring key(wchar_t ch) {
        if (ch == L'\b') {
            word_on_backspace();
            if (!text.empty()) text.pop_back();
            return L"bs";
        }
        const KeyDecision d = word_on_letter(ch);
        if (d.action == KeyAction::pass) {
            text.push_back(ch);
        } else {
            EXPECT_LE(static_cast<std::size_t>(d.backspaces), text.size());
            text.erase(text.size() - static_cast<std::size_t>(d.backspaces));
            text += d.text;
        }
        return describe(d);
    }
};

class WordBufferTest : public ::testing::Test {
protected:
    // The flags and the word as at start-up, before and after every test.
    void SetUp() override {
        mode = ModeState{};
        word_reset();
    }
    void TearDown() override { SetUp(); }
};

}  // namespace

TEST_F(WordBufferTest, VietTypedThenTwoBackspaces) {
    struct Step { wchar_t key; const char* decision; const char* raw; const char* shown; };
    const Step steps[] = {
        {L'v', "pass", "v", "v"},
        {L'i', "pass", "vi", "vi"},
        {L'e', "pass", "vie", "vie"},
        {L'e', "replace 3 viê", "viee", "viê"},
        {L't', "pass", "vieet", "viêt"},
        {L'j', "replace 4 việt", "vieetj", "việt"},
        {L'\b', "bs", "viee", "việ"},
        {L'\b', "bs", "vi", "vi"},
    };
    Field field;
    for (const Step& s : steps) {
        EXPECT_EQ(field.key(s.key), w(s.decision)) << s.raw;
        EXPECT_EQ(word_buffer.raw, w(s.raw));
        EXPECT_EQ(field.text, w(s.shown));
        expect_history_invariant();
    }
}

// After the roll-back the buffer composes viê while the field shows việ; t passes
// and j retypes the whole word.
TEST_F(WordBufferTest, TypingOnAfterARollBack) {
    Field field;
    for (wchar_t key : std::wstring(L"vieetj\b")) field.key(key);
    EXPECT_EQ(field.key(L't'), L"pass");
    EXPECT_EQ(field.text, w("việt"));
    EXPECT_EQ(field.key(L'j'), w("replace 4 việt"));
    EXPECT_EQ(field.text, w("việt"));
}

TEST_F(WordBufferTest, Sequences) {
    struct Case { bool vni; const wchar_t* keys; std::vector<const char*> decisions; const char* raw_after; };
    const Case cases[] = {
        {false, L"nuwx", {"pass", "pass", "replace 2 nư", "replace 2 nữ"}, "nuwx"},
        {false, L"dd\b", {"pass", "replace 1 đ", "bs"}, ""},
        {false, L"ass", {"pass", "replace 1 á", "replace 1 as"}, "ass"},
        {false, L"VIEETJ", {"pass", "pass", "pass", "replace 3 VIÊ", "pass", "replace 4 VIỆT"}, "VIEETJ"},
        {false, L"tieengs\b",
         {"pass", "pass", "pass", "replace 3 tiê", "pass", "pass", "replace 5 tiếng", "bs"}, "tieen"},
        {true, L"a11", {"pass", "replace 1 á", "replace 1 a1"}, "a11"},
        {true, L"vie6t5", {"pass", "pass", "pass", "replace 3 viê", "pass", "replace 4 việt"}, "vie6t5"},
        // nguowi shows nguơ for a moment, then ngươi.
        {false, L"nguowi", {"pass", "pass", "pass", "pass", "replace 4 nguơ", "replace 4 ngươi"}, "nguowi"},
        {false, L"\b\ba", {"bs", "bs", "pass"}, "a"},
        // The tone key after a final consonant retypes the whole word, not just the vowel.
        {false, L"toanf", {"pass", "pass", "pass", "pass", "replace 4 toàn"}, "toanf"},
    };
    for (const Case& c : cases) {
        word_reset();
        mode.typing_vni = c.vni;
        Field field;
        const std::wstring keys = c.keys;
        ASSERT_EQ(keys.size(), c.decisions.size()) << c.raw_after;
        for (std::size_t i = 0; i < keys.size(); ++i)
            EXPECT_EQ(field.key(keys[i]), w(c.decisions[i])) << "key " << i << " of " << c.raw_after;
        EXPECT_EQ(word_buffer.raw, w(c.raw_after));
        expect_history_invariant();
    }
}

TEST_F(WordBufferTest, FirstLetterPassesAndResetEmpties) {
    for (wchar_t ch : std::wstring(L"aAzwd")) {
        word_reset();
        EXPECT_EQ(describe(word_on_letter(ch)), L"pass");
        EXPECT_EQ(word_buffer.raw, std::wstring(1, ch));
        EXPECT_EQ(word_buffer.history, std::vector<std::wstring>{std::wstring(1, ch)});
    }
    word_reset();
    word_reset();
    EXPECT_TRUE(word_buffer.raw.empty());
    EXPECT_TRUE(word_buffer.history.empty());
    word_on_backspace();
    EXPECT_TRUE(word_buffer.raw.empty());
    EXPECT_TRUE(word_buffer.history.empty());
    mode.typing_vni = true;
    EXPECT_EQ(describe(word_on_letter(L'7')), L"pass");
}

// Over many mixes of letters and Backspaces: the history keeps its shape, the roll-back
// lands on the longest prefix that composes shorter, and with letters only the field
// always shows the composition of the raw keys.
TEST_F(WordBufferTest, LettersAndBackspacesKeepTheInvariants) {
    const std::wstring telex_keys = L"aeouwdsfzngqi\b";
    const std::wstring vni_keys = L"aeoud16790ngq\b";
    unsigned seed = 12345;
    for (int round = 0; round < 400; ++round) {
        const bool vni = round % 2 == 1;
        mode.typing_vni = vni;
        const std::wstring& keys = vni ? vni_keys : telex_keys;
        const bool letters_only = round % 4 < 2;
        word_reset();
        Field field;
        for (int n = 0; n < 16; ++n) {
            seed = seed * 1103515245u + 12345u;
            wchar_t key = keys[(seed >> 16) % keys.size()];
            if (letters_only && key == L'\b') key = L'a';
            const std::wstring before = word_buffer.raw;
            const std::size_t shown = transform_word(before).size();
            field.key(key);
            expect_history_invariant();
            if (key == L'\b' && !before.empty()) {
                const std::wstring& after = word_buffer.raw;
                ASSERT_LT(after.size(), before.size());
                ASSERT_EQ(before.compare(0, after.size(), after), 0);
                EXPECT_LT(transform_word(after).size(), shown);
                for (std::size_t len = after.size() + 1; len < before.size(); ++len)
                    EXPECT_GE(transform_word(before.substr(0, len)).size(), shown);
            }
            if (letters_only) {
                ASSERT_EQ(field.text, transform_word(word_buffer.raw)) << word_buffer.raw;
            }
        }
    }
}

TEST_F(WordBufferTest, ComposesUnderTheConventionOfTheMoment) {
    EXPECT_EQ(transform_word(L"dd"), w("đ"));
    mode.typing_vni = true;
    EXPECT_EQ(transform_word(L"d9"), w("đ"));
    word_reset();
    word_on_letter(L'd');
    word_on_letter(L'9');
    EXPECT_EQ(std::wstring(word_keys()), L"d9");
    EXPECT_EQ(std::wstring(word_text()), w("đ"));
    word_reset();
    EXPECT_TRUE(word_keys().empty());
    EXPECT_TRUE(word_text().empty());
}
