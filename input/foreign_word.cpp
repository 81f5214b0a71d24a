#include "input/foreign_word.h"

#include "engine/syllable_rules.h"
#include "input/user_words.h"

namespace {

// Virtual-key ranges (the same values as in winuser.h).
struct KeyRange {
    unsigned first;
    unsigned last;
};

const KeyRange TYPING_KEYS[] = {
    {0x09, 0x09},  // VK_TAB
    {0x0D, 0x0D},  // VK_RETURN
    {0x20, 0x20},  // VK_SPACE
    {0x30, 0x39},  // '0'..'9'
    {0x60, 0x6F},  // VK_NUMPAD0..VK_DIVIDE
    {0xBA, 0xC0},  // VK_OEM_1 (;) .. VK_OEM_3 (`): ; = , - . /
    {0xDB, 0xDF},  // VK_OEM_4 ([) .. VK_OEM_8
    {0xE2, 0xE2},  // VK_OEM_102 (<> on ISO keyboards)
};

}  // namespace

bool key_types_at_word_end(unsigned vk) {
    for (const KeyRange& range : TYPING_KEYS) {
        if (vk >= range.first && vk <= range.last) return true;
    }
    return false;
}

bool is_foreign_word(std::wstring_view keys, std::wstring_view text, const UserWords& words) {
    if (keys.empty() || keys == text) return false;
    switch (user_word_verdict(words, keys, text)) {
    case UserVerdict::keep: return false;
    case UserVerdict::give_back: return true;
    case UserVerdict::none: break;
    }
    // The common case is one lookup: a syllable in use stays, unless its keys are an
    // English word likelier than it. A word without a vowel is an abbreviation (đc, đt).
    if (is_valid_syllable(text)) return is_english_first(keys);
    return holds_vowel(text);
}

bool foreign_word_restore(std::wstring_view keys, std::wstring_view text, const UserWords* words,
                          KeyDecision& decision) {
    if (!is_foreign_word(keys, text, words ? *words : UserWords{})) return false;
    decision.action = KeyAction::replace;
    decision.backspaces = static_cast<int>(text.size());
    decision.text.assign(keys.begin(), keys.end());
    return true;
}
