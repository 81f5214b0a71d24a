#pragma once
// Whether a composed word is a Vietnamese syllable: an initial consonant (or none), a
// rhyme (vowels with an optional final) and a tone that the rhyme accepts. The initials,
// rhymes and spelling rules are data in syllable_spelling.cpp; the syllables that the
// language actually uses are a generated table (engine/generated/syllables_in_use.cpp).
//
// Case does not matter. Every check works on the text as given, in a few fixed-size
// buffers: no allocation.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/types.h"

// A syllable split into its spelled parts, lower case and without the tone mark: the
// initial ("ngh", "qu", "" ...), the rest ("iêng") and the tone. Views into `letters`.
struct SyllableParts {
    wchar_t letters[8] = {};
    std::size_t length = 0;
    std::size_t initial_length = 0;
    Tone tone = Tone::none;

    std::wstring_view toneless() const { return {letters, length}; }
    std::wstring_view initial() const { return {letters, initial_length}; }
    std::wstring_view rhyme() const { return {letters + initial_length, length - initial_length}; }
};

// Splits text by the spelling rules (engine/syllable_spelling.cpp): known initial, known rhyme, the initial's spelling
// rules for what follows it (k, gh, ngh before i, e, ê; c, g, ng never; gi and qu), a
// rhyme that ends in p, t, c or ch takes only the acute or the dot below, and at most
// one tone mark. False when any of them fails.
bool parse_syllable(std::wstring_view text, SyllableParts& parts);


// The tones (bit 1 << Tone) with which the toneless syllable is in real use, 0 when it
// is not, with BEYOND_RULES. toneless is lower case, as SyllableParts::toneless() gives it.
std::uint8_t tones_in_use(std::wstring_view toneless);

// A letter of a syllable: lower case without its tone mark (0 for a letter that is not
// Vietnamese), and the tone it carries.
struct SyllableLetter {
    wchar_t toneless = 0;
    Tone tone = Tone::none;
};
SyllableLetter syllable_letter(wchar_t c);

// Whether any letter of text is a Vietnamese vowel, with or without marks and tone.
bool holds_vowel(std::wstring_view text);

// In real use with its tone (and so spelled by the rules, or marked BEYOND_RULES): one
// lookup of the generated table, no parse.
bool is_valid_syllable(std::wstring_view text);

// What engine/generated/english_first.cpp says of keys (letters in any case) that are an
// English word composing under Telex to a syllable in use. none for keys that it does not
// hold or that are not 2 to 12 letters a-z. The numbers are the table's kinds.
enum class EnglishKeys : std::uint8_t {
    as_typed = 0,       // composed to themselves, a syllable, but English by far (the, to)
    in_english = 1,     // given back after English words (of, if, car); composed otherwise
    english_first = 2,  // given back unless after Vietnamese words (how, last, quest)
    always_first = 3,   // given back everywhere: the tone key inside its vowel (there)
    none = 4,
};
EnglishKeys english_keys(std::wstring_view keys);
// Given back with nothing before them: english_first or always_first.
bool is_english_first(std::wstring_view keys);
constexpr unsigned ENGLISH_KIND_SHIFT = 62;

// The same checks from readings kept one unit at a time, for the word end that follows
// every word: the word buffer reads each unit of its text as it renders it, and each key
// as it comes, so that the end reads no character again (input/word_buffer.h).
// is_valid_syllable, holds_vowel (of a text of up to SYLLABLE_LENGTH units) and
// english_keys are these readings taken from the start of their text.
constexpr std::size_t SYLLABLE_LENGTH = 7;  // units: no syllable is longer
constexpr std::size_t ENGLISH_KEYS_LENGTH = 12;

// The first units of a text, up to SYLLABLE_LENGTH of them (0 for none): their letters'
// codes, the tone and whether each letter is one that syllables have, with one tone.
// index: the units before c (less than SYLLABLE_LENGTH).
using SyllableReading = std::uint64_t;
inline SyllableReading syllable_reading_add(SyllableReading before, std::size_t index, wchar_t c);
// Whether the text read, of length units, is a syllable in use with its tone.
bool syllable_reading_in_use(SyllableReading reading, std::size_t length);
inline bool syllable_reading_holds_vowel(SyllableReading reading);

// The first ENGLISH_KEYS_LENGTH keys as english_keys reads them; count: the keys before key.
using KeysReading = std::uint64_t;
inline KeysReading keys_reading_add(KeysReading before, std::size_t count, wchar_t key);
KeysReading keys_reading(std::wstring_view keys);
EnglishKeys keys_reading_english(KeysReading reading, std::size_t count);

// Both readings of a word: its text's (of its first SYLLABLE_LENGTH units: a longer text
// is no syllable) and its keys'.
struct WordReading {
    SyllableReading text = 0;
    KeysReading keys = 0;
};
// Read from the start.
WordReading word_reading_of(std::wstring_view keys, std::wstring_view text);

// Both lookups of a word at once: whether its text is a syllable in use with its tone
// (is_valid_syllable) and what english_keys says of its keys.
struct WordLookup {
    bool syllable;
    EnglishKeys english;
};
inline WordLookup look_up_word(const WordReading& reading, std::size_t text_length, std::size_t key_count);
// The same from the generated tables' buckets.
WordLookup look_up_word_in_buckets(const WordReading& reading, std::size_t text_length, std::size_t key_count);

// Whether the lookups above use the hash tables built at start-up from the generated
// ones (two reads, no loop); false only if they could not be built, and then every
// lookup scans the generated table's bucket, with the same answers.
bool fast_tables_built();

// A toneless lower-case syllable of up to 7 letters as a number, 5 bits a letter; 0 when
// it is longer or holds a letter that no syllable has.
std::uint64_t pack_syllable(std::wstring_view toneless);

// The generated tables (scripts/gen_syllables_in_use.py). Each packed value is mixed by a
// bijection; its low bits pick a bucket, entries [BUCKETS[b], BUCKETS[b + 1]) hold the
// rest of the mixed values of that bucket. A syllable entry keeps its tones (1 << Tone)
// and BEYOND_RULES, for a word in use that the rules do not spell (têt, palăng), in its
// low 7 bits. Every other entry the table holds is spelled by the rules.
constexpr std::uint8_t BEYOND_RULES = 0x40;
constexpr unsigned SYLLABLE_BUCKET_BITS = 10;
constexpr unsigned ENGLISH_FIRST_BUCKET_BITS = 7;
extern const std::uint16_t SYLLABLE_BUCKETS[(1u << SYLLABLE_BUCKET_BITS) + 1];
extern const std::uint32_t SYLLABLE_ENTRIES[];
extern const std::uint16_t ENGLISH_FIRST_BUCKETS[(1u << ENGLISH_FIRST_BUCKET_BITS) + 1];
extern const std::uint64_t ENGLISH_FIRST_ENTRIES[];

// The bijection of the tables on values of `bits` bits (35 for syllables, 60 for keys).
constexpr std::uint64_t mix_packed(std::uint64_t value, unsigned bits) {
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    value = (value * 0x9E3779B97F4A7C15u) & mask;
    value ^= value >> (bits / 2);
    value = (value * 0xC2B2AE3D27D4EB4Fu) & mask;
    value ^= value >> (bits / 3);
    return value;
}
// mix_packed undone: the packed value of a table's entry.
std::uint64_t unmix_packed(std::uint64_t mixed, unsigned bits);

// The readings' inline steps: one table load and a few operations, no branch on the data.
// Each unit of text as a byte: its letter's code in pack_syllable (0: no syllable has it)
// in the low 5 bits, its tone above; indexed by syllable_text_index.
constexpr unsigned SYLLABLE_TEXT_LATIN_LAST = 0x01B0, SYLLABLE_TEXT_BLOCK_FIRST = 0x1EA0,
                   SYLLABLE_TEXT_BLOCK_LAST = 0x1EF9;
constexpr std::size_t SYLLABLE_TEXT_CODE_COUNT =
    (SYLLABLE_TEXT_LATIN_LAST + 1) + (SYLLABLE_TEXT_BLOCK_LAST - SYLLABLE_TEXT_BLOCK_FIRST + 1);
extern const std::array<std::uint16_t, SYLLABLE_TEXT_CODE_COUNT> SYLLABLE_TEXT_CODES;

// Every code unit up to the last Latin letter, then the Vietnamese block; 0 for the rest.
// Without a branch: a word mixes ASCII letters with the block's.
constexpr std::size_t syllable_text_index(wchar_t c) {
    const unsigned u = static_cast<unsigned>(c);
    const unsigned in_block = u - SYLLABLE_TEXT_BLOCK_FIRST;
    const unsigned latin = 0u - static_cast<unsigned>(u <= SYLLABLE_TEXT_LATIN_LAST);
    const unsigned block = 0u - static_cast<unsigned>(in_block <= SYLLABLE_TEXT_BLOCK_LAST - SYLLABLE_TEXT_BLOCK_FIRST);
    return (u & latin) | ((SYLLABLE_TEXT_LATIN_LAST + 1 + in_block) & block);
}

// SyllableReading: the codes in bits 0-34, each where pack_syllable puts it (the first
// highest), so that a lookup takes them as they are; the tone in 35-37, and
// flags: a tone seen, a unit no syllable has or a second tone, a vowel seen. A unit's
// entry in SYLLABLE_TEXT_CODES holds its code in bits 0-4 and from bit 8 what it adds
// above the codes (its tone and flags), so that reading it is a shift and a few masks.
constexpr unsigned READING_TONE_SHIFT = 35, TEXT_CODE_FLAGS_SHIFT = 8;
constexpr std::uint64_t READING_CODES = (std::uint64_t{1} << READING_TONE_SHIFT) - 1;
constexpr std::uint64_t READING_TONED = std::uint64_t{1} << 38, READING_NOT_SYLLABLE = std::uint64_t{1} << 39,
                        READING_VOWEL = std::uint64_t{1} << 40;

inline bool syllable_reading_holds_vowel(SyllableReading reading) { return (reading & READING_VOWEL) != 0; }

inline SyllableReading syllable_reading_add(SyllableReading before, std::size_t index, wchar_t c) {
    const std::uint64_t entry = SYLLABLE_TEXT_CODES[syllable_text_index(c)];
    const std::uint64_t above = entry >> TEXT_CODE_FLAGS_SHIFT << READING_TONE_SHIFT;
    // A second tone: the tone flag of both, moved onto the flag of no syllable.
    return before | (entry & 31) << 5 * (SYLLABLE_LENGTH - 1 - index) | above | ((above & before & READING_TONED) << 1);
}

// KeysReading: 5 bits a key (a-z from 1, case folded) in bits 0-59, each where
// english_keys packs it (the first highest), and bit 60 for a key among them that is no
// letter.
constexpr std::uint64_t KEYS_READING_CODES = (std::uint64_t{1} << 60) - 1, KEYS_READING_OTHER = std::uint64_t{1} << 60;

inline KeysReading keys_reading_add(KeysReading before, std::size_t count, wchar_t key) {
    if (count >= ENGLISH_KEYS_LENGTH) return before;
    const unsigned code = static_cast<unsigned>((key | 0x20) - L'a');  // only A-Z and a-z land in 0..25
    return before | std::uint64_t{(code + 1) & 31} << 5 * (ENGLISH_KEYS_LENGTH - 1 - count) |
           (code >= 26 ? KEYS_READING_OTHER : 0);
}

// The word end looks both tables up for nearly every word, so they are also kept as
// two-choice (cuckoo) hash tables, built at start-up from the generated ones
// (syllable_rules.cpp): an entry lies in one of the two slots that two multiplications
// of its packed value name, and a lookup reads both and compares, with no loop and no
// branch on the data. Each slot holds the whole packed value (0: empty; no entry packs
// to 0), the syllables' tones below it and the English kind above it. Zero until built,
// which makes every lookup fall back to the buckets (a caller during another file's
// start-up still gets the right answer). Here so that the word end reads them without a
// call.
constexpr unsigned SYLLABLE_SLOT_BITS = 13, KEY_SLOT_BITS = 11;  // under half full

template <unsigned SLOT_BITS>
struct TwoChoiceTable {
    std::uint64_t slots[std::size_t{1} << SLOT_BITS];
    static std::size_t first(std::uint64_t packed) {
        return static_cast<std::size_t>((packed * 0x9E3779B97F4A7C15u) >> (64 - SLOT_BITS));
    }
    static std::size_t second(std::uint64_t packed) {
        return static_cast<std::size_t>((packed * 0xC2B2AE3D27D4EB4Fu) >> (64 - SLOT_BITS));
    }
};

struct WordEndTables {
    TwoChoiceTable<SYLLABLE_SLOT_BITS> syllables;  // packed << 7 | tones
    TwoChoiceTable<KEY_SLOT_BITS> keys;            // kind << ENGLISH_KIND_SHIFT | packed
    bool usable;
};
extern WordEndTables WORD_END_TABLES;

// look_up_word once the tables are built (WORD_END_TABLES.usable).
inline WordLookup look_up_word_in_tables(const WordReading& reading, std::size_t text_length, std::size_t key_count) {
    const WordEndTables& tables = WORD_END_TABLES;
    // Both lookups without a branch, so that their reads overlap: each packed value is
    // looked up whatever it is. A reading flagged as no syllable, or keys that are not
    // all letters, keep their flag in the value looked up, above every entry's: it
    // matches none. What the lengths rule out is ruled out after.
    const std::uint64_t syllable = reading.text & (READING_CODES | READING_NOT_SYLLABLE);
    const std::uint64_t a = tables.syllables.slots[tables.syllables.first(syllable)];
    const std::uint64_t b = tables.syllables.slots[tables.syllables.second(syllable)];
    const std::uint64_t english = reading.keys & (KEYS_READING_CODES | KEYS_READING_OTHER);
    const std::uint64_t c = tables.keys.slots[tables.keys.first(english)];
    const std::uint64_t d = tables.keys.slots[tables.keys.second(english)];
    const unsigned tones = static_cast<unsigned>(((a >> 7) == syllable ? a : 0) | ((b >> 7) == syllable ? b : 0)) & 0x7F;
    const unsigned tone = static_cast<unsigned>(reading.text >> READING_TONE_SHIFT) & 7;
    constexpr unsigned none = static_cast<unsigned>(EnglishKeys::none);
    const unsigned kind = (c & KEYS_READING_CODES) == english   ? static_cast<unsigned>(c >> ENGLISH_KIND_SHIFT)
                          : (d & KEYS_READING_CODES) == english ? static_cast<unsigned>(d >> ENGLISH_KIND_SHIFT)
                                                                : none;
    const bool in_use = text_length - 1 < SYLLABLE_LENGTH && ((tones >> tone) & 1);
    const bool keys_may = key_count - 2 <= ENGLISH_KEYS_LENGTH - 2;
    return {in_use, static_cast<EnglishKeys>(keys_may ? kind : none)};
}

inline WordLookup look_up_word(const WordReading& reading, std::size_t text_length, std::size_t key_count) {
    if (!WORD_END_TABLES.usable) return look_up_word_in_buckets(reading, text_length, key_count);
    return look_up_word_in_tables(reading, text_length, key_count);
}
