#pragma once
// The text tool (convert_key): the selection copied, converted and pasted back, each
// press the next form of the same text. The conversions, as plain functions.
#include <cstddef>
#include <string>
#include <string_view>

#include "input/code_table.h"

// In the order the presses go through them; after the last comes the text itself.
enum class TextForm : unsigned char { no_marks, upper, lower, sentence, from_old_table, original };
constexpr std::size_t TEXT_FORM_COUNT = 6;

// text in form. from_old_table reads text as VNI-Windows when it holds one of VNI's
// letters of two bytes, else as TCVN3 (both as bytes of the ANSI code page).
std::wstring convert_text(std::wstring_view text, TextForm form, const AnsiChars& ansi);

// Which text and form a press gives: the cycle goes on while the selection is what
// the last press pasted; any other selection starts it over from its own text.
struct TextCycle {
    std::wstring original;
    std::wstring last;  // what the last press pasted
    std::size_t next = 0;
};
std::wstring text_tool_press(TextCycle& cycle, std::wstring_view selection, const AnsiChars& ansi);
