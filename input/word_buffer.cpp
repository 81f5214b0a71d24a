#include "input/word_buffer.h"

WordBuffer word_buffer;

KeyDecision word_on_letter(wchar_t ch) {
    word_buffer.raw.push_back(ch);
    word_buffer.history.push_back(word_buffer.raw);
    return KeyDecision{};
}

void word_on_backspace() {}

void word_reset() {
    word_buffer.raw.clear();
    word_buffer.history.clear();
}
