// The typing options through the keyboard hook's own steps (input/key_typing.h), as
// the program types them: each line into an empty field, ended as a line ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/macros.h"
#include "input/hook_logic.h"
#include "input/key_typing.h"
#include "input/typing.h"
#include "input/undo_key.h"
#include "tests/host/fake_keys.h"
#include "tests/host/test_text.h"

namespace {

struct Line {
    const char* keys;
    const char* shown;
};

void expect_lines(const std::vector<Line>& lines, const Settings& settings, const ShorthandTable* shorthand = nullptr) {
    for (const Line& line : lines)
        EXPECT_EQ(utf8(type_line(w(line.keys), Capitals::shift_each, settings, shorthand)), line.shown) << line.keys;
}

Settings with(bool Settings::*flag, bool vni = false) {
    Settings settings = default_settings();
    settings.*flag = true;
    settings.typing_vni = vni;
    return settings;
}

}  // namespace

// The word stays open for a mark typed last (nguoi is no syllable's start until the w),
// a Backspace retypes with the option, and English still gets its keys back.
TEST(TypingOptions, FreeMarksThroughTheHook) {
    expect_lines({{"nguoiwf dduocwj", "người được"}, {"choiw muaw, khongo", "chơi mưa, không"},
                  {"choiw\bi", "chơi"}, {"Nguoiwf", "Người"},
                  {"window with two push", "window with two push"}},
                 with(&Settings::free_marks));
    expect_lines({{"chua7 duoc795 muoi72", "chưa được mười"}}, with(&Settings::free_marks, true));
    expect_lines({{"nguoiwf dduocwj", "nguoiwf dduocwj"}}, default_settings());
    expect_lines({{"chua7 duoc795", "chua7 duoc795"}}, with(&Settings::classic_tone, true));
}

TEST(TypingOptions, QuickConsonantsThroughTheHook) {
    expect_lines({{"ccao bag kkoong", "chao bang không"}, {"big tig", "big tig"}, {"bag\b\bg", "bang"}},
                 with(&Settings::quick_consonants));
    expect_lines({{"ccao bag", "ccao bag"}}, default_settings());
}

// Esc gives the keys of a word that shows otherwise back; a second Esc, or Esc over a
// word that shows its keys, changes nothing; with undo_key=none Esc only ends the word.
TEST(TypingOptions, EscGivesTheWordItsKeysBack) {
    Settings esc = default_settings();
    esc.undo_key = static_cast<std::uint8_t>(UndoKey::esc);
    expect_lines({{"user\x1b", "user"}, {"user\x1b\x1b vieetj", "user việt"}, {"ok\x1b", "ok"},
                  {"tieengs\x1b", "tieengs"}, {"\x1b", ""}},
                 esc);
    expect_lines({{"user\x1b", "ủe"}}, default_settings());
}

// A capital after a sentence's end in the same field, and a Backspace right after
// takes it back; not after a path, a number or an ellipsis.
TEST(TypingOptions, AutoCapitalThroughTheHook) {
    const Settings capitals = with(&Settings::auto_capital);
    expect_lines({{"ok. ban", "ok. Ban"}, {"thees aj? vaang! ddi", "thế ạ? Vâng! Đi"}, {"ok. b\ban", "ok. ban"},
                  {"ok. ba\bn", "ok. Bn"}, {"ok. wow", "ok. Wow"},
                  {"C:\\games. ok 3. ok ok... ok e.g. ok", "C:\\games. ok 3. ok ok... ok e.g. ok"},
                  {"ban", "ban"}},  // nothing known of the field before the first word
                 capitals);
    expect_lines({{"ok. ban", "ok. ban"}}, default_settings());
    // An Enter in the field counts as a sentence's end.
    std::vector<KeyStroke> strokes = key_strokes(L"ok", Capitals::shift_each);
    strokes.push_back({VKEY_RETURN, true, L'\n'});
    strokes.push_back({VKEY_RETURN, false, 0});
    for (const KeyStroke& k : key_strokes(L"ban", Capitals::shift_each)) strokes.push_back(k);
    EXPECT_EQ(utf8(type_strokes(strokes, capitals)), "ok\nBan");
}

// In a game's chat Esc closes the chat as ever: the undo key is for outside games.
TEST(TypingOptions, EscInAGameChatClosesIt) {
    Typing typing;
    typing.settings.undo_key = static_cast<std::uint8_t>(UndoKey::esc);
    typing.mode.in_game = true;
    typing.mode.chatting = true;
    const FakeKeys keys;
    KeyEvent event;
    event.down = true;
    for (unsigned vk : {unsigned{'U'}, unsigned{'S'}, unsigned{'E'}, unsigned{'R'}}) {
        event.vk = vk;
        hook_on_key(event, typing, keys);
    }
    ASSERT_EQ(utf8(std::wstring(word_text(typing.word))), "ủe");
    event.vk = VKEY_ESCAPE;
    const HookVerdict verdict = hook_on_key(event, typing, keys);
    EXPECT_FALSE(verdict.swallow);
    EXPECT_EQ(verdict.decision.action, KeyAction::pass);
    EXPECT_FALSE(typing.mode.chatting);
}

// Shorthand while Vietnamese is off (macros_in_english), with Backspace, and an
// expansion's line break reaching the field.
TEST(TypingOptions, ShorthandInEnglishAndLineBreaks) {
    const ShorthandTable table = parse_shorthand("ko = không\ngg = good game\\nwp\n").table;
    Settings english = with(&Settings::macros_in_english);
    english.vietnamese = false;
    expect_lines({{"ko sao, Ko", "không sao, Không"}, {"kox\b gg", "không good game\nwp"}, {"vieetj", "vieetj"}},
                 english, &table);
    english.macros_in_english = false;
    expect_lines({{"ko sao", "ko sao"}}, english, &table);
    english = with(&Settings::macros_in_english);
    english.vietnamese = false;
    english.macros = false;
    expect_lines({{"ko sao", "ko sao"}}, english, &table);
    expect_lines({{"gg", "good game\nwp"}}, default_settings(), &table);
}
