#include <gtest/gtest.h>

#include "context/field.h"

namespace {

// Handles as the glue samples them: windows 0x100 and 0x200 of program P, 0x300 of Q;
// controls 0x101 and 0x102 inside window 0x100.
FieldSample in(uintptr_t window, uintptr_t focus, FieldOwner owner = FieldOwner::other) {
    FieldSample s;
    s.owner = owner;
    s.window = window;
    s.focus = focus;
    s.focus_known = true;
    return s;
}

FieldSample focus_event(uintptr_t window, uintptr_t focus, long object, long child) {
    FieldSample s = in(window, focus);
    s.event = true;
    s.event_window = focus;
    s.event_object = object;
    s.event_child = child;
    return s;
}

FieldSample own(FieldOwner owner) {
    FieldSample s;
    s.owner = owner;
    s.window = owner == FieldOwner::panel ? 0x900 : 0x800;
    return s;
}

constexpr long CLIENT = -4;  // OBJID_CLIENT

TEST(Field, EachKindOfChangeFromAWordTypedInOneControl) {
    struct Case {
        const char* what;
        FieldSample next;
        bool ends;
    } cases[] = {
        {"same window, same control (a refresh tick)", in(0x100, 0x101), false},
        {"other control of the same window", in(0x100, 0x102), true},
        {"other window of the same program", in(0x200, 0x201), true},
        {"other program", in(0x300, 0x301), true},
        {"same window, focus not readable", [] { FieldSample s = in(0x100, 0); s.focus_known = false; return s; }(),
         false},
        {"same window, no control has the focus", in(0x100, 0), true},
        {"nothing in front", own(FieldOwner::none), false},
        {"the control window (tray menu)", own(FieldOwner::own), false},
        {"the panel", own(FieldOwner::panel), false},
        {"focus event, same object", focus_event(0x100, 0x101, CLIENT, 0), false},
        {"focus event, other element of one browser window", focus_event(0x100, 0x101, CLIENT, 7), true},
        {"focus event, other control", focus_event(0x100, 0x102, CLIENT, 0), true},
    };
    for (const Case& c : cases) {
        FieldState state;
        field_decide(focus_event(0x100, 0x101, CLIENT, 0), state);  // where the word was typed
        EXPECT_EQ(field_decide(c.next, state), c.ends) << c.what;
    }
}

TEST(Field, OwnWindowsChangeNothingButThePanelGivingTheFrontBackEndsTheWord) {
    struct Step {
        FieldSample sample;
        bool ends;
    };
    const Step steps[] = {
        {in(0x100, 0x101), true},                  // the first field after start
        {own(FieldOwner::own), false},             // tray menu open and closed
        {in(0x100, 0x101), false},
        {own(FieldOwner::none), false},            // a moment with nothing in front
        {in(0x100, 0x101), false},
        {own(FieldOwner::panel), false},           // the user clicked the tray: panel in front
        {own(FieldOwner::panel), false},
        {in(0x100, 0x101), true},                  // and back in the same field
        {in(0x100, 0x101), false},
    };
    FieldState state;
    int i = 0;
    for (const Step& s : steps) EXPECT_EQ(field_decide(s.sample, state), s.ends) << "step " << i++;
}

TEST(Field, RefreshesAndFocusEventsAgreeOnOneField) {
    FieldState state;
    field_decide(in(0x100, 0x101), state);
    // The event of the control the refresh already saw: nothing moved.
    EXPECT_FALSE(field_decide(focus_event(0x100, 0x101, CLIENT, 0), state));
    // A refresh knows no objects; it keeps the event's, so a later event of that same
    // object is no change, and one of another object is.
    EXPECT_FALSE(field_decide(in(0x100, 0x101), state));
    EXPECT_FALSE(field_decide(focus_event(0x100, 0x101, CLIENT, 0), state));
    EXPECT_TRUE(field_decide(focus_event(0x100, 0x101, CLIENT, 3), state));
    // Back to a window seen before: its old objects are forgotten, not compared.
    EXPECT_TRUE(field_decide(in(0x300, 0x301), state));
    EXPECT_TRUE(field_decide(in(0x100, 0x101), state));
    EXPECT_FALSE(field_decide(focus_event(0x100, 0x101, CLIENT, 9), state));
    // What was known of one window's focus is not compared with another's.
    FieldSample unknown = in(0x300, 0);
    unknown.focus_known = false;
    EXPECT_TRUE(field_decide(unknown, state));
    EXPECT_FALSE(field_decide(in(0x300, 0x301), state));
}

}  // namespace

TEST(Field, ChatClosesOnlyWhenAnotherWindowComesToTheFront) {
    uintptr_t chat_window = 0x100;
    struct Step {
        FieldSample sample;
        bool closes;
    } steps[] = {
        {in(0x100, 0x101), false},  // the game's window, its focus moved
        {in(0x100, 0x102), false},
        {own(FieldOwner::own), false},  // the tray menu opened
        {own(FieldOwner::none), false},
        {in(0x100, 0x101), false},
        {in(0x200, 0x201), true},   // another window of the same game
        {in(0x200, 0x201), false},
        {in(0x300, 0x301), true},
    };
    for (const Step& step : steps) EXPECT_EQ(chat_closes(step.sample, chat_window), step.closes) << step.sample.window;
}
