#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "input/typing.h"
#include "input/hook_logic.h"
#include "input/word_buffer.h"

namespace {

// The key state the fake probe reports, and how often the hook asked for it.
struct FakeKeys {
    bool command = false;
    bool shift = false;
    bool caps = false;
    int queries = 0;
};
FakeKeys keys;

struct FakeProbe final : ModifierProbe {
    bool command_held() const override { ++keys.queries; return keys.command; }
    bool shift_held() const override { ++keys.queries; return keys.shift; }
    bool caps_on() const override { ++keys.queries; return keys.caps; }
};
const FakeProbe probe;

constexpr unsigned VK_NUMPAD1_KEY = 0x61;
constexpr unsigned VK_SPACE_KEY = 0x20;
constexpr unsigned VK_CAPITAL_KEY = 0x14;

unsigned key_named(const std::string& name) {
    if (name == "Ctrl") return VKEY_LCONTROL;
    if (name == "RCtrl") return VKEY_RCONTROL;
    if (name == "Shift") return VKEY_LSHIFT;
    if (name == "RShift") return VKEY_RSHIFT;
    if (name == "Enter") return VKEY_RETURN;
    if (name == "Esc") return VKEY_ESCAPE;
    if (name == "Back") return VKEY_BACK;
    if (name == "Space") return VK_SPACE_KEY;
    if (name == "Caps") return VK_CAPITAL_KEY;
    if (name == "Num1") return VK_NUMPAD1_KEY;
    if (name.size() == 1) return static_cast<unsigned char>(name[0]);
    ADD_FAILURE() << "unknown key " << name;
    return 0;
}

class HookLogic : public ::testing::Test {
protected:
    Typing typing;

    void SetUp() override {
        typing.settings = default_settings();
        typing.mode = ModeState{};
        typing.latches = HookState{};
        word_reset(typing.word);
        keys = FakeKeys{};
    }
    void TearDown() override { SetUp(); }

    HookVerdict key(unsigned vk, bool down, bool injected = false, int code = 0) {
        KeyEvent event;
        event.code = code;
        event.vk = vk;
        event.down = down;
        event.injected = injected;
        return hook_on_key(event, typing, probe);
    }
    HookVerdict down(unsigned vk) { return key(vk, true); }
    HookVerdict up(unsigned vk) { return key(vk, false); }

    // Runs "Ctrl+ Shift+ S+ S- ..." ('+' key-down, '-' key-up; a bare name is a press,
    // down then up) and returns the verdict of each key-down, in order.
    std::vector<HookVerdict> run(const std::string& keys_text) {
        std::vector<HookVerdict> verdicts;
        std::istringstream in(keys_text);
        std::string token;
        while (in >> token) {
            const char last = token.back();
            if (last == '+' || last == '-') {
                HookVerdict verdict = key(key_named(token.substr(0, token.size() - 1)), last == '+');
                if (last == '+') verdicts.push_back(verdict);
            } else {
                const unsigned vk = key_named(token);
                verdicts.push_back(down(vk));
                up(vk);
            }
        }
        return verdicts;
    }

    // Which events ("Ctrl+ Shift+ Shift- ...") switched Vietnamese typing, as "0 0 1 ...".
    std::string toggles(const std::string& keys_text) {
        std::string marks;
        bool before = typing.settings.vietnamese;
        std::istringstream in(keys_text);
        std::string token;
        while (in >> token) {
            const bool is_down = token.back() == '+';
            HookVerdict verdict = key(key_named(token.substr(0, token.size() - 1)), is_down);
            const bool toggled = typing.settings.vietnamese != before;
            before = typing.settings.vietnamese;
            EXPECT_FALSE(verdict.swallow) << token;
            EXPECT_EQ(verdict.toggled, toggled) << token;
            EXPECT_EQ(verdict.post_refresh, toggled) << token;
            marks += std::string(marks.empty() ? "" : " ") + (toggled ? "1" : "0");
        }
        return marks;
    }
};

// The switch's own cases are in switch_key_test.cpp; here, that the hook runs it first
// and lets the keys of a shortcut go on.
TEST_F(HookLogic, CtrlShiftSwitchesAtTheReleaseOfABareChordOnly) {
    struct Case {
        const char* keys;
        const char* toggled_at;  // one mark per event
    } cases[] = {
        {"Ctrl+ Shift+ Shift- Ctrl-", "0 0 1 0"},
        {"Shift+ Ctrl+ Ctrl- Shift- Shift+ RCtrl+ Shift- RCtrl-", "0 0 1 0 0 0 1 0"},
        {"Ctrl+ Shift+ T+ T- Shift- Ctrl-", "0 0 0 0 0 0"},
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(toggles(c.keys), c.toggled_at) << c.keys;
    }
}

TEST_F(HookLogic, AltZSwitchesWhenChosenAndOnlyItsZIsSwallowed) {
    typing.settings.switch_key = 1;  // alt_z
    keys.command = true;             // Alt is held for the steps after the switch
    HookVerdict alt = key(0xA4, true);
    EXPECT_FALSE(alt.swallow);
    HookVerdict z = down('Z');
    EXPECT_TRUE(z.toggled && z.post_refresh && z.swallow);
    EXPECT_EQ(z.resend_vk, SWITCH_MASK_VK) << "an unassigned key keeps the Alt's release from the menu bar";
    EXPECT_FALSE(typing.settings.vietnamese);
    EXPECT_TRUE(up('Z').swallow);
    EXPECT_FALSE(key(0xA4, false).swallow);
    keys.command = false;
    HookVerdict plain = down('Z');
    EXPECT_FALSE(plain.swallow || plain.toggled);
    // Ctrl+Shift is no switch now.
    EXPECT_EQ(toggles("Ctrl+ Shift+ Shift- Ctrl-"), "0 0 0 0");
}

TEST_F(HookLogic, ToggleEndsTheWordAndTheNextKeyPasses) {
    for (bool start : {true, false}) {
        SetUp();
        typing.settings.vietnamese = true;
        run("V I");
        ASSERT_EQ(word_keys(typing.word), L"vi");
        typing.settings.vietnamese = start;
        run("Ctrl+ Shift+");
        HookVerdict toggle = up(VKEY_LSHIFT);
        EXPECT_EQ(typing.settings.vietnamese, !start);
        EXPECT_EQ(toggle.word, WordStep::reset);
        EXPECT_TRUE(toggle.toggled);
        EXPECT_TRUE(word_keys(typing.word).empty());
        // With Ctrl still held the S is a shortcut: it passes and starts no word.
        keys.command = true;
        HookVerdict s = down('S');
        EXPECT_FALSE(s.swallow);
        EXPECT_NE(s.word, WordStep::letter);
        EXPECT_FALSE(s.toggled);
        EXPECT_TRUE(word_keys(typing.word).empty());
    }
}

TEST_F(HookLogic, InjectedAndNegativeCodeEventsAreNotLookedAt) {
    for (int code : {0, -1}) {
        SetUp();
        const bool injected = code == 0;
        key(VKEY_LCONTROL, true, injected, code);
        HookVerdict shift = key(VKEY_LSHIFT, true, injected, code);
        HookVerdict letter = key('A', true, injected, code);
        HookVerdict enter = key(VKEY_RETURN, true, injected, code);
        EXPECT_TRUE(switch_at_rest(typing.latches.switching));
        EXPECT_FALSE(typing.latches.enter_latch);
        EXPECT_TRUE(typing.settings.vietnamese);
        for (const HookVerdict& v : {shift, letter, enter}) {
            EXPECT_FALSE(v.swallow);
            EXPECT_EQ(v.word, WordStep::none);
            EXPECT_FALSE(v.post_refresh);
        }
        EXPECT_EQ(keys.queries, 0);
    }
}

TEST_F(HookLogic, LetterCaseFollowsShiftAndCapsLock) {
    struct Case {
        bool shift, caps;
        wchar_t letter;
    } cases[] = {
        {false, false, L'a'}, {true, false, L'A'}, {false, true, L'A'}, {true, true, L'a'}};
    for (const Case& c : cases) {
        SetUp();
        keys.shift = c.shift;
        keys.caps = c.caps;
        HookVerdict v = down('A');
        EXPECT_EQ(v.word, WordStep::letter);
        EXPECT_EQ(v.letter, c.letter) << c.shift << c.caps;
        EXPECT_EQ(letter_for_key('Z', c.shift, c.caps), c.letter == L'a' ? L'z' : L'Z');
        // A digit is the digit whatever Shift and CapsLock say.
        EXPECT_EQ(letter_for_key('7', c.shift, c.caps), L'7');
    }
}

TEST_F(HookLogic, AReplacementSwallowsTheKey) {
    std::vector<HookVerdict> v = run("V I E E T J");
    const bool swallowed[] = {false, false, false, true, false, true};
    for (std::size_t i = 0; i < v.size(); ++i) {
        EXPECT_EQ(v[i].swallow, swallowed[i]) << i;
        EXPECT_EQ(v[i].word, WordStep::letter) << i;
        EXPECT_FALSE(v[i].post_refresh || v[i].toggled) << i;
    }
    // Only what changed: e of vie, then êt of viêt.
    EXPECT_EQ(v[3].decision.backspaces, 1);
    EXPECT_EQ(v[3].decision.text, L"\u00EA");
    EXPECT_EQ(v[5].decision.backspaces, 2);
    EXPECT_EQ(v[5].decision.text, L"\u1EC7t");
}

TEST_F(HookLogic, BackspaceInsideAWordGoesOutAsAReplacement) {
    // tiếng, then Backspace: one code unit is erased by the hook's own Backspace, which
    // a selected suggestion cannot absorb; the buffer rolls back as for a plain one.
    run("T I E E N G S");
    HookVerdict v = down(VKEY_BACK);
    EXPECT_EQ(v.word, WordStep::backspace);
    EXPECT_TRUE(v.swallow);
    EXPECT_EQ(v.decision.action, KeyAction::replace);
    EXPECT_EQ(v.decision.backspaces, 1);
    EXPECT_TRUE(v.decision.text.empty());
    EXPECT_EQ(word_text(typing.word), L"ti\u1EBFn");  // tiến, as the field shows it
    EXPECT_FALSE(up(VKEY_BACK).swallow);

    // No word: the field's own Backspace, untouched.
    SetUp();
    v = down(VKEY_BACK);
    EXPECT_FALSE(v.swallow);
    EXPECT_EQ(v.word, WordStep::backspace);

    // In a game's chat: passed as typed, and the word still rolls back.
    typing.mode.in_game = true;
    typing.mode.chatting = true;
    run("V I E");
    v = down(VKEY_BACK);
    EXPECT_FALSE(v.swallow);
    EXPECT_EQ(word_keys(typing.word), L"vi");
}

TEST_F(HookLogic, VniSymbolsOnShiftedDigitsPassAndEndTheWord) {
    // "(Vie6t5)" typed on a US layout: Shift+9, V, i, e, 6, t, 5, Shift+0.
    typing.settings.typing_vni = true;
    keys.shift = true;
    HookVerdict open = down('9');
    EXPECT_EQ(open.word, WordStep::reset);
    EXPECT_FALSE(open.swallow);
    down('V');
    keys.shift = false;
    std::vector<HookVerdict> v = run("I E 6 T 5");
    EXPECT_TRUE(v[4].swallow);
    EXPECT_EQ(v[4].decision.text, L"\u1EC7t");
    keys.shift = true;
    HookVerdict close = down('0');
    EXPECT_EQ(close.word, WordStep::reset);
    EXPECT_FALSE(close.swallow);
    EXPECT_TRUE(word_keys(typing.word).empty());
}

TEST_F(HookLogic, ShortcutsEndTheWordAndPass) {
    run("V I");
    keys.command = true;
    HookVerdict v = down('E');
    EXPECT_FALSE(v.swallow);
    EXPECT_EQ(v.word, WordStep::reset);
    EXPECT_TRUE(word_keys(typing.word).empty());
}

TEST_F(HookLogic, KeysThatEndTheWord) {
    struct Case {
        bool vni;
        bool shift;
        const char* key;
        WordStep step;
    } cases[] = {
        {false, false, "1", WordStep::reset},       // Telex: a digit is no letter
        {true, false, "1", WordStep::letter},       // VNI: a digit key is a tone or mark
        {true, false, "0", WordStep::letter},
        {true, false, "9", WordStep::letter},
        {true, true, "1", WordStep::reset},         // VNI: Shift+1 is '!', not a tone
        {true, true, "6", WordStep::reset},
        {true, false, "Num1", WordStep::reset},     // the keypad digits are other keys
        {false, false, "Space", WordStep::reset},
        {false, false, "Enter", WordStep::reset},
        {false, false, "Caps", WordStep::none},     // CapsLock and Shift belong to the word
        {false, false, "Shift+", WordStep::none},
        {false, false, "Back", WordStep::backspace},
    };
    for (const Case& c : cases) {
        SetUp();
        typing.settings.typing_vni = c.vni;
        run("V I E");
        keys.shift = c.shift;
        HookVerdict v = run(c.key).front();
        EXPECT_EQ(v.word, c.step) << c.key << " vni " << c.vni << " shift " << c.shift;
        if (c.step == WordStep::reset) {
            EXPECT_FALSE(v.swallow) << c.key;
            EXPECT_TRUE(word_keys(typing.word).empty()) << c.key;
        }
        if (c.step == WordStep::letter) {
            EXPECT_EQ(v.letter, static_cast<wchar_t>(c.key[0]));
            EXPECT_EQ(word_keys(typing.word), std::wstring(L"vie") + v.letter);
        }
    }
}

TEST_F(HookLogic, ShiftInTheMiddleOfAWordGoesOnWithIt) {
    run("V I Shift+");
    EXPECT_EQ(word_keys(typing.word), L"vi");
    keys.shift = true;
    HookVerdict v = down('E');
    EXPECT_EQ(v.letter, L'E');
    EXPECT_EQ(word_keys(typing.word), L"viE");
}

TEST_F(HookLogic, KeyUpsOnlyTrackModifiersAndEnter) {
    run("V I");
    const int asked = keys.queries;
    for (const char* name : {"A", "Space", "Back", "Esc", "1"}) {
        HookVerdict v = up(key_named(name));
        EXPECT_EQ(v.word, WordStep::none) << name;
        EXPECT_FALSE(v.swallow || v.post_refresh) << name;
    }
    EXPECT_EQ(word_keys(typing.word), L"vi");
    EXPECT_EQ(keys.queries, asked);  // a key-up never asks for the key state
}

TEST_F(HookLogic, GameWithChat) {
    typing.mode.in_game = true;
    // No chat open: every key reaches the game untouched, and costs no key-state query.
    for (const char* name : {"A", "A", "1", "Space", "Back", "Esc"}) {
        HookVerdict v = down(key_named(name));
        EXPECT_EQ(v.word, WordStep::none) << name;
        EXPECT_FALSE(v.swallow || v.post_refresh) << name;
    }
    EXPECT_FALSE(typing.mode.chatting);
    EXPECT_EQ(keys.queries, 0);

    // Enter opens the chat and reaches the game; its auto-repeat does not close it.
    HookVerdict open = down(VKEY_RETURN);
    EXPECT_TRUE(typing.mode.chatting);
    EXPECT_TRUE(open.post_refresh);
    EXPECT_FALSE(open.toggled);
    EXPECT_FALSE(open.swallow);
    EXPECT_EQ(open.word, WordStep::reset);
    down(VKEY_RETURN);
    down(VKEY_RETURN);
    EXPECT_TRUE(typing.mode.chatting);
    up(VKEY_RETURN);

    // In the chat, letters compose.
    EXPECT_EQ(down('A').word, WordStep::letter);
    EXPECT_EQ(word_keys(typing.word), L"a");

    // Enter closes it.
    HookVerdict close = down(VKEY_RETURN);
    EXPECT_FALSE(typing.mode.chatting);
    EXPECT_TRUE(close.post_refresh);
    EXPECT_TRUE(word_keys(typing.word).empty());
    up(VKEY_RETURN);

    // Esc closes a chat; Esc with no chat open changes nothing.
    down(VKEY_RETURN);
    up(VKEY_RETURN);
    ASSERT_TRUE(typing.mode.chatting);
    HookVerdict esc = down(VKEY_ESCAPE);
    EXPECT_FALSE(typing.mode.chatting);
    EXPECT_TRUE(esc.post_refresh);
    HookVerdict esc_again = down(VKEY_ESCAPE);
    EXPECT_FALSE(typing.mode.chatting);
    EXPECT_FALSE(esc_again.post_refresh);
    EXPECT_EQ(esc_again.word, WordStep::none);
}

TEST_F(HookLogic, ChatWithVietnameseOffPassesKeysAndEnterStillCloses) {
    typing.mode.in_game = true;
    typing.settings.vietnamese = false;
    down(VKEY_RETURN);
    up(VKEY_RETURN);
    ASSERT_TRUE(typing.mode.chatting);
    for (const char* name : {"A", "E", "Back", "Space"}) {
        HookVerdict v = down(key_named(name));
        EXPECT_EQ(v.word, WordStep::none) << name;
        EXPECT_FALSE(v.swallow) << name;
    }
    down(VKEY_RETURN);
    EXPECT_FALSE(typing.mode.chatting);
}

TEST_F(HookLogic, CtrlShiftTogglesInAGameWithNoChatOpen) {
    typing.mode.in_game = true;
    EXPECT_EQ(toggles("Ctrl+ Shift+ Shift- Ctrl- A+"), "0 0 1 0 0");
    EXPECT_FALSE(typing.settings.vietnamese);
    EXPECT_FALSE(typing.mode.chatting);
}

TEST_F(HookLogic, EnterLatchIsReArmedByAnEnterKeyUpOutsideTheGame) {
    typing.mode.in_game = true;
    down(VKEY_RETURN);
    ASSERT_TRUE(typing.latches.enter_latch);
    typing.mode.in_game = false;
    typing.mode.chatting = false;
    up(VKEY_RETURN);
    EXPECT_FALSE(typing.latches.enter_latch);
    // Outside a game Enter is an ordinary key that ends the word.
    run("V");
    EXPECT_EQ(down(VKEY_RETURN).word, WordStep::reset);
    EXPECT_FALSE(typing.mode.chatting);
    EXPECT_FALSE(typing.latches.enter_latch);
}

TEST_F(HookLogic, VietnameseOffPassesEverythingButTheToggle) {
    typing.settings.vietnamese = false;
    for (const char* name : {"A", "1", "Back", "Space", "Enter"}) {
        HookVerdict v = down(key_named(name));
        EXPECT_EQ(v.word, WordStep::none) << name;
        EXPECT_FALSE(v.swallow) << name;
    }
    EXPECT_EQ(keys.queries, 0);
}

TEST_F(HookLogic, ClearingTheStateForgetsModifiersMissedWhileUnhooked) {
    // Shift went down before a game came to the front and was released in it.
    down(VKEY_LSHIFT);
    typing.latches = HookState{};
    // Back outside, Ctrl alone must not toggle.
    EXPECT_EQ(toggles("Ctrl+ Ctrl-"), "0 0");
    EXPECT_TRUE(typing.settings.vietnamese);
}

TEST(MouseHook, ButtonsGoingDownEndTheWord) {
    struct Case {
        int code;
        unsigned message;
        bool ends;
    } cases[] = {
        {0, 0x0201, true},   // left down
        {0, 0x0204, true},   // right down
        {0, 0x0207, true},   // middle down
        {0, 0x0202, false},  // left up
        {0, 0x0200, false},  // move
        {0, 0x020A, false},  // wheel
        {0, 0x020B, false},  // extra button down
        {-1, 0x0201, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mouse_ends_word(c.code, c.message), c.ends) << std::hex << c.message;
    }
}

}  // namespace
