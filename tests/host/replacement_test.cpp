#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/typing.h"
#include "input/hook_logic.h"
#include "input/replacement.h"
#include "input/word_buffer.h"
#include "test_text.h"

namespace {

// A record as a token: "ZW" the filler, "BS" a Backspace, "vk32" another key (with
// "/s28" for its scan code, "e" when extended), the character itself for a code unit;
// "+" down, "-" up. A record whose fields disagree with its kind shows as "?".
std::string token(const KeyRecord& r) {
    const bool up = (r.flags & KEYREC_KEYUP) != 0;
    std::string name;
    if ((r.flags & ~KEYREC_KEYUP) == KEYREC_UNICODE && r.vk == 0) {
        name = r.scan == SELECTION_FILLER ? "ZW" : utf8(std::wstring(1, static_cast<wchar_t>(r.scan)));
    } else if ((r.flags & ~(KEYREC_KEYUP | KEYREC_EXTENDED)) == 0 && r.vk != 0) {
        name = r.vk == VKEY_BACK ? "BS" : "vk" + std::to_string(r.vk);
        if (r.scan != 0) name += "/s" + std::to_string(r.scan);
        if (r.flags & KEYREC_EXTENDED) name += "e";
    } else {
        return "?";
    }
    return name + (up ? "-" : "+");
}

std::string tokens(const std::vector<KeyRecord>& records) {
    std::string out;
    for (const KeyRecord& r : records) out += (out.empty() ? "" : " ") + token(r);
    return out;
}

HookVerdict replacing(int backspaces, const char* text, unsigned resend_vk = 0) {
    HookVerdict verdict;
    verdict.swallow = true;
    verdict.decision.action = KeyAction::replace;
    verdict.decision.backspaces = backspaces;
    verdict.decision.text = w(text);
    verdict.resend_vk = resend_vk;
    return verdict;
}

TEST(Replacement, RecordsInTheOrderTheFieldMustSeeThem) {
    struct Case {
        int backspaces;
        const char* text;
        unsigned resend_vk;
        bool in_game;
        const char* records;
    } cases[] = {
        // viê + t + j = việt: the filler takes a selected suggestion's place, and one
        // more Backspace takes the filler.
        {4, "việt", 0, false,
         "ZW+ ZW- BS+ BS- BS+ BS- BS+ BS- BS+ BS- BS+ BS- v+ v- i+ i- ệ+ ệ- t+ t-"},
        // In a game's chat: the Backspaces and the text alone.
        {4, "việt", 0, true, "BS+ BS- BS+ BS- BS+ BS- BS+ BS- v+ v- i+ i- ệ+ ệ- t+ t-"},
        // A Backspace inside a word.
        {1, "", 0, false, "ZW+ ZW- BS+ BS- BS+ BS-"},
        // Nothing to erase: the text replaces any selection by itself.
        {0, "á", 0, false, "á+ á-"},
        // A swallowed key sent again comes last.
        {2, "ab", 0x20, false, "ZW+ ZW- BS+ BS- BS+ BS- BS+ BS- a+ a- b+ b- vk32+ vk32-"},
        {2, "ab", 0x20, true, "BS+ BS- BS+ BS- a+ a- b+ b- vk32+ vk32-"},
        // A line break of shorthand is Shift+Enter.
        {2, "a\nb", 0x20, true, "BS+ BS- BS+ BS- a+ a- vk160+ vk13+ vk13- vk160- b+ b- vk32+ vk32-"},
    };
    std::vector<KeyRecord> records;
    for (const Case& c : cases) {
        replacement_records(replacing(c.backspaces, c.text, c.resend_vk), c.in_game, records);
        EXPECT_EQ(tokens(records), c.records) << c.text << " in game " << c.in_game;
    }
}

// A replacement as built (erase the last `backspaces` of shown, type text) cut to what
// changes past the common start of the erased part and the text.
TEST(Replacement, OnlyWhatChangesPastTheCommonStart) {
    struct Case {
        const char* shown;
        int backspaces;
        const char* text;
        int kept_backspaces;
        const char* kept_text;
    } cases[] = {
        {"púh", 3, "push", 2, "ush"},       // a word given back: p stays
        {"viêt", 4, "việt", 2, "ệt"},       // a tone on a vowel before the end
        {"đc", 2, "ddc", 2, "ddc"},         // the first letter: nothing in common
        {"aa", 2, "aaa", 0, "a"},           // the text only grows: no Backspace
        {"tiếng", 5, "tiếng", 0, ""},       // no change at all
        {"xâ", 1, "aa", 1, "aa"},           // only the erased part counts: x stays anyway
        {"ab", 5, "abc", 0, "c"},           // never more Backspaces than the field shows
    };
    for (const Case& c : cases) {
        KeyDecision decision;
        decision.action = KeyAction::replace;
        decision.backspaces = c.backspaces;
        decision.text = w(c.text);
        const std::wstring shown = w(c.shown);
        keep_common_start(shown, decision);
        EXPECT_EQ(decision.backspaces, c.kept_backspaces) << c.shown << " -> " << c.text;
        EXPECT_EQ(utf8(decision.text), c.kept_text) << c.shown << " -> " << c.text;
    }
}

TEST(Replacement, AKeySentAgainKeepsItsScanCodeAndExtendedFlag) {
    // The keypad's Enter that sends a game chat: a game that reads scan codes must see
    // the same key again.
    HookVerdict verdict = replacing(2, "gg", 0x0D);
    verdict.resend_scan = 0x1C;
    verdict.resend_extended = true;
    std::vector<KeyRecord> records;
    replacement_records(verdict, true, records);
    EXPECT_EQ(tokens(records), "BS+ BS- BS+ BS- g+ g- g+ g- vk13/s28e+ vk13/s28e-");
}

TEST(Replacement, ReusesItsStorage) {
    std::vector<KeyRecord> records;
    replacement_records(replacing(6, "nghiêng"), false, records);
    const KeyRecord* storage = records.data();
    const std::size_t capacity = records.capacity();
    replacement_records(replacing(1, "á"), false, records);
    EXPECT_EQ(records.size(), 8u);
    EXPECT_EQ(records.data(), storage);
    EXPECT_EQ(records.capacity(), capacity);
}

class ReplacementSent : public ::testing::Test {
protected:
    void SetUp() override {
        typing.settings = default_settings();
        typing.mode = ModeState{};
        word_reset(typing.word);
        for (wchar_t c : std::wstring(L"viee")) word_on_letter(typing.word, word_rules(typing), c);
        // The j of vieetj: a replacement of viêt by việt.
        word_on_letter(typing.word, word_rules(typing), L't');
        verdict.decision = word_on_letter(typing.word, word_rules(typing), L'j');
        verdict.swallow = true;
        verdict.word = WordStep::letter;
        verdict.letter = L'j';
    }
    Typing typing;
    HookVerdict verdict;
};

TEST_F(ReplacementSent, AllOfItKeepsTheKeySwallowedAndTheWord) {
    field_context_word(typing.field, L"có", WordLanguage::vietnamese);
    EXPECT_TRUE(replacement_sent(verdict, 20, 20, typing));
    EXPECT_EQ(word_keys(typing.word), L"vieetj");
    EXPECT_EQ(field_tail(typing.field), L"có");
}

// The context was told of a word the field did not get, or got in part: it is no
// guide to the next word, in either case.
TEST_F(ReplacementSent, ShortOfAllTheFieldContextStartsOver) {
    for (std::size_t sent : {std::size_t{0}, std::size_t{7}}) {
        field_context_word(typing.field, L"có", WordLanguage::vietnamese);
        replacement_sent(verdict, sent, 20, typing);
        EXPECT_TRUE(field_tail(typing.field).empty()) << sent;
        EXPECT_EQ(typing.field.language, WordLanguage::none) << sent;
    }
}

TEST_F(ReplacementSent, NoneOfItPassesTheKeyWhichStartsTheWordOver) {
    EXPECT_FALSE(replacement_sent(verdict, 0, 20, typing));
    EXPECT_EQ(word_keys(typing.word), L"j");
    EXPECT_EQ(word_text(typing.word), L"j");

    // A Backspace that did not go out is the field's own again: its word is unknown.
    HookVerdict backspace;
    backspace.swallow = true;
    backspace.word = WordStep::backspace;
    EXPECT_FALSE(replacement_sent(backspace, 0, 6, typing));
    EXPECT_TRUE(word_keys(typing.word).empty());
}

TEST_F(ReplacementSent, PartOfItEndsTheWord) {
    EXPECT_TRUE(replacement_sent(verdict, 7, 20, typing));
    EXPECT_TRUE(word_keys(typing.word).empty());

    // A key to be sent again after the text (the Enter of a chat) goes on as typed
    // when its own press did not go out.
    HookVerdict enter = replacing(3, "lol", 0x0D);
    EXPECT_FALSE(replacement_sent(enter, 7, 16, typing));
    EXPECT_FALSE(replacement_sent(enter, 14, 16, typing));
    EXPECT_TRUE(replacement_sent(enter, 15, 16, typing));  // only its key-up is missing
}

}  // namespace
