#pragma once
// The keys of the word being typed, and the decision for each new letter.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/syllable_rules.h"
#include "input/key_decision.h"

struct UserWords;

// What a word is composed by: the settings of the moment that reach the buffer.
struct WordRules {
    bool typing_vni = false;       // VNI, else Telex
    bool classic_tone = false;     // hòa, thúy instead of hoà, thuý
    bool restore_foreign = true;   // a word that is not Vietnamese gets its keys back
    ComposeOptions compose;        // free marks, quick consonants
    const UserWords* words = nullptr;  // the user's words for that rule; null: none
};

// The word in flat storage, written only by the functions below (a copy saves and
// restores a whole state). Invariants: keys[0, composed.keys) compose to text while the
// word is not frozen; once it is, composed stays as at the freeze and the keys after
// composed.keys are those that passed, each also one of the last units of text.
struct WordBuffer {
    wchar_t keys[WORD_CAPACITY] = {};
    std::size_t key_count = 0;
    WordState composed;
    Convention convention = Convention::telex;  // of composed
    wchar_t text[2][WORD_CAPACITY] = {};        // text[shown] is word_text(); the other
    int shown = 0;                              // half takes the next key's text
    std::size_t text_length = 0;
    bool frozen = false;
    bool overflowed = false;  // more than WORD_CAPACITY keys: the rest pass until the word ends
    // What the word end reads of the word, kept as it changes (engine/syllable_rules.h):
    // readings[i] of the first i units of the shown text, up to a syllable's length
    // (readings[0] stays 0), and the reading of the keys.
    SyllableReading readings[SYLLABLE_LENGTH + 1] = {};
    KeysReading keys_read = 0;
};

// Composes raw under the convention and with the tone placement of rules.
std::wstring transform_word(const std::wstring& raw, const WordRules& rules);

// The keys of the word as typed (up to WORD_CAPACITY), and exactly what the field shows
// for them: their composition while the word composes; once it is frozen, the text
// shown at the freeze followed by the keys that passed since. Valid until the word
// buffer next changes. Neither writes anything.
std::wstring_view word_keys(const WordBuffer& word);
std::wstring_view word_text(const WordBuffer& word);

// What the word end needs of keys and text, read as they came: word_keys and word_text
// read from their start give the same (word_reading_of).
WordReading word_reading(const WordBuffer& word);

// The keys so far can no longer begin a syllable in use (word_may_become_syllable): the
// word stops composing, and its further letters pass untouched until it ends, when the
// word-end rule gives its keys back.
bool word_frozen(const WordBuffer& word);

// A letter of the word. At the WORD_CAPACITY + 1st key, a word whose text is not its
// keys gets them back at once (with the key after them) when rules.restore_foreign is
// on, and that key and the rest pass untouched until the word ends.
KeyDecision word_on_letter(WordBuffer& word, const WordRules& rules, wchar_t ch);
// The same decision written into decision, whose text keeps its storage from key to key.
void word_on_letter(WordBuffer& word, const WordRules& rules, wchar_t ch, KeyDecision& decision);
// After a Backspace: the buffer holds keys that compose to what the field now shows.
void word_on_backspace(WordBuffer& word, const WordRules& rules);
// A key typed while Vietnamese is off, kept only so that shorthand can read the word
// (macros_in_english): it passes as typed and the text is the keys. Past WORD_CAPACITY
// keys the word no longer counts.
void word_on_plain_key(WordBuffer& word, const WordRules& rules, wchar_t ch);
void word_reset(WordBuffer& word);

// A word typed as keys (under the convention of the moment) into an empty buffer, for a
// caller that must start from a given word: the same state as those keys typed one by one.
void word_set_keys(WordBuffer& word, const WordRules& rules, std::wstring_view keys);
