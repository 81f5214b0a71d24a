#pragma once
// apps.txt and the language per program, carried out at the refresh: the rules read
// again when the file changed, the chat keys and the pause of the program in front put
// where the hook reads them, and the language it comes to the front with.
#include "context/app_language.h"
#include "context/app_rules.h"
#include "context/context.h"
#include "context/field.h"

// UI thread.
struct AppsInForce {
    AppRules rules;
    LanguageMemory memory;
    bool memory_loaded = false;
    LanguageState language;
    PauseReason pause = PauseReason::none;
    uintptr_t chat_window = 0;  // chat_closes (context/field.h)
};
extern AppsInForce apps_in_force;

// One refresh: the sample of the window in front, after refresh_decide has set in_game.
void follow_apps(const ForegroundSample& sample);
// The tip's line while paused (empty otherwise).
std::wstring apps_pause_tip();
