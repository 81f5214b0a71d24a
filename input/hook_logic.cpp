#include "input/hook_logic.h"

#include "input/foreign_word.h"
#include "input/replacement.h"

HookState hook_state;

void hook_state_clear() { hook_state = HookState{}; }

wchar_t letter_for_key(unsigned vk, bool shift, bool caps) {
    if (vk >= '0' && vk <= '9') return static_cast<wchar_t>(vk);
    if (shift == caps) return static_cast<wchar_t>(vk + 0x20);
    return static_cast<wchar_t>(vk);
}

static void end_word(HookVerdict& verdict) {
    word_reset();
    verdict.word = WordStep::reset;
}

// Whether the word in the buffer would get its keys back at a key that types.
static bool word_is_foreign(const ModeState& flags) {
    return flags.restore_foreign && is_foreign_word(word_keys(), word_text());
}

// A word that is not Vietnamese, ended by a key that types a character or moves on, gets
// its keys back before that key: the key is swallowed and sent again after the keys in
// the same send, so that it lands after them (an in-game chat still sees its Enter).
static void end_word_typing(unsigned vk, const ModeState& flags, HookVerdict& verdict) {
    if (flags.restore_foreign && key_types_at_word_end(vk) &&
        foreign_word_restore(word_keys(), word_text(), verdict.decision)) {
        verdict.swallow = true;
        verdict.resend_vk = vk;
    }
    end_word(verdict);
}

HookVerdict hook_on_key(const KeyEvent& event, HookState& state, ModeState& flags,
                        const ModifierProbe& probe) {
    HookVerdict verdict;
    // Synthetic input of every origin, our own replacements included, goes by untouched.
    if (event.code < 0 || event.injected) return verdict;

    const unsigned vk = event.vk;
    const bool is_ctrl = vk == VKEY_LCONTROL || vk == VKEY_RCONTROL;
    const bool is_shift = vk == VKEY_LSHIFT || vk == VKEY_RSHIFT;
    // One flag per pair: releasing either key of the pair clears it.
    if (is_ctrl) {
        state.ctrl_down = event.down;
    } else if (is_shift) {
        state.shift_down = event.down;
    }

    // Ctrl+Shift toggles at the second modifier's key-down, which still reaches the
    // application. The save is posted: no file access inside the hook.
    if (event.down && state.ctrl_down && state.shift_down && !state.toggle_latch &&
        (is_ctrl || is_shift)) {
        flags.vietnamese = !flags.vietnamese;
        state.toggle_latch = true;
        state.word_held = false;
        end_word(verdict);
        verdict.post_save = true;
        verdict.post_refresh = true;
        return verdict;
    }
    if (!state.ctrl_down && !state.shift_down) state.toggle_latch = false;

    if (!event.down) {
        if (vk == VKEY_RETURN) state.enter_latch = false;
        return verdict;
    }

    // In a game, Enter and Esc drive the chat state whether Vietnamese is on or off, and
    // with no chat open every key reaches the game untouched.
    if (flags.in_game) {
        if (vk == VKEY_RETURN && !state.enter_latch) {
            state.enter_latch = true;
            state.word_held = false;
            // The Enter that sends the chat gives a foreign word back first.
            if (flags.chatting && flags.vietnamese && !probe.command_held()) {
                end_word_typing(vk, flags, verdict);
            } else {
                end_word(verdict);
            }
            flags.chatting = !flags.chatting;
            verdict.post_refresh = true;
            return verdict;
        }
        if (vk == VKEY_ESCAPE) {
            if (flags.chatting) {
                flags.chatting = false;
                end_word(verdict);
                verdict.post_refresh = true;
            }
            return verdict;
        }
        if (!flags.chatting) return verdict;
    }

    if (!flags.vietnamese) return verdict;

    // A shortcut is no part of a word.
    if (probe.command_held()) {
        state.word_held = false;
        end_word(verdict);
        return verdict;
    }

    const bool letter_key = vk >= 'A' && vk <= 'Z';
    const bool digit_key = flags.typing_vni && vk >= '0' && vk <= '9';

    // The Shift that ended a foreign word may be there to type its '!' or '?': only such
    // a key still sees the word; any other key finds it ended.
    if (state.word_held && !is_shift) {
        state.word_held = false;
        const bool vni_symbol = digit_key && probe.shift_held();
        if (!key_types_at_word_end(vk) || (digit_key && !vni_symbol)) word_reset();
    }
    if (letter_key || digit_key) {
        wchar_t ch;
        if (letter_key) {
            ch = letter_for_key(vk, probe.shift_held(), probe.caps_on());
        } else {
            // Shift with a digit key types the layout's symbol (! @ ( ...), not a tone.
            if (probe.shift_held()) {
                end_word_typing(vk, flags, verdict);
                return verdict;
            }
            ch = letter_for_key(vk, false, false);
        }
        verdict.word = WordStep::letter;
        verdict.letter = ch;
        verdict.decision = word_on_letter(ch);
        verdict.swallow = verdict.decision.action == KeyAction::replace;
        return verdict;
    }

    if (vk == VKEY_BACK) {
        // Inside a word the Backspace goes out as a replacement that erases one code
        // unit: where the field shows a selected suggestion, the field's own Backspace
        // would take only the suggestion, and the buffer would count a letter still there.
        const bool in_word = !word_keys().empty();
        word_on_backspace();
        verdict.word = WordStep::backspace;
        if (in_word && fills_selection(flags.in_game)) {
            verdict.swallow = true;
            verdict.decision.action = KeyAction::replace;
            verdict.decision.backspaces = 1;
        }
        return verdict;
    }

    // Shift ends the word, but a foreign word is kept until the next key shows whether
    // the Shift was for a character (push! gives its keys back) or not.
    if (is_shift && !word_keys().empty()) {
        if (state.word_held || word_is_foreign(flags)) {
            state.word_held = true;
            return verdict;
        }
    }

    // Space, Enter, Tab, arrows, punctuation, the keypad, CapsLock and Shift itself.
    end_word_typing(vk, flags, verdict);
    return verdict;
}

bool mouse_ends_word(int code, unsigned message) {
    if (code < 0) return false;
    return message == MOUSE_LBUTTONDOWN || message == MOUSE_RBUTTONDOWN ||
           message == MOUSE_MBUTTONDOWN;
}
