#pragma once
// The raw keys of the word being typed, and the decision for each new letter.
#include <string>
#include <string_view>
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
    std::wstring text;                  // word_text()'s answer
};

extern WordBuffer word_buffer;

// Composes raw under the convention that mode.typing_vni selects now.
std::wstring transform_word(const std::wstring& raw);

// The keys of the word as typed, and the text that the field shows for them; valid
// until the word buffer next changes.
std::wstring_view word_keys();
std::wstring_view word_text();

KeyDecision word_on_letter(wchar_t ch);
void word_on_backspace();
void word_reset();
