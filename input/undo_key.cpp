#include "input/undo_key.h"

bool undo_word(std::wstring_view keys, std::wstring_view text, KeyDecision& decision) {
    if (keys.empty() || keys == text) return false;
    decision.action = KeyAction::replace;
    decision.backspaces = static_cast<int>(text.size());
    decision.text.assign(keys.begin(), keys.end());
    keep_common_start(text, decision);
    return true;
}
