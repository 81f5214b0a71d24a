#include <algorithm>
#include <cstddef>

#include "engine/engine.h"
#include "engine/parser_shared.h"

namespace {

// Looks past the u and the slot after it: with u at 0, uow has nothing from slot 2 on, while uown
// has n there. Digits in slots do not count.
bool letter_after(const WordState& word, std::size_t u_index) {
    for (std::size_t i = u_index + 2; i < word.slots.size(); ++i) {
        if (word.slots[i].letter >= L'a' && word.slots[i].letter <= L'z') return true;
    }
    return false;
}

wchar_t in_case(wchar_t lower, bool upper) {
    return upper ? static_cast<wchar_t>(lower - (L'a' - L'A')) : lower;
}

// The key that puts mark on the letter just typed.
wchar_t mark_key(const LetterSlot& slot, Convention convention) {
    if (convention == Convention::vni) {
        switch (slot.mark) {
            case Mark::circumflex: return L'6';
            case Mark::horn: return L'7';
            case Mark::breve: return L'8';
            // Asked only for slots that carry a mark, so what is left here is the stroke.
            default: return L'9';
        }
    }
    switch (slot.mark) {
        case Mark::circumflex: return in_case(slot.letter, slot.upper);
        case Mark::stroke: return in_case(L'd', slot.upper);
        default: return in_case(L'w', slot.upper);
    }
}

wchar_t tone_key(Tone tone, bool upper, Convention convention) {
    if (convention == Convention::vni) return static_cast<wchar_t>(L'0' + static_cast<int>(tone));
    const wchar_t telex[6] = {0, L's', L'f', L'r', L'x', L'j'};
    return in_case(telex[static_cast<int>(tone)], upper);
}

}  // namespace

void word_state_clear(WordState& word) {
    word.slots.count = 0;
    word.pending_horns.count = 0;
    word.tone = Tone::none;
    word.last_tone_key = 0;
    word.vowel_seen = false;
    word.keys = 0;
    word.lone_w = 0;
}

bool compose_key(WordState& word, wchar_t key, Convention convention, const ComposeOptions& options) {
    if (word.keys >= WORD_CAPACITY) return false;
    ++word.keys;
    if (options.free_marks || options.quick_consonants) {
        key_with_options(word, key, convention, options);
    } else if (convention == Convention::vni) {
        vni_key(word, key);
    } else {
        telex_key(word, key);
    }
    return true;
}

std::size_t render_word(const WordState& word, wchar_t* out, ToneStyle style) {
    const std::size_t count = word.slots.size();
    bool settles = false;
    for (std::size_t p = 0; p < word.pending_horns.size() && !settles; ++p)
        settles = !letter_after(word, word.pending_horns[p]);
    if (!settles) return render_slots(word.slots.items, count, word.tone, out, style);
    // Only while a pending horn would fall (uow at the very end) is a copy needed.
    FixedList<LetterSlot, WORD_CAPACITY> settled;
    // The word itself keeps its horn, since a letter typed next may still confirm it.
    std::copy(word.slots.items, word.slots.items + count, settled.items);
    settle_pending_horns(settled.items, count, word.pending_horns.items, word.pending_horns.size());
    return render_slots(settled.items, count, word.tone, out, style);
}

std::size_t retype_text(const wchar_t* text, std::size_t length, Convention convention, WordState& word,
                        wchar_t* keys, ToneStyle style, const ComposeOptions& options) {
    word_state_clear(word);
    if (length > WORD_CAPACITY) return 0;
    std::size_t count = 0;
    const auto press = [&](wchar_t key) {
        if (count == WORD_CAPACITY) return false;
        keys[count++] = key;
        return compose_key(word, key, convention, options);
    };
    Tone tone = Tone::none;
    bool tone_upper = false;
    for (std::size_t i = 0; i < length; ++i) {
        LetterSlot slot;
        Tone char_tone;
        decompose_char(text[i], slot, char_tone);
        if (char_tone != Tone::none) {
            if (tone != Tone::none) return 0;
            tone = char_tone;
            tone_upper = slot.upper;
        }
        const bool letter = slot.letter >= L'a' && slot.letter <= L'z';
        const wchar_t letter_key = letter ? in_case(slot.letter, slot.upper) : text[i];
        const std::size_t before = word.slots.size();
        if (!press(letter_key)) return 0;
        // A key that a rule took as a mark or a tone shows as itself when pressed again
        // (aaa, dd d, as s).
        if (word.slots.size() == before && !press(letter_key)) return 0;
        if (word.slots.size() != before + 1) return 0;
        if (slot.mark != Mark::none) {
            if (!press(mark_key(slot, convention)) || word.slots.back().mark != slot.mark) return 0;
        }
    }
    if (tone != Tone::none && !press(tone_key(tone, tone_upper, convention))) return 0;

    const auto gives_text = [&](ToneStyle placement) {
        wchar_t composed[WORD_CAPACITY];
        const std::size_t composed_length = render_word(word, composed, placement);
        return composed_length == length && std::equal(text, text + length, composed);
    };
    if (!gives_text(style) && (style == ToneStyle::modern || !gives_text(ToneStyle::modern))) return 0;
    return count;
}
