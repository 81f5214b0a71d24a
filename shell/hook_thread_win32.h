#pragma once
// The hooks' own thread, which does nothing else: its message loop, the hook
// procedures, the typing state (App::typing) and SendInput. Windows calls a low-level
// hook on the thread that installed it, and drops one that overruns its time limit, so
// nothing the UI thread does (a balloon, the panel's paint, a file, starting the update
// helper) may stand between a key and its hook. The UI thread hands this thread every
// change of the typing state and of the hooks through on_hook_thread, with copies of
// what it needs; the hook thread never waits for the UI thread: it posts what the UI
// must show. With no hook thread running (the tests), the work runs on the caller's.
#include <type_traits>

#include "context/mode_state.h"

// Starts the thread and its message-only window; false when it could not (the hooks
// then stay on the UI thread, as before).
bool start_hook_thread();
// Removes the hooks on their thread and ends it.
void stop_hook_thread();

// Runs run(context) on the hook thread and returns once it ran.
void on_hook_thread_run(void (*run)(void*), void* context);
template <class Work>
void on_hook_thread(Work&& work) {
    using Plain = std::remove_reference_t<Work>;
    on_hook_thread_run([](void* w) { (*static_cast<Plain*>(w))(); }, &work);
}

// The typing state's mode (in a game, a chat open there) as the UI shows it: the copy
// the hook thread handed back last. The hook posts MSG_REFRESH whenever it changes the
// chat state, and the refresh's look at the field brings the copy up to date.
ModeState typing_mode();
void typing_mode_seen(const ModeState& mode);

// The hook thread's id, 0 while none runs.
extern unsigned long hook_thread_id;
