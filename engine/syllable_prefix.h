#pragma once
// Whether a word being composed can still become a syllable in use: the test that
// stops composing a word that no further key can make Vietnamese (a held key, a
// spammed letter, a word of another language), so that its keys cost nothing more.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/types.h"

// True when some key sequence from here on can give a syllable in use (any tone), so
// the word must go on composing. Judged on the composition, not on the keys: a Telex
// w, s or doubled vowel is a mark or a tone while it composes. Keys after this one can
// only change the last slot's mark (and the horn of a u right before a last o), change
// or drop the tone, and add slots; so the word can still become a syllable exactly
// when, with the last slot's (and that u's) mark left open, its toneless letters begin
// one. A word without a vowel whose last slot is d stays open too: dd may still make
// it đ (vđ, kđ: abbreviations the word-end rule leaves as typed). Allocates nothing;
// at most six short binary searches of a sorted copy of the syllable table, made once
// at start-up.
bool word_may_become_syllable(const WordState& word);

// The same with free marks on (ComposeOptions): a later key may also mark any earlier
// letter that has no mark yet, so every such letter is left open. With free_marks off,
// word_may_become_syllable of the same slots. marks_fixed (free marks only) keeps every
// mark as it is, the last letter's too: the test of a choice of where a mark goes.
bool word_may_become_syllable(const WordState& word, bool free_marks);
bool slots_may_become_syllable(const LetterSlot* slots, std::size_t count, bool vowel_seen, bool free_marks,
                               bool marks_fixed = false);
// With the options: free marks as above, and a doubled start that quick consonants may
// still turn into ch, gi ... (cc, gg) stays open (engine/free_marks.cpp).
struct ComposeOptions;
bool word_may_become_syllable(const WordState& word, const ComposeOptions& options);

// The syllables in use, packed as pack_syllable packs them, in increasing order.
const std::vector<std::uint64_t>& syllables_in_use_in_order();

// Whether the syllables in use could be read back in the order of their letters from
// the generated table (engine/syllable_rules.h). If not, no word is ever frozen.
bool syllable_starts_known();

// Whether toneless (lower case, marks as shown: ă â ê ô ơ ư đ) begins a syllable in use.
bool begins_syllable_in_use(const wchar_t* toneless, std::size_t length);
