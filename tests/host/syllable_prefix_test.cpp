#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/syllable_prefix.h"
#include "engine/syllable_rules.h"
#include "test_text.h"

namespace {

const std::wstring ALPHABET = w("abcdeghiklmnopqrstuvxyăâêôơưđ");

// The toneless syllables of the table, unpacked, with their tones.
struct InUse {
    std::wstring toneless;
    std::uint8_t tones;
};

std::wstring unpack(std::uint64_t packed) {
    std::wstring letters;
    for (int shift = 30; shift >= 0; shift -= 5) {
        const unsigned code = static_cast<unsigned>((packed >> shift) & 31);
        if (code != 0) letters.push_back(ALPHABET[code - 1]);
    }
    return letters;
}

std::vector<InUse> syllables_in_use() {
    std::vector<InUse> out;
    for (std::uint64_t packed : syllables_in_use_in_order())
        out.push_back({unpack(packed), static_cast<std::uint8_t>(tones_in_use(unpack(packed)) & 0x3F)});
    return out;
}

// The sorted copy holds exactly the generated table: as many distinct syllables as it
// has entries, each one the table knows.
TEST(SyllablePrefix, TheSortedCopyIsTheTable) {
    ASSERT_TRUE(syllable_starts_known());
    const std::vector<std::uint64_t>& sorted = syllables_in_use_in_order();
    EXPECT_EQ(sorted.size(), static_cast<std::size_t>(SYLLABLE_BUCKETS[1u << SYLLABLE_BUCKET_BITS]));
    EXPECT_GT(sorted.size(), 2000u);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0) {
            ASSERT_LT(sorted[i - 1], sorted[i]);
        }
        const std::wstring letters = unpack(sorted[i]);
        ASSERT_EQ(pack_syllable(letters), sorted[i]);
        ASSERT_NE(tones_in_use(letters) & 0x3F, 0) << utf8(letters);
    }
}

// The keys of one letter: the letter, then its mark's key.
std::wstring letter_keys(wchar_t c, Convention convention) {
    const bool vni = convention == Convention::vni;
    switch (c) {
        case 0x0103: return vni ? L"a8" : L"aw";  // ă
        case 0x00E2: return vni ? L"a6" : L"aa";  // â
        case 0x00EA: return vni ? L"e6" : L"ee";  // ê
        case 0x00F4: return vni ? L"o6" : L"oo";  // ô
        case 0x01A1: return vni ? L"o7" : L"ow";  // ơ
        case 0x01B0: return vni ? L"u7" : L"uw";  // ư
        case 0x0111: return vni ? L"d9" : L"dd";  // đ
        default: return std::wstring(1, c);
    }
}

wchar_t tone_key(int tone, Convention convention) {
    if (convention == Convention::vni) return static_cast<wchar_t>(L'0' + tone);
    return L" sfrxj"[tone];
}

bool vowel_letter(wchar_t c) { return std::wstring(w("aăâeêioôơuưy")).find(c) != std::wstring::npos; }

// Every prefix of keys composed key by key: none may be frozen.
void expect_never_frozen(const std::wstring& keys, Convention convention, const std::wstring& word,
                         int& checked) {
    WordState state;
    word_state_clear(state);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        compose_key(state, keys[i], convention);
        ++checked;
        ASSERT_TRUE(word_may_become_syllable(state))
            << utf8(keys.substr(0, i + 1)) << " of " << utf8(keys) << " (" << utf8(word) << ")";
    }
}

// Every syllable in use, with each of its tones, typed under both conventions: the tone
// key last, or right after any of its vowels (ties + eng, tuo + s + wng), and the horn
// of ươ from one key (uow) as well as two (uwow). No prefix of any of them is frozen.
TEST(SyllablePrefix, NoSyllableInUseIsEverFrozen) {
    int checked = 0;
    for (const InUse& syllable : syllables_in_use()) {
        for (Convention convention : {Convention::telex, Convention::vni}) {
            std::vector<std::wstring> spellings(1);
            std::vector<std::size_t> after_vowel;  // positions in spellings[0]
            wchar_t before = 0;
            for (wchar_t c : syllable.toneless) {
                // Telex doubles a, e, o and d for their mark: the same plain letter again
                // takes a third press (booong: boong).
                if (convention == Convention::telex && c == before && std::wstring(L"aeod").find(c) != std::wstring::npos)
                    spellings[0] += c;
                before = c;
                spellings[0] += letter_keys(c, convention);
                if (vowel_letter(c)) after_vowel.push_back(spellings[0].size());
            }
            const std::size_t uwow = spellings[0].find(L"uwow");
            if (convention == Convention::telex && uwow != std::wstring::npos) {
                spellings.push_back(spellings[0]);
                spellings[1].erase(uwow + 1, 1);
            }
            ASSERT_FALSE(after_vowel.empty()) << utf8(syllable.toneless);
            for (const std::wstring& keys : spellings) {
                ASSERT_EQ(transform_word(keys, convention), syllable.toneless) << utf8(keys);
                ASSERT_NO_FATAL_FAILURE(expect_never_frozen(keys, convention, syllable.toneless, checked));
            }
            for (int tone = 1; tone <= 5; ++tone) {
                if (!((syllable.tones >> tone) & 1)) continue;
                const wchar_t key = tone_key(tone, convention);
                ASSERT_NO_FATAL_FAILURE(
                    expect_never_frozen(spellings[0] + key, convention, syllable.toneless, checked));
                for (std::size_t at : after_vowel) {
                    std::wstring keys = spellings[0];
                    keys.insert(at, 1, key);
                    ASSERT_NO_FATAL_FAILURE(expect_never_frozen(keys, convention, syllable.toneless, checked));
                }
            }
        }
    }
    EXPECT_GT(checked, 100000);
}

// The common syllables in use, in the key orders people type them. (A few, such as ka,
// are not in the table: the word-end rule gives their toned forms back, and they may
// stop composing.)
TEST(SyllablePrefix, CommonSyllablesAreNeverFrozen) {
    std::ifstream in(ZUMIRA_SYLLABLES_TSV);
    std::string line;
    std::getline(in, line);
    int words = 0, checked = 0;
    while (std::getline(in, line)) {
        const std::size_t a = line.find('\t');
        const std::size_t b = line.find('\t', a + 1);
        if (b == std::string::npos) continue;
        const std::wstring word = w(line.substr(b + 1).c_str());
        if (!is_valid_syllable(word)) continue;
        ++words;
        ASSERT_NO_FATAL_FAILURE(
            expect_never_frozen(w(line.substr(0, a).c_str()), Convention::telex, word, checked));
        ASSERT_NO_FATAL_FAILURE(
            expect_never_frozen(w(line.substr(a + 1, b - a - 1).c_str()), Convention::vni, word, checked));
    }
    EXPECT_GT(words, 1950);
}

// begins_syllable_in_use against the table itself: every start of a syllable in use,
// and each of them followed by any letter, is a start exactly when the table says so.
TEST(SyllablePrefix, StartsOfSyllablesAreExactlyThoseOfTheTable) {
    std::set<std::wstring> starts;
    for (const InUse& syllable : syllables_in_use())
        for (std::size_t n = 0; n <= syllable.toneless.size(); ++n) starts.insert(syllable.toneless.substr(0, n));
    for (const std::wstring& start : starts) {
        ASSERT_TRUE(begins_syllable_in_use(start.data(), start.size())) << utf8(start);
        for (wchar_t c : ALPHABET + L"fjwz1") {
            const std::wstring longer = start + c;
            EXPECT_EQ(begins_syllable_in_use(longer.data(), longer.size()), starts.count(longer) == 1)
                << utf8(longer);
        }
    }
    const std::wstring eight = L"nghieeng";
    EXPECT_FALSE(begins_syllable_in_use(eight.data(), eight.size()));
}

}  // namespace
