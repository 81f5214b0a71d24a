#pragma once
// The composition engine: the raw keys of one word in, precomposed Vietnamese out.
// Pure functions; no Windows dependency. Strings hold UTF-16 code units, one per
// wchar_t (on Linux each wchar_t simply holds one code unit).
#include <cstddef>
#include <string>
#include <vector>

#include "engine/types.h"

// True for the lower-case vowels a, e, i, o, u and y only.
bool is_vowel(wchar_t c);

// The row for letter and mark (capitals when upper), or nullptr when the pair has none.
const VowelRow* vowel_row(wchar_t letter, Mark mark, bool upper);

// Index of the slot that carries the tone, or -1 when no slot holds a vowel.
int tone_position(const std::vector<LetterSlot>& slots, ToneStyle style = ToneStyle::modern);
int tone_position(const LetterSlot* slots, std::size_t count, ToneStyle style = ToneStyle::modern);

// One UTF-16 code unit per slot.
std::wstring render_syllable(const Syllable& syllable, ToneStyle style = ToneStyle::modern);

Syllable parse_telex(const std::wstring& raw);
Syllable parse_vni(const std::wstring& raw);

// How keys compose beyond the rules of the last slot, both off unless the user turns
// them on.
struct ComposeOptions {
    // A mark key (Telex w, a doubling a, e or o, d; VNI 6 to 9) that the last slot does
    // not take marks the earlier letter it belongs to, when that makes a syllable in use
    // (choiw: chơi, chua7: chưa); a Telex w alone or after a consonant gives ư.
    bool free_marks = false;
    // cc, gg, kk, nn, qq, pp, tt at the start give ch, gi, kh, ng, qu, ph, th; g, h, k
    // right after a vowel give ng, nh, ch where that makes a syllable in use (so a word
    // may show one letter more than its keys).
    bool quick_consonants = false;
};

// Composes raw under the given convention. Any keys, of any length.
std::wstring transform_word(const std::wstring& raw, Convention convention, ToneStyle style = ToneStyle::modern);
std::wstring transform_word(const std::wstring& raw, Convention convention, ToneStyle style,
                            const ComposeOptions& options);

// Back to the empty word without touching the storage.
void word_state_clear(WordState& word);

// Adds one key; false (and nothing changes) once the word holds WORD_CAPACITY keys.
bool compose_key(WordState& word, wchar_t key, Convention convention, const ComposeOptions& options = {});

// Writes the word's text to out (room for WORD_CAPACITY code units); returns its length.
std::size_t render_word(const WordState& word, wchar_t* out, ToneStyle style = ToneStyle::modern);

// Keys that give exactly text under the convention, for a text that no longer follows
// from the keys typed (a Backspace took its last character): each character's letter
// and mark keys, the tone key last. On success word holds their composition and keys
// (room for WORD_CAPACITY) the keys, and the result is their count; 0 when no such keys
// were found within WORD_CAPACITY (and for the empty text). Under the classic style a
// text in the modern placement is taken too: a Backspace can leave one (hoàn less its n
// shows hoà), and the next key renders the word in the classic placement again.
std::size_t retype_text(const wchar_t* text, std::size_t length, Convention convention, WordState& word,
                        wchar_t* keys, ToneStyle style = ToneStyle::modern, const ComposeOptions& options = {});

