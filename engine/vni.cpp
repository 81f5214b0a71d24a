#include <cstddef>
#include <vector>

#include "engine/engine.h"
#include "engine/parser_shared.h"

Syllable parse_vni(const std::wstring& raw) {
    Syllable syllable;
    std::vector<LetterSlot>& slots = syllable.slots;
    slots.reserve(raw.size());
    std::vector<std::size_t> pending_horns;
    wchar_t last_tone_key = 0;  // 0: the key before did not set the tone
    bool vowel_seen = false;

    for (wchar_t c : raw) {
        const LetterSlot key = slot_for_key(c);
        const wchar_t k = key.letter;
        LetterSlot* last = slots.empty() ? nullptr : &slots.back();
        // A mark digit never changes a mark that is already there.
        const bool plain_last = last && last->mark == Mark::none;

        if (k >= L'1' && k <= L'5' && vowel_seen) {
            press_tone_key(syllable, key, static_cast<Tone>(k - L'0'), last_tone_key);
            continue;
        }
        last_tone_key = 0;

        if (k == L'0' && syllable.tone != Tone::none) {
            syllable.tone = Tone::none;
        } else if (k == L'9' && plain_last && last->letter == L'd') {
            last->mark = Mark::stroke;
        } else if (k == L'6' && plain_last && (last->letter == L'a' || last->letter == L'e' || last->letter == L'o')) {
            last->mark = Mark::circumflex;
        } else if (k == L'8' && plain_last && last->letter == L'a') {
            last->mark = Mark::breve;
        } else if (k == L'7' && plain_last && (last->letter == L'o' || last->letter == L'u')) {
            last->mark = Mark::horn;
            horn_u_before_o(slots, pending_horns);
        } else {
            slots.push_back(key);
            if (is_vowel(k)) vowel_seen = true;
        }
    }
    settle_pending_horns(slots, pending_horns);
    return syllable;
}
