#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "input/typing.h"
#include "engine/engine.h"
#include "engine/syllable_rules.h"
#include "input/word_buffer.h"
#include "tests/host/test_text.h"

namespace {

// A decision written as "pass", "bs" (the Backspace) or "replace N text".
std::wstring describe(const KeyDecision& d) {
    if (d.action == KeyAction::pass) return L"pass";
    return L"replace " + std::to_wstring(d.backspaces) + L" " + d.text;
}

// What the full composition decides for ch after keys, past the common start of the old
// and the new text: the decision every key of a word that composes must get.
std::wstring full_decision(const Typing& typing, const std::wstring& keys, wchar_t ch) {
    const std::wstring old_text = transform_word(keys, word_rules(typing));
    const std::wstring new_text = transform_word(keys + ch, word_rules(typing));
    if (new_text == old_text + ch) return L"pass";
    std::size_t same = 0;
    while (same < old_text.size() && same < new_text.size() && old_text[same] == new_text[same]) ++same;
    return L"replace " + std::to_wstring(old_text.size() - same) + L" " + new_text.substr(same);
}

// What an application's text field would hold: decisions applied as the hook would.
// kept is the part before the word (text a Backspace left when the word ended).
struct Field {
    Typing& typing;
    std::wstring text;
    std::wstring kept;

    std::wstring key(wchar_t ch) {
        if (ch == L'\b') {
            const bool in_word = !word_keys(typing.word).empty();
            word_on_backspace(typing.word, word_rules(typing));
            if (!text.empty()) text.pop_back();
            if (!in_word && !kept.empty()) kept.pop_back();
            if (word_keys(typing.word).empty()) kept = text;
            return L"bs";
        }
        const KeyDecision d = word_on_letter(typing.word, word_rules(typing), ch);
        if (d.action == KeyAction::pass) {
            text.push_back(ch);
        } else {
            EXPECT_LE(static_cast<std::size_t>(d.backspaces), text.size());
            text.erase(text.size() - static_cast<std::size_t>(d.backspaces));
            text += d.text;
        }
        return describe(d);
    }

    void type(const std::wstring& keys) {
        for (wchar_t k : keys) key(k);
    }
};

class WordBufferTest : public ::testing::Test {
protected:
    Typing typing;

    // The flags and the word as at start-up, before and after every test.
    void SetUp() override {
        typing.settings = default_settings();
        typing.mode = ModeState{};
        word_reset(typing.word);
    }
    void TearDown() override { SetUp(); }
};

struct Syllable3 {
    std::wstring telex, vni, word;
};

// The 2000 common syllables: Telex keys, VNI keys, the word.
std::vector<Syllable3> common_syllables() {
    std::vector<Syllable3> out;
    std::ifstream in(ZUMIRA_SYLLABLES_TSV);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        const std::size_t a = line.find('\t');
        const std::size_t b = line.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        out.push_back({w(line.substr(0, a).c_str()), w(line.substr(a + 1, b - a - 1).c_str()),
                       w(line.substr(b + 1).c_str())});
    }
    return out;
}

}  // namespace

TEST_F(WordBufferTest, VietTypedThenBackspaces) {
    struct Step { wchar_t key; const char* decision; const char* shown; };
    const Step steps[] = {
        {L'v', "pass", "v"},
        {L'i', "pass", "vi"},
        {L'e', "pass", "vie"},
        {L'e', "replace 1 ê", "viê"},
        {L't', "pass", "viêt"},
        {L'j', "replace 2 ệt", "việt"},
        {L'\b', "bs", "việ"},
        {L't', "pass", "việt"},
        {L'\b', "bs", "việ"},
        {L'\b', "bs", "vi"},
    };
    Field field{typing, {}, {}};
    for (const Step& s : steps) {
        EXPECT_EQ(field.key(s.key), w(s.decision)) << s.shown;
        EXPECT_EQ(field.text, w(s.shown));
        EXPECT_EQ(std::wstring(word_text(typing.word)), w(s.shown));
        EXPECT_EQ(transform_word(std::wstring(word_keys(typing.word)), word_rules(typing)), w(s.shown));
    }
}

TEST_F(WordBufferTest, Sequences) {
    struct Case { bool vni; const wchar_t* keys; std::vector<const char*> decisions; };
    const Case cases[] = {
        {false, L"nuwx", {"pass", "pass", "replace 1 ư", "replace 1 ữ"}},
        {false, L"dd\b", {"pass", "replace 1 đ", "bs"}},
        // The undone tone shows as a letter: nothing in common.
        {false, L"ass", {"pass", "replace 1 á", "replace 1 as"}},
        {false, L"VIEETJ", {"pass", "pass", "pass", "replace 1 Ê", "pass", "replace 2 ỆT"}},
        {false, L"tieengs\bz",
         {"pass", "pass", "pass", "replace 1 ê", "pass", "pass", "replace 3 ếng", "bs", "replace 2 ên"}},
        {true, L"a11", {"pass", "replace 1 á", "replace 1 a1"}},
        {true, L"vie6t5", {"pass", "pass", "pass", "replace 1 ê", "pass", "replace 2 ệt"}},
        // nguowi shows nguơ for a moment, then ngươi: two letters change at once.
        {false, L"nguowi", {"pass", "pass", "pass", "pass", "replace 1 ơ", "replace 2 ươi"}},
        {false, L"\b\ba", {"bs", "bs", "pass"}},
        // The tone key after a final consonant retypes from the toned vowel on.
        {false, L"toanf", {"pass", "pass", "pass", "pass", "replace 2 àn"}},
        // The first letter changes: the whole word goes.
        {false, L"ddi", {"pass", "replace 1 đ", "pass"}},
        {false, L"Ddaw", {"pass", "replace 1 Đ", "pass", "replace 1 ă"}},
        // The tone lands before the last letter, or changes.
        {false, L"muas", {"pass", "pass", "pass", "replace 2 úa"}},
        {false, L"toasf", {"pass", "pass", "pass", "replace 1 á", "replace 1 à"}},
    };
    for (const Case& c : cases) {
        word_reset(typing.word);
        typing.settings.typing_vni = c.vni;
        Field field{typing, {}, {}};
        const std::wstring keys = c.keys;
        ASSERT_EQ(keys.size(), c.decisions.size()) << utf8(keys);
        for (std::size_t i = 0; i < keys.size(); ++i)
            EXPECT_EQ(field.key(keys[i]), w(c.decisions[i])) << "key " << i << " of " << utf8(keys);
    }
}

// After a Backspace the next key acts on what the field shows, not on keys that the
// Backspace left behind (tiến, not tiêng less its g).
TEST_F(WordBufferTest, BackspaceLeavesWhatTheFieldShows) {
    struct Case { bool vni; const wchar_t* keys; const char* shown; };
    const Case cases[] = {
        {false, L"tieengs\bz", "tiên"},
        {false, L"thuowngr\bz", "thươn"},
        {true, L"tie6ng1\b0", "tiên"},
        {false, L"ass\ba", "â"},
        {false, L"aaa\ba", "â"},
        {false, L"ddd\bas", "dá"},
        {false, L"nguwowif\b\bix", "ngữi"},
        // After ươ, and after the uơ that only stands at the end of a word.
        {false, L"thuowngr\b\b\ba", "thưa"},
        {false, L"huow\bw", "hư"},
        {true, L"tru7o7ng2\bg", "trường"},
        // After đ, after an undone mark.
        {false, L"ddi\bas", "đá"},
        {false, L"ddd\bd", "đ"},
        {false, L"aww\bw", "ă"},
        {true, L"d9a1\ba2", "đà"},
        // The tone follows the letters that are left.
        {false, L"hoaf\ba", "hoa"},
        {false, L"toans\bn", "toán"},
        // A word that stopped composing keeps the keys that passed (as, then s s).
        {false, L"asss\bs", "ass"},
        {false, L"aaaa\b\ba", "â"},
        {true, L"a11\b1", "á"},
        {false, L"Tieengs\bz", "Tiên"},
        {false, L"VIEETJ\bT", "VIỆT"},
        // Several Backspaces in a row, down to the empty word and past it.
        {false, L"vieetj\b\b\baf", "và"},
        {false, L"as\b\b\bb", "b"},
        {false, L"dd\bas", "á"},
        {false, L"aaasb\bs", "aass"},
        // No keys give tó less its tone mark's letter: tói, Backspace, s retypes nothing.
        {false, L"ngoafi\b\bs", "ngó"},
    };
    for (const Case& c : cases) {
        word_reset(typing.word);
        typing.settings.typing_vni = c.vni;
        Field field{typing, {}, {}};
        field.type(c.keys);
        EXPECT_EQ(utf8(field.text), c.shown) << (c.vni ? "VNI " : "Telex ") << utf8(c.keys);
    }
}

// The text of a frozen word: the composition of its keys up to some point, then the
// keys after it as typed.
bool composed_then_passed(const Typing& typing, const std::wstring& keys, const std::wstring& text) {
    for (std::size_t passed = 0; passed <= keys.size(); ++passed) {
        const std::size_t composed = keys.size() - passed;
        if (transform_word(keys.substr(0, composed), word_rules(typing)) + keys.substr(composed) == text) return true;
    }
    return false;
}

// Random letters and Backspaces into a simulated field: after every step the field
// holds what the buffer says it shows (after whatever a Backspace left when no keys could
// give it): the composition of its keys while it composes, and every letter gets the
// decision of the full composition; once frozen, letters pass and the text is the
// composition so far followed by the keys that passed.
TEST_F(WordBufferTest, FieldAlwaysShowsTheComposedKeys) {
    const std::wstring telex_keys = L"aeouwdsfrxjzngqihtyAOWD\b\b\b";
    const std::wstring vni_keys = L"aeoudy1234567890ngqihtAOD\b\b\b";
    unsigned seed = 12345;
    int frozen_words = 0;
    for (int round = 0; round < 20000; ++round) {
        const bool vni = round % 2 == 1;
        typing.settings.typing_vni = vni;
        const std::wstring& keys = vni ? vni_keys : telex_keys;
        word_reset(typing.word);
        Field field{typing, {}, {}};
        std::wstring typed;
        for (int n = 0; n < 18; ++n) {
            seed = seed * 1103515245u + 12345u;
            const wchar_t key = keys[(seed >> 16) % keys.size()];
            typed.push_back(key);
            const std::wstring before(word_keys(typing.word));
            const std::wstring shown_before(word_text(typing.word));
            const bool was_frozen = word_frozen(typing.word);
            const std::wstring expected =
                key == L'\b' ? L"bs" : was_frozen ? L"pass" : full_decision(typing, before, key);
            const std::wstring got = field.key(key);
            const std::wstring text(word_text(typing.word));
            // The key that freezes a word may pass instead, keeping what the field showed.
            if (key != L'\b' && !was_frozen && word_frozen(typing.word) && got == L"pass") {
                ASSERT_EQ(text, shown_before + key) << utf8(typed);
            } else {
                ASSERT_EQ(got, expected) << utf8(typed);
            }
            const std::wstring now(word_keys(typing.word));
            // Under VNI, digits before the first letter stay as typed: the letter begins the word.
            const bool digits = !before.empty() && before.find_first_not_of(L"0123456789") == std::wstring::npos;
            if (vni && digits && key != L'\b' && (key < L'0' || key > L'9')) field.kept += before;
            if (word_frozen(typing.word)) {
                ASSERT_TRUE(composed_then_passed(typing, now, text)) << utf8(typed);
            } else {
                ASSERT_EQ(transform_word(now, word_rules(typing)), text) << utf8(typed);
            }
            ASSERT_EQ(field.text, field.kept + text) << utf8(typed);
        }
        frozen_words += word_frozen(typing.word) ? 1 : 0;
    }
    EXPECT_GT(frozen_words, 1000);  // the random words do reach the frozen state
}

// Each syllable of the list, typed key by key under both conventions, gets the decision
// of the full composition at every key and ends as its word.
TEST_F(WordBufferTest, CommonSyllablesMatchTheFullComposition) {
    const std::vector<Syllable3> syllables = common_syllables();
    ASSERT_EQ(syllables.size(), 2000u);
    for (bool vni : {false, true}) {
        typing.settings.typing_vni = vni;
        for (const Syllable3& s : syllables) {
            const std::wstring& keys = vni ? s.vni : s.telex;
            word_reset(typing.word);
            Field field{typing, {}, {}};
            for (std::size_t i = 0; i < keys.size(); ++i) {
                ASSERT_EQ(field.key(keys[i]), full_decision(typing, keys.substr(0, i), keys[i])) << utf8(keys);
                if (is_valid_syllable(s.word)) {
                    ASSERT_FALSE(word_frozen(typing.word)) << utf8(keys.substr(0, i + 1));
                }
            }
            EXPECT_EQ(field.text, s.word) << utf8(keys);
            EXPECT_EQ(std::wstring(word_text(typing.word)), s.word) << utf8(keys);
            EXPECT_EQ(std::wstring(word_keys(typing.word)), keys);
        }
    }
}

// At the 65th key a word that is not its keys gets them back at once, the key after
// them; the keys after it pass, and once a key ends the word, words compose again.
TEST_F(WordBufferTest, AtTheCapTheKeysComeBack) {
    struct Case { bool restore; wchar_t letter; std::size_t presses; };
    const Case cases[] = {
        {true, L'a', 65}, {true, L'a', 200}, {true, L'd', 65}, {true, L'o', 130}, {true, L'w', 65},
        // Without the word-end rule the field keeps what it showed, and the keys pass.
        {false, L'a', 65},
    };
    for (const Case& c : cases) {
        word_reset(typing.word);
        typing.settings.restore_foreign = c.restore;
        Field field{typing, {}, {}};
        for (std::size_t i = 0; i < c.presses; ++i) field.key(c.letter);
        const std::wstring keys(c.presses, c.letter);
        if (c.restore) {
            EXPECT_EQ(field.text, keys) << c.letter << " x" << c.presses;
        } else {
            EXPECT_NE(field.text, keys);
            EXPECT_EQ(field.text.substr(field.text.size() - (c.presses - WORD_CAPACITY)),
                      keys.substr(WORD_CAPACITY));
        }
        EXPECT_TRUE(word_keys(typing.word).empty());
        EXPECT_TRUE(word_text(typing.word).empty());
    }
    // At the cap itself only what differs goes out: the two a's that the 63 shown lack.
    word_reset(typing.word);
    typing.settings.restore_foreign = true;
    for (std::size_t i = 0; i < WORD_CAPACITY; ++i) word_on_letter(typing.word, word_rules(typing), L'a');
    EXPECT_EQ(describe(word_on_letter(typing.word, word_rules(typing), L'a')), L"replace 0 aa");
    EXPECT_EQ(describe(word_on_letter(typing.word, word_rules(typing), L'a')), L"pass");
    word_reset(typing.word);
    EXPECT_EQ(describe(word_on_letter(typing.word, word_rules(typing), L'a')), L"pass");
    EXPECT_EQ(describe(word_on_letter(typing.word, word_rules(typing), L'a')), w("replace 1 â"));
}

// A word stops composing at the key after which no key can make it a syllable in use;
// the letters after it pass untouched. Keys: the word; at: how many keys it took
// (0: it never stops); shown: what the field then shows.
TEST_F(WordBufferTest, AWordThatCannotBeVietnameseStopsComposing) {
    struct Case { bool vni; const wchar_t* keys; std::size_t at; const char* shown; };
    const Case cases[] = {
        // A held i after a tone: tói, and the rest as typed (the tone stays where it was).
        {false, L"tosiiii", 5, "tóiiii"},
        {false, L"TOSII", 5, "TÓII"},
        // Held vowels and spam: aa undoes â, hah has no rhyme.
        {false, L"aaaaa", 3, "aaaa"},
        {false, L"hahahaha", 3, "hahahaha"},
        // oo is a rhyme of loanwords (boong, xoong): nôo may still become one.
        {false, L"nooooo", 6, "nooo"},
        // A tone key twice in a row shows as a letter no syllable has there.
        {false, L"asss", 3, "ass"},
        {true, L"a111", 3, "a11"},
        // Letters no syllable begins with; a letter after a toned vowel.
        {false, L"wow", 1, "wow"},
        {false, L"fa", 1, "fa"},
        {false, L"push", 4, "púh"},
        {false, L"tosnn", 5, "tónn"},
        // Vietnamese, toned and marked in the orders the rules take, never stops.
        {false, L"nguwowif", 0, "người"},
        {false, L"nghieengs", 0, "nghiếng"},
        {false, L"thuowr", 0, "thuở"},
        {false, L"quas", 0, "quá"},
        {false, L"gif", 0, "gì"},
        {true, L"ngu7o7i2", 0, "người"},
        // Without a vowel a last d may still become đ (vđ); after another letter it is over.
        {false, L"vdd", 0, "vđ"},
        {false, L"ddc", 3, "đc"},
        {false, L"ddcdd", 3, "đcdd"},
    };
    for (const Case& c : cases) {
        word_reset(typing.word);
        typing.settings.typing_vni = c.vni;
        Field field{typing, {}, {}};
        const std::wstring keys = c.keys;
        std::size_t at = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const bool frozen = word_frozen(typing.word);
            const std::wstring decision = field.key(keys[i]);
            if (frozen) {
                EXPECT_EQ(decision, L"pass") << utf8(keys) << " key " << i;
            }
            if (!frozen && word_frozen(typing.word)) at = i + 1;
        }
        EXPECT_EQ(at, c.at) << utf8(keys);
        EXPECT_EQ(utf8(field.text), c.shown) << utf8(keys);
        EXPECT_EQ(std::wstring(word_text(typing.word)), field.text) << utf8(keys);
        EXPECT_EQ(std::wstring(word_keys(typing.word)), keys);
    }
}

// The readings the word end takes (word_reading) follow every change of the keys and
// the text: typing, marks and tones that rewrite the text, Backspaces, a freeze, the
// capacity, keys typed while Vietnamese is off.
TEST_F(WordBufferTest, ReadingsFollowTheKeysAndTheText) {
    const auto expect_read = [&](const std::wstring& what) {
        const WordReading kept = word_reading(typing.word);
        const WordReading fresh = word_reading_of(word_keys(typing.word), word_text(typing.word));
        EXPECT_EQ(kept.text, fresh.text) << utf8(what);
        EXPECT_EQ(kept.keys, fresh.keys) << utf8(what);
    };
    const std::wstring cases[] = {L"nguwowif\b\bs", L"tieengs\b\b\bf", L"tosiiiiiii\b\b", L"Vieetj\bj", L"hoaf\bn",
                                  L"aaaaa\b", L"thaangs", L"windows\b\b\b", L"ddaay\b\b\b\bd", L"khoong\b",
                                  L"QUAS\b\bA", std::wstring(70, L'w') + L"\b"};
    for (const bool vni : {false, true}) {
        typing.settings.typing_vni = vni;
        for (const std::wstring& keys : cases) {
            word_reset(typing.word);
            Field field{typing, L"", L""};
            for (wchar_t k : keys) {
                field.key(k);
                expect_read(keys);
            }
        }
    }
    word_reset(typing.word);
    for (wchar_t k : std::wstring(L"hello")) {
        word_on_plain_key(typing.word, word_rules(typing), k);
        expect_read(L"plain");
    }
}

TEST_F(WordBufferTest, FirstLetterPassesAndResetEmpties) {
    for (wchar_t ch : std::wstring(L"aAzwd")) {
        word_reset(typing.word);
        EXPECT_EQ(describe(word_on_letter(typing.word, word_rules(typing), ch)), L"pass");
        EXPECT_EQ(std::wstring(word_keys(typing.word)), std::wstring(1, ch));
        EXPECT_EQ(std::wstring(word_text(typing.word)), std::wstring(1, ch));
    }
    word_reset(typing.word);
    word_reset(typing.word);
    EXPECT_TRUE(word_keys(typing.word).empty());
    EXPECT_TRUE(word_text(typing.word).empty());
    word_on_backspace(typing.word, word_rules(typing));
    EXPECT_TRUE(word_keys(typing.word).empty());
    typing.settings.typing_vni = true;
    EXPECT_EQ(describe(word_on_letter(typing.word, word_rules(typing), L'7')), L"pass");
}

// The decision written into a kept KeyDecision is the same as the one returned.
TEST_F(WordBufferTest, DecisionIntoAKeptValue) {
    KeyDecision kept;
    for (wchar_t ch : std::wstring(L"nguwowif")) {
        const std::wstring before(word_keys(typing.word));
        word_on_letter(typing.word, word_rules(typing), ch, kept);
        EXPECT_EQ(describe(kept), full_decision(typing, before, ch));
    }
}

TEST_F(WordBufferTest, ComposesUnderTheConventionOfTheMoment) {
    EXPECT_EQ(transform_word(L"dd", word_rules(typing)), w("đ"));
    typing.settings.typing_vni = true;
    EXPECT_EQ(transform_word(L"d9", word_rules(typing)), w("đ"));
    word_reset(typing.word);
    word_on_letter(typing.word, word_rules(typing), L'd');
    word_on_letter(typing.word, word_rules(typing), L'9');
    EXPECT_EQ(std::wstring(word_keys(typing.word)), L"d9");
    EXPECT_EQ(std::wstring(word_text(typing.word)), w("đ"));
    // Under the other convention the keys no longer give what the field shows: the next
    // letter begins a word of its own.
    typing.settings.typing_vni = false;
    EXPECT_EQ(describe(word_on_letter(typing.word, word_rules(typing), L'd')), L"pass");
    EXPECT_EQ(std::wstring(word_keys(typing.word)), L"d");
    word_reset(typing.word);
    EXPECT_TRUE(word_keys(typing.word).empty());
    EXPECT_TRUE(word_text(typing.word).empty());
    // Keys set from outside are composed as if typed.
    word_set_keys(typing.word, word_rules(typing), L"aa");
    EXPECT_EQ(std::wstring(word_text(typing.word)), w("â"));
    EXPECT_EQ(describe(word_on_letter(typing.word, word_rules(typing), L's')), w("replace 1 ấ"));
    word_reset(typing.word);
}
