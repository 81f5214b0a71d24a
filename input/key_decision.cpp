#include "input/key_decision.h"

#include <algorithm>

void keep_common_start(std::wstring_view shown, KeyDecision& decision) {
    const std::size_t erased = std::min(static_cast<std::size_t>(std::max(decision.backspaces, 0)), shown.size());
    const std::wstring_view gone = shown.substr(shown.size() - erased);
    std::size_t same = 0;
    while (same < erased && same < decision.text.size() && gone[same] == decision.text[same]) ++same;
    decision.backspaces = static_cast<int>(erased - same);
    decision.text.erase(0, same);
}
