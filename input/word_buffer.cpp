#include "input/word_buffer.h"

#include <utility>

#include "context/mode_state.h"
#include "engine/engine.h"

WordBuffer word_buffer;

std::wstring transform_word(const std::wstring& raw) {
    return transform_word(raw, mode.typing_vni ? Convention::vni : Convention::telex);
}

std::wstring_view word_keys() { return word_buffer.raw; }

std::wstring_view word_text() {
    word_buffer.text = transform_word(word_buffer.raw);
    return word_buffer.text;
}

KeyDecision word_on_letter(wchar_t ch) {
    const std::wstring old_text = transform_word(word_buffer.raw);
    word_buffer.raw.push_back(ch);
    std::wstring new_text = transform_word(word_buffer.raw);
    word_buffer.history.push_back(word_buffer.raw);

    KeyDecision decision;
    const bool appends_key = new_text.size() == old_text.size() + 1 && new_text.back() == ch &&
                             new_text.compare(0, old_text.size(), old_text) == 0;
    if (appends_key) return decision;
    decision.action = KeyAction::replace;
    decision.backspaces = static_cast<int>(old_text.size());
    decision.text = std::move(new_text);
    return decision;
}

void word_on_backspace() {
    if (word_buffer.raw.empty()) return;
    // Roll back to the longest earlier raw whose text is shorter than what was shown;
    // only the length counts, since the Backspace removed one code unit of it.
    const std::size_t shown = transform_word(word_buffer.raw).size();
    std::vector<std::wstring>& history = word_buffer.history;
    while (!history.empty() && transform_word(history.back()).size() >= shown) history.pop_back();
    if (history.empty()) {
        word_buffer.raw.clear();
    } else {
        word_buffer.raw = history.back();
    }
}

void word_reset() {
    word_buffer.raw.clear();
    word_buffer.history.clear();
}
