#pragma once
// What the Telex and the VNI parser share beyond the chief header.
#include <cstddef>
#include <cwctype>
#include <vector>

#include "engine/engine.h"

// Keeps only one key's case: iswupper and towlower on the key as it came.
inline LetterSlot slot_for_key(wchar_t key) {
    LetterSlot slot;
    slot.letter = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(key)));
    slot.upper = std::iswupper(static_cast<std::wint_t>(key)) != 0;
    return slot;
}

// A tone key once the word has a vowel: sets the word's tone, replacing an earlier one;
// the same key twice in a row shows as a character and the word loses its tone.
inline void press_tone_key(Syllable& syllable, const LetterSlot& key, Tone tone, wchar_t& last_tone_key) {
    if (last_tone_key == key.letter && syllable.tone == tone) {
        syllable.slots.push_back(key);
        syllable.tone = Tone::none;
        last_tone_key = 0;
    } else {
        syllable.tone = tone;
        last_tone_key = key.letter;
    }
}

// The key that has just put a horn on the last slot also marks a plain u right before
// that o (uow, uo7 give ươ), except the u of qu (quơ, quờ). Such a u is remembered in
// pending, since its horn may not last (settle_pending_horns).
inline void horn_u_before_o(std::vector<LetterSlot>& slots, std::vector<std::size_t>& pending) {
    const std::size_t n = slots.size();
    if (n < 2 || slots[n - 1].letter != L'o') return;
    LetterSlot& u = slots[n - 2];
    if (u.letter != L'u' || u.mark != Mark::none) return;
    if (n - 2 == 1 && slots[0].letter == L'q') return;
    u.mark = Mark::horn;
    pending.push_back(n - 2);
}

// A horn that a u took only from the key that marked the o right after it lasts only
// while a letter stands after that o: ươ before a letter (người, rượu), uơ at the
// end of the word (thuở, huơ). pending holds the indices of such u slots.
inline void settle_pending_horns(std::vector<LetterSlot>& slots, const std::vector<std::size_t>& pending) {
    for (std::size_t u_index : pending) {
        bool letter_after = false;
        for (std::size_t i = u_index + 2; i < slots.size(); ++i) {
            if (slots[i].letter >= L'a' && slots[i].letter <= L'z') {
                letter_after = true;
                break;
            }
        }
        if (!letter_after) slots[u_index].mark = Mark::none;
    }
}
