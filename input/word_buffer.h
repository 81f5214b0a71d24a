#pragma once
// The keys of the word being typed, and the decision for each new letter.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/engine.h"

enum class KeyAction { pass, replace };

// The outcome of one key. A replacement erases and types only what changed: the field
// keeps the longest common start of what it shows and what it must show, so backspaces
// counts the UTF-16 code units after that start (before the key) and text holds only
// what follows it (the key's own character included when it is part of the new text).
struct KeyDecision {
    KeyAction action = KeyAction::pass;
    int backspaces = 0;
    std::wstring text;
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
};

extern WordBuffer word_buffer;

// Turns a decision that erases the last `backspaces` code units of shown and types text
// into the same change past the longest common start of the erased part and text.
void keep_common_start(std::wstring_view shown, KeyDecision& decision);

// Composes raw under the convention that mode.typing_vni selects now, with the tone
// placement of mode.classic_tone.
std::wstring transform_word(const std::wstring& raw);

// The keys of the word as typed (up to WORD_CAPACITY), and exactly what the field shows
// for them: their composition while the word composes; once it is frozen, the text
// shown at the freeze followed by the keys that passed since. Valid until the word
// buffer next changes. Neither writes anything.
std::wstring_view word_keys();
std::wstring_view word_text();

// The keys so far can no longer begin a syllable in use (word_may_become_syllable): the
// word stops composing, and its further letters pass untouched until it ends, when the
// word-end rule gives its keys back.
bool word_frozen();

// A letter of the word. At the WORD_CAPACITY + 1st key, a word whose text is not its
// keys gets them back at once (with the key after them) when mode.restore_foreign is
// on, and that key and the rest pass untouched until the word ends.
KeyDecision word_on_letter(wchar_t ch);
// The same decision written into decision, whose text keeps its storage from key to key.
void word_on_letter(wchar_t ch, KeyDecision& decision);
// After a Backspace: the buffer holds keys that compose to what the field now shows.
void word_on_backspace();
void word_reset();
// The word ended by a key that typed into its field: the next word starts in the same
// field, whose context (input/field_context.h) goes on. word_reset ends both.
void word_finish();

// A word typed as keys (under the convention of the moment) into an empty buffer, for a
// caller that must start from a given word: the same state as those keys typed one by one.
void word_set_keys(std::wstring_view keys);
