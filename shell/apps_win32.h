#pragma once
// apps.txt and the language per program, carried out at the refresh: the rules read
// again when the file changed, the chat keys and the pause of the program in front put
// where the hook reads them, and the language it comes to the front with.
#include <string>

#include "context/context.h"

// One refresh: the sample of the window in front, after refresh_decide has set in_game.
void follow_apps(const ForegroundSample& sample);
// The tip's line while paused (empty otherwise).
std::wstring apps_pause_tip();
