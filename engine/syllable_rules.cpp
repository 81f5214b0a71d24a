#include "engine/syllable_rules.h"

#include <array>
#include <cstddef>

#include "engine/vowel_table.h"

namespace {

constexpr wchar_t D_STROKE = 0x0111;  // đ

// The capital of a lower-case Vietnamese letter: ASCII and Latin-1 are 0x20 below,
// Latin Extended-A/B and the Vietnamese block put each capital just before its letter.
constexpr wchar_t capital_of(wchar_t c) {
    // Takes lower-case letters only: ý 0x00FD gives 0x00DD, ơ 0x01A1 gives 0x01A0.
    return static_cast<wchar_t>(c < 0x100 ? c - 0x20 : c - 1);
}

struct Decoded {
    wchar_t toneless = 0;  // lower case; 0: not a Vietnamese letter
    std::uint8_t tone = 0;
    std::uint8_t code = 0;  // the letter's 5 bits in pack_syllable; 0: no syllable has it
};

// A letter's code is its position plus one (a is 1, n is 12, đ is 29), leaving 0 to mean no
// letter. Reordering would invalidate the generated entries and the codes repeated in
// syllable_prefix.cpp.
constexpr std::wstring_view PACK_LETTERS = L"abcdeghiklmnopqrstuvxyăâêôơưđ";
constexpr std::size_t PACK_LENGTH = 7;
// Five bits for each of 7 syllable letters and of 12 keys.
constexpr unsigned SYLLABLE_BITS = 35, KEY_BITS = 60;
constexpr std::size_t KEY_LENGTH = 12;

constexpr std::uint8_t pack_code(wchar_t toneless) {
    const std::size_t found = PACK_LETTERS.find(toneless);
    return found == std::wstring_view::npos ? 0 : static_cast<std::uint8_t>(found + 1);
}

// Every non-ASCII Vietnamese letter lies in one of these two ranges.
constexpr unsigned LATIN_FIRST = 0x00C0, LATIN_LAST = 0x01B0;
constexpr unsigned BLOCK_FIRST = 0x1EA0, BLOCK_LAST = 0x1EF9;
using DecodeTable = std::array<Decoded, (LATIN_LAST - LATIN_FIRST + 1) + (BLOCK_LAST - BLOCK_FIRST + 1)>;

// Joins the two ranges end to end: 0x01B0 gets 240 and 0x1EA0 follows at 241. ASCII gives -1,
// which decode handles before coming here.
constexpr int decode_index(unsigned c) {
    if (c >= LATIN_FIRST && c <= LATIN_LAST) return static_cast<int>(c - LATIN_FIRST);
    if (c >= BLOCK_FIRST && c <= BLOCK_LAST) return static_cast<int>(LATIN_LAST - LATIN_FIRST + 1 + c - BLOCK_FIRST);
    return -1;
}

constexpr DecodeTable make_decode_table() {
    DecodeTable table{};
    for (int r = 0; r < VOWEL_ROWS; ++r) {
        const wchar_t* row = VOWEL_TABLE[r].chars;
        for (int tone = 0; tone < 6; ++tone) {
            const wchar_t lower = row[tone];
            for (wchar_t c : {lower, capital_of(lower)}) {
                const int index = decode_index(static_cast<unsigned>(c));
                if (index >= 0) {
                    // row[0] keeps the letter's mark and loses only its tone, so ấ is stored as â
                    // with tone 1.
                    table[static_cast<std::size_t>(index)] = {row[0], static_cast<std::uint8_t>(tone), pack_code(row[0])};
                }
            }
        }
    }
    for (wchar_t c : {D_STROKE, capital_of(D_STROKE)}) {
        table[static_cast<std::size_t>(decode_index(static_cast<unsigned>(c)))] = {D_STROKE, 0, pack_code(D_STROKE)};
    }
    return table;
}

constexpr DecodeTable DECODE_TABLE = make_decode_table();

constexpr std::array<std::uint8_t, 26> make_ascii_codes() {
    std::array<std::uint8_t, 26> codes{};
    for (wchar_t c = L'a'; c <= L'z'; ++c) codes[static_cast<std::size_t>(c - L'a')] = pack_code(c);
    return codes;
}

constexpr std::array<std::uint8_t, 26> ASCII_CODES = make_ascii_codes();

Decoded decode(wchar_t c) {
    if (c >= L'a' && c <= L'z') return {c, 0, ASCII_CODES[static_cast<std::size_t>(c - L'a')]};
    if (c >= L'A' && c <= L'Z') {
        const wchar_t lower = static_cast<wchar_t>(c + 0x20);
        return {lower, 0, ASCII_CODES[static_cast<std::size_t>(lower - L'a')]};
    }
    const int index = decode_index(static_cast<unsigned>(c));
    return index < 0 ? Decoded{} : DECODE_TABLE[static_cast<std::size_t>(index)];
}

constexpr std::size_t TEXT_CODE_COUNT = SYLLABLE_TEXT_CODE_COUNT;
static_assert(LATIN_LAST == SYLLABLE_TEXT_LATIN_LAST && BLOCK_FIRST == SYLLABLE_TEXT_BLOCK_FIRST &&
                  BLOCK_LAST == SYLLABLE_TEXT_BLOCK_LAST && PACK_LENGTH == SYLLABLE_LENGTH &&
                  KEY_LENGTH == ENGLISH_KEYS_LENGTH,
              "the readings of the header decode as this file does");

constexpr std::uint32_t make_vowel_codes() {
    std::uint32_t codes = 0;
    for (wchar_t vowel : std::wstring_view(L"aăâeêioôơuưy")) codes |= std::uint32_t{1} << pack_code(vowel);
    return codes;
}

// Bit 1 << code for each vowel's code.
constexpr std::uint32_t VOWEL_CODES = make_vowel_codes();

// A unit's entry for syllable_reading_add: its code, and above it its tone, a tone's flag,
// the flag of a unit no syllable has, and the vowel's flag, each where the reading keeps
// it less READING_TONE_SHIFT - TEXT_CODE_FLAGS_SHIFT.
constexpr std::uint16_t text_entry(std::uint8_t code, std::uint8_t tone) {
    constexpr unsigned down = READING_TONE_SHIFT - TEXT_CODE_FLAGS_SHIFT;
    std::uint64_t entry = code | std::uint64_t{tone} << TEXT_CODE_FLAGS_SHIFT;
    if (tone != 0) entry |= READING_TONED >> down;
    if (code == 0) entry |= READING_NOT_SYLLABLE >> down;
    if ((VOWEL_CODES >> code) & 1) entry |= READING_VOWEL >> down;
    return static_cast<std::uint16_t>(entry);
}

constexpr std::array<std::uint16_t, TEXT_CODE_COUNT> make_text_codes() {
    std::array<std::uint16_t, TEXT_CODE_COUNT> codes{};
    for (std::size_t i = 0; i < TEXT_CODE_COUNT; ++i) codes[i] = text_entry(0, 0);  // no letter of a syllable
    for (unsigned c = 'a'; c <= 'z'; ++c) {
        codes[c] = text_entry(ASCII_CODES[c - 'a'], 0);
        codes[c - 0x20] = codes[c];
    }
    for (unsigned c = LATIN_FIRST; c <= BLOCK_LAST; c = c == LATIN_LAST ? BLOCK_FIRST : c + 1) {
        const Decoded decoded = DECODE_TABLE[static_cast<std::size_t>(decode_index(c))];
        codes[syllable_text_index(static_cast<wchar_t>(c))] = text_entry(decoded.code, decoded.tone);
    }
    return codes;
}

}  // namespace

const std::array<std::uint16_t, SYLLABLE_TEXT_CODE_COUNT> SYLLABLE_TEXT_CODES = make_text_codes();

namespace {

}  // namespace

SyllableLetter syllable_letter(wchar_t c) {
    const Decoded decoded = decode(c);
    return {decoded.toneless, static_cast<Tone>(decoded.tone)};
}

bool holds_vowel(std::wstring_view text) {
    std::uint32_t vowels = 0;
    for (wchar_t c : text) vowels |= VOWEL_CODES & (std::uint32_t{1} << (SYLLABLE_TEXT_CODES[syllable_text_index(c)] & 31));
    return vowels != 0;
}

// Short syllables are filled with zero codes on the right, so length is part of the value: "an" is
// (1 << 5 | 12) << 25. Empty text also gives 0, the same as a refusal.
std::uint64_t pack_syllable(std::wstring_view toneless) {
    if (toneless.size() > PACK_LENGTH) return 0;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < PACK_LENGTH; ++i) {
        std::uint64_t code = 0;
        if (i < toneless.size()) {
            code = pack_code(toneless[i]);
            if (code == 0) return 0;
        }
        value = value << 5 | code;
    }
    return value;
}

namespace {

// The tones of a packed toneless syllable (with BEYOND_RULES), 0 when it is not in use:
// the generated table's own lookup, a short scan of one bucket.
std::uint8_t tones_in_buckets(std::uint64_t mixed) {
    const std::size_t bucket = static_cast<std::size_t>(mixed & ((1u << SYLLABLE_BUCKET_BITS) - 1));
    const std::uint32_t rest = static_cast<std::uint32_t>(mixed >> SYLLABLE_BUCKET_BITS);
    for (std::size_t i = SYLLABLE_BUCKETS[bucket]; i < SYLLABLE_BUCKETS[bucket + 1]; ++i) {
        if ((SYLLABLE_ENTRIES[i] >> 7) == rest) return static_cast<std::uint8_t>(SYLLABLE_ENTRIES[i] & 0x7F);
    }
    return 0;
}

constexpr unsigned ENGLISH_NONE = static_cast<unsigned>(EnglishKeys::none);
constexpr std::uint64_t KEY_MASK = (std::uint64_t{1} << KEY_BITS) - 1;
static_assert(KEY_MASK == KEYS_READING_CODES, "the word end's lookup masks the keys as the table does");

unsigned english_in_buckets(std::uint64_t mixed) {
    const std::size_t bucket = static_cast<std::size_t>(mixed & ((1u << ENGLISH_FIRST_BUCKET_BITS) - 1));
    const std::uint64_t rest = mixed >> ENGLISH_FIRST_BUCKET_BITS;
    constexpr std::uint64_t REST_MASK = (std::uint64_t{1} << ENGLISH_KIND_SHIFT) - 1;
    for (std::size_t i = ENGLISH_FIRST_BUCKETS[bucket]; i < ENGLISH_FIRST_BUCKETS[bucket + 1]; ++i) {
        if ((ENGLISH_FIRST_ENTRIES[i] & REST_MASK) == rest) {
            return static_cast<unsigned>(ENGLISH_FIRST_ENTRIES[i] >> ENGLISH_KIND_SHIFT);
        }
    }
    return ENGLISH_NONE;
}

// x ^= x >> shift on `bits` bits, undone.
std::uint64_t unshift(std::uint64_t y, unsigned shift, unsigned bits) {
    std::uint64_t x = y;
    for (unsigned done = shift; done < bits; done += shift) x = y ^ (x >> shift);
    return x;
}

// The inverse of an odd number modulo 2^64 (Newton's iteration), so modulo 2^bits too.
constexpr std::uint64_t odd_inverse(std::uint64_t odd) {
    std::uint64_t inverse = odd;
    for (int i = 0; i < 6; ++i) inverse *= 2 - odd * inverse;
    return inverse;
}

// Places an entry (packed by key_of) in a two-choice table, moving the ones in its way to
// their other slot; false when a chain of moves runs too long, which leaves the table
// unusable.
template <unsigned SLOT_BITS, class KeyOf>
bool insert(TwoChoiceTable<SLOT_BITS>& table, std::uint64_t entry, KeyOf key_of) {
    std::size_t at = table.first(key_of(entry));
    for (int moves = 0; moves < 1000; ++moves) {
        std::uint64_t& slot = table.slots[at];
        if (slot == 0) {
            slot = entry;
            return true;
        }
        const std::uint64_t moved = slot;
        slot = entry;
        entry = moved;
        const std::uint64_t packed = key_of(entry);
        at = table.first(packed) == at ? table.second(packed) : table.first(packed);
    }
    return false;
}

}  // namespace

// Zero until built: static storage without an initializer, so that the tables take no
// room in the program file.
WordEndTables WORD_END_TABLES;

namespace {

// Builds WORD_END_TABLES at start-up.
struct FastTablesBuilt {
    FastTablesBuilt() {
        TwoChoiceTable<SYLLABLE_SLOT_BITS>& syllables = WORD_END_TABLES.syllables;
        TwoChoiceTable<KEY_SLOT_BITS>& keys = WORD_END_TABLES.keys;
        bool built = true;
        const auto syllable_key = [](std::uint64_t entry) { return entry >> 7; };
        for (std::size_t bucket = 0; bucket < (std::size_t{1} << SYLLABLE_BUCKET_BITS); ++bucket) {
            for (std::size_t i = SYLLABLE_BUCKETS[bucket]; i < SYLLABLE_BUCKETS[bucket + 1]; ++i) {
                const std::uint64_t mixed = std::uint64_t{SYLLABLE_ENTRIES[i] >> 7} << SYLLABLE_BUCKET_BITS | bucket;
                const std::uint64_t packed = unmix_packed(mixed, SYLLABLE_BITS);
                built = built && mix_packed(packed, SYLLABLE_BITS) == mixed &&
                        insert(syllables, packed << 7 | (SYLLABLE_ENTRIES[i] & 0x7F), syllable_key);
            }
        }
        const auto english_key = [](std::uint64_t entry) { return entry & KEY_MASK; };
        for (std::size_t bucket = 0; bucket < (std::size_t{1} << ENGLISH_FIRST_BUCKET_BITS); ++bucket) {
            for (std::size_t i = ENGLISH_FIRST_BUCKETS[bucket]; i < ENGLISH_FIRST_BUCKETS[bucket + 1]; ++i) {
                const std::uint64_t entry = ENGLISH_FIRST_ENTRIES[i];
                const std::uint64_t rest = entry & ((std::uint64_t{1} << ENGLISH_KIND_SHIFT) - 1);
                const std::uint64_t mixed = rest << ENGLISH_FIRST_BUCKET_BITS | bucket;
                const std::uint64_t packed = unmix_packed(mixed, KEY_BITS);
                built = built && mix_packed(packed, KEY_BITS) == mixed &&
                        insert(keys, (entry >> ENGLISH_KIND_SHIFT) << ENGLISH_KIND_SHIFT | packed, english_key);
            }
        }
        WORD_END_TABLES.usable = built;
    }
};

const FastTablesBuilt FAST_TABLES_BUILT;

std::uint8_t tones_of_packed(std::uint64_t packed) {
    if (!WORD_END_TABLES.usable) return tones_in_buckets(mix_packed(packed, SYLLABLE_BITS));
    const std::uint64_t a = WORD_END_TABLES.syllables.slots[WORD_END_TABLES.syllables.first(packed)];
    const std::uint64_t b = WORD_END_TABLES.syllables.slots[WORD_END_TABLES.syllables.second(packed)];
    const std::uint64_t found = ((a >> 7) == packed ? a : 0) | ((b >> 7) == packed ? b : 0);
    return static_cast<std::uint8_t>(found & 0x7F);
}

unsigned english_of_packed(std::uint64_t packed) {
    if (!WORD_END_TABLES.usable) return english_in_buckets(mix_packed(packed, KEY_BITS));
    const std::uint64_t a = WORD_END_TABLES.keys.slots[WORD_END_TABLES.keys.first(packed)];
    const std::uint64_t b = WORD_END_TABLES.keys.slots[WORD_END_TABLES.keys.second(packed)];
    if ((a & KEY_MASK) == packed) return static_cast<unsigned>(a >> ENGLISH_KIND_SHIFT);
    if ((b & KEY_MASK) == packed) return static_cast<unsigned>(b >> ENGLISH_KIND_SHIFT);
    return ENGLISH_NONE;
}

}  // namespace

std::uint64_t unmix_packed(std::uint64_t mixed, unsigned bits) {
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    std::uint64_t value = unshift(mixed, bits / 3, bits);
    value = (value * odd_inverse(0xC2B2AE3D27D4EB4Fu)) & mask;
    value = unshift(value, bits / 2, bits);
    return (value * odd_inverse(0x9E3779B97F4A7C15u)) & mask;
}

bool fast_tables_built() { return WORD_END_TABLES.usable; }

std::uint8_t tones_in_use(std::wstring_view toneless) {
    const std::uint64_t packed = pack_syllable(toneless);
    // 0 stands for empty or unpackable text and must not be looked up as if it were a syllable.
    return packed == 0 ? 0 : tones_of_packed(packed);
}

bool syllable_reading_in_use(SyllableReading reading, std::size_t length) {
    // The table holds only what the rules spell (or marks it), so the lookup is the
    // whole check.
    if (length - 1 >= PACK_LENGTH || (reading & READING_NOT_SYLLABLE)) return false;  // empty, or too long
    const unsigned tone = static_cast<unsigned>(reading >> READING_TONE_SHIFT) & 7;
    return (tones_of_packed(reading & READING_CODES) >> tone) & 1;
}

bool is_valid_syllable(std::wstring_view text) {
    if (text.size() - 1 >= PACK_LENGTH) return false;
    SyllableReading reading = 0;
    for (std::size_t i = 0; i < text.size(); ++i) reading = syllable_reading_add(reading, i, text[i]);
    return syllable_reading_in_use(reading, text.size());
}

bool is_english_first(std::wstring_view keys) {
    const EnglishKeys kind = english_keys(keys);
    return kind == EnglishKeys::english_first || kind == EnglishKeys::always_first;
}

KeysReading keys_reading(std::wstring_view keys) {
    KeysReading reading = 0;
    for (std::size_t i = 0; i < keys.size() && i < KEY_LENGTH; ++i) reading = keys_reading_add(reading, i, keys[i]);
    return reading;
}

EnglishKeys keys_reading_english(KeysReading reading, std::size_t count) {
    if (count < 2 || count > KEY_LENGTH || (reading & KEYS_READING_OTHER)) return EnglishKeys::none;
    return static_cast<EnglishKeys>(english_of_packed(reading & KEYS_READING_CODES));
}

EnglishKeys english_keys(std::wstring_view keys) {
    if (keys.size() < 2 || keys.size() > KEY_LENGTH) return EnglishKeys::none;
    return keys_reading_english(keys_reading(keys), keys.size());
}

WordReading word_reading_of(std::wstring_view keys, std::wstring_view text) {
    WordReading reading;
    for (std::size_t i = 0; i < text.size() && i < PACK_LENGTH; ++i) reading.text = syllable_reading_add(reading.text, i, text[i]);
    reading.keys = keys_reading(keys);
    return reading;
}

WordLookup look_up_word_in_buckets(const WordReading& reading, std::size_t text_length, std::size_t key_count) {
    return {syllable_reading_in_use(reading.text, text_length), keys_reading_english(reading.keys, key_count)};
}
