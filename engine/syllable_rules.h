#pragma once
// Whether a composed word is a Vietnamese syllable: an initial consonant (or none), a
// rhyme (vowels with an optional final) and a tone that the rhyme accepts. The initials,
// rhymes and spelling rules are data in syllable_spelling.cpp; the syllables that the
// language actually uses are a generated table (engine/generated/syllables_in_use.cpp).
//
// Case does not matter. Every check works on the text as given, in a few fixed-size
// buffers: no allocation.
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
