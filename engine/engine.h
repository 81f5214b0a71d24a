#pragma once
// The composition engine: the raw keys of one word in, precomposed Vietnamese out.
// Pure functions; no Windows dependency. Strings hold UTF-16 code units, one per
// wchar_t (on Linux each wchar_t simply holds one code unit).
#include <cstdint>
#include <string>
#include <vector>

// The diacritic a later key has put on a letter.
enum class Mark : std::int32_t { none = 0, circumflex = 1, breve = 2, horn = 3, stroke = 4 };

// The tone of the whole word; its value is also the column of a VowelRow.
enum class Tone : std::int32_t { none = 0, acute = 1, grave = 2, hook_above = 3, tilde = 4, dot_below = 5 };

// One character of the parsed word. A parser only ever changes `mark` after creating it.
struct LetterSlot {
    wchar_t letter = 0;      // the key lower-cased with towlower
    bool upper = false;      // iswupper of the key: shown in capitals
    Mark mark = Mark::none;
};

struct Syllable {
    std::vector<LetterSlot> slots;  // typing order; mark and tone keys add none
    Tone tone = Tone::none;
};

// A letter without tone, then with tones 1 to 5; all precomposed, all in the BMP.
struct VowelRow {
    wchar_t chars[6];
};

// True for the lower-case vowels a, e, i, o, u and y only.
bool is_vowel(wchar_t c);

// The row for letter and mark (capitals when upper), or nullptr when the pair has none.
const VowelRow* vowel_row(wchar_t letter, Mark mark, bool upper);

// Index of the slot that carries the tone, or -1 when no slot holds a vowel.
int tone_position(const std::vector<LetterSlot>& slots);

// One UTF-16 code unit per slot.
std::wstring render_syllable(const Syllable& syllable);

Syllable parse_telex(const std::wstring& raw);
Syllable parse_vni(const std::wstring& raw);

// The way keys add marks and tones: letters (Telex) or digits (VNI).
enum class Convention { telex, vni };

// Composes raw under the given convention.
std::wstring transform_word(const std::wstring& raw, Convention convention);

