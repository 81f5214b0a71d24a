#include "panel/fit.h"

bool break_in_two(const std::wstring& text, const TextWidth& width, int box_width, std::wstring& first,
                  std::wstring& second) {
    // Parts set apart by a spaced middle dot are lines of their own first; the dot goes.
    const std::size_t dot = text.find(L"  ·  ");
    if (dot != std::wstring::npos) {
        std::wstring head = text.substr(0, dot), tail = text.substr(dot + 5);
        if (width(head) <= box_width && width(tail) <= box_width) {
            first = std::move(head);
            second = std::move(tail);
            return true;
        }
    }
    // The longest first line that fits leaves the shortest second line: if that one
    // does not fit, no other break makes it fit.
    for (std::size_t i = text.size(); i-- > 1;) {
        if (text[i] != L' ' || text[i - 1] == L' ' || i + 1 >= text.size() || text[i + 1] == L' ') continue;
        if (text[i - 1] == L'—' || text[i - 1] == L'·') continue;  // a dash begins the line it leads
        std::wstring head = text.substr(0, i);
        if (width(head) > box_width) continue;
        std::wstring tail = text.substr(i + 1);
        if (width(tail) > box_width) return false;
        first = std::move(head);
        second = std::move(tail);
        return true;
    }
    return false;
}

namespace {

bool one_line(const std::wstring& text, const TextWidth& width, int box_width, FitResult& out) {
    if (text.find(L'\n') != std::wstring::npos || width(text) > box_width) return false;
    out.first = text;
    out.second.clear();
    return true;
}

// A wording's own line break, or else (when no wording has one) a break at a space.
bool two_lines(const std::wstring& text, const TextWidth& width, int box_width, bool automatic, FitResult& out) {
    const std::size_t line_break = text.find(L'\n');
    if (line_break == std::wstring::npos) return automatic && break_in_two(text, width, box_width, out.first, out.second);
    out.first = text.substr(0, line_break);
    out.second = text.substr(line_break + 1);
    return width(out.first) <= box_width && width(out.second) <= box_width;
}

bool place(const std::wstring& text, const TextWidth& width, FitBox box, bool automatic, FitResult& out) {
    return one_line(text, width, box.width, out) ||
           (box.lines >= 2 && two_lines(text, width, box.width, automatic, out));
}

}  // namespace

FitResult fit_text(const std::wstring& text, const wchar_t* const* shorter, int shorter_count,
                   const TextWidth& width, FitBox box, std::size_t keep_tail) {
    FitResult out;
    const int count = shorter_count + 1;
    auto wording = [&](int i) { return i == 0 ? text : std::wstring(shorter[i - 1]); };
    // Where a person wrote where the lines break, no other break is made.
    bool automatic = true;
    for (int i = 0; i < count; ++i) automatic = automatic && wording(i).find(L'\n') == std::wstring::npos;
    // Every wording on one line first, then each on two lines.
    for (int i = 0; i < count; ++i) {
        out.wording = i;
        if (one_line(wording(i), width, box.width, out)) return out;
    }
    for (int i = 0; box.lines >= 2 && i < count; ++i) {
        out.wording = i;
        if (two_lines(wording(i), width, box.width, automatic, out)) return out;
    }
    // The last wording, its head cut one character at a time before the kept tail.
    out.cut = true;
    const std::wstring last = wording(count - 1);
    const std::size_t tail_at = keep_tail < last.size() ? last.size() - keep_tail : 0;
    const std::wstring tail = last.substr(tail_at);
    for (std::size_t n = tail_at; n-- > 0;) {
        std::size_t end = n;
        while (end > 0 && last[end - 1] == L' ') --end;  // no space before the ellipsis
        if (end > 0 && last[end - 1] >= 0xD800 && last[end - 1] <= 0xDBFF) --end;  // whole characters only
        if (place(last.substr(0, end) + L"…" + tail, width, box, automatic, out)) return out;
    }
    out.first = L"…" + tail;
    out.second.clear();
    return out;
}
