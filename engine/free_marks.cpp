// The options of ComposeOptions on top of the Telex and VNI rules: marks typed after
// later letters, a lone w as ư, and the quick consonants. Each choice is tried on a copy
// and kept only when the word can still become a syllable in use, so that the rules of
// the last slot keep every word they already spell.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/parser_shared.h"
#include "engine/syllable_prefix.h"

namespace {

// The most letters of a syllable (pack_syllable's limit): a longer word is none.
constexpr std::size_t SYLLABLE_LETTERS = 7;

const LetterSlot* slot_data(const std::vector<LetterSlot>& slots) { return slots.data(); }
const LetterSlot* slot_data(const FixedList<LetterSlot, WORD_CAPACITY>& slots) { return slots.items; }

template <class Word>
bool may_become(const Word& word, const ComposeOptions& options) {
    return slots_may_become_syllable(slot_data(word.slots), word.slots.size(), word.vowel_seen, options.free_marks,
                                     true);
}

template <class Word>
void recount_vowels(Word& word) {
    word.vowel_seen = false;
    for (std::size_t i = 0; i < word.slots.size(); ++i) word.vowel_seen = word.vowel_seen || is_vowel(word.slots[i].letter);
}

// The second letter of a doubled start: cc ch, gg gi, kk kh, nn ng, qq qu, pp ph, tt th.
wchar_t quick_start_second(wchar_t k) {
    switch (k) {
        case L'c': case L'k': case L'p': case L't': return L'h';
        case L'g': return L'i';
        case L'n': return L'g';
        case L'q': return L'u';
        default: return 0;
    }
}

// g, h and k are never the last letter of a syllable: right after a vowel they stand
// for ng, nh and ch (bag: bang), where that can still make a syllable in use.
template <class Word>
bool quick_end(Word& word, const LetterSlot& key, const ComposeOptions& options) {
    auto& slots = word.slots;
    const wchar_t k = key.letter;
    const wchar_t first = k == L'g' || k == L'h' ? L'n' : k == L'k' ? L'c' : 0;
    if (first == 0 || slots.empty() || slots.size() + 2 > SYLLABLE_LETTERS || !is_vowel(slots.back().letter))
        return false;
    Word trial = word;
    LetterSlot a = key, b = key;
    a.letter = first;
    b.letter = k == L'k' ? L'h' : k;
    trial.slots.push_back(a);
    trial.slots.push_back(b);
    trial.last_tone_key = 0;
    if (!may_become(trial, options)) return false;
    word = std::move(trial);
    return true;
}

// A doubled start (cc, gg, kk, nn, qq, pp, tt) that the word's keys began with: it shows
// as typed until the next key, which turns its second letter into h, i, g or u (cca:
// cha) when that can make a syllable in use, so that gg or cc alone stays as typed.
template <class Word>
wchar_t doubled_start(const Word& word) {
    if (word.slots.size() != 2 || word.slots[0].letter != word.slots[1].letter) return 0;
    if (word.slots[0].mark != Mark::none || word.slots[1].mark != Mark::none) return 0;
    return quick_start_second(word.slots[0].letter);
}

// Whether the mark of key k may go on slot, a letter without a mark.
bool takes_mark(const LetterSlot& slot, wchar_t k, Convention convention) {
    if (slot.mark != Mark::none) return false;
    const wchar_t l = slot.letter;
    if (convention == Convention::vni) {
        switch (k) {
            case L'6': return l == L'a' || l == L'e' || l == L'o';
            case L'7': return l == L'o' || l == L'u';
            case L'8': return l == L'a';
            case L'9': return l == L'd';
            default: return false;
        }
    }
    if (k == L'w') return l == L'a' || l == L'o' || l == L'u';
    return l == k;  // aa, ee, oo, dd
}

Mark mark_of(wchar_t k, wchar_t letter) {
    switch (k) {
        case L'6': return Mark::circumflex;
        case L'8': return Mark::breve;
        case L'7': return Mark::horn;
        case L'9': case L'd': return Mark::stroke;
        case L'w': return letter == L'a' ? Mark::breve : Mark::horn;
        default: return Mark::circumflex;
    }
}

// Puts the mark of k on slot p; a horn on an o also goes on a plain u right before it
// (ươ), except the u of qu.
template <class Word>
void put_mark(Word& word, std::size_t p, wchar_t k) {
    LetterSlot& slot = word.slots[p];
    slot.mark = mark_of(k, slot.letter);
    if (slot.mark != Mark::horn || slot.letter != L'o' || p == 0) return;
    LetterSlot& u = word.slots[p - 1];
    if (u.letter == L'u' && u.mark == Mark::none && !(p == 2 && word.slots[0].letter == L'q')) u.mark = Mark::horn;
}

// Whether key k, pressed again, takes back the mark on slot (the Telex escapes).
bool undoes_mark(const LetterSlot& slot, wchar_t k) {
    if (k == L'w') return slot.mark == Mark::breve || slot.mark == Mark::horn;
    if (k == L'd') return slot.letter == L'd' && slot.mark == Mark::stroke;
    return slot.letter == k && slot.mark == Mark::circumflex;
}

template <class Word>
bool has_letter(const Word& word, wchar_t k) {
    for (std::size_t i = 0; i < word.slots.size(); ++i) {
        if (word.slots[i].letter == k) return true;
    }
    return false;
}

bool is_free_mark_key(wchar_t k, Convention convention) {
    if (convention == Convention::vni) return k >= L'6' && k <= L'9';
    return k == L'w' || k == L'a' || k == L'e' || k == L'o' || k == L'd';
}

// Telex's second press after the rules of the last slot appended the key: the nearest
// letter this key marked gives its mark back (choiww: choiw, khongoo: khongo).
template <class Word>
void undo_free_mark(Word& word, std::size_t before_count, wchar_t k) {
    for (std::size_t p = before_count; p-- > 0;) {
        LetterSlot& slot = word.slots[p];
        if (!undoes_mark(slot, k)) continue;
        if (slot.letter == L'o' && slot.mark == Mark::horn && p > 0 && word.slots[p - 1].letter == L'u' &&
            word.slots[p - 1].mark == Mark::horn)
            word.slots[p - 1].mark = Mark::none;
        slot.mark = Mark::none;
        if (word.lone_w == p + 1) {
            slot.letter = L'w';
            word.lone_w = 0;
        }
        recount_vowels(word);
        return;
    }
}

template <class Word>
void free_mark(Word& word, const LetterSlot& key, wchar_t c, Convention convention, const ComposeOptions& options,
               void (*rule)(Word&, wchar_t)) {
    const wchar_t k = key.letter;
    const std::size_t count = word.slots.size();
    const bool telex = convention == Convention::telex;
    // ww: the ư of a lone w goes back to the letter w.
    if (telex && k == L'w' && count > 0 && word.lone_w == count) {
        LetterSlot& slot = word.slots.back();
        slot.letter = L'w';
        slot.mark = Mark::none;
        word.lone_w = 0;
        word.last_tone_key = 0;
        recount_vowels(word);
        return;
    }
    // The rules change at most the last two slots' marks, or append a slot: a literal
    // append leaves both as they were.
    const Mark last_mark = count >= 1 ? word.slots[count - 1].mark : Mark::none;
    const Mark before_mark = count >= 2 ? word.slots[count - 2].mark : Mark::none;
    const auto literal_after = [&](const Word& ruled) {
        return ruled.slots.size() == count + 1 && (count < 1 || ruled.slots[count - 1].mark == last_mark) &&
               (count < 2 || ruled.slots[count - 2].mark == before_mark);
    };
    // A word with a vowel and more letters than any syllable can become none, whatever
    // the mark does: the rules of the last slot and the escape alone, with no copies.
    if (word.vowel_seen && count > SYLLABLE_LETTERS) {
        rule(word, c);
        if (telex && literal_after(word)) undo_free_mark(word, count, k);
        return;
    }
    // The rules of the last slot first: what they give stays whenever it can still be a
    // syllable (a letter after a vowel it may follow: ngoeo).
    Word normal = word;
    rule(normal, c);
    if (may_become(normal, options)) {
        word = std::move(normal);
        return;
    }
    // The nearest earlier letter the mark makes a syllable of (choiw, khongo, chua7).
    for (std::size_t p = count >= 1 ? count - 1 : 0; p-- > 0;) {
        if (!takes_mark(word.slots[p], k, convention)) continue;
        Word trial = word;
        put_mark(trial, p, k);
        trial.last_tone_key = 0;
        if (may_become(trial, options)) {
            word = std::move(trial);
            return;
        }
    }
    // A w at the start or after a consonant is ư (tw: tư, nhw: như).
    if (telex && k == L'w' && (count == 0 || (!is_vowel(word.slots.back().letter) && word.slots.back().letter != L'w'))) {
        Word trial = word;
        LetterSlot u = key;
        u.letter = L'u';
        u.mark = Mark::horn;
        trial.slots.push_back(u);
        trial.vowel_seen = true;
        trial.lone_w = count + 1;
        trial.last_tone_key = 0;
        if (may_become(trial, options)) {
            word = std::move(trial);
            return;
        }
    }
    if (telex && literal_after(normal)) undo_free_mark(normal, count, k);
    word = std::move(normal);
}

// The options' rules for one key after any doubled start is settled.
template <class Word>
void key_after_start(Word& word, wchar_t c, Convention convention, const ComposeOptions& options) {
    void (*rule)(Word&, wchar_t) = convention == Convention::vni ? vni_key<Word> : telex_key<Word>;
    const LetterSlot key = slot_for_key(c);
    if (options.quick_consonants && quick_end(word, key, options)) return;
    // a, e, o and d mark only a letter of their own already there.
    if (options.free_marks && is_free_mark_key(key.letter, convention) &&
        (convention == Convention::vni || key.letter == L'w' || has_letter(word, key.letter))) {
        free_mark(word, key, c, convention, options, rule);
        return;
    }
    rule(word, c);
}

}  // namespace

template <class Word>
void key_with_options(Word& word, wchar_t c, Convention convention, const ComposeOptions& options) {
    const wchar_t second = options.quick_consonants ? doubled_start(word) : 0;
    if (second != 0 && slot_for_key(c).letter != word.slots[0].letter) {
        Word trial = word;
        trial.slots[1].letter = second;
        trial.vowel_seen = is_vowel(second);
        key_after_start(trial, c, convention, options);
        if (may_become(trial, options)) {
            word = std::move(trial);
            return;
        }
    }
    key_after_start(word, c, convention, options);
}

bool word_may_become_syllable(const WordState& word, const ComposeOptions& options) {
    if (options.quick_consonants && doubled_start(word) != 0) return true;
    return word_may_become_syllable(word, options.free_marks);
}

template void key_with_options<VectorWord>(VectorWord&, wchar_t, Convention, const ComposeOptions&);
template void key_with_options<WordState>(WordState&, wchar_t, Convention, const ComposeOptions&);
