#pragma once
// What the keyboard hook does with one key event, as a plain function: the glue in
// input/hooks_win32.cpp samples the event, calls hook_on_key and carries out the verdict.
#include <cstdint>
#include <string_view>

#include "input/key_decision.h"
#include "input/switch_key.h"

struct Typing;
struct WordReading;

// One low-level keyboard event.
struct KeyEvent {
    int code = 0;           // the hook code; negative: not ours to look at
    unsigned vk = 0;        // vkCode
    bool down = false;      // WM_KEYDOWN or WM_SYSKEYDOWN
    bool injected = false;  // LLKHF_INJECTED: synthetic input, ours included
    unsigned scan = 0;      // scanCode, for a key that is sent again
    bool extended = false;  // LLKHF_EXTENDED: the keypad's Enter, the right-hand keys
};

// The key state, asked only when a step needs it so that most events cost no query:
// the hook's glue asks the system, a test or the typing simulation its own state.
struct ModifierProbe : KeyHeldProbe {
    virtual bool command_held() const = 0;  // Ctrl, Alt or a Windows key is held
    virtual bool shift_held() const = 0;    // Shift is held
    virtual bool caps_on() const = 0;       // CapsLock is toggled on
    // One key (input/switch_key.h). A probe that cannot tell trusts the events seen.
    bool key_held(unsigned) const override { return true; }

protected:
    ~ModifierProbe() = default;
};

enum class WordStep { none, letter, backspace, reset };

struct HookVerdict {
    bool swallow = false;            // the key event reaches no application (the hook returns 1)
    WordStep word = WordStep::none;  // what the word buffer was told
    wchar_t letter = 0;              // WordStep::letter: the character it was given
    KeyDecision decision;            // replace: to be sent
    unsigned resend_vk = 0;          // a swallowed key sent again after the decision's text,
    unsigned resend_scan = 0;        // with the scan code and extended flag it came with, so
    bool resend_extended = false;    // that a game reading scan codes sees the same key
    bool toggled = false;            // the hook switched Vietnamese in its copy of the
                                     // settings: the owner must switch the stored one
    bool post_refresh = false;       // post MSG_REFRESH
};

// Whether a replacement clears a possible selection first (SELECTION_FILLER of
// input/replacement.h). Not in a game: a game's chat completes nothing, and one that
// dropped the filler would lose a letter to the extra Backspace.
inline bool fills_selection(bool in_game) { return !in_game; }

// The character of a letter key ('A'..'Z') or digit key ('0'..'9'): a digit is itself;
// a letter is lower case when shift equals caps, upper case otherwise.
wchar_t letter_for_key(unsigned vk, bool shift, bool caps);

// Runs one event through the hook's steps: updates the typing state (latches, chat,
// word), and returns what the glue must do.
HookVerdict hook_on_key(const KeyEvent& event, Typing& typing, const ModifierProbe& probe);

// The end of a word by a key that types end (0: a key that types nothing, such as a
// keypad key off the layout's table) or moves on: shorthand first, then the word-end
// rule (input/foreign_word.h) weighed against the field's context, as the settings have
// them on. The context takes the word as the field is left with it, and end. decision
// is written when the word is replaced: expanded, or given its keys back. keys, text
// and reading are the word buffer's (word_keys, word_text, word_reading): keys and text
// lie in storage of at least FIELD_WORD_BLOCK units (input/field_context.h). Nothing is
// allocated once decision.text has room for the new text.
enum class WordEndAction : std::uint8_t { keep, expand, give_back };
WordEndAction word_end_step(Typing& typing, std::wstring_view keys, std::wstring_view text,
                            const WordReading& reading, wchar_t end, KeyDecision& decision);
// The same step without its shortcut for the commonest words: each word goes through
// shorthand and the whole rule. The answers and the context are the same.
WordEndAction word_end_step_whole(Typing& typing, std::wstring_view keys, std::wstring_view text,
                                  const WordReading& reading, wchar_t end, KeyDecision& decision);

// Mouse messages that end the word (the same values as in winuser.h).
constexpr unsigned MOUSE_LBUTTONDOWN = 0x0201;
constexpr unsigned MOUSE_RBUTTONDOWN = 0x0204;
constexpr unsigned MOUSE_MBUTTONDOWN = 0x0207;

// Whether a low-level mouse event ends the word: a left, right or middle button going
// down. Moves, releases, the wheel and the extra buttons do not.
bool mouse_ends_word(int code, unsigned message);
