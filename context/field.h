#pragma once
// Which field the keys go to, and whether it changed: a word belongs to the field it was
// typed in, so it ends when the window in front or the focused control changes. The
// glue samples handles (as plain numbers) at each refresh and at each focus event; the
// word buffer is reset when field_decide says so, and nothing is sent anywhere.
#include <cstdint>

// Whose window is in front.
enum class FieldOwner {
    none,   // no window in front (between two windows)
    own,    // one of ZUMIRA's windows other than the panel: the control window, a menu
    panel,  // ZUMIRA's settings panel
    other,  // any other program's window
};

struct FieldSample {
    FieldOwner owner = FieldOwner::none;
    uintptr_t window = 0;  // the foreground window
    // The focused control of the foreground window's thread (GetGUIThreadInfo), or 0
    // when it has none. Only compared when known.
    uintptr_t focus = 0;
    bool focus_known = false;
    // A focus event (EVENT_OBJECT_FOCUS) of the foreground window's thread: the object
    // that took the focus. One window may hold many fields (a browser's page, a chat
    // program drawn by a browser engine), told apart only by the event's object and child.
    bool event = false;
    uintptr_t event_window = 0;
    long event_object = 0;
    long event_child = 0;
};

// The field of the last sample of another program's window.
struct FieldState {
    uintptr_t window = 0;
    uintptr_t focus = 0;
    bool focus_known = false;
    bool event_known = false;
    uintptr_t event_window = 0;
    long event_object = 0;
    long event_child = 0;
    bool panel_between = false;  // the panel took the foreground since then
};

// Whether the word ends: another program's window, another window of the same program,
// another focused control or (by focus events) another object than at the last sample,
// or the same field again after the panel was in front (the user clicked into ZUMIRA).
// Nothing in front and ZUMIRA's own windows change nothing. Brings state up to date.
bool field_decide(const FieldSample& sample, FieldState& state);

// Whether an open chat closes: another program's window than at the last call is in
// front (a chat belongs to its game's window; the focus inside it may move, and focus
// events do not count). ZUMIRA's own windows and nothing in front change nothing.
// chat_window: the window of the last call that saw one.
bool chat_closes(const FieldSample& sample, uintptr_t& chat_window);
