#include "input/replacement.h"

#include "input/word_buffer.h"

static void add_press(std::vector<KeyRecord>& records, unsigned short vk, unsigned short scan,
                      unsigned flags) {
    records.push_back(KeyRecord{vk, scan, flags});
    records.push_back(KeyRecord{vk, scan, flags | KEYREC_KEYUP});
}

void replacement_records(const HookVerdict& verdict, bool in_game, std::vector<KeyRecord>& records) {
    records.clear();
    const KeyDecision& decision = verdict.decision;
    int backspaces = decision.backspaces;
    // With nothing to erase, the text itself replaces any selection.
    if (backspaces > 0 && fills_selection(in_game)) {
        add_press(records, 0, SELECTION_FILLER, KEYREC_UNICODE);
        ++backspaces;
    }
    for (int i = 0; i < backspaces; ++i) add_press(records, VKEY_BACK, 0, 0);
    for (wchar_t unit : decision.text) {
        add_press(records, 0, static_cast<unsigned short>(unit), KEYREC_UNICODE);
    }
    if (verdict.resend_vk != 0) add_press(records, static_cast<unsigned short>(verdict.resend_vk), 0, 0);
}

bool replacement_sent(const HookVerdict& verdict, std::size_t sent, std::size_t total) {
    if (sent >= total) return true;
    word_reset();
    if (sent > 0) return true;
    // Nothing reached the field, which still shows the word as it was: the key goes on
    // and begins a word of its own, as after any key that did not compose.
    if (verdict.word == WordStep::letter) word_on_letter(verdict.letter);
    return false;
}
