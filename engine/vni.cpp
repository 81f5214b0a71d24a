/*
 * Turns VNI keys into slots: letters are appended, while digits set the word's tone or mark its
 * last slot. A digit that finds nothing to act on is appended like a letter. The same template
 * serves the VectorWord behind parse_vni and the WordState that compose_key fills.
 */
#include <cstddef>
#include <vector>

#include "engine/engine.h"
#include "engine/parser_shared.h"

template <class Word>
void vni_key(Word& word, wchar_t c) {
    auto& slots = word.slots;
    const LetterSlot key = slot_for_key(c);
    const wchar_t k = key.letter;

    // The digit is the value of its Tone: 1 casts to acute, 5 to dot below. Before the word has a
    // vowel these digits match no rule further down and are appended.
    if (k >= L'1' && k <= L'5' && word.vowel_seen) {
        press_tone_key(word, key, static_cast<Tone>(k - L'0'));
        return;
    }
    word.last_tone_key = 0;

    LetterSlot* last = slots.empty() ? nullptr : &slots.back();
    // A mark digit never changes a mark that is already there.
    const bool plain_last = last && last->mark == Mark::none;
    if (k == L'0' && word.tone != Tone::none) {
        word.tone = Tone::none;
    } else if (k == L'9' && plain_last && last->letter == L'd') {
        last->mark = Mark::stroke;
    } else if (k == L'6' && plain_last && (last->letter == L'a' || last->letter == L'e' || last->letter == L'o')) {
        last->mark = Mark::circumflex;
    } else if (k == L'8' && plain_last && last->letter == L'a') {
        last->mark = Mark::breve;
    } else if (k == L'7' && plain_last && (last->letter == L'o' || last->letter == L'u')) {
        last->mark = Mark::horn;
        horn_u_before_o(word);
    } else {
        slots.push_back(key);
        if (is_vowel(k)) word.vowel_seen = true;
    }
}

template void vni_key<VectorWord>(VectorWord&, wchar_t);
template void vni_key<WordState>(WordState&, wchar_t);

Syllable parse_vni(const std::wstring& raw) { return parse_whole(raw, vni_key<VectorWord>); }
