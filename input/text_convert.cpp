#include "input/text_convert.h"

#include <utility>

#include "engine/vowel_table.h"

namespace {

// The letter without marks of each row of VOWEL_TABLE: a ă â e ê i o ô ơ u ư y đ.
constexpr char ROW_BASE[] = "aaaeeiooouuyd";

// Where ch stands in VOWEL_TABLE, or false.
bool find_letter(wchar_t ch, int& row, int& tone) {
    for (row = 0; row < 2 * CAPITAL_ROWS; ++row) {
        for (tone = 0; tone < 6; ++tone) {
            if (VOWEL_TABLE[row].chars[tone] == ch) return true;
        }
    }
    return false;
}

wchar_t to_case(wchar_t ch, bool upper) {
    int row, tone;
    if (ch < 0x80) {
        if (upper && ch >= 'a' && ch <= 'z') return static_cast<wchar_t>(ch - 0x20);
        if (!upper && ch >= 'A' && ch <= 'Z') return static_cast<wchar_t>(ch + 0x20);
        return ch;
    }
    if (!find_letter(ch, row, tone)) return ch;
    const int base = row % CAPITAL_ROWS;
    return VOWEL_TABLE[upper ? base + CAPITAL_ROWS : base].chars[tone];
}

wchar_t without_marks(wchar_t ch) {
    int row, tone;
    if (ch < 0x80 || !find_letter(ch, row, tone)) return ch;
    const wchar_t base = static_cast<wchar_t>(ROW_BASE[row % CAPITAL_ROWS]);
    return row >= CAPITAL_ROWS ? static_cast<wchar_t>(base - 0x20) : base;
}

bool holds_vni_pair(std::wstring_view text, const AnsiChars& ansi) {
    for (std::size_t i = 0; i < CODE_TABLE_LETTER_COUNT; ++i) {
        const CodeTableEntry& entry = CODE_TABLE_LETTERS[i];
        if (entry.vni[1] == 0) continue;
        const wchar_t pair[2] = {ansi.of_byte[static_cast<unsigned char>(entry.vni[0])],
                                 ansi.of_byte[static_cast<unsigned char>(entry.vni[1])]};
        if (text.find(std::wstring_view(pair, 2)) != std::wstring_view::npos) return true;
    }
    return false;
}

}  // namespace

std::wstring convert_text(std::wstring_view text, TextForm form, const AnsiChars& ansi) {
    std::wstring out(text);
    switch (form) {
    case TextForm::no_marks:
        for (wchar_t& ch : out) ch = without_marks(ch);
        break;
    case TextForm::upper:
    case TextForm::lower:
        for (wchar_t& ch : out) ch = to_case(ch, form == TextForm::upper);
        break;
    case TextForm::sentence: {
        bool start = true;
        for (wchar_t& ch : out) {
            const wchar_t lower = to_case(ch, false);
            const bool letter = lower != to_case(ch, true);
            ch = letter && start ? to_case(ch, true) : lower;
            if (ch != L' ' && ch != L'\t') start = false;
            if (ch == L'.' || ch == L'!' || ch == L'?' || ch == L'\n') start = true;
        }
        break;
    }
    case TextForm::from_old_table:
        // Text with a character that is no byte of the code page is no old table's.
        for (wchar_t ch : text) {
            bool byte = false;
            for (wchar_t b : ansi.of_byte) byte = byte || b == ch;
            if (!byte) return out;
        }
        return decode_text(text, holds_vni_pair(text, ansi) ? CodeTable::vni : CodeTable::tcvn3, ansi);
    case TextForm::original:
        break;
    }
    return out;
}

std::wstring text_tool_press(TextCycle& cycle, std::wstring_view selection, const AnsiChars& ansi) {
    if (cycle.last.empty() || selection != cycle.last) {
        cycle.original.assign(selection);
        cycle.next = 0;
    }
    // A form that would paste the same text again is passed over.
    for (std::size_t tries = 0; tries < TEXT_FORM_COUNT; ++tries) {
        std::wstring text = convert_text(cycle.original, static_cast<TextForm>(cycle.next), ansi);
        cycle.next = (cycle.next + 1) % TEXT_FORM_COUNT;
        if (text != selection) {
            cycle.last = std::move(text);
            return cycle.last;
        }
    }
    cycle.last.assign(selection);
    return cycle.last;
}
