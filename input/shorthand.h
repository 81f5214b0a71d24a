#pragma once
// Shorthand (gõ tắt) at the word end: the refresh reads macros.txt (context/macros.h)
// into shorthand_table when the file changes; the hook only looks the word's keys up
// in it, without allocating.
#include <string>
#include <string_view>

#include "context/macros.h"
#include "input/key_decision.h"

// The entry whose abbreviation is keys with case ignored, or nullptr. No allocation.
const ShorthandEntry* shorthand_find(const ShorthandTable& table, std::wstring_view keys);

// Whether keys may be an abbreviation of table (false: surely none), from one look at
// its starts: what every word end asks before a search.
inline bool shorthand_may_hold(const ShorthandTable& table, std::wstring_view keys) {
    if (keys.empty()) return false;
    const wchar_t first = keys[0] >= L'A' && keys[0] <= L'Z' ? static_cast<wchar_t>(keys[0] + 0x20) : keys[0];
    const unsigned bit = shorthand_start_bit(first, keys.size());
    return (table.starts[bit >> 6] >> (bit & 63)) & 1;
}

// The expansion in the case the keys show, into out: in capitals when the keys hold two
// or more letters, all capitals (KO → KHÔNG); with its first letter a capital when the
// first key is one (Ko → Không); as written otherwise (ko → không, vn → Việt Nam).
void shorthand_cased(std::wstring_view expansion, std::wstring_view keys, std::wstring& out);

// At a key that ends the word by typing: when the keys are an abbreviation of
// table, decision replaces the word's text (what the field shows) with the
// expansion. False, and decision untouched, otherwise.
bool shorthand_replace(const ShorthandTable& table, std::wstring_view keys, std::wstring_view text,
                       KeyDecision& decision);
