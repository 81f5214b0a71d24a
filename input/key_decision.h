#pragma once
// The outcome of one key for the text field: let it pass, or replace the end of what
// the field shows.
#include <string>
#include <string_view>

enum class KeyAction { pass, replace };

// A replacement erases and types only what changed: the field keeps the longest common
// start of what it shows and what it must show, so backspaces counts the UTF-16 code
// units after that start (before the key) and text holds only what follows it (the
// key's own character included when it is part of the new text).
struct KeyDecision {
    KeyAction action = KeyAction::pass;
    int backspaces = 0;
    std::wstring text;
};

// Turns a decision that erases the last `backspaces` code units of shown and types text
// into the same change past the longest common start of the erased part and text.
void keep_common_start(std::wstring_view shown, KeyDecision& decision);
