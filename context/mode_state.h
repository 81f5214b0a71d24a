#pragma once
// What the context says of the moment, beside the stored settings: whether a listed
// game is in front (the refresh decides it) and whether a chat is open in it (the
// keyboard hook opens and closes it; anything else that must close it asks the hook's
// owner, input/typing.h).
#include "context/app_rules.h"

struct ModeState {
    bool in_game = false;
    bool chatting = false;
    // Set by the refresh, read by the hook:
    bool paused = false;  // every key passes and the switch does nothing (apps.txt, a CJK layout)
    ChatKeys chat_keys;   // the keys that open the chat in the program in front (apps.txt's chat=)
};
