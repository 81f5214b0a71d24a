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

// The u of qu never takes the horn of the o after it (quơ, quờ).
inline bool u_takes_horn_from_o(const std::vector<LetterSlot>& slots, std::size_t u_index) {
    return !(u_index == 1 && slots[0].letter == L'q');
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
