#pragma once
// A word belongs to the window that took its first key. The keyboard hook notes the
// window in front and its focused control at the word's first key, and the window in
// front (GetForegroundWindow, a cheap read) at each later key; a key that goes to
// another window than the word's ends the word before it counts. A field change found
// later, by a focus event or by the refresh, ends the word only when it came after the
// word's first key: another window in front than the word's, another control than the
// one that took that key, or (for what only focus events tell apart, the elements of
// one control) a change since a look taken after the word began. A window seen for the
// first time is no change by itself. Plain values: handles as numbers; the glue
// samples and carries out.
#include <cstdint>

#include "context/field.h"

struct WordWindow {
    uintptr_t window = 0;  // the window in front at the word's first key
    uintptr_t focus = 0;   // its focused control then, when known
    bool focus_known = false;
    uint32_t look = 0;     // the number of field looks taken before that key
    uint32_t looks = 0;    // field looks taken so far (refreshes and focus events)
};

// What the hook samples at a key-down: the window in front, and at a word's first key
// also its focused control.
struct KeyFront {
    uintptr_t window = 0;
    uintptr_t focus = 0;
    bool focus_known = false;
};
typedef KeyFront (*KeyFrontProbe)(bool with_focus);

// At a key-down that the word may take: whether the word in progress must end first,
// because the key goes to another window than the word's. A key that finds no word
// in progress (or ends one) notes its window and control as the word's.
bool word_key_window(WordWindow& word, bool word_empty, KeyFrontProbe probe);

// A look at the field (a refresh's sample or a focus event's): field_decide brings
// state up to date; returns whether the word in progress ends.
bool word_field_look(const FieldSample& sample, FieldState& state, WordWindow& word, bool word_empty);

// After the hooks went in again (the watchdog, an unlock, a resume): whether the word
// in progress may stay, its window being still in front.
bool word_survives_reinstall(const WordWindow& word, bool word_empty, uintptr_t front);
