#include "input/word_window.h"

bool word_key_window(WordWindow& word, bool word_empty, KeyFrontProbe probe) {
    if (!word_empty && probe(false).window == word.window) return false;
    const KeyFront front = probe(true);
    word.window = front.window;
    word.focus = front.focus;
    word.focus_known = front.focus_known;
    word.look = word.looks;
    return !word_empty;
}

bool word_field_look(const FieldSample& sample, FieldState& state, WordWindow& word, bool word_empty) {
    const uintptr_t last_window = state.window;
    const bool panel_between = state.panel_between;
    const bool moved = field_decide(sample, state);
    const bool began_since_last_look = word.look == word.looks;
    ++word.looks;
    if (word_empty) return false;
    // Another program's window in front than the one the word's keys went to, whatever
    // the last look saw (ZUMIRA's own windows change nothing).
    if (sample.owner != FieldOwner::other) return false;
    if (sample.window != word.window) return true;
    if (word.focus_known) {
        // Another control than the one that took the word's first key, as sampled or as
        // a focus event names it.
        if (sample.focus_known && sample.focus != word.focus) return true;
        if (sample.event && sample.event_window != word.focus) return true;
    }
    if (!moved) return false;
    if (panel_between) return true;  // the player went into the panel meanwhile
    // The word's window, last seen as another window's or not at all: every key of the
    // word went here, whenever it came to the front.
    if (last_window != word.window) return false;
    // What the first key did not tell (an element inside the control, a control not
    // known then): before the word's first key, unless a look after it saw the old one.
    if (sample.focus_known && word.focus_known && !sample.event) return false;
    return !began_since_last_look;
}

bool word_survives_reinstall(const WordWindow& word, bool word_empty, uintptr_t front) {
    return !word_empty && front == word.window;
}
