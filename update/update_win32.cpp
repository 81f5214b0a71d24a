#include "update/update_win32.h"

void start_update_check() {}
void start_update_download() {}
void handle_update_done(WPARAM) {}
bool run_apply_mode_if_asked(int*) { return false; }
