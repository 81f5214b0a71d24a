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
        LetterSlot* before = slots.size() >= 2 ? &slots[slots.size() - 2] : nullptr;
        // A mark digit never changes a mark that is already there.
        const bool plain_last = last && last->mark == Mark::none;

        if (k >= L'1' && k <= L'5' && vowel_seen) {
            const Tone t = static_cast<Tone>(k - L'0');
            if (last_tone_key == k && syllable.tone == t) {
                // The same digit twice in a row: the second shows as a digit.
                slots.push_back(key);
                syllable.tone = Tone::none;
                last_tone_key = 0;
            } else {
                syllable.tone = t;
                last_tone_key = k;
            }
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
            if (last->letter == L'o' && before && before->letter == L'u' && before->mark == Mark::none &&
                u_takes_horn_from_o(slots, slots.size() - 2)) {
                before->mark = Mark::horn;
                pending_horns.push_back(slots.size() - 2);
            }
        } else {
            slots.push_back(key);
            if (is_vowel(k)) vowel_seen = true;
        }
    }
    settle_pending_horns(slots, pending_horns);
    return syllable;
}
