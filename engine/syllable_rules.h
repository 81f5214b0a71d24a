#pragma once
// Whether a composed word is a Vietnamese syllable: an initial consonant (or none), a
// rhyme (vowels with an optional final) and a tone that the rhyme accepts. The initials,
// rhymes and spelling rules are data in syllable_rules.cpp; the syllables that the
// language actually uses are a generated table (engine/generated/syllables_in_use.cpp).
//
// Case does not matter. Every check works on the text as given, in a few fixed-size
// buffers: no allocation.
#include <cstdint>
#include <string_view>

#include "engine/engine.h"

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

// Splits text by the spelling rules: known initial, known rhyme, the initial's spelling
// rules for what follows it (k, gh, ngh before i, e, ê; c, g, ng never; gi and qu), a
// rhyme that ends in p, t, c or ch takes only the acute or the dot below, and at most
// one tone mark. False when any of them fails.
bool parse_syllable(std::wstring_view text, SyllableParts& parts);

// The tones (bit 1 << Tone) with which the toneless syllable is in real use, 0 when it
// is not, with BEYOND_RULES. toneless is lower case, as SyllableParts::toneless() gives it.
std::uint8_t tones_in_use(std::wstring_view toneless);

// Whether any letter of text is a Vietnamese vowel, with or without marks and tone.
bool holds_vowel(std::wstring_view text);

// In real use with its tone, and spelled by the rules (or marked BEYOND_RULES).
bool is_valid_syllable(std::wstring_view text);

// The generated table behind tones_in_use: each toneless syllable packed by
// pack_syllable, shifted left by 8, with its tones as bits 1 << Tone and BEYOND_RULES
// for a word in use that the spelling rules do not accept (têt, palăng); sorted.
constexpr std::uint8_t BEYOND_RULES = 0x80;
extern const std::uint64_t SYLLABLES_IN_USE[];
extern const std::size_t SYLLABLES_IN_USE_COUNT;

// A toneless lower-case syllable of up to 7 letters as a number, 5 bits a letter; 0 when
// it is longer or holds a letter that no syllable has.
std::uint64_t pack_syllable(std::wstring_view toneless);
