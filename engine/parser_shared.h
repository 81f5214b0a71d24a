#pragma once
// What the Telex and the VNI parser share beyond the chief header. The rules take one
// key at a time and work on any Word with the members of WordState (slots, pending_horns,
// tone, last_tone_key, vowel_seen): a WordState in fixed storage for the keyboard hook,
// a VectorWord for a whole raw string of any length.
#include <cstddef>
#include <cwctype>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/types.h"

struct VectorWord {
    std::vector<LetterSlot> slots;
    std::vector<std::size_t> pending_horns;
    Tone tone = Tone::none;
    wchar_t last_tone_key = 0;
    bool vowel_seen = false;
    std::size_t lone_w = 0;
};

template <class Word> void telex_key(Word& word, wchar_t c);
template <class Word> void vni_key(Word& word, wchar_t c);
// One key under the convention's rule with the options on top (engine/free_marks.cpp).
template <class Word> void key_with_options(Word& word, wchar_t c, Convention convention, const ComposeOptions& options);

// Keeps only one key's case: iswupper and towlower on the key as it came. ASCII needs
// no call into the C library, and the hook sees nothing else.
inline LetterSlot slot_for_key(wchar_t key) {
    LetterSlot slot;
    if (key < 0x80) {
        const bool upper = key >= L'A' && key <= L'Z';
        slot.letter = upper ? static_cast<wchar_t>(key + (L'a' - L'A')) : key;
        slot.upper = upper;
        return slot;
    }
    slot.letter = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(key)));
    slot.upper = std::iswupper(static_cast<std::wint_t>(key)) != 0;
    return slot;
}

// A tone key once the word has a vowel: sets the word's tone, replacing an earlier one;
// the same key twice in a row shows as a character and the word loses its tone.
template <class Word>
void press_tone_key(Word& word, const LetterSlot& key, Tone tone) {
    if (word.last_tone_key == key.letter && word.tone == tone) {
        word.slots.push_back(key);
        word.tone = Tone::none;
        word.last_tone_key = 0;
    } else {
        word.tone = tone;
        word.last_tone_key = key.letter;
    }
}

// The key that has just put a horn on the last slot also marks a plain u right before
// that o (uow, uo7 give ươ), except the u of qu (quơ, quờ). Such a u is remembered in
// pending_horns, since its horn may not last (settle_pending_horns).
template <class Word>
void horn_u_before_o(Word& word) {
    auto& slots = word.slots;
    const std::size_t n = slots.size();
    if (n < 2 || slots[n - 1].letter != L'o') return;
    LetterSlot& u = slots[n - 2];
    if (u.letter != L'u' || u.mark != Mark::none) return;
    if (n - 2 == 1 && slots[0].letter == L'q') return;
    u.mark = Mark::horn;
    using Index = typename std::remove_reference<decltype(word.pending_horns)>::type::value_type;
    word.pending_horns.push_back(static_cast<Index>(n - 2));
}

// A horn that a u took only from the key that marked the o right after it lasts only
// while a letter stands after that o: ươ before a letter (người, rượu), uơ at the
// end of the word (thuở, huơ). pending holds the indices of such u slots.
template <class Index>
void settle_pending_horns(LetterSlot* slots, std::size_t count, const Index* pending, std::size_t pending_count) {
    for (std::size_t p = 0; p < pending_count; ++p) {
        const std::size_t u_index = pending[p];
        bool letter_after = false;
        for (std::size_t i = u_index + 2; i < count; ++i) {
            if (slots[i].letter >= L'a' && slots[i].letter <= L'z') {
                letter_after = true;
                break;
            }
        }
        if (!letter_after) slots[u_index].mark = Mark::none;
    }
}

// render_syllable of the slots and tone, written to out (room for count code units).
std::size_t render_slots(const LetterSlot* slots, std::size_t count, Tone tone, wchar_t* out,
                         ToneStyle style);

// The letter, case, mark and tone that one character of a text shows: a precomposed
// vowel or đ from the vowel table, otherwise the character itself with no mark or tone.
void decompose_char(wchar_t c, LetterSlot& slot, Tone& tone);

// A whole raw string through one convention's key rule (telex_key or vni_key), or with
// options through key_with_options.
inline Syllable parse_whole(const std::wstring& raw, void (*key_rule)(VectorWord&, wchar_t),
                            Convention convention = Convention::telex, const ComposeOptions* options = nullptr) {
    VectorWord word;
    word.slots.reserve(raw.size());
    for (wchar_t c : raw) {
        if (options) {
            key_with_options(word, c, convention, *options);
        } else {
            key_rule(word, c);
        }
    }
    settle_pending_horns(word.slots.data(), word.slots.size(), word.pending_horns.data(), word.pending_horns.size());
    Syllable syllable;
    syllable.slots = std::move(word.slots);
    syllable.tone = word.tone;
    return syllable;
}
