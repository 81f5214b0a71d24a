#include "input/replacement.h"

#include "input/typing.h"
#include "input/word_buffer.h"

void replacement_records(const HookVerdict& verdict, bool in_game, std::vector<KeyRecord>& records) {
    const KeyDecision& decision = verdict.decision;
    // With nothing to erase, the text itself replaces any selection.
    const bool filler = decision.backspaces > 0 && fills_selection(in_game);
    const std::size_t backspaces = static_cast<std::size_t>(decision.backspaces) + (filler ? 1 : 0);
    std::size_t line_breaks = 0;
    for (wchar_t unit : decision.text) line_breaks += unit == L'\n' ? 1 : 0;
    const std::size_t presses = (filler ? 1 : 0) + backspaces + decision.text.size() +
                                (verdict.resend_vk != 0 ? 1 : 0);
    records.resize(2 * presses + 2 * line_breaks);
    KeyRecord* out = records.data();
    auto press = [&out](unsigned vk, unsigned scan, unsigned flags) {
        *out++ = KeyRecord{static_cast<unsigned short>(vk), static_cast<unsigned short>(scan), flags};
        *out++ = KeyRecord{static_cast<unsigned short>(vk), static_cast<unsigned short>(scan),
                           flags | KEYREC_KEYUP};
    };
    if (filler) press(0, SELECTION_FILLER, KEYREC_UNICODE);
    for (std::size_t i = 0; i < backspaces; ++i) press(VKEY_BACK, 0, 0);
    for (wchar_t unit : decision.text) {
        if (unit != L'\n') {
            press(0, static_cast<unsigned>(unit), KEYREC_UNICODE);
            continue;
        }
        // A line break of shorthand: Shift+Enter, a new line where Enter would send.
        *out++ = KeyRecord{static_cast<unsigned short>(VKEY_LSHIFT), 0, 0};
        press(VKEY_RETURN, 0, 0);
        *out++ = KeyRecord{static_cast<unsigned short>(VKEY_LSHIFT), 0, KEYREC_KEYUP};
    }
    if (verdict.resend_vk != 0) {
        press(verdict.resend_vk, verdict.resend_scan, verdict.resend_extended ? KEYREC_EXTENDED : 0);
    }
}

bool replacement_sent(const HookVerdict& verdict, std::size_t sent, std::size_t total, Typing& typing) {
    if (sent >= total) return true;
    // What the field shows is no longer what its context was told: the word decided
    // before the send may not be there, or only in part.
    word_reset(typing.word);
    field_context_reset(typing.field);
    // A key to be sent again whose own press did not go out goes on as typed: an Enter
    // that sends a chat must not vanish.
    if (sent > 0) return verdict.resend_vk == 0 || sent + 1 >= total;
    // Nothing reached the field, which still shows the word as it was: the key goes on
    // and begins a word of its own, as after any key that did not compose.
    if (verdict.word == WordStep::letter) word_on_letter(typing.word, word_rules(typing), verdict.letter);
    return false;
}
