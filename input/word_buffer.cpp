#include "input/word_buffer.h"

#include <algorithm>

#include "context/mode_state.h"

WordBuffer word_buffer;

namespace {

Convention current_convention() { return mode.typing_vni ? Convention::vni : Convention::telex; }
ToneStyle current_style() { return mode.classic_tone ? ToneStyle::classic : ToneStyle::modern; }

void clear_word() {
    word_buffer.raw.clear();
    word_state_clear(word_buffer.composed);
    word_buffer.text_length = 0;
}

// composed and text follow raw again after raw was set from outside (a test, a copy).
void follow_raw() {
    WordBuffer& b = word_buffer;
    if (b.composed.keys == b.raw.size()) return;
    word_state_clear(b.composed);
    b.convention = current_convention();
    for (wchar_t key : b.raw) {
        if (!compose_key(b.composed, key, b.convention)) break;
    }
    b.raw.resize(b.composed.keys);  // keys past the longest word are not part of it
    b.text_length = render_word(b.composed, b.text[b.shown], current_style());
}

// The longest prefix of the keys that composes to exactly shown, into b; false if none.
bool keep_prefix(const wchar_t* shown, std::size_t length) {
    WordBuffer& b = word_buffer;
    WordState trial;
    word_state_clear(trial);
    std::size_t best = 0;
    wchar_t text[WORD_CAPACITY];
    for (std::size_t i = 0; i < b.raw.size() && compose_key(trial, b.raw[i], b.convention); ++i) {
        if (trial.slots.size() > length) break;  // slots never shrink
        if (trial.slots.size() < length) continue;
        if (render_word(trial, text, current_style()) == length && std::equal(shown, shown + length, text)) {
            best = i + 1;
            b.composed = trial;
        }
    }
    if (best == 0) return false;
    b.raw.resize(best);
    return true;
}

}  // namespace

std::wstring transform_word(const std::wstring& raw) {
    return transform_word(raw, current_convention(), current_style());
}

std::wstring_view word_keys() { return word_buffer.raw; }

std::wstring_view word_text() {
    follow_raw();
    return std::wstring_view(word_buffer.text[word_buffer.shown], word_buffer.text_length);
}

void word_on_letter(wchar_t ch, KeyDecision& decision) {
    decision.action = KeyAction::pass;
    decision.backspaces = 0;
    decision.text.clear();
    WordBuffer& b = word_buffer;
    if (b.overflowed) return;
    const Convention convention = current_convention();
    if (b.raw.empty()) {
        clear_word();
        b.convention = convention;
        if (b.raw.capacity() < WORD_CAPACITY) b.raw.reserve(WORD_CAPACITY);
    } else {
        follow_raw();
        // The keys no longer mean what the field shows under the other convention.
        if (b.convention != convention) {
            clear_word();
            b.convention = convention;
        }
    }
    if (!compose_key(b.composed, ch, convention)) {
        clear_word();
        b.overflowed = true;
        return;
    }
    b.raw.push_back(ch);

    // The new text goes to the other half of text; the old one stays for the comparison.
    const wchar_t* old_text = b.text[b.shown];
    wchar_t* next = b.text[1 - b.shown];
    const std::size_t length = render_word(b.composed, next, current_style());
    const std::size_t old_length = b.text_length;
    bool appends_key = length == old_length + 1 && next[old_length] == ch;
    for (std::size_t i = 0; appends_key && i < old_length; ++i) appends_key = next[i] == old_text[i];
    b.shown = 1 - b.shown;
    b.text_length = length;
    if (appends_key) return;
    decision.action = KeyAction::replace;
    decision.backspaces = static_cast<int>(old_length);
    decision.text.assign(next, length);
}

KeyDecision word_on_letter(wchar_t ch) {
    KeyDecision decision;
    word_on_letter(ch, decision);
    return decision;
}

void word_on_backspace() {
    WordBuffer& b = word_buffer;
    if (b.raw.empty()) return;
    follow_raw();
    if (b.convention != current_convention() || b.text_length <= 1) {
        clear_word();
        return;
    }
    // The Backspace took the last code unit of the text; the keys must give the rest.
    const std::size_t length = b.text_length - 1;
    b.text_length = length;
    const wchar_t* shown = b.text[b.shown];
    if (keep_prefix(shown, length)) return;
    wchar_t keys[WORD_CAPACITY];
    const std::size_t count = retype_text(shown, length, b.convention, b.composed, keys, current_style());
    if (count == 0) {
        clear_word();  // no keys give that text: the word ends as it stands
        return;
    }
    b.raw.assign(keys, count);
}

void word_reset() {
    clear_word();
    word_buffer.overflowed = false;
}
