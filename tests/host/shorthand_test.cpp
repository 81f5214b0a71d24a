#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/typing.h"
#include "tests/host/fake_keys.h"
#include "input/hook_logic.h"
#include "input/shorthand.h"
#include "settings/log.h"
#include "tests/host/test_text.h"

namespace {

std::string file_of(const char* utf8_text) { return utf8_text; }

// What the field shows after a replacement of shown (it erases and types only past
// their common start).
std::string applied(const char* shown, const KeyDecision& decision) {
    std::wstring field = w(shown);
    field.erase(field.size() - static_cast<std::size_t>(decision.backspaces));
    return utf8(field + decision.text);
}

std::string entries_of(const ShorthandTable& table) {
    std::string out;
    for (const ShorthandEntry& e : table.entries) out += utf8(e.abbreviation) + "=" + utf8(e.expansion) + ";";
    return out;
}

}  // namespace

TEST(ShorthandFile, ReadsTabsAndEqualsSkipsCommentsAndNamesBadLines) {
    const std::string bytes = file_of(
        "\xEF\xBB\xBF# a comment\r\n"          // 1: with the byte-order mark before it
        "ko = không\r\n"                       // 2
        "dc\tđược\r\n"                         // 3
        "\r\n"                                 // 4: blank
        "   # indented comment\n"              // 5
        "VN  =  Việt Nam  \n"                  // 6: blanks dropped, abbreviation lower-cased
        "gg = good game = gg\n"                // 7: the first separator splits
        "no separator here\n"                  // 8: bad
        "ko=không\n"                           // 9: bad, " = " needs its blanks
        " = nothing before\n"                  // 10: bad
        "empty = \n"                           // 11: bad
        "two words = x\n"                      // 12: bad, not the keys of one word
        "đc = được\n"                          // 13: bad, đ is no key
        "t\ta\tx\n"                            // 14: bad, a tab inside the expansion
        "a1 = số một\n"                        // 15: digits are keys (VNI)
        "dc = đúng chưa");                     // 16: the same abbreviation again, no line end
    const ShorthandFile file = parse_shorthand(bytes);
    EXPECT_EQ(entries_of(file.table), "a1=số một;dc=đúng chưa;gg=good game = gg;ko=không;vn=Việt Nam;");
    EXPECT_EQ(file.bad_lines, (std::vector<unsigned>{8, 9, 10, 11, 12, 13, 14}));
}

TEST(ShorthandFile, RefusesLongExpansionsAndControlCharacters) {
    const std::string at_limit(SHORTHAND_EXPANSION_MAX, 'x');
    // Vietnamese characters count once each, not by their UTF-8 bytes or more code units.
    std::string vietnamese;
    for (std::size_t i = 0; i < SHORTHAND_EXPANSION_MAX; ++i) vietnamese += "ư";
    const std::string bytes = "ok = " + at_limit + "\n" + "long = " + at_limit + "x\n" + "vi = " + vietnamese +
                              "\n" + "bell = a\x07" "b\n" + "del = a\x7F\n" + "emoji = 😀\n";
    const ShorthandFile file = parse_shorthand(bytes);
    ASSERT_EQ(file.table.entries.size(), 3u);
    EXPECT_EQ(file.table.entries[0].abbreviation, L"emoji");
    EXPECT_EQ(file.table.entries[1].expansion.size(), SHORTHAND_EXPANSION_MAX);
    EXPECT_EQ(file.table.entries[2].abbreviation, L"vi");
    EXPECT_EQ(file.bad_lines, (std::vector<unsigned>{2, 4, 5}));
    EXPECT_EQ(log_text_macros_skipped(file.bad_lines).find(L"macros.txt: bỏ qua dòng 2, 4, 5"), 0u);
}

TEST(ShorthandFile, EmptyOrCommentsOnlyGivesNoEntries) {
    for (const char* bytes : {"", "\xEF\xBB\xBF", "# x\n#y\r\n", "\n\n"}) {
        const ShorthandFile file = parse_shorthand(bytes);
        EXPECT_TRUE(file.table.entries.empty());
        EXPECT_TRUE(file.bad_lines.empty());
    }
}

// The first macros.txt (and the shorthand while there is none) holds what the tray's
// item promises, "Gõ tắt (ko → không, dc → được)", and its example works once uncommented.
TEST(ShorthandFile, TheFirstFileHoldsTheEntriesTheTrayNames) {
    const std::string made = DEFAULT_MACROS_TEXT;
    EXPECT_EQ(made.compare(0, 3, "\xEF\xBB\xBF"), 0) << "with its byte-order mark";
    const ShorthandFile file = parse_shorthand(made);
    EXPECT_EQ(entries_of(file.table), "dc=được;ko=không;");
    EXPECT_TRUE(file.bad_lines.empty());
    std::string examples;
    for (std::size_t at = made.find("\n# "); at != std::string::npos; at = made.find("\n# ", at + 1))
        if (made.find(" = ", at) < made.find('\n', at + 1)) examples += made.substr(at + 3, made.find('\n', at + 1) - at - 2);
    EXPECT_EQ(entries_of(parse_shorthand(examples).table), "gg=good game\ngg;");
}

// \n in an expansion is a line break; a backslash before anything else stays itself.
TEST(ShorthandFile, LineBreaksInExpansions) {
    const ShorthandFile file = parse_shorthand("gg = good game\\ngg\nbs = a\\b\\\nend = x\\n\n");
    EXPECT_EQ(entries_of(file.table), "bs=a\\b\\;end=x\n;gg=good game\ngg;");
    EXPECT_TRUE(file.bad_lines.empty());
}

TEST(Shorthand, LookupIgnoresCaseAndTheExpansionFollowsTheKeys) {
    ShorthandTable table = parse_shorthand("ko = không\nvn = Việt Nam\ngg = good game\nd = đi\nk2 = ơi\n").table;
    struct Case { const char* keys; const char* expanded; };
    const Case cases[] = {
        {"ko", "không"},   {"Ko", "Không"},       {"KO", "KHÔNG"},   {"kO", "không"},
        {"vn", "Việt Nam"}, {"VN", "VIỆT NAM"},    {"Vn", "Việt Nam"}, {"gg", "good game"},
        {"GG", "GOOD GAME"}, {"d", "đi"},          {"D", "Đi"},       {"K2", "Ơi"},  // one letter: the first only
    };
    for (const Case& c : cases) {
        const ShorthandEntry* entry = shorthand_find(table, w(c.keys));
        ASSERT_NE(entry, nullptr) << c.keys;
        std::wstring out;
        shorthand_cased(entry->expansion, w(c.keys), out);
        EXPECT_EQ(utf8(out), c.expanded) << c.keys;
    }
    for (const char* keys : {"k", "koo", "", "kp", "vnn", "a"}) EXPECT_EQ(shorthand_find(table, w(keys)), nullptr) << keys;
    EXPECT_EQ(shorthand_find(ShorthandTable{}, L"ko"), nullptr);
}

namespace {

FakeKeys probe;

constexpr unsigned VK_SPACE_KEY = 0x20, VK_TAB_KEY = 0x09, VK_PERIOD = 0xBE, VK_COMMA = 0xBC, VK_LEFT = 0x25,
                   VK_ESCAPE_KEY = 0x1B, VK_HOME = 0x24;

class ShorthandAtTheWordEnd : public ::testing::Test {
protected:
    Typing typing;

    void SetUp() override {
        typing.settings = default_settings();
        typing.mode = ModeState{};
        typing.latches = HookState{};
        word_reset(typing.word);
        typing.shorthand = parse_shorthand("ko = không\ngix = giờ thì sao\ndc = được\n").table;
    }
    void TearDown() override {
        typing.shorthand = ShorthandTable{};
        typing.settings = default_settings();
        typing.mode = ModeState{};
        word_reset(typing.word);
    }

    HookVerdict key(unsigned vk, bool down = true) {
        KeyEvent event;
        event.vk = vk;
        event.down = down;
        event.scan = 0x39;
        return hook_on_key(event, typing, probe);
    }

    void type(const char* keys) {
        for (const char* c = keys; *c; ++c) {
            probe.shift = *c >= 'A' && *c <= 'Z';
            const unsigned vk = static_cast<unsigned>(*c >= 'a' ? *c - 'a' + 'A' : *c);
            key(vk);
            key(vk, false);
            probe.shift = false;
        }
    }
};

}  // namespace

// The word gives way to its expansion and the ending key is sent again after it, in one
// replacement, at every key that ends a word by typing.
TEST_F(ShorthandAtTheWordEnd, EndingKeysExpandTheAbbreviation) {
    for (unsigned vk : {VK_SPACE_KEY, VK_PERIOD, VK_COMMA, VK_TAB_KEY, VKEY_RETURN, 0x31u}) {
        type("Ko");
        const HookVerdict v = key(vk);
        EXPECT_TRUE(v.swallow) << vk;
        EXPECT_EQ(v.decision.action, KeyAction::replace) << vk;
        EXPECT_EQ(applied("Ko", v.decision), "Không") << vk;
        EXPECT_EQ(v.resend_vk, vk);
        EXPECT_EQ(v.resend_scan, 0x39u);
        EXPECT_TRUE(word_keys(typing.word).empty());
    }
}

TEST_F(ShorthandAtTheWordEnd, KeysThatTypeNothingTheFlagAndOtherWordsLeaveTheWord) {
    for (unsigned vk : {VK_LEFT, VK_ESCAPE_KEY, VK_HOME}) {
        type("ko");
        const HookVerdict v = key(vk);
        EXPECT_FALSE(v.swallow) << vk;
        EXPECT_EQ(v.decision.action, KeyAction::pass) << vk;
    }
    typing.settings.macros = false;
    type("ko");
    EXPECT_FALSE(key(VK_SPACE_KEY).swallow) << "shorthand off";
    typing.settings.macros = true;
    type("kho");
    EXPECT_FALSE(key(VK_SPACE_KEY).swallow) << "not an abbreviation";
}

// Shorthand comes before the word-end rule: gix composes to gĩ, which is not Vietnamese
// and would get its keys back, but it is an abbreviation; with the rule off it still expands.
TEST_F(ShorthandAtTheWordEnd, ComesBeforeTheWordEndRule) {
    for (bool restore : {true, false}) {
        typing.settings.restore_foreign = restore;
        type("gix");
        EXPECT_EQ(utf8(std::wstring(word_text(typing.word))), "gĩ");
        const HookVerdict v = key(VK_PERIOD);
        EXPECT_TRUE(v.swallow);
        EXPECT_EQ(applied("gĩ", v.decision), "giờ thì sao");
    }
    typing.settings.restore_foreign = true;
    type("push");
    const HookVerdict v = key(VK_SPACE_KEY);
    EXPECT_EQ(applied("púh", v.decision), "push") << "other words still get their keys back";
}
