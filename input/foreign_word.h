#pragma once
// English (or any other foreign) words stay as typed: when a word ends by a key that
// types a character or moves on to the next field or line, a word whose composed text
// differs from its keys and is not a Vietnamese syllable gets its keys back.
#include <string_view>

#include "input/word_buffer.h"

// Keys that end a word by typing a character or moving on: Space, Enter, Tab, digits
// (those that reach the end of a word: all under Telex, Shift+digit under VNI), the
// keypad's digits and operators, and the punctuation keys. Not the arrows, Home, End,
// Esc, CapsLock, the modifiers or the function keys: after those the caret may be
// elsewhere, or nothing was typed.
bool key_types_at_word_end(unsigned vk);

// Whether the word gets its keys back at its end; false when it stays as it is: it
// is empty, it composed to its own keys, its text holds no vowel (đc, đt: Vietnamese
// abbreviations), or its text is a valid syllable. text is what the field shows for keys.
// Allocates nothing.
bool is_foreign_word(std::wstring_view keys, std::wstring_view text);

// The replacement that gives the keys back (Backspaces over text, then keys), or false
// when the word is not foreign.
bool foreign_word_restore(std::wstring_view keys, std::wstring_view text, KeyDecision& decision);
