#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "context/macros.h"
#include "input/typing.h"
#include "input/foreign_word.h"
#include "input/hook_logic.h"
#include "input/key_typing.h"
#include "input/user_words.h"
#include "input/word_buffer.h"
#include "test_text.h"
#include "tests/host/fake_keys.h"

namespace {

FakeKeys probe;

constexpr unsigned VK_TAB_KEY = 0x09, VK_SPACE_KEY = 0x20, VK_COMMA = 0xBC, VK_PERIOD = 0xBE,
                   VK_SLASH = 0xBF, VK_QUOTE = 0xDE, VK_NUMPAD1 = 0x61, VK_ADD = 0x6B,
                   VK_LEFT = 0x25, VK_HOME = 0x24, VK_DELETE = 0x2E, VK_CAPITAL = 0x14, VK_F5 = 0x74;

class ForeignWord : public ::testing::Test {
protected:
    Typing typing;

    void SetUp() override {
        typing.settings = default_settings();
        typing.mode = ModeState{};
        typing.latches = HookState{};
        word_reset(typing.word);
        probe.shift = false;
        probe.command = false;
    }

    HookVerdict key(unsigned vk, bool down = true) {
        KeyEvent event;
        event.vk = vk;
        event.down = down;
        return hook_on_key(event, typing, probe);
    }

    // Types keys as the user would: letters (capitals with Shift held), digits, and
    // '\b' for Backspace; each key is pressed and released.
    void type(const char* keys) {
        for (const char* c = keys; *c; ++c) {
            unsigned vk = static_cast<unsigned char>(*c);
            if (*c == '\b') vk = VKEY_BACK;
            if (*c >= 'a' && *c <= 'z') vk = static_cast<unsigned>(*c - 'a' + 'A');
            const bool capital = *c >= 'A' && *c <= 'Z';
            probe.shift = capital;
            key(vk);
            key(vk, false);
            probe.shift = false;
        }
    }

    void expect_restored(const HookVerdict& v, const wchar_t* keys, int shown, unsigned vk) {
        EXPECT_TRUE(v.swallow);
        EXPECT_EQ(v.decision.action, KeyAction::replace);
        // Past what the field shows and the keys have in common at their start.
        const int kept = shown - v.decision.backspaces;
        ASSERT_GE(kept, 0);
        ASSERT_LE(static_cast<std::size_t>(kept), std::wcslen(keys));
        EXPECT_EQ(v.decision.text, std::wstring(keys).substr(static_cast<std::size_t>(kept)));
        EXPECT_EQ(v.resend_vk, vk);
        EXPECT_EQ(v.word, WordStep::reset);
        EXPECT_TRUE(word_keys(typing.word).empty());
    }

    void expect_left(const HookVerdict& v) {
        EXPECT_FALSE(v.swallow);
        EXPECT_EQ(v.resend_vk, 0u);
        EXPECT_TRUE(word_keys(typing.word).empty());
    }
};

TEST_F(ForeignWord, TheKeySentAgainIsTheKeyThatCame) {
    // The keypad's Enter: the same scan code and extended flag go out again.
    type("push");
    KeyEvent enter;
    enter.vk = VKEY_RETURN;
    enter.down = true;
    enter.scan = 0x1C;
    enter.extended = true;
    const HookVerdict v = hook_on_key(enter, typing, probe);
    expect_restored(v, L"push", 3, VKEY_RETURN);
    EXPECT_EQ(v.resend_scan, 0x1Cu);
    EXPECT_TRUE(v.resend_extended);
}

TEST_F(ForeignWord, KeysThatTypeGiveTheWordBackBeforeThemselves) {
    for (unsigned vk : {VK_SPACE_KEY, VKEY_RETURN, VK_TAB_KEY, VK_COMMA, VK_PERIOD, VK_SLASH,
                        VK_QUOTE, VK_NUMPAD1, VK_ADD, unsigned{'1'}}) {
        SetUp();
        type("push");
        ASSERT_EQ(word_text(typing.word), w("púh"));
        SCOPED_TRACE(vk);
        expect_restored(key(vk), L"push", 3, vk);
    }
}

TEST_F(ForeignWord, KeysThatMoveOrTypeNothingLeaveTheWord) {
    for (unsigned vk : {VK_LEFT, VK_HOME, VK_DELETE, VKEY_ESCAPE, VK_F5}) {
        SetUp();
        type("push");
        SCOPED_TRACE(vk);
        expect_left(key(vk));
    }
    // A shortcut, and Ctrl+Shift.
    type("push");
    probe.command = true;
    expect_left(key('C'));
    probe.command = false;
    type("push");
    key(VKEY_LCONTROL);
    expect_left(key(VKEY_LSHIFT));
}

TEST_F(ForeignWord, WhatStaysComposed) {
    struct Case {
        const char* keys;
        const char* shown;
    } cases[] = {
        {"nhes", "nhé"},        // a syllable
        {"as", "á"},            // English, but a syllable all the same
        {"team", "team"},       // nothing composed: nothing to give back
        {"ddc", "đc"},          // no vowel: an abbreviation
        {"Vieetj", "Việt"},
        {"vieetj\bt", "việt"},  // the field shows việt while the keys compose to viêt
    };
    for (const Case& c : cases) {
        SetUp();
        type(c.keys);
        SCOPED_TRACE(c.keys);
        expect_left(key(VK_SPACE_KEY));
    }
}

TEST_F(ForeignWord, CaseIsKeptAndBackspacesInStepAreFine) {
    type("PUSH");
    expect_restored(key(VK_SPACE_KEY), L"PUSH", 3, VK_SPACE_KEY);
    type("Boss");
    expect_restored(key(VK_PERIOD), L"Boss", 3, VK_PERIOD);
    type("tosh\b\bush");  // tóh, tó, t, then túh
    expect_restored(key(VK_SPACE_KEY), L"tush", 3, VK_SPACE_KEY);
}

TEST_F(ForeignWord, TurnedOff) {
    typing.settings.restore_foreign = false;
    type("push");
    expect_left(key(VK_SPACE_KEY));
    type("push");
    key(VKEY_LSHIFT);
    probe.shift = true;
    expect_left(key('1'));
}

TEST_F(ForeignWord, ShiftAndCapsLockBelongToTheWord) {
    // push! : Shift goes down after the word (and repeats), then 1 types '!'.
    type("push");
    EXPECT_FALSE(key(VKEY_LSHIFT).swallow);
    key(VKEY_LSHIFT);
    probe.shift = true;
    expect_restored(key('1'), L"push", 3, '1');
    // A capital inside: the word goes on and is judged whole.
    type("LibreOffice");
    EXPECT_EQ(word_keys(typing.word), L"LibreOffice");
    // It stopped composing at Lib, so the field already shows its keys.
    EXPECT_EQ(word_text(typing.word), L"LibreOffice");
    expect_left(key(VK_SPACE_KEY));
    // CapsLock pressed and released around a word in capitals does not end it.
    key(VK_CAPITAL);
    key(VK_CAPITAL, false);
    type("URL");
    key(VK_CAPITAL);
    key(VK_CAPITAL, false);
    EXPECT_EQ(word_keys(typing.word), L"URL");
    expect_restored(key(VK_SPACE_KEY), L"URL", 2, VK_SPACE_KEY);
    // Shift, then an arrow: nothing given back.
    type("push");
    key(VKEY_LSHIFT);
    expect_left(key(VK_LEFT));
    // VNI: Shift+1 after a word is '!', not a tone; a Shift released before a digit
    // leaves it a tone of the same word (BIE6U3 with Shift for each capital).
    SetUp();
    typing.settings.typing_vni = true;
    type("pu1sh");
    ASSERT_EQ(word_text(typing.word), w("púsh"));
    key(VKEY_LSHIFT);
    probe.shift = true;
    expect_restored(key('1'), L"pu1sh", 4, '1');
    type("BIE6U3");
    EXPECT_EQ(word_text(typing.word), w("BIỂU"));
}

TEST_F(ForeignWord, EnterThatSendsAGameChatGivesTheWordBackAndStillReachesTheGame) {
    typing.mode.in_game = true;
    key(VKEY_RETURN);
    key(VKEY_RETURN, false);
    ASSERT_TRUE(typing.mode.chatting);
    type("push");
    HookVerdict send = key(VKEY_RETURN);
    expect_restored(send, L"push", 3, VKEY_RETURN);
    EXPECT_FALSE(typing.mode.chatting);
    EXPECT_TRUE(send.post_refresh);
    // Esc drops the chat: nothing given back.
    key(VKEY_RETURN, false);
    key(VKEY_RETURN);
    key(VKEY_RETURN, false);
    type("push");
    expect_left(key(VKEY_ESCAPE));
    EXPECT_FALSE(typing.mode.chatting);
}

// Lines typed with the key events of real typing through hook_on_key, the path that
// zumira-compose --type takes too: capitals come out the same whether Shift is pressed
// for each, held over a run, or CapsLock is toggled around it, and a word with capitals
// inside is judged whole.
TEST(RealTyping, CapitalsComposeTheSameHoweverMade) {
    struct Case {
        bool vni;
        const char* line;
        const char* field;
    } cases[] = {
        {false, "LibreOffice, YouTube vaf iPhone.", "LibreOffice, YouTube và iPhone."},
        {false, "CHUS YS", "CHÚ Ý"},
        {false, "URL POSIT DefStr WebCast", "URL POSIT DefStr WebCast"},
        {false, "Vieetj Nam, NGUWOWIF!", "Việt Nam, NGƯỜI!"},
        {false, "maaur giaasy", "mẩu giấy"},
        {false, "quest here now", "quest here now"},
        {false, "push!\b?", "push?"},
        {true, "BIE6U3_THU7C1", "BIỂU_THỨC"},
        {true, "Vie6t5 Nam!", "Việt Nam!"},  // Shift+1 is '!' under VNI, not a tone
    };
    for (const Case& c : cases) {
        for (Capitals capitals : {Capitals::shift_each, Capitals::shift_held, Capitals::caps_lock}) {
            Settings settings = default_settings();
            settings.typing_vni = c.vni;
            EXPECT_EQ(utf8(type_line(w(c.line), capitals, settings)), c.field)
                << c.line << " capitals " << static_cast<int>(capitals);
        }
    }
}

// Digits before a word under VNI stay digits, and with the word-end rule off the
// spelling rules alone decide: a syllable out of use composes, and the key that freezes
// a word leaves the field as it was.
TEST(RealTyping, NumbersAndTheRuleTurnedOff) {
    struct Case {
        bool vni;
        bool restore;
        const char* line;
        const char* field;
    } cases[] = {
        {true, true, "10gia6y, 64bit1 va2 x2", "10giây, 64bít và x2"},
        {true, true, "1234", "1234"},
        {false, true, "tosiiii", "tosiiii"},
        {false, false, "thaangs tosiiiiiiii push", "thấng tóiiiiiiii púh"},
        {false, false, "TOSII", "TÓII"},
        {true, false, "tho6ng1 to1ii", "thống tóii"},
    };
    for (const Case& c : cases) {
        Settings settings = default_settings();
        settings.typing_vni = c.vni;
        settings.restore_foreign = c.restore;
        EXPECT_EQ(utf8(type_line(w(c.line), Capitals::shift_each, settings)), c.field) << c.line;
    }
}

TEST(ForeignWordRule, DecisionFromKeysAndText) {
    KeyDecision d;
    EXPECT_TRUE(foreign_word_restore(L"windows", w("windớ"), nullptr, d));
    EXPECT_EQ(d.backspaces, 5);
    EXPECT_EQ(d.text, L"windows");
    EXPECT_FALSE(foreign_word_restore(L"", L"", nullptr, d));
    EXPECT_FALSE(foreign_word_restore(L"gg", L"gg", nullptr, d));
    EXPECT_FALSE(foreign_word_restore(L"tieengs", w("tiếng"), nullptr, d));
}

// The word end's shortcuts for the commonest words (word_end_at_once, and word_end_step's
// own) decide as the whole rule and the whole step: the same verdict, action,
// replacement and context after each word of sentences that hold every kind of
// word (composed, typed as itself, English, acronyms, headings, abbreviations, the
// user's words, long words, words ended by punctuation), under the settings that the
// shortcut depends on.
TEST(WordEndStep, ShortcutDecidesAsTheWholeStep) {
    const char* const words[] = {
        "tieengs", "vieetj", "an", "con", "the", "push", "there", "quest", "last", "as", "ddc", "ko", "KO",
        "URL", "CHUS", "YS", "Nhaans", "Esc", "box", "how", "windows", "nguwowif", "tw", "uw", "of", "car",
        "nhes", "khoong", "LibreOffice", "iPhone", "w", "a", "ddaay", "tosiiiiii", "dd", "xyz", "la", "mootj",
    };
    const wchar_t ends[] = {L' ', L' ', L',', L' ', L'.', L'/', L' ', L'=', 0, L'\n', L' ', L'('};
    struct Variant {
        bool restore_foreign, macros;
        const char* user_words;
    } variants[] = {
        {true, true, DEFAULT_USER_WORDS_TEXT}, {true, true, "box\n!how\nan\n"}, {true, false, ""}, {false, true, ""},
    };
    for (const Variant& v : variants) {
        Typing quick, whole;
        for (Typing* t : {&quick, &whole}) {
            t->settings = default_settings();
            t->settings.restore_foreign = v.restore_foreign;
            t->settings.macros = v.macros;
            t->shorthand = parse_shorthand(DEFAULT_MACROS_TEXT).table;
            t->words = parse_user_words(v.user_words);
        }
        WordBuffer word;
        KeyDecision typed, a, b;
        std::size_t n = 0;
        for (int pass = 0; pass < 3; ++pass) {
            for (const char* keys : words) {
                word_reset(word);
                for (const char* k = keys; *k; ++k) {
                    word_on_letter(word, word_rules(quick), static_cast<wchar_t>(*k), typed);
                }
                const wchar_t end = ends[n++ % (sizeof ends / sizeof ends[0])];
                a = KeyDecision{};
                b = KeyDecision{};
                // What the shortcut decides, the whole rule decides so too.
                const WordReading reading = word_reading(word);
                const std::wstring_view k = word_keys(word), t = word_text(word);
                const WordLookup look = look_up_word(reading, t.size(), k.size());
                const WordEndAtOnce at_once = word_end_at_once(k, t, reading, look, quick.words);
                if (at_once.decided) {
                    const WordEnd rule = decide_word_end_weighed(k, t, reading, look, quick.words, quick.field, end);
                    EXPECT_FALSE(rule.give_back) << keys;
                    EXPECT_EQ(rule.language, at_once.language) << keys;
                }
                const WordEndAction got =
                    word_end_step(quick, word_keys(word), word_text(word), word_reading(word), end, a);
                const WordEndAction want =
                    word_end_step_whole(whole, word_keys(word), word_text(word), word_reading(word), end, b);
                ASSERT_EQ(got, want) << keys;
                EXPECT_EQ(a.action, b.action) << keys;
                EXPECT_EQ(a.backspaces, b.backspaces) << keys;
                EXPECT_EQ(a.text, b.text) << keys;
                EXPECT_EQ(field_tail(quick.field), field_tail(whole.field)) << keys;
                EXPECT_EQ(quick.field.language, whole.field.language) << keys;
                EXPECT_EQ(quick.field.words, whole.field.words) << keys;
            }
        }
    }
}

}  // namespace
