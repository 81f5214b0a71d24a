#include "input/code_table.h"

#include <algorithm>

AnsiChars::AnsiChars() {
    for (int b = 0; b < 256; ++b) of_byte[b] = static_cast<wchar_t>(b);
}

namespace {

const CodeTableEntry* find_letter(wchar_t ch) {
    const CodeTableEntry* end = CODE_TABLE_LETTERS + CODE_TABLE_LETTER_COUNT;
    const CodeTableEntry* it = std::lower_bound(
        CODE_TABLE_LETTERS, end, ch, [](const CodeTableEntry& e, wchar_t c) { return e.letter < c; });
    return it != end && it->letter == ch ? it : nullptr;
}

const char* bytes_of(const CodeTableEntry& entry, CodeTable table) {
    return table == CodeTable::tcvn3 ? entry.tcvn3 : entry.vni;
}

// The byte behind an ANSI character, or -1.
int byte_of(wchar_t ch, const AnsiChars& ansi) {
    for (int b = 0; b < 256; ++b) {
        if (ansi.of_byte[b] == ch) return b;
    }
    return -1;
}

}  // namespace

std::size_t encode_char(wchar_t ch, CodeTable table, const AnsiChars& ansi, wchar_t* out) {
    const CodeTableEntry* entry = table == CodeTable::unicode ? nullptr : find_letter(ch);
    if (entry == nullptr) {
        out[0] = ch;
        return 1;
    }
    const char* bytes = bytes_of(*entry, table);
    out[0] = ansi.of_byte[static_cast<unsigned char>(bytes[0])];
    if (bytes[1] == 0) return 1;
    out[1] = ansi.of_byte[static_cast<unsigned char>(bytes[1])];
    return 2;
}

std::size_t encoded_length(std::wstring_view text, CodeTable table) {
    if (table != CodeTable::vni) return text.size();
    std::size_t length = 0;
    for (wchar_t ch : text) {
        const CodeTableEntry* entry = find_letter(ch);
        length += entry != nullptr && entry->vni[1] != 0 ? 2 : 1;
    }
    return length;
}

void encode_text(std::wstring_view text, CodeTable table, const AnsiChars& ansi, std::wstring& out) {
    wchar_t units[2];
    for (wchar_t ch : text) out.append(units, encode_char(ch, table, ansi, units));
}

std::wstring decode_text(std::wstring_view text, CodeTable table, const AnsiChars& ansi) {
    std::wstring out;
    if (table == CodeTable::unicode) return std::wstring(text);
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int first = byte_of(text[i], ansi);
        const int second = i + 1 < text.size() ? byte_of(text[i + 1], ansi) : -1;
        const CodeTableEntry* one = nullptr;
        const CodeTableEntry* two = nullptr;
        for (const CodeTableEntry& entry : CODE_TABLE_LETTERS) {
            const char* bytes = bytes_of(entry, table);
            if (static_cast<unsigned char>(bytes[0]) != first) continue;
            if (bytes[1] == 0) {
                // A capital of TCVN3 shares its byte with its small letter: the small one reads back.
                if (one == nullptr || entry.letter > one->letter) one = &entry;
            } else if (static_cast<unsigned char>(bytes[1]) == second) {
                two = &entry;
            }
        }
        if (first < 0) {
            out += text[i];
        } else if (two != nullptr) {
            out += static_cast<wchar_t>(two->letter);
            ++i;
        } else {
            out += one != nullptr ? static_cast<wchar_t>(one->letter) : text[i];
        }
    }
    return out;
}
