#include "context/field.h"

bool field_decide(const FieldSample& sample, FieldState& state) {
    switch (sample.owner) {
    case FieldOwner::none:
    case FieldOwner::own:
        return false;
    case FieldOwner::panel:
        state.panel_between = true;
        return false;
    case FieldOwner::other:
        break;
    }

    bool moved = state.panel_between || sample.window != state.window;
    // The focused control, when both this sample and the last one that knew it did.
    if (sample.focus_known && state.focus_known && sample.focus != state.focus) moved = true;
    // Objects are only compared with other focus events: a refresh does not see them.
    if (sample.event && state.event_known &&
        (sample.event_window != state.event_window || sample.event_object != state.event_object ||
         sample.event_child != state.event_child)) {
        moved = true;
    }

    if (sample.window != state.window) {
        // What was known of another window's focus says nothing about this one.
        state.focus_known = false;
        state.event_known = false;
    }
    state.window = sample.window;
    if (sample.focus_known) {
        state.focus = sample.focus;
        state.focus_known = true;
    }
    if (sample.event) {
        state.event_known = true;
        state.event_window = sample.event_window;
        state.event_object = sample.event_object;
        state.event_child = sample.event_child;
    }
    state.panel_between = false;
    return moved;
}

bool chat_closes(const FieldSample& sample, uintptr_t& chat_window) {
    if (sample.owner != FieldOwner::other || sample.window == chat_window) return false;
    chat_window = sample.window;
    return true;
}
