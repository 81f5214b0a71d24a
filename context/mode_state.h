#pragma once
// What the context says of the moment, beside the stored settings: whether a listed
// game is in front (the refresh decides it) and whether a chat is open in it (the
// keyboard hook opens and closes it; anything else that must close it asks the hook's
// owner, input/typing.h).
struct ModeState {
    bool in_game = false;
    bool chatting = false;
};
