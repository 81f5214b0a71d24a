#include <cstddef>
#include <vector>

#include "engine/engine.h"
#include "engine/parser_shared.h"

namespace {

// Tone keys by key minus 'f', covering f to x; none for every other key in that range.
const Tone TELEX_TONE_KEYS[19] = {
    Tone::grave,      // f
    Tone::none,       // g
    Tone::none,       // h
    Tone::none,       // i
    Tone::dot_below,  // j
    Tone::none,       // k
    Tone::none,       // l
    Tone::none,       // m
    Tone::none,       // n
    Tone::none,       // o
    Tone::none,       // p
    Tone::none,       // q
    Tone::hook_above, // r
    Tone::acute,      // s
    Tone::none,       // t
    Tone::none,       // u
    Tone::none,       // v
    Tone::none,       // w
    Tone::tilde,      // x
};

Tone telex_tone_key(wchar_t k) {
    if (k < L'f' || k > L'x') return Tone::none;
    return TELEX_TONE_KEYS[k - L'f'];
}

// w puts a breve on a plain a, a horn on a plain o or u, and undoes a breve or horn;
// after e, i, y or a circumflex it is a letter.
bool w_marks(const LetterSlot& slot) {
    if (!is_vowel(slot.letter)) return false;
    if (slot.mark == Mark::breve || slot.mark == Mark::horn) return true;
    return slot.mark == Mark::none && (slot.letter == L'a' || slot.letter == L'o' || slot.letter == L'u');
}

}  // namespace

template <class Word>
void telex_key(Word& word, wchar_t c) {
    auto& slots = word.slots;
    const LetterSlot key = slot_for_key(c);
    const wchar_t k = key.letter;
    const Tone t = telex_tone_key(k);

    if (t != Tone::none && word.vowel_seen) {
        press_tone_key(word, key, t);
        return;
    }
    word.last_tone_key = 0;

    LetterSlot* last = slots.empty() ? nullptr : &slots.back();
    LetterSlot* before = slots.size() >= 2 ? &slots[slots.size() - 2] : nullptr;
    bool append = false;
    if (k == L'z' && word.tone != Tone::none) {
        word.tone = Tone::none;
    } else if (k == L'd' && last && last->letter == L'd' &&
               (last->mark == Mark::none || last->mark == Mark::stroke)) {
        if (last->mark == Mark::none) {
            last->mark = Mark::stroke;
        } else {
            last->mark = Mark::none;
            append = true;
        }
    } else if ((k == L'a' || k == L'e' || k == L'o') && last && last->letter == k &&
               (last->mark == Mark::none || last->mark == Mark::circumflex)) {
        if (last->mark == Mark::none) {
            last->mark = Mark::circumflex;
        } else {
            last->mark = Mark::none;
            append = true;
        }
    } else if (k == L'w' && last && w_marks(*last)) {
        if (last->mark == Mark::none) {
            last->mark = last->letter == L'a' ? Mark::breve : Mark::horn;
            horn_u_before_o(word);
        } else {
            // w on ă, ơ or ư undoes the mark and shows as a letter (uoww gives uow).
            if (last->letter == L'o' && before && before->letter == L'u' && before->mark == Mark::horn)
                before->mark = Mark::none;
            last->mark = Mark::none;
            append = true;
        }
    } else {
        append = true;
    }
    if (append) {
        slots.push_back(key);
        if (is_vowel(k)) word.vowel_seen = true;
    }
}

template void telex_key<VectorWord>(VectorWord&, wchar_t);
template void telex_key<WordState>(WordState&, wchar_t);

Syllable parse_telex(const std::wstring& raw) { return parse_whole(raw, telex_key<VectorWord>); }
