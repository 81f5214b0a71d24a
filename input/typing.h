#pragma once
// The typing state: everything the keyboard hook reads and writes from one key to the
// next, in one object that the hook reaches by one reference. Its owner hands it the
// settings and the user's tables; nothing on the key path reads a global.
#include "context/macros.h"
#include "context/mode_state.h"
#include "input/field_context.h"
#include "input/switch_key.h"
#include "input/send_rule.h"
#include "input/user_words.h"
#include "input/word_buffer.h"
#include "input/word_window.h"
#include "settings/settings.h"

// The keyboard hook's latches, at rest at start. Every installation of the hook starts
// from released keys: events missed while it was out (a Shift held in a game and
// released there) must not leave a key held.
struct HookState {
    SwitchState switching;      // the language switch (input/switch_key.h)
    bool enter_latch = false;   // Enter toggled chatting; not re-armed until an Enter key-up
};

struct Typing {
    Settings settings = default_settings();  // the hook's copy of the stored settings
    ModeState mode;                          // in a game, a chat open there
    HookState latches;
    WordBuffer word;
    FieldContext field;        // what the word's field showed before it
    WordWindow window;         // where the word's keys went, and the looks at the field
    bool capital_given = false;  // the last key-down was a letter that auto_capital made a capital
    ShorthandTable shorthand;  // macros.txt, swapped in whole at the refresh
    UserWords words;           // words.txt, likewise
    SendRule send;             // apps.txt's send= and table= of the program in front, from the refresh
    PasteKeys paste_keys;
};

// The rules the word is composed by: the settings and the user's words of the moment.
WordRules word_rules(const Typing& typing);
// A game came to the front or left it: the chat closes and the word ends.
void typing_set_in_game(Typing& typing, bool in_game);
// The chat state closes (chat in game turned off, another window in front).
void typing_close_chat(Typing& typing);
// The word ends with nothing sent: its field went away, or the caret may have moved; the
// field's context ends with it.
void typing_end_word(Typing& typing);
