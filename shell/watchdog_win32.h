#pragma once
// Keeps the hooks alive: raw input (WM_INPUT on the control window, RIDEV_INPUTSINK)
// reports every key and mouse event apart from the hooks, and a hook that misses them
// for the grace is put back (input/watchdog.h); the reinstall after the session is
// unlocked or the machine resumes, when Windows may have dropped them. No timer runs
// at rest: the check's one-shot TIMER_WATCHDOG is armed only by input a hook missed.
#include <windows.h>

#include "context/context.h"

// Events raw input reported, modulo 2^32.
extern DWORD raw_input_events;
// Checks that the one-shot timer ran (each judged the hooks that raw input suspected).
extern unsigned watchdog_checks;

// After the hooks were installed as the policy wants: fresh watches for hooks that went
// in, and raw input registered for the devices of the hooks that the policy wants and
// for no other: in a game without chat nothing wakes the program, with chat only keys.
// Registers only when that changes; a refusal is logged with its error number, once
// per series, and tried again at the next call.
void follow_raw_input(const HookPolicy& policy);

// WM_INPUT: one event of the keyboard or the mouse, as raw input saw it.
void watchdog_raw_input(HRAWINPUT input);
// TIMER_WATCHDOG: judges the suspected hooks, puts them back when one is dead.
void watchdog_check();

// Both hooks afresh, as the policy wants, with released keys and the word ended.
void reinstall_hooks_for_session();

// WM_WTSSESSION_CHANGE and WM_POWERBROADCAST: an unlock or a resume from sleep.
bool session_unlocked(WPARAM wparam);
bool resumed_from_sleep(WPARAM wparam);
