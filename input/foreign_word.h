#pragma once
// English (or any other foreign) words stay as typed: when a word ends by a key that
// types a character or moves on to the next field or line, a word whose composed text
// differs from its keys and is not a Vietnamese syllable gets its keys back.
#include <string_view>

#include "input/key_decision.h"

// Keys that end a word by typing a character or moving on: Space, Enter, Tab, digits
// (those that reach the end of a word: all under Telex, Shift+digit under VNI), the
// keypad's digits and operators, and the punctuation keys. Not the arrows, Home, End,
// Esc, CapsLock, the modifiers or the function keys: after those the caret may be
// elsewhere, or nothing was typed.
bool key_types_at_word_end(unsigned vk);

// Whether the word gets its keys back at its end. Nothing to give back when it is empty
// or composed to its own keys; else the user's words (input/user_words.h) decide first;
// else a valid syllable stays unless its keys are an English word likelier than it
// (is_english_first: there, quest), and a text that is no syllable is given back unless it
// holds no vowel (đc, đt: Vietnamese abbreviations). text is what the field shows for
// keys. Allocates nothing.
struct UserWords;
bool is_foreign_word(std::wstring_view keys, std::wstring_view text, const UserWords& words);

// The replacement that gives the keys back (Backspaces over text, then keys), or false
// when the word is not foreign. words: the user's words (null: none).
bool foreign_word_restore(std::wstring_view keys, std::wstring_view text, const UserWords* words,
                          KeyDecision& decision);
