#pragma once
// The raw keys of the word being typed, and the decision for each new letter.
#include <string>
#include <vector>

enum class KeyAction { pass, replace };

struct KeyDecision {
    KeyAction action = KeyAction::pass;
    int backspaces = 0;   // replace: UTF-16 code units of the text before the letter
    std::wstring text;    // replace: the whole composed text after the letter
};

struct WordBuffer {
    std::wstring raw;
    std::vector<std::wstring> history;  // raw after each letter, oldest first
};

extern WordBuffer word_buffer;

KeyDecision word_on_letter(wchar_t ch);
void word_on_backspace();
void word_reset();
