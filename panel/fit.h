#pragma once
// How a text goes into its box, decided from measured widths: the first of a list of
// ever shorter wordings that fits on one line, else (where the box is tall enough for
// two) the first that fits on two lines, before anything is cut; only the last wording
// is ever cut, and then with an ellipsis before its kept tail (the part that says what
// a click does). A wording may give its own line break; then no other break is made.
#include <string>

// The width in pixels of text[0, length) as it will be drawn.
struct TextWidth {
    int (*measure)(void* context, const wchar_t* text, int length);
    void* context;
    int operator()(const std::wstring& text) const {
        return measure(context, text.data(), static_cast<int>(text.size()));
    }
};

struct FitBox {
    int width = 0;
    int lines = 1;  // how many lines the box holds: 1 or 2
};

struct FitResult {
    std::wstring first;   // the first line
    std::wstring second;  // the second line; empty on one line
    int wording = 0;      // which text of the list was taken
    bool cut = false;     // the ellipsis was needed
    int lines() const { return second.empty() ? 1 : 2; }
    std::wstring whole() const { return second.empty() ? first : first + L" " + second; }
};

// The text, then count shorter wordings of it from the longest to the shortest.
// keep_tail: the characters at the end of the last wording that a cut keeps.
FitResult fit_text(const std::wstring& text, const wchar_t* const* shorter, int count, const TextWidth& width,
                   FitBox box, std::size_t keep_tail = 0);

// The two lines of text when it breaks at a single space so that both fit; false when
// no break does. A run of spaces (as after a row's symbol) is never a break, nor the
// space after a dash or a middle dot, which go to the second line. Parts set apart by
// "  ·  " break there first, and the dot goes.
bool break_in_two(const std::wstring& text, const TextWidth& width, int box_width, std::wstring& first,
                  std::wstring& second);
