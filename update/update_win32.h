#pragma once
// Self-update on Windows: the workers, the hand-over and apply mode.
#include <windows.h>
#include <string>

void start_update_check();     // TIMER_FIRST_CHECK and the panel's update row
void start_update_download();  // the panel's update row in `available`
// MSG_UPDATE_DONE: the announcement (wParam 0) or the hand-over (wParam 1).
// The panel repaint that follows is the caller's.
void handle_update_done(WPARAM wparam);

// Apply mode, at the very start of process entry: true when the command line asks
// for it, and then exit_code holds the process's exit code.
bool run_apply_mode_if_asked(int* exit_code);
