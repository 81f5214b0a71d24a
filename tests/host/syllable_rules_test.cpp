#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/engine.h"
#include "engine/syllable_rules.h"
#include "engine/vowel_table.h"
#include "test_text.h"

namespace {

struct Case {
    const char* text;
    bool valid;
    const char* why;
};

// Compares only the verdict, not the parts. EXPECT rather than ASSERT lets the remaining rows run
// after a failure.
void expect_rules(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        SyllableParts parts;
        EXPECT_EQ(parse_syllable(w(c->text), parts), c->valid) << c->text << ": " << c->why;
    }
}

TEST(SyllableRules, InitialsAndRhymes) {
    const Case cases[] = {
        {"a", true, "a rhyme alone"},
        {"người", true, "ng + ươi"},
        {"nghiêng", true, "ngh + iêng, the longest"},
        {"trường", true, "tr + ương"},
        {"khuỷu", true, "kh + uyu"},
        {"thuở", true, "th + uơ"},
        {"xoong", true, "oong"},
        {"hoạch", true, "glide o + ach"},
        {"tuyết", true, "glide u + yêt"},
        {"đ", false, "no vowel"},
        {"bcd", false, "no vowel"},
        {"str", false, "no vowel"},
        {"púh", false, "h is no final"},
        {"windớ", false, "w, and two syllables"},
        {"bos", false, "s is no final"},
        {"cary", false, "ary is no rhyme"},
        {"fêd", false, "f is no initial"},
        {"lol", false, "l is no final"},
        {"bl", false, "no vowel"},
        {"spăn", false, "sp is no initial"},
        {"ươ", false, "ươ needs a final or a vowel after it"},
        {"aaaaaaaaa", false, "longer than any syllable"},
        {"", false, "empty"},
        {"a1", false, "a digit"},
    };
    expect_rules(std::begin(cases), std::end(cases));
}

TEST(SyllableRules, SpellingRules) {
    const Case cases[] = {
        {"kê", true, "k before ê"},
        {"kỳ", true, "k before y"},
        {"ka", false, "k only before i, e, ê, y: c here"},
        {"ci", false, "c never before i: k here"},
        {"ce", false, "c never before e"},
        {"cá", true, ""},
        {"ghi", true, "gh before i"},
        {"gha", false, "gh only before i, e, ê"},
        {"ge", false, "g never before e: gh here"},
        {"gì", true, "g before i stands for gi"},
        {"giếng", true, "gi + iêng written with one i"},
        {"già", true, "gi + a"},
        {"nghe", true, "ngh before e"},
        {"ngha", false, "ngh only before i, e, ê"},
        {"nge", false, "ng never before e"},
        {"nga", true, ""},
        {"quá", true, "qu + a"},
        {"quyển", true, "qu + yên"},
        {"quốc", true, "qu + ôc"},
        {"qa", false, "q only as qu"},
        {"quư", false, "no rhyme ư after qu"},
        {"coa", false, "c takes no glide: qu here"},
        {"hoa", true, "the glide after h"},
        {"yêu", true, "yê with no initial"},
        {"iêu", false, "iê needs an initial: yêu"},
        {"tiêu", true, "iê after an initial"},
        {"tyêu", false, "yê only with no initial"},
    };
    expect_rules(std::begin(cases), std::end(cases));
}

TEST(SyllableRules, TonesOfStopFinals) {
    const Case cases[] = {
        {"hát", true, "t with the acute"},
        {"học", true, "c with the dot below"},
        {"sách", true, "ch with the acute"},
        {"đẹp", true, "p with the dot below"},
        {"hàt", false, "t with the grave"},
        {"bôt", false, "t with no tone"},
        {"bếp", true, ""},
        {"bêp", false, "p with no tone"},
        {"mãch", false, "ch with the tilde"},
        {"chanh", true, "nh is no stop: any tone"},
        {"chành", true, ""},
        {"áá", false, "two tone marks"},
    };
    expect_rules(std::begin(cases), std::end(cases));
}

TEST(SyllableRules, CaseDoesNotMatter) {
    for (const char* text : {"người", "NGƯỜI", "Người", "nGưỜi"}) {
        SyllableParts parts;
        // ASSERT, because the parts read below mean something only after a successful parse.
        ASSERT_TRUE(parse_syllable(w(text), parts)) << text;
        EXPECT_EQ(parts.initial(), L"ng") << text;
        // The rhyme comes back in lower case and without its tone: NGƯỜI gives ng, ươi and a
        // separate grave.
        EXPECT_EQ(parts.rhyme(), w("ươi")) << text;
        EXPECT_EQ(parts.tone, Tone::grave) << text;
        EXPECT_TRUE(is_valid_syllable(w(text))) << text;
    }
}

TEST(SyllableRules, ValidMeansSpelledAndInUse) {
    const Case cases[] = {
        {"bột", true, "in use"},
        {"môn", true, "in use, though English moon composes to it"},
        {"bôn", true, ""},
        {"bốt", true, "in use (boots)"},
        {"lốp", true, ""},
        {"nè", true, ""},
        {"quắt", true, ""},
        {"ngoằng", true, ""},
        {"đc", false, "no vowel"},
        {"bõ", true, ""},
        {"nhé", true, ""},
        {"bủn", true, "in use (bủn xỉn)"},
        {"fõ", false, "not spelled"},
        {"chảnh", true, ""},
        {"bẻm", true, ""},
        {"cãn", true, "spelled; no text holds it with the tilde, but the rules vouch for it"},
        {"bềng", false, "êng is no rhyme of the rules"},
        {"têt", false, "a checked final takes only the acute or the dot"},
        {"palăng", false, "two syllables"},
        {"â", true, "the name of a letter"},
        {"ấ", false, "no letter name has a tone"},
    };
    for (const Case& c : cases) EXPECT_EQ(is_valid_syllable(w(c.text)), c.valid) << c.text << ": " << c.why;
}

TEST(SyllableRules, HoldsVowel) {
    // One vowel anywhere is enough, even after a space.
    EXPECT_TRUE(holds_vowel(w("đc a")));
    EXPECT_TRUE(holds_vowel(w("ỨNG")));
    EXPECT_FALSE(holds_vowel(w("đc")));
    EXPECT_FALSE(holds_vowel(w("Đt1")));
    EXPECT_FALSE(holds_vowel(L""));
}

TEST(SyllableRules, TablePacksAsTheGeneratorDoes) {
    // a is letter 1; the first letter stands highest; unused places are 0.
    EXPECT_EQ(pack_syllable(L"a"), std::uint64_t{1} << 30);
    EXPECT_EQ(pack_syllable(L"aaaaaaaa"), 0u);
    EXPECT_EQ(pack_syllable(L"f"), 0u);
    EXPECT_GT(SYLLABLE_BUCKETS[1u << SYLLABLE_BUCKET_BITS], 2400u);
    EXPECT_TRUE(tones_in_use(w("tiêng")) & (1 << static_cast<int>(Tone::acute)));
    EXPECT_FALSE(tones_in_use(w("tiêt")) & (1 << static_cast<int>(Tone::grave)));
    EXPECT_EQ(tones_in_use(L"zzz"), 0);
    // The mix is a bijection: distinct values stay distinct, so a lookup is exact.
    EXPECT_NE(mix_packed(pack_syllable(L"ba"), 35), mix_packed(pack_syllable(L"ab"), 35));
}

// The inverse of mix_packed, to read the table's entries back as syllables.
std::uint64_t unmix(std::uint64_t value, unsigned bits) {
    // Arithmetic is modulo 2^bits. The steps of the mix are undone last one first, so their order
    // here matters.
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    // Solves x ^ (x >> by) = y. The top `by` bits of y are already right and each pass settles
    // `by` more: for 35 bits and a shift of 11, 11, 22, 33, then all.
    const auto unshift = [&](std::uint64_t y, unsigned by) {
        std::uint64_t x = y;
        for (unsigned i = 0; i < bits / by + 1; ++i) x = y ^ (x >> by);
        return x & mask;
    };
    // Newton's iteration modulo 2^64; it needs an odd number. The start has three correct low bits
    // and each round doubles them. For 3, the first round gives -21, and 3 * -21 = -63, which is 1
    // modulo 64.
    const auto inverse = [](std::uint64_t odd) {
        std::uint64_t inv = odd;
        for (int i = 0; i < 6; ++i) inv *= 2 - odd * inv;
        return inv;
    };
    value = unshift(value, bits / 3);
    value = (value * inverse(0xC2B2AE3D27D4EB4Fu)) & mask;
    value = unshift(value, bits / 2);
    return (value * inverse(0x9E3779B97F4A7C15u)) & mask;
}

// Every entry of the table, with each of its tones, is a syllable the rules spell or is
// marked as beyond them: the lookup stands in for the parse. mẩu, điềm, tuýp, lưa, ngoặp
// and bíp are among them.
TEST(SyllableRules, EveryEntryIsSpelledByTheRules) {
    // The order is part of the format: code n is the nth letter here, a being 1 and đ 29. The
    // repacking below fails if it differs from pack_syllable's.
    const std::wstring_view letters = L"abcdeghiklmnopqrstuvxyăâêôơưđ";
    const std::wstring_view vowels = L"aăâeêioôơuưy";
    std::size_t count = 0, beyond = 0;
    for (std::size_t bucket = 0; bucket < (1u << SYLLABLE_BUCKET_BITS); ++bucket) {
        for (std::size_t i = SYLLABLE_BUCKETS[bucket]; i < SYLLABLE_BUCKETS[bucket + 1]; ++i) {
            // An entry holds the mixed value without its low bits, which the bucket's index
            // supplies, above seven flag bits. It is widened before the shift so no high bits are
            // lost.
            const std::uint64_t mixed = std::uint64_t{SYLLABLE_ENTRIES[i] >> 7} << SYLLABLE_BUCKET_BITS | bucket;
            const std::uint64_t packed = unmix(mixed, 35);
            std::wstring toneless;
            // From the highest place down, so the letters come out in reading order.
            for (int at = 6; at >= 0; --at) {
                const unsigned code = (packed >> (5 * at)) & 31;
                if (code != 0) toneless += letters[code - 1];
            }
            ASSERT_EQ(pack_syllable(toneless), packed);
            const std::uint8_t tones = tones_in_use(toneless);
            // The lookup by text must land on this same entry: six tone bits and the flag for
            // words beyond the rules.
            ASSERT_EQ(tones, SYLLABLE_ENTRIES[i] & 0x7F) << toneless;
            ++count;
            // The parser refuses such words, so only their number is checked.
            if (tones & BEYOND_RULES) {
                ++beyond;
                continue;
            }
            for (int tone = 0; tone < 6; ++tone) {
                if (!((tones >> tone) & 1)) continue;
                std::wstring text = toneless;  // the tone on the first vowel: the parse reads any place
                // For tiêng with the acute this builds tíêng, which the parser must still accept.
                const std::size_t vowel = text.find_first_of(vowels);
                ASSERT_NE(vowel, std::wstring::npos) << toneless;
                for (const VowelRow& row : VOWEL_TABLE) {
                    if (row.chars[0] == text[vowel]) {
                        text[vowel] = row.chars[tone];
                        break;
                    }
                }
                SyllableParts parts;
                EXPECT_TRUE(parse_syllable(text, parts)) << utf8(text);
                EXPECT_TRUE(is_valid_syllable(text)) << utf8(text);
            }
        }
    }
    // An empty or short table would pass the loop unnoticed; the second limit keeps the flag from
    // excusing many entries.
    EXPECT_GT(count, 2400u);
    EXPECT_LT(beyond, 60u);
    for (const char* word : {"mẩu", "điềm", "tuýp", "lưa", "ngoặp", "bíp", "hoà", "hòa"}) {
        EXPECT_TRUE(is_valid_syllable(w(word))) << word;
    }
}

// The word end's lookups (look_up_word, from the readings) answer as the generated
// tables do: every English entry with its kind, every syllable with its tones, and words
// that are neither, of every length around the limits.
TEST(SyllableRules, TheWordEndsLookupsAnswerAsTheTables) {
    ASSERT_TRUE(fast_tables_built());
    std::vector<std::wstring> keys_list = {L"", L"a", L"as", L"there", L"There", L"THERE", L"quest", L"windows",
                                           L"nguwowif", L"abcdefghijkl", L"abcdefghijklm", L"a1", L"1a", L"zz"};
    std::size_t english = 0;
    for (std::size_t bucket = 0; bucket < (1u << ENGLISH_FIRST_BUCKET_BITS); ++bucket) {
        for (std::size_t i = ENGLISH_FIRST_BUCKETS[bucket]; i < ENGLISH_FIRST_BUCKETS[bucket + 1]; ++i) {
            const std::uint64_t entry = ENGLISH_FIRST_ENTRIES[i];
            const std::uint64_t rest = entry & ((std::uint64_t{1} << ENGLISH_KIND_SHIFT) - 1);
            const std::uint64_t packed = unmix(rest << ENGLISH_FIRST_BUCKET_BITS | bucket, 60);
            std::wstring keys;
            for (int at = 11; at >= 0; --at) {
                const unsigned code = (packed >> (5 * at)) & 31;
                if (code != 0) keys += static_cast<wchar_t>(L'a' + code - 1);
            }
            ASSERT_EQ(static_cast<std::uint64_t>(english_keys(keys)), entry >> ENGLISH_KIND_SHIFT) << utf8(keys);
            keys_list.push_back(keys);
            ++english;
        }
    }
    EXPECT_GT(english, 800u);
    std::vector<std::wstring> texts = {L"", L"a", w("tiếng"), w("TIẾNG"), w("nghiêng"), w("nghiêngx"), w("tiêt"),
                                       w("tiết"), w("tíếng"), L"f", w("đc"), w("ươ"), L"x"};
    for (const std::wstring& keys : keys_list) texts.push_back(transform_word(keys, Convention::telex));
    for (const std::wstring& keys : keys_list) {
        for (const std::wstring& text : {texts[keys.size() % texts.size()], keys, texts[2], texts[5]}) {
            const WordLookup look = look_up_word(word_reading_of(keys, text), text.size(), keys.size());
            EXPECT_EQ(look.syllable, is_valid_syllable(text)) << utf8(keys) << " " << utf8(text);
            EXPECT_EQ(look.english, english_keys(keys)) << utf8(keys);
        }
    }
    for (const std::wstring& text : texts) {
        EXPECT_EQ(look_up_word(word_reading_of(L"", text), text.size(), 0).syllable, is_valid_syllable(text))
            << utf8(text);
    }
}

}  // namespace

// The check runs in the keyboard hook at every word end: it must not allocate.
namespace {
// Counts for the whole test program, gtest included, so only a difference between two readings has
// meaning.
int allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, but operator new must return a pointer even for size 0.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Both forms must pair with malloc above; the compiler may call either the plain or the sized one.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

TEST(SyllableRules, CheckingAllocatesNothing) {
    const std::wstring words[] = {w("người"), w("púh"), w("tết"), w("windớ"), w("NGHIÊNG"), L"x"};
    const int before = allocations;
    int valid = 0;
    for (const std::wstring& word : words) valid += is_valid_syllable(word) ? 1 : 0;
    const bool english = is_english_first(L"There") && !is_english_first(L"theer");
    EXPECT_EQ(allocations, before);
    EXPECT_EQ(valid, 3);
    EXPECT_TRUE(english);
}
