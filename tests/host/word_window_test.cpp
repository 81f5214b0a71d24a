#include <gtest/gtest.h>

#include <vector>

#include "input/word_window.h"

namespace {

// Windows A (0x100, controls 0x101 and 0x102) and B (0x200, control 0x201); the panel.
constexpr uintptr_t A = 0x100, A1 = 0x101, A2 = 0x102, B = 0x200, B1 = 0x201, PANEL = 0x900;

FieldSample look(uintptr_t window, uintptr_t focus, FieldOwner owner = FieldOwner::other) {
    FieldSample s;
    s.owner = owner;
    s.window = window;
    s.focus = focus;
    s.focus_known = focus != 0;
    return s;
}

// A focus event naming `named`, sampled while GetGUIThreadInfo still says `focus`.
FieldSample focus_event(uintptr_t window, uintptr_t focus, uintptr_t named = 0) {
    FieldSample s = look(window, focus);
    s.event = true;
    s.event_window = named ? named : focus;
    s.event_object = -4;  // OBJID_CLIENT
    return s;
}

// One step of what the glue sees, in order: a key-down with the window and control
// then in front, or a look at the field (a refresh or a focus event).
struct Step {
    bool key;
    KeyFront front;  // key: what is in front at it
    FieldSample sample;
};
Step key(uintptr_t window, uintptr_t focus) { return {true, {window, focus, focus != 0}, {}}; }
Step key(uintptr_t window) { return key(window, window == A ? A1 : window == B ? B1 : 0); }
Step at(const FieldSample& sample) { return {false, {}, sample}; }

// What the hook's probe finds in front.
KeyFront in_front;
int focus_probes = 0;
KeyFront probe(bool with_focus) {
    focus_probes += with_focus;
    KeyFront front = in_front;
    if (!with_focus) front.focus_known = false;
    return front;
}

// Runs the steps from no word; each key adds a letter to the word, as the word buffer
// would. Returns whether the word was ended by any step after the first key.
bool word_ended(const std::vector<Step>& steps, const FieldSample& before = look(B, B1)) {
    FieldState state;
    WordWindow word;
    int letters = 0;
    bool ended = false;
    word_field_look(before, state, word, true);  // what was known before the word began
    for (const Step& step : steps) {
        if (step.key) {
            in_front = step.front;
            if (word_key_window(word, letters == 0, probe)) {
                ended = true;
                letters = 0;
            }
            ++letters;
        } else if (word_field_look(step.sample, state, word, letters == 0)) {
            ended = true;
            letters = 0;
        }
    }
    return ended;
}

TEST(WordWindow, AWordBelongsToTheWindowThatTookItsFirstKey) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool ends;
    } cases[] = {
        {"first key in A, then the refresh sees A for the first time: kept",
         {key(A), key(A), key(A), at(look(A, A1)), key(A)}, false},
        {"keys to A, then B in front: the word ends",
         {key(A), key(A), at(look(B, B1))}, true},
        {"keys to A, then a key to B: the word ends at that key",
         {key(A), key(A), key(B)}, true},
        {"A's focus event arrives after the first key (late): kept",
         {key(A), key(A), at(focus_event(A, A1)), key(A)}, false},
        {"a late focus event for another control than a look after the first key saw: the word ends",
         {key(A), at(look(A, A1)), key(A), at(focus_event(A, A2))}, true},
        {"the refresh at the first key after a rest finds A, B at the look before: kept",
         {key(A), at(look(A, A1)), key(A), key(A)}, false},
        {"the refresh sees A's other control before the word began: kept",
         {at(look(A, A1)), at(look(A, A2)), key(A, A2), key(A), at(look(A, A2))}, false},
        {"the program moves A's focus to another control mid-word, seen by the next refresh",
         {at(look(A, A1)), key(A, A1), key(A), at(look(A, A2))}, true},
        {"the same with no look between the first key and the move",
         {key(A, A1), key(A), at(look(A, A2))}, true},
        {"a focus event names another control before the sampled focus has moved",
         {at(look(A, A1)), key(A, A1), key(A), at(focus_event(A, A1, A2))}, true},
        {"A came to the front with its focus in A2, the first look after the word began: kept",
         {key(A, A2), key(A), at(focus_event(A, A2)), at(look(A, A2)), key(A)}, false},
        {"keys typed in the panel, then A again: the word ends",
         {key(PANEL), key(PANEL), at(look(PANEL, 0, FieldOwner::panel)), at(look(A, A1))}, true},
        {"keys in A, the panel in front and back to A: the word ends",
         {at(look(A, A1)), key(A), at(look(PANEL, 0, FieldOwner::panel)), at(look(A, A1))}, true},
        {"the same, A not seen before the word began",
         {key(A), at(look(PANEL, 0, FieldOwner::panel)), at(look(A, A1))}, true},
        {"a menu of ZUMIRA's in front between two looks at A: kept",
         {key(A), at(look(0x800, 0, FieldOwner::own)), at(look(A, A1)), key(A)}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(word_ended(c.steps), c.ends) << c.what;
}

TEST(WordWindow, TheControlIsAskedOnlyAtAWordsFirstKey) {
    focus_probes = 0;
    word_ended({key(A), key(A), key(A), key(A)});
    EXPECT_EQ(focus_probes, 1);
}

TEST(WordWindow, AReinstallKeepsTheWordOnlyWhileItsWindowIsInFront) {
    WordWindow word;
    in_front = {A, A1, true};
    word_key_window(word, true, probe);
    EXPECT_TRUE(word_survives_reinstall(word, false, A));
    EXPECT_FALSE(word_survives_reinstall(word, false, B));
    EXPECT_FALSE(word_survives_reinstall(word, true, A)) << "no word, nothing to keep";
}

}  // namespace
