#include "input/auto_capital.h"

namespace {

bool is_blank(wchar_t c) { return c == L' ' || c == L'\t'; }
bool is_line_break(wchar_t c) { return c == L'\n' || c == L'\r'; }
bool is_closing(wchar_t c) { return c == L')' || c == L']' || c == L'"' || c == L'\'' || c == 0x201D || c == 0x2019; }
// Letters: ASCII and everything past Latin-1's symbols (Vietnamese letters included).
bool is_letter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c >= 0xC0; }
// Inside a word, these make it a path, an address, a number or an abbreviation.
bool is_joiner(wchar_t c) { return c == L'.' || c == L'/' || c == L'\\' || c == L':' || c == L'@'; }

}  // namespace

bool capital_due(std::wstring_view tail) {
    std::size_t end = tail.size();
    while (end > 0 && is_blank(tail[end - 1])) --end;
    if (end == 0) return false;
    if (is_line_break(tail[end - 1])) return true;
    if (end == tail.size()) return false;  // no blank after the mark: 3.5, a.b
    while (end > 0 && is_closing(tail[end - 1])) --end;
    std::size_t marks = end;
    while (marks > 0 && (tail[marks - 1] == L'!' || tail[marks - 1] == L'?')) --marks;
    if (marks == end) {
        if (end == 0 || tail[end - 1] != L'.') return false;
        marks = end - 1;
        if (marks > 0 && tail[marks - 1] == L'.') return false;  // ..
    }
    if (marks == 0 || !is_letter(tail[marks - 1])) return false;
    for (std::size_t i = marks; i > 0 && !is_blank(tail[i - 1]) && !is_line_break(tail[i - 1]); --i) {
        if (is_joiner(tail[i - 1])) return false;
    }
    return true;
}

wchar_t capital_key(wchar_t key) {
    return key >= L'a' && key <= L'z' ? static_cast<wchar_t>(key - (L'a' - L'A')) : key;
}
