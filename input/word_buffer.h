#pragma once
// The keys of the word being typed, and the decision for each new letter.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/engine.h"

enum class KeyAction { pass, replace };

struct KeyDecision {
    KeyAction action = KeyAction::pass;
    int backspaces = 0;   // replace: UTF-16 code units of the text before the letter
    std::wstring text;    // replace: the whole composed text after the letter
};

// The word in flat storage: its keys, their composition so far and the text the field
// shows, which is always that composition. At most WORD_CAPACITY keys; a longer run of
// letters (a held key) passes untouched until a key ends the word.
struct WordBuffer {
    std::wstring raw;                 // the keys; its room is kept from word to word
    WordState composed;               // raw composed key by key
    Convention convention = Convention::telex;  // of composed
    wchar_t text[2][WORD_CAPACITY] = {};  // text[shown] is word_text(): what the field shows;
    int shown = 0;                         // the other half takes the next key's text
    std::size_t text_length = 0;
    bool overflowed = false;          // more than WORD_CAPACITY keys: the word has ended
};

extern WordBuffer word_buffer;

// Composes raw under the convention that mode.typing_vni selects now, with the tone
// placement of mode.classic_tone.
std::wstring transform_word(const std::wstring& raw);

// The keys of the word as typed, and the text that the field shows for them; valid
// until the word buffer next changes.
std::wstring_view word_keys();
std::wstring_view word_text();

KeyDecision word_on_letter(wchar_t ch);
// The same decision written into decision, whose text keeps its storage from key to key.
void word_on_letter(wchar_t ch, KeyDecision& decision);
// After a Backspace: the buffer holds keys that compose to what the field now shows.
void word_on_backspace();
void word_reset();
