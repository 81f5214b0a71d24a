#pragma once
// Keeps the hooks alive: the watchdog on TIMER_WATCHDOG, and the reinstall after the
// session is unlocked or the machine resumes, when Windows may have dropped them.
#include <windows.h>

// Watchdog ticks that found input newer than at the tick before and judged it. A tick
// with no new input costs one GetLastInputInfo call and leaves this count alone.
extern unsigned watchdog_checks;

void watchdog_tick();

// Both hooks afresh, as the policy wants, with released keys and the word ended.
void reinstall_hooks_for_session();

// WM_WTSSESSION_CHANGE and WM_POWERBROADCAST: an unlock or a resume from sleep.
bool session_unlocked(WPARAM wparam);
bool resumed_from_sleep(WPARAM wparam);
