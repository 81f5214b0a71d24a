#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/syllable_prefix.h"
#include "engine/syllable_rules.h"
#include "tests/host/test_text.h"

namespace {

struct Case {
    const char* keys;
    const char* text;
};

constexpr ComposeOptions NONE{};
constexpr ComposeOptions FREE{true, false};
constexpr ComposeOptions QUICK{false, true};
constexpr ComposeOptions BOTH{true, true};

// Whole strings and key by key give the same text.
void expect_texts(const std::vector<Case>& cases, Convention convention, const ComposeOptions& options) {
    for (const Case& c : cases) {
        const std::wstring keys = w(c.keys);
        EXPECT_EQ(utf8(transform_word(keys, convention, ToneStyle::modern, options)), c.text) << c.keys;
        WordState word;
        for (wchar_t key : keys) compose_key(word, key, convention, options);
        wchar_t text[WORD_CAPACITY];
        EXPECT_EQ(utf8(std::wstring(text, render_word(word, text))), c.text) << c.keys << " key by key";
    }
}

}  // namespace

TEST(FreeMarks, TelexMarksTypedAfterLaterLetters) {
    expect_texts({
        {"choiw", "chơi"}, {"chuaw", "chưa"}, {"muaw", "mưa"}, {"nguoiwf", "người"}, {"dduocwj", "được"},
        {"duocwj", "dược"},  // a single d stays d
        {"nuocws", "nước"}, {"thuongwr", "thưởng"}, {"truongwf", "trường"}, {"khongo", "không"},
        {"tienges", "tiếng"}, {"hoacwj", "hoặc"}, {"huuw", "hưu"}, {"ruouwj", "rượu"}, {"guiwr", "gửi"},
        {"quanw", "quăn"},  // the u of qu takes no horn: the w goes to the a
        {"duocdwj", "được"}, {"CHOIW", "CHƠI"}, {"Nguoiwf", "Người"},
        // The rules of the last slot still come first.
        {"nguwowif", "người"}, {"tieengs", "tiếng"}, {"uow", "uơ"}, {"aw", "ă"},
        {"ngoeo", "ngoeo"},  // the o may follow oe: it stays a letter
    }, Convention::telex, FREE);
}

TEST(FreeMarks, LoneWAndEscapes) {
    expect_texts({
        {"w", "ư"}, {"tw", "tư"}, {"nhw", "như"}, {"nhwngx", "những"}, {"W", "Ư"},
        {"ww", "w"}, {"nhww", "nhw"},                   // a second w takes the ư back
        {"choiww", "choiw"}, {"khongoo", "khongo"},     // a second press undoes a free mark
        {"aaa", "aa"}, {"aww", "aw"}, {"ddd", "dd"}, {"ass", "as"},
        {"ew", "ew"},  // w after e marks nothing
    }, Convention::telex, FREE);
}

TEST(FreeMarks, Vni) {
    expect_texts({
        {"chua7", "chưa"}, {"muoi72", "mười"}, {"duoc795", "được"}, {"duoc75", "dược"}, {"khong6", "không"},
        {"an8", "ăn"}, {"Vie6t5", "Việt"}, {"tru7o7ng2", "trường"},
        {"a66", "â6"}, {"d99", "đ9"},  // no undo in VNI: the digit shows
        {"7", "7"},                     // and no ư of its own
    }, Convention::vni, FREE);
}

TEST(FreeMarks, OffByDefault) {
    expect_texts({{"choiw", "choiw"}, {"truongw", "truongw"}, {"w", "w"}, {"tienge", "tienge"}, {"ccao", "ccao"},
                  {"bag", "bag"}},
                 Convention::telex, NONE);
    expect_texts({{"chua7", "chua7"}, {"nguoi72", "nguoì7"}}, Convention::vni, NONE);
}

TEST(QuickConsonants, StartsAndEnds) {
    expect_texts({
        {"ccao", "chao"}, {"gga", "gia"}, {"kkoong", "không"}, {"nnay", "ngay"}, {"qqa", "qua"},
        {"ppair", "phải"}, {"tti", "thi"}, {"Ccao", "Chao"}, {"CCAO", "CHAO"},
        {"bag", "bang"}, {"bah", "banh"}, {"bak", "bach"}, {"thiks", "thích"}, {"BAG", "BANG"},
        {"cc", "cc"}, {"gg", "gg"}, {"ccc", "ccc"},  // alone they stay as typed: gg is good game
        {"ggf", "gì"}, {"nnhe", "nghe"}, {"gig", "gig"},
        // Refused where no syllable in use follows.
        {"big", "big"}, {"ok", "ok"}, {"tig", "tig"}, {"cag", "cang"}, {"dd", "đ"}, {"ttr", "ttr"},
        {"bang", "bang"}, {"nhanh", "nhanh"},  // the full spellings are untouched
    }, Convention::telex, QUICK);
    expect_texts({{"ccao", "chao"}, {"ba2g", "bàng"}, {"thik1", "thích"}}, Convention::vni, QUICK);
    expect_texts({{"khog", "khong"}, {"khogo", "không"}, {"ttuowg", "thương"}}, Convention::telex, BOTH);
}

// Every syllable in use, with every tone it is used with, still composes with free marks
// on: from its usual keys (each mark right after its letter, the tone last) and from its
// letters with every mark key after them (one w for ươ), under both conventions.
TEST(FreeMarks, EverySyllableInUseComposesWithMarksLast) {
    const std::wstring alphabet = L"abcdeghiklmnopqrstuvxyăâêôơưđ";
    struct Key { wchar_t letter; wchar_t telex; wchar_t vni; };
    const Key marked[] = {{L'ă', L'w', L'8'}, {L'â', L'a', L'6'}, {L'ê', L'e', L'6'}, {L'ô', L'o', L'6'},
                          {L'ơ', L'w', L'7'}, {L'ư', L'w', L'7'}, {L'đ', L'd', L'9'}};
    const wchar_t base[] = {L'a', L'a', L'e', L'o', L'o', L'u', L'd'};
    const wchar_t telex_tones[] = {0, L's', L'f', L'r', L'x', L'j'};
    int syllables = 0, failures = 0;
    for (std::uint64_t packed : syllables_in_use_in_order()) {
        std::wstring toneless;
        for (int shift = 30; shift >= 0; shift -= 5) {
            const unsigned code = (packed >> shift) & 31;
            if (code != 0) toneless.push_back(alphabet[code - 1]);
        }
        const std::uint8_t tones = tones_in_use(toneless);
        for (int tone = 0; tone <= 5; ++tone) {
            if (!(tones & (1u << tone))) continue;
            for (Convention convention : {Convention::telex, Convention::vni}) {
                const bool vni = convention == Convention::vni;
                std::wstring usual, letters, marks;
                for (std::size_t i = 0; i < toneless.size(); ++i) {
                    const wchar_t c = toneless[i];
                    wchar_t letter = c, mark = 0;
                    for (std::size_t m = 0; m < 7; ++m) {
                        if (marked[m].letter == c) {
                            letter = base[m];
                            mark = vni ? marked[m].vni : marked[m].telex;
                        }
                    }
                    usual.push_back(letter);
                    letters.push_back(letter);
                    if (mark == 0) continue;
                    usual.push_back(mark);
                    const bool horn_pair = c == L'ư' && i + 1 < toneless.size() && toneless[i + 1] == L'ơ';
                    if (!horn_pair) marks.push_back(mark);
                }
                const wchar_t tone_key = tone == 0 ? 0 : vni ? static_cast<wchar_t>(L'0' + tone) : telex_tones[tone];
                if (tone_key) usual.push_back(tone_key);
                const std::wstring expected = transform_word(usual, convention);
                std::wstring last = letters + marks;
                if (tone_key) last.push_back(tone_key);
                for (const std::wstring& keys : {usual, last}) {
                    const std::wstring got = transform_word(keys, convention, ToneStyle::modern, FREE);
                    if (got != expected && ++failures <= 20)
                        ADD_FAILURE() << utf8(keys) << " gives " << utf8(got) << ", not " << utf8(expected);
                }
            }
            ++syllables;
        }
    }
    EXPECT_EQ(failures, 0);
    EXPECT_GT(syllables, 5000);
}

// With free marks a word stops composing only when no marks on its letters can make it
// a syllable in use: nguoi goes on (người), nguoix does not.
TEST(FreeMarks, WordStaysOpenForLaterMarks) {
    struct Open { const char* keys; bool free_open; bool strict_open; };
    const Open cases[] = {{"nguoi", true, false}, {"choi", true, true}, {"muoi", true, false}, {"chuac", false, false},
                          {"tw", true, false}, {"push", false, false}};
    for (const Open& c : cases) {
        WordState free_word, strict_word;
        for (wchar_t key : w(c.keys)) {
            compose_key(free_word, key, Convention::telex, FREE);
            compose_key(strict_word, key, Convention::telex);
        }
        EXPECT_EQ(word_may_become_syllable(free_word, true), c.free_open) << c.keys;
        EXPECT_EQ(word_may_become_syllable(strict_word), c.strict_open) << c.keys;
    }
}
