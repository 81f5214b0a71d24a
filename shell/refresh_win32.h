#pragma once
// The context refresh, carried out: the context decides (field_decide, refresh_decide,
// hook_policy, elevation_decide), and this side resets the word, trims the working set,
// shows the balloons, puts the hooks in with raw input for their watchdog, and brings
// the tray icon and a visible panel up to date.
#include "context/context.h"
#include "input/hooks_win32.h"

// The application in front sampled and decided on, then every effect of the outcome.
void refresh_context();
// TIMER_REFRESH: the refresh, then the timer's pace (refresh_pace): slower at rest.
void refresh_tick();
// WM_INPUT: input after rest brings the fast pace back, with a refresh at once.
void refresh_on_input();
// The hooks that the settings and the mode want, installed or removed
// (input/hooks_win32.h), with raw input for their watchdog.
void apply_hook_policy();
// Another input method among the running processes: start-up looks first, after its
// greeting balloon, then every refresh at most every OTHER_IME_CHECK_PERIOD_MS (never
// the hook). While one runs the tooltip says so; one balloon per run of it.
void follow_other_input_methods();

// EVENT_OBJECT_FOCUS, out of context: the keyboard focus moved. The word ends at once
// when the focus is in another field than the word's (context/field.h), before the next
// key comes. Windows only: under Wine no WinEvent arrives, and the refresh finds the
// same change by sampling the focused control.
void CALLBACK focus_callback(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object, LONG child,
                             DWORD thread, DWORD time);
