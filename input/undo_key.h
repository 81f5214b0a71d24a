#pragma once
// The undo key (undo_key=esc): Esc while a composed word is in progress gives back the
// keys of the word exactly ("ủe" shows, Esc, "user"); Esc over a word that shows its own
// keys, or no word, goes on to the program.
#include <string_view>

#include "input/word_buffer.h"

// Which key gives a word back, as stored in config.ini's undo_key.
enum class UndoKey { none, esc };

// Whether Esc takes the word back: the replacement into decision (only what changes
// past the common start) and true; false, decision untouched, when there is nothing to
// give back. keys and text as word_keys() and word_text() give them.
bool undo_word(std::wstring_view keys, std::wstring_view text, KeyDecision& decision);
