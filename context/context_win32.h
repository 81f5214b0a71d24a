#pragma once
// The context's Win32 side: what is in front (sampled for refresh_decide), the state the
// decision keeps, and the foreground event. The refresh that carries a decision out is
// the shell's (shell/refresh_win32.h).
#include <windows.h>
#include <set>
#include <string>

#include "context/context.h"
#include "context/field.h"

// The window in front and the focused control of its thread, read with one call
// (GetGUIThreadInfo of the foreground thread): a refresh at rest costs little.
struct Front {
    HWND window = nullptr;
    HWND focus = nullptr;
    bool focus_known = false;
};
Front sample_front();

// The window's kind, the lower-case name of its process (or its title when the process
// cannot be named) and its thread's keyboard layout. The process is opened only when
// the window differs from the last one sampled (a window keeps its process); the
// layout is read again only then or when input came since the last sample (it changes
// with keys such as Win+Space), and is otherwise the last one read. The sample stays
// valid until the next call.
const ForegroundSample& sample_foreground(HWND hwnd, bool input_since = true);
// The next sample opens the process again, as if another window had come in between.
void forget_sampled_process();

// Whose window is in front, and its focused control; *thread gets the id of the
// window's thread (0 for none).
FieldSample sample_field(const Front& front, DWORD* thread = nullptr);
// Whose top-level window hwnd is: ZUMIRA's panel, its control window (the tray menu is
// open), nobody's (null) or another program's.
FieldOwner own_window_kind(HWND hwnd);

// How sample_foreground reads the level of the process in front (process_integrity);
// a test puts its own function here.
extern IntegritySample (*foreground_integrity)(HANDLE process);
// ZUMIRA's own integrity level, read once.
IntegritySample own_integrity();

// EVENT_SYSTEM_FOREGROUND: posts MSG_REFRESH to the control window.
void CALLBACK foreground_callback(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object,
                                  LONG child, DWORD thread, DWORD time);
