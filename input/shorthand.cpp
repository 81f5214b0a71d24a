#include "input/shorthand.h"

#include <algorithm>
#include <cwctype>

#include "context/game_list.h"
#include "engine/vowel_table.h"

ShorthandTable shorthand_table;

const wchar_t DEFAULT_MACROS_TEXT[] =
    L"# Bảng gõ tắt của ZUMIRA: mỗi dòng một từ tắt, rồi dấu Tab hoặc \" = \", rồi chữ thay vào.\r\n"
    L"# Gõ từ tắt rồi bấm cách, dấu chấm, dấu phẩy hay Enter: ko → không, Ko → Không, KO → KHÔNG.\r\n"
    L"# Dòng bắt đầu bằng # là ghi chú: bỏ dấu # ở các dòng dưới để dùng. Lưu file là dùng được ngay.\r\n"
    L"# ko = không\r\n"
    L"# dc = được\r\n"
    L"# vn = Việt Nam\r\n"
    L"# gg = good game\r\n";

namespace {

bool is_blank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring_view trimmed(std::wstring_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

wchar_t lower_ascii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 0x20) : c; }
bool is_upper_ascii(wchar_t c) { return c >= L'A' && c <= L'Z'; }
bool is_ascii_letter(wchar_t c) { return is_upper_ascii(c) || (c >= L'a' && c <= L'z'); }
bool is_key(wchar_t c) { return is_ascii_letter(c) || (c >= L'0' && c <= L'9'); }

bool is_control(wchar_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// The capital of a letter, Vietnamese ones included, with no locale: the Windows C
// runtime's towupper knows only A to Z in the "C" locale.
wchar_t upper_letter(wchar_t c) {
    if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - 0x20);
    if (c < 0x80) return c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<wchar_t>(c - 0x20);
    for (int row = 0; row < CAPITAL_ROWS; ++row)
        for (int column = 0; column < 6; ++column)
            if (VOWEL_TABLE[row].chars[column] == c) return VOWEL_TABLE[row + CAPITAL_ROWS].chars[column];
    return static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(c)));
}

// Characters, a surrogate pair counting once.
std::size_t characters(std::wstring_view text) {
    std::size_t count = 0;
    for (wchar_t c : text) count += (c >= 0xDC00 && c <= 0xDFFF) ? 0 : 1;
    return count;
}

// One line into an entry; false when it cannot be read as one.
bool parse_entry(std::wstring_view line, ShorthandEntry& entry) {
    const std::size_t tab = line.find(L'\t');
    const std::size_t equals = line.find(L" = ");
    const std::size_t split = std::min(tab, equals);
    if (split == std::wstring_view::npos) return false;
    const std::wstring_view abbreviation = trimmed(line.substr(0, split));
    const std::wstring_view expansion = trimmed(line.substr(split + (split == tab ? 1 : 3)));
    if (abbreviation.empty() || abbreviation.size() > WORD_CAPACITY || expansion.empty() ||
        characters(expansion) > SHORTHAND_EXPANSION_MAX)
        return false;
    if (!std::all_of(abbreviation.begin(), abbreviation.end(), is_key)) return false;
    if (std::any_of(expansion.begin(), expansion.end(), is_control)) return false;
    entry.abbreviation.assign(abbreviation.begin(), abbreviation.end());
    for (wchar_t& c : entry.abbreviation) c = lower_ascii(c);
    entry.expansion.assign(expansion.begin(), expansion.end());
    return true;
}

// Compares an entry's abbreviation with keys, case ignored.
int compare_keys(const std::wstring& abbreviation, std::wstring_view keys) {
    const std::size_t n = std::min(abbreviation.size(), keys.size());
    for (std::size_t i = 0; i < n; ++i) {
        const wchar_t k = lower_ascii(keys[i]);
        if (abbreviation[i] != k) return abbreviation[i] < k ? -1 : 1;
    }
    if (abbreviation.size() == keys.size()) return 0;
    return abbreviation.size() < keys.size() ? -1 : 1;
}

}  // namespace

ShorthandFile parse_shorthand(const std::string& bytes) {
    ShorthandFile file;
    const std::wstring text = decode_games_text(bytes);
    std::vector<ShorthandEntry>& entries = file.table.entries;
    unsigned number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring_view line(text.data() + start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
        const std::wstring_view content = trimmed(line);
        if (content.empty() || content.front() == L'#') continue;
        ShorthandEntry entry;
        if (parse_entry(line, entry)) {
            entries.push_back(std::move(entry));
        } else {
            file.bad_lines.push_back(number);
        }
    }
    // Stable, so that of equal abbreviations the later line comes last and stays.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ShorthandEntry& a, const ShorthandEntry& b) { return a.abbreviation < b.abbreviation; });
    std::vector<ShorthandEntry> unique;
    unique.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i + 1 < entries.size() && entries[i + 1].abbreviation == entries[i].abbreviation) continue;
        unique.push_back(std::move(entries[i]));
    }
    entries = std::move(unique);
    return file;
}

const ShorthandEntry* shorthand_find(const ShorthandTable& table, std::wstring_view keys) {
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
    if (letters >= 2 && capitals == letters) {
        for (wchar_t& c : out) c = upper_letter(c);
    } else if (!keys.empty() && is_upper_ascii(keys.front()) && !out.empty()) {
        out[0] = upper_letter(out[0]);
    }
}

bool shorthand_replace(std::wstring_view keys, std::wstring_view text, KeyDecision& decision) {
    const ShorthandEntry* entry = shorthand_find(shorthand_table, keys);
    if (!entry) return false;
    decision.action = KeyAction::replace;
    decision.backspaces = static_cast<int>(text.size());
    shorthand_cased(entry->expansion, keys, decision.text);
    return true;
}
