#include "input/shorthand.h"

#include <algorithm>

#include "engine/vowel_table.h"

static_assert(SHORTHAND_ABBREVIATION_MAX == WORD_CAPACITY, "an abbreviation is at most the keys of one word");


namespace {

wchar_t lower_ascii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 0x20) : c; }
bool is_upper_ascii(wchar_t c) { return c >= L'A' && c <= L'Z'; }
bool is_ascii_letter(wchar_t c) { return is_upper_ascii(c) || (c >= L'a' && c <= L'z'); }

// The capital of a Latin-1 or Vietnamese letter, with no locale (the Windows C runtime's
// towupper knows only A to Z in the "C" locale); any other character stays.
wchar_t upper_letter(wchar_t c) {
    if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - 0x20);
    if (c < 0x80) return c;
    // é (0xE9) becomes É (0xC9). 0xF7 is the division sign, and ÿ (0xFF) is left out because its
    // capital is not 0x20 below it.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<wchar_t>(c - 0x20);
    // A vowel's capital stands in the same column, CAPITAL_ROWS rows further down.
    for (int row = 0; row < CAPITAL_ROWS; ++row)
        for (int column = 0; column < 6; ++column)
            if (VOWEL_TABLE[row].chars[column] == c) return VOWEL_TABLE[row + CAPITAL_ROWS].chars[column];
    return c;
}

// Compares an entry's abbreviation with keys, case ignored.
int compare_keys(const std::wstring& abbreviation, std::wstring_view keys) {
    const std::size_t n = std::min(abbreviation.size(), keys.size());
    for (std::size_t i = 0; i < n; ++i) {
        const wchar_t k = lower_ascii(keys[i]);
        // Only the key is lowered here, so an abbreviation holding a capital would never match.
        if (abbreviation[i] != k) return abbreviation[i] < k ? -1 : 1;
    }
    // A prefix sorts first: the entry ko against the keys kol gives -1.
    if (abbreviation.size() == keys.size()) return 0;
    return abbreviation.size() < keys.size() ? -1 : 1;
}

}  // namespace

const ShorthandEntry* shorthand_find(const ShorthandTable& table, std::wstring_view keys) {
    if (!shorthand_may_hold(table, keys)) return nullptr;
    std::size_t low = 0;
    std::size_t high = table.entries.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const int order = compare_keys(table.entries[middle].abbreviation, keys);
        if (order == 0) return &table.entries[middle];
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return nullptr;
}

void shorthand_cased(std::wstring_view expansion, std::wstring_view keys, std::wstring& out) {
    out.assign(expansion.begin(), expansion.end());
    std::size_t letters = 0;
    std::size_t capitals = 0;
    for (wchar_t key : keys) {
        letters += is_ascii_letter(key) ? 1 : 0;
        capitals += is_upper_ascii(key) ? 1 : 0;
    }
    // Digits do not count: K2O has two letters, both capitals, so the whole expansion is raised.
    // Kol, or a lone K, raises only its first character.
    if (letters >= 2 && capitals == letters) {
        for (wchar_t& c : out) c = upper_letter(c);
    } else if (!keys.empty() && is_upper_ascii(keys.front()) && !out.empty()) {
        out[0] = upper_letter(out[0]);
    }
}

bool shorthand_replace(const ShorthandTable& table, std::wstring_view keys, std::wstring_view text,
                       KeyDecision& decision) {
    const ShorthandEntry* entry = shorthand_find(table, keys);
    if (!entry) return false;
    decision.action = KeyAction::replace;
    decision.backspaces = static_cast<int>(text.size());
    shorthand_cased(entry->expansion, keys, decision.text);
    return true;
}
