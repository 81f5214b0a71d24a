#pragma once
// How keys are treated at this moment. UI thread only.
#include "context/app_rules.h"

struct ModeState {
    bool vietnamese = true;     // stored as "vietnamese"
    bool typing_vni = false;    // stored as "typing_vni"
    bool chat_in_game = true;   // stored as "chat_in_game_v2"
    bool restore_foreign = true;  // stored as "restore_foreign": a foreign word gets its keys back
    bool classic_tone = false;  // stored as "classic_tone": hòa, thúy instead of hoà, thuý
    bool macros = true;         // stored as "macros": shorthand of macros.txt expands at the word end
    bool in_game = false;       // set only by the context refresh
    bool chatting = false;      // a chat is open in the game in front
    bool remember_language = false;  // stored as "remember_language": the language per program
    bool cjk_pause = true;      // stored as "cjk_pause": pause under a Chinese, Japanese or Korean layout
    bool paused = false;        // set by the refresh: every key passes, the switch does nothing
    ChatKeys chat_keys;         // set by the refresh: the keys that open the chat in the game in front
};

extern ModeState mode;
