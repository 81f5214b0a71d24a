#pragma once
// The engine's types: the parsed form of a word, the table row of a vowel, and the
// fixed-storage state of a word composed key by key. No functions: the engine's
// headers and its users include this one for the shapes alone.
#include <cstddef>
#include <cstdint>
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

// Where the tone of oa, oe and uy goes in a syllable without a final: on the second
// vowel (modern: hoà, hoè, thuý) or on the first (classic: hòa, hòe, thúy). Every other
// syllable places it the same way in both (hoàn, quý, khuyên).
enum class ToneStyle { modern, classic };

// The way keys add marks and tones: letters (Telex) or digits (VNI).
enum class Convention { telex, vni };

// A list with its room inside: no allocation, ever.
template <class T, std::size_t N>
struct FixedList {
    using value_type = T;
    T items[N];
    std::size_t count = 0;

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    T& back() { return items[count - 1]; }
    const T& back() const { return items[count - 1]; }
    T& operator[](std::size_t i) { return items[i]; }
    const T& operator[](std::size_t i) const { return items[i]; }
    void push_back(const T& value) {
        if (count < N) items[count++] = value;
    }
};

// The longest word composed key by key: no Vietnamese word comes near it.
constexpr std::size_t WORD_CAPACITY = 64;

// A word composed one key at a time, in fixed storage: the parser's state after the keys
// so far, so that a further key costs one rule and one rendering instead of a parse of
// the whole word. After the same keys it renders exactly what transform_word gives.
struct WordState {
    FixedList<LetterSlot, WORD_CAPACITY> slots;
    // u slots that hold a horn only because of the o right after them (uow, uo7); the
    // horn shows only while a letter stands after that o.
    FixedList<unsigned char, WORD_CAPACITY> pending_horns;
    Tone tone = Tone::none;
    wchar_t last_tone_key = 0;  // the key before set the tone: a repeat undoes it
    bool vowel_seen = false;
    std::size_t keys = 0;
    std::size_t lone_w = 0;  // 1 + the index of a ư that a lone w made (free marks), or 0
};
