#pragma once
// The low-level keyboard and mouse hooks: their installation, their procedures, and the
// synthetic input they send. The hook handles are owned here.
#include <windows.h>

#include <atomic>

#include "base/scoped_win32.h"
#include "context/context.h"
#include "input/hook_logic.h"

struct Typing;

extern ScopedHook keyboard_hook;  // empty while not installed
extern ScopedHook mouse_hook;
// How many events each hook procedure was called with, modulo 2^32, for the watchdog
// (the hooks' only work for it is this increment).
// Read by the UI thread while the hooks run on their own.
extern std::atomic<DWORD> keyboard_hook_events;
extern std::atomic<DWORD> mouse_hook_events;

// The hooks that SetWindowsHookExW refused in one call, with its error numbers.
struct HookInstallResult {
    bool keyboard_failed = false;
    bool mouse_failed = false;
    DWORD keyboard_error = 0;
    DWORD mouse_error = 0;
};

// The one way out to SendInput, so that a test can watch what is sent.
typedef UINT(WINAPI* SendInputFunction)(UINT count, LPINPUT inputs, int size);

// What the hook procedures work on: the typing state, and the world's seams on the key
// path (the key state, SendInput). The hooks reach them through this one reference.
struct HookTarget {
    Typing* typing = nullptr;
    const ModifierProbe* keys = nullptr;  // null: the system's key state
    SendInputFunction send_input = nullptr;  // null: SendInput
    // A test's keys, sent with SendInput, count as typed (its send_input must not send,
    // or the replacements would come back as keys).
    bool typed_injected = false;
};
// Points the hook procedures at target (its owner keeps it alive while a hook is in).
void hooks_attach(const HookTarget& target);

// Installs or removes each hook as the policy wants; a hook already in the wanted state
// is not touched. A keyboard hook that goes in starts from released keys.
HookInstallResult install_hooks(const HookPolicy& policy);
void remove_hooks();  // at exit: keyboard first, then mouse; both handles null

struct HookReinstallResult {
    HookInstallResult install;
    bool keyboard_was_gone = false;  // the old keyboard hook had been removed behind our back
};
// Both hooks afresh as the policy wants, each under a new handle, from released keys:
// after a hook was lost, an unlock or a resume. The word in progress stays when
// keep_word says so (its window is still in front), else it ends.
HookReinstallResult reinstall_hooks(const HookPolicy& policy, bool keep_word);

LRESULT CALLBACK keyboard_hook_proc(int code, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK mouse_hook_proc(int code, WPARAM wParam, LPARAM lParam);

// Carries out a swallowed key's verdict with one SendInput call (replacement_records);
// returns whether the key stays swallowed (replacement_sent), having ended or restarted
// the word when fewer events went out.
bool send_replacement(const HookVerdict& verdict, Typing& typing, SendInputFunction send_input);
