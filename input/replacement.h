#pragma once
// The synthetic key events of one replacement, built as plain records that the glue
// copies into a single SendInput list, and what the hook does when fewer went out.
#include <cstddef>
#include <vector>

#include "input/hook_logic.h"

// The flags of a record (the same values as KEYEVENTF_EXTENDEDKEY, KEYEVENTF_KEYUP and
// KEYEVENTF_UNICODE).
constexpr unsigned KEYREC_EXTENDED = 0x1;
constexpr unsigned KEYREC_KEYUP = 0x2;
constexpr unsigned KEYREC_UNICODE = 0x4;

// One synthetic key event: a virtual key (vk, its scan code or 0), or a UTF-16 code
// unit (vk 0, scan the unit, KEYREC_UNICODE).
struct KeyRecord {
    unsigned short vk = 0;
    unsigned short scan = 0;
    unsigned flags = 0;
};

// Typed before the Backspaces: where the field shows a selected suggestion (browser
// address bars, search boxes, the shell's inline completion) it takes the selection's
// place, elsewhere it lands at the caret; either way one more Backspace removes it and
// the count of Backspaces is right. No suggestion goes on from it, and it draws nothing.
constexpr wchar_t SELECTION_FILLER = 0x200B;  // ZERO WIDTH SPACE

// The records of verdict's replacement, in the order the field must see them: the
// filler (when fills_selection(in_game) and there is anything to erase), the
// Backspaces (one more for the filler), the text (a line feed in it as Shift+Enter, for
// shorthand: a new line in a chat that sends on Enter), then a press of resend_vk, with its
// scan code and extended flag, when it is not 0; each key down, then up. records is cleared first and keeps its storage, so a
// replacement costs no allocation once one as long has been built.
void replacement_records(const HookVerdict& verdict, bool in_game, std::vector<KeyRecord>& records);

// After SendInput inserted `sent` of the `total` records of verdict: whether the key
// stays swallowed. All of them: yes. None: no, the key goes on as typed and the word
// starts over from it. Only some: the word ends, so that the next key starts clean, and
// the key stays swallowed unless it was to be sent again and its press did not go out.
// Short of all, the field's context starts over too.
struct Typing;
bool replacement_sent(const HookVerdict& verdict, std::size_t sent, std::size_t total, Typing& typing);
