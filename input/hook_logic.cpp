#include "input/hook_logic.h"

#include "input/auto_capital.h"
#include "input/field_context.h"
#include "input/foreign_word.h"
#include "input/game_chat.h"
#include "input/shorthand.h"
#include "input/typing.h"
#include "input/undo_key.h"

wchar_t letter_for_key(unsigned vk, bool shift, bool caps) {
    if (vk >= '0' && vk <= '9') return static_cast<wchar_t>(vk);
    if (shift == caps) return static_cast<wchar_t>(vk + 0x20);
    return static_cast<wchar_t>(vk);
}

// The word ends without typing into its field: the caret may stand elsewhere now, so the
// field's context ends with it.
static void end_word(Typing& typing, HookVerdict& verdict) {
    typing_end_word(typing);
    verdict.word = WordStep::reset;
}

static_assert(FIELD_WORD_BLOCK <= WORD_CAPACITY, "the word buffer's keys and text hold a tail's block");

// word_end_step for every word: shorthand, then the whole rule.
WordEndAction word_end_step_whole(Typing& typing, std::wstring_view keys, std::wstring_view text,
                                  const WordReading& reading, wchar_t end, KeyDecision& decision) {
    const Settings& settings = typing.settings;
    FieldContext& field = typing.field;
    if (settings.macros && shorthand_may_hold(typing.shorthand, keys) &&
        shorthand_replace(typing.shorthand, keys, text, decision)) {
        field_context_word(field, decision.text, WordLanguage::none, end);
        return WordEndAction::expand;
    }
    if (keys.empty()) {
        if (end != 0) field_tail_push(field, end);
        return WordEndAction::keep;
    }
    const WordEnd word_end = settings.restore_foreign
                                 ? decide_word_end(keys, text, reading, typing.words, field, end)
                                 : WordEnd{false, WordLanguage::none};
    if (word_end.give_back) give_back_keys(keys, text, decision);
    field_context_buffered_word(field, word_end.give_back ? keys : text, word_end.language, end);
    return word_end.give_back ? WordEndAction::give_back : WordEndAction::keep;
}

// Most words are no abbreviation and decide at once (word_end_at_once): they are kept
// and join the context here, with nothing called; the rest take the whole step.
WordEndAction word_end_step(Typing& typing, std::wstring_view keys, std::wstring_view text,
                            const WordReading& reading, wchar_t end, KeyDecision& decision) {
    const Settings& settings = typing.settings;
    if (settings.restore_foreign && !(settings.macros && shorthand_may_hold(typing.shorthand, keys)) &&
        text.size() < FIELD_WORD_BLOCK && WORD_END_TABLES.usable) {
        const WordLookup look = look_up_word_in_tables(reading, text.size(), keys.size());
        const WordEndAtOnce at_once = word_end_at_once(keys, text, reading, look, typing.words);
        if (at_once.decided) {
            field_context_buffered_word(typing.field, text, at_once.language, end);
            return WordEndAction::keep;
        }
    }
    return word_end_step_whole(typing, keys, text, reading, end, decision);
}

// A word replaced at its end (expanded or given back) is replaced before the key that
// ends it: the key is swallowed and sent again after the new text in the same send, so
// that it lands after it (an in-game chat still sees its Enter). Any other key that
// ends the word may move the caret, and resets the field's context.
static void end_word_typing(const KeyEvent& event, Typing& typing, bool shift, HookVerdict& verdict) {
    if (!key_types_at_word_end(event.vk)) {
        end_word(typing, verdict);
        return;
    }
    const std::wstring_view text = word_text(typing.word);
    const WordEndAction action = word_end_step(typing, word_keys(typing.word), text, word_reading(typing.word),
                                               typed_at_word_end(event.vk, shift), verdict.decision);
    if (action != WordEndAction::keep) {
        keep_common_start(text, verdict.decision);
        verdict.swallow = true;
        verdict.resend_vk = event.vk;
        verdict.resend_scan = event.scan;
        verdict.resend_extended = event.extended;
    }
    word_reset(typing.word);  // the field, and its context, go on
    verdict.word = WordStep::reset;
}

// Whether Shift is held, asked only for the keys whose character it changes.
static bool shift_for(unsigned vk, const ModifierProbe& probe) {
    return ((vk >= '0' && vk <= '9') || vk >= 0xBA) && probe.shift_held();
}

namespace {

// One key event on its way through the steps, and the verdict they build.
struct KeyStep {
    const KeyEvent& event;
    Typing& typing;
    HookState& state;
    const ModifierProbe& probe;
    HookVerdict& verdict;
    bool capital_given = false;  // the key-down before this one was an auto capital

    const Settings& settings() const { return typing.settings; }
    ModeState& mode() { return typing.mode; }

    bool is_shift() const { return event.vk == VKEY_LSHIFT || event.vk == VKEY_RSHIFT; }
    bool letter_key() const { return event.vk >= 'A' && event.vk <= 'Z'; }
    bool digit_key() const { return settings().typing_vni && event.vk >= '0' && event.vk <= '9'; }
};

// Each step either decides the verdict (true: the steps after it do not run) or lets
// the next step run.
using Step = bool (*)(KeyStep&);

// Synthetic input of every origin, our own replacements included, goes by untouched.
bool skip_synthetic(KeyStep& s) { return s.event.code < 0 || s.event.injected; }

// The language switch comes before every other rule, in a game too. The hook's copy of
// the setting switches at once, for the next key; the stored setting and its save are
// the owner's, told by the verdict: no file access inside the hook. Only the Z of a
// switching Alt+Z is swallowed, with an unassigned key typed in its place so that the
// Alt's release opens no menu; Ctrl and Shift always reach the application.
bool switch_language(KeyStep& s) {
    const SwitchVerdict sw = switch_on_key(s.state.switching, switch_key_of(s.settings().switch_key), s.event.vk,
                                           s.event.down, false, s.probe);
    // Paused (apps.txt's vietnamese=never, another language's input method), the switch
    // does nothing and its keys pass: the tray's tip says why.
    if (s.mode().paused) return sw.toggle || sw.swallow;
    if (sw.toggle) {
        s.typing.settings.vietnamese = !s.typing.settings.vietnamese;
        end_word(s.typing, s.verdict);
        s.verdict.toggled = true;
        s.verdict.post_refresh = true;
    }
    if (sw.swallow) {
        s.verdict.swallow = true;
        if (sw.mask) s.verdict.resend_vk = SWITCH_MASK_VK;
    }
    return sw.toggle || sw.swallow;
}

// A key-up only re-arms the Enter latch.
bool key_up(KeyStep& s) {
    if (s.event.down) return false;
    if (s.event.vk == VKEY_RETURN) s.state.enter_latch = false;
    return true;
}

// Every key-down passes untouched while paused.
bool paused(KeyStep& s) { return s.mode().paused; }

// In a game, the chat keys (Enter unless apps.txt names others) and Esc drive the chat
// state whether Vietnamese is on or off, and with no chat open every key reaches the
// game untouched. The key that opens the chat reaches the game and starts no word.
bool game_keys(KeyStep& s) {
    ModeState& flags = s.mode();
    if (!flags.in_game) return false;
    const unsigned vk = s.event.vk;
    switch (chat_step(vk, flags.chatting, s.state.enter_latch, flags.chat_keys, s.probe)) {
    case ChatStep::open:
        if (vk == VKEY_RETURN) s.state.enter_latch = true;
        end_word(s.typing, s.verdict);
        flags.chatting = true;
        s.verdict.post_refresh = true;
        return true;
    case ChatStep::close:
        if (vk == VKEY_RETURN) {
            s.state.enter_latch = true;
            // The Enter that sends the chat gives a foreign word back first.
            if (s.settings().vietnamese && !s.probe.command_held()) {
                end_word_typing(s.event, s.typing, false, s.verdict);
                field_context_reset(s.typing.field);  // the chat line is sent: the next is a new field
            } else {
                end_word(s.typing, s.verdict);
            }
        } else {
            end_word(s.typing, s.verdict);
        }
        flags.chatting = false;
        s.verdict.post_refresh = true;
        return true;
    case ChatStep::none:
        break;
    }
    return !flags.chatting;
}

// While Vietnamese is off every key passes as typed; with macros_in_english the word is
// still kept, uncomposed, so that shorthand expands at its end.
bool vietnamese_off(KeyStep& s) {
    const Settings& settings = s.settings();
    if (settings.vietnamese) return false;
    if (!settings.macros || !settings.macros_in_english || s.is_shift() || s.event.vk == VKEY_CAPITAL) return true;
    if (s.probe.command_held()) {
        end_word(s.typing, s.verdict);
    } else if (s.letter_key()) {
        word_on_plain_key(s.typing.word, word_rules(s.typing),
                          letter_for_key(s.event.vk, s.probe.shift_held(), s.probe.caps_on()));
    } else if (s.event.vk == VKEY_BACK) {
        word_on_backspace(s.typing.word, word_rules(s.typing));
    } else {
        end_word_typing(s.event, s.typing, shift_for(s.event.vk, s.probe), s.verdict);
    }
    return true;
}

// A shortcut is no part of a word.
bool shortcut(KeyStep& s) {
    if (!s.probe.command_held()) return false;
    end_word(s.typing, s.verdict);
    return true;
}

// With undo_key=esc, Esc over a word that shows other than its keys gives them back
// ("ủe" becomes "user") and the word ends, so that a second Esc goes on to the program.
// In a game Esc belongs to the chat (game_keys) and never comes here.
bool undo_key(KeyStep& s) {
    if (s.event.vk != VKEY_ESCAPE || s.settings().undo_key != static_cast<std::uint8_t>(UndoKey::esc)) return false;
    if (!undo_word(word_keys(s.typing.word), word_text(s.typing.word), s.verdict.decision)) return false;
    s.verdict.swallow = true;
    end_word(s.typing, s.verdict);
    return true;
}

// Shift and CapsLock belong to the word: a capital inside it (LibreOffice, iPhone) and
// a word in capitals however they are made stay one word, judged whole at its end. The
// key that Shift is held for decides: a letter goes on, '!' or '?' ends the word.
bool shift_or_caps_keep_word(KeyStep& s) { return s.is_shift() || s.event.vk == VKEY_CAPITAL; }

// A letter, or a digit under VNI, goes to the word buffer.
bool letter(KeyStep& s) {
    const bool letter_key = s.letter_key();
    if (!letter_key && !s.digit_key()) return false;
    wchar_t ch;
    if (letter_key) {
        ch = letter_for_key(s.event.vk, s.probe.shift_held(), s.probe.caps_on());
    } else {
        // Shift with a digit key types the layout's symbol (! @ ( ...), not a tone.
        if (s.probe.shift_held()) {
            end_word_typing(s.event, s.typing, true, s.verdict);
            return true;
        }
        ch = letter_for_key(s.event.vk, false, false);
    }
    // auto_capital: the first letter of a sentence in the same field is a capital, typed
    // in place of the key.
    const bool capital = letter_key && ch >= L'a' && ch <= L'z' && s.settings().auto_capital &&
                         word_keys(s.typing.word).empty() && capital_due(field_tail(s.typing.field));
    if (capital) ch = capital_key(ch);
    HookVerdict& verdict = s.verdict;
    verdict.word = WordStep::letter;
    verdict.letter = ch;
    word_on_letter(s.typing.word, word_rules(s.typing), ch, verdict.decision);
    if (capital && verdict.decision.action == KeyAction::pass) {
        verdict.decision.action = KeyAction::replace;
        verdict.decision.text.assign(1, ch);
    }
    s.typing.capital_given = capital;
    verdict.swallow = verdict.decision.action == KeyAction::replace;
    return true;
}

// Inside a word the Backspace goes out as a replacement that erases one code unit:
// where the field shows a selected suggestion, the field's own Backspace would take
// only the suggestion, and the buffer would count a letter still there.
bool backspace(KeyStep& s) {
    if (s.event.vk != VKEY_BACK) return false;
    HookVerdict& verdict = s.verdict;
    // Right after an auto capital, the Backspace takes the capital back: the key as typed.
    if (s.capital_given && word_keys(s.typing.word).size() == 1) {
        const wchar_t typed = static_cast<wchar_t>(word_keys(s.typing.word)[0] + (L'a' - L'A'));
        word_set_keys(s.typing.word, word_rules(s.typing), std::wstring_view(&typed, 1));
        verdict.word = WordStep::backspace;
        verdict.swallow = true;
        verdict.decision.action = KeyAction::replace;
        verdict.decision.backspaces = 1;
        verdict.decision.text.assign(word_text(s.typing.word).begin(), word_text(s.typing.word).end());
        return true;
    }
    const bool in_word = !word_keys(s.typing.word).empty();
    if (!in_word) field_tail_erase_last(s.typing.field);
    word_on_backspace(s.typing.word, word_rules(s.typing));
    verdict.word = WordStep::backspace;
    if (in_word && fills_selection(s.mode().in_game)) {
        verdict.swallow = true;
        verdict.decision.action = KeyAction::replace;
        verdict.decision.backspaces = 1;
    }
    return true;
}

// Space, Enter, Tab, arrows, punctuation, the keypad, the function keys.
bool other_key_ends_word(KeyStep& s) {
    end_word_typing(s.event, s.typing, shift_for(s.event.vk, s.probe), s.verdict);
    return true;
}

// The keyboard hook's order.
constexpr Step HOOK_STEPS[] = {
    skip_synthetic, switch_language, key_up,   paused,   game_keys, vietnamese_off, shortcut, undo_key,
    shift_or_caps_keep_word,         letter,   backspace, other_key_ends_word,
};

}  // namespace

HookVerdict hook_on_key(const KeyEvent& event, Typing& typing, const ModifierProbe& probe) {
    HookVerdict verdict;
    KeyStep step{event, typing, typing.latches, probe, verdict};
    // Only the key-down right after an auto capital may take it back; Shift and CapsLock
    // belong to the letters around them.
    step.capital_given = typing.capital_given;
    if (event.down && event.code >= 0 && !event.injected && !step.is_shift() && event.vk != VKEY_CAPITAL)
        typing.capital_given = false;
    for (Step run : HOOK_STEPS) {
        if (run(step)) break;
    }
    return verdict;
}

bool mouse_ends_word(int code, unsigned message) {
    if (code < 0) return false;
    return message == MOUSE_LBUTTONDOWN || message == MOUSE_RBUTTONDOWN ||
           message == MOUSE_MBUTTONDOWN;
}
