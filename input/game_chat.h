#pragma once
// Which key opens and closes the chat state in the game in front. A game's own chat key
// comes from apps.txt (chat=, context/app_rules.h); without a rule only Enter opens it.
// The refresh puts the keys of the game in front in a ChatKeys (context/app_rules.h);
// the hook only reads it.
#include "context/app_rules.h"
#include "input/hook_logic.h"

enum class ChatStep {
    none,   // not a chat key here: the key goes on by the game rules (untouched outside a chat)
    open,   // a chat opens; the key still reaches the game, and is no part of the first word
    close,  // Enter sends the chat or Esc closes it; the key reaches the game
};

// One key-down in a game. Enter closes an open chat (once per press: enter_latch holds
// until its key-up) and Esc closes it; with no chat open, a key of keys opens one,
// unless Ctrl, Alt or a Windows key is held (Alt+Enter is no chat). The probe is asked
// only for a key that would open.
ChatStep chat_step(unsigned vk, bool chatting, bool enter_latch, const ChatKeys& keys, const ModifierProbe& probe);
