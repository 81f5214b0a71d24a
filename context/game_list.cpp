#include "context/game_list.h"

#include <cwctype>


// UTF-8 with its byte-order mark, as macros.txt and words.txt, so that every editor
// shows the comments' marks; the reader takes both and the names stay ASCII.
const char DEFAULT_GAMES_TEXT[] =
    "\xEF\xBB\xBF"
    "# Danh sách game: mỗi dòng một tên file .exe của game (chữ thường).\r\n"
    "# Khi cửa sổ game ở trước, ZUMIRA tắt hẳn can thiệp phím:\r\n"
    "# D, F, W, A, S... đi thẳng vào game như không có app.\r\n"
    "# Thêm game của bạn bằng cách ghi tên .exe vào đây, hoặc bấm chuột phải\r\n"
    "# vào icon ở khay hệ thống -> \"Thêm ... vào danh sách game\".\r\n"
    "league of legends.exe\r\n"
    "valorant-win64-shipping.exe\r\n"
    "valorant.exe\r\n"
    "cs2.exe\r\n"
    "dota2.exe\r\n"
    "overwatch.exe\r\n"
    "fortniteclient-win64-shipping.exe\r\n"
    "r5apex.exe\r\n"
    "tslgame.exe\r\n"
    "genshinimpact.exe\r\n"
    "robloxplayerbeta.exe\r\n"
    "javaw.exe\r\n";


static bool starts_with(const std::string& bytes, const char* prefix, size_t n) {
    return bytes.size() >= n && bytes.compare(0, n, prefix, n) == 0;
}

static bool is_utf16le(const std::string& bytes) { return starts_with(bytes, "\xFF\xFE", 2); }
static bool has_utf8_bom(const std::string& bytes) { return starts_with(bytes, "\xEF\xBB\xBF", 3); }

// Above U+FFFF a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, which gives D83D and
// DE00.
static void append_code_point(std::wstring& text, uint32_t c) {
    if (c >= 0x10000) {
        c -= 0x10000;
        text += wchar_t(0xD800 + (c >> 10));
        text += wchar_t(0xDC00 + (c & 0x3FF));
    } else {
        text += wchar_t(c);
    }
}

// Length of the well-formed UTF-8 sequence at i, or 0. Encoded surrogates (ED A0..BF)
// are accepted so that any name add_game wrote reads back unchanged.
static size_t utf8_sequence_length(const std::string& s, size_t i, uint32_t& c) {
    auto byte = [&](size_t k) { return (unsigned char)s[k]; };
    // Checks the bound before reading, so a sequence cut off by the end of the data fails instead
    // of reading past it.
    auto cont = [&](size_t k, unsigned lo, unsigned hi) {
        return k < s.size() && byte(k) >= lo && byte(k) <= hi;
    };
    unsigned b = byte(i);
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (b >= 0xC2 && b <= 0xDF && cont(i + 1, 0x80, 0xBF)) {
        c = ((b & 0x1F) << 6) | (byte(i + 1) & 0x3F);
        return 2;
    }
    if (b >= 0xE0 && b <= 0xEF && cont(i + 1, b == 0xE0 ? 0xA0 : 0x80, 0xBF) && cont(i + 2, 0x80, 0xBF)) {
        c = ((b & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
        return 3;
    }
    // The narrower second byte after F0 refuses overlong forms, and after F4 it keeps the result
    // at or below U+10FFFF.
    if (b >= 0xF0 && b <= 0xF4 && cont(i + 1, b == 0xF0 ? 0x90 : 0x80, b == 0xF4 ? 0x8F : 0xBF) &&
        cont(i + 2, 0x80, 0xBF) && cont(i + 3, 0x80, 0xBF)) {
        c = ((b & 0x07) << 18) | ((byte(i + 1) & 0x3F) << 12) | ((byte(i + 2) & 0x3F) << 6) |
            (byte(i + 3) & 0x3F);
        return 4;
    }
    return 0;
}

std::wstring decode_games_text(const std::string& bytes) {
    std::wstring text;
    if (is_utf16le(bytes)) {
        // An odd last byte is half a code unit and is dropped.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += wchar_t((unsigned char)bytes[i] | ((unsigned char)bytes[i + 1] << 8));
        return text;
    }
    size_t i = has_utf8_bom(bytes) ? 3 : 0;
    while (i < bytes.size()) {
        uint32_t c = 0;
        // ASCII and malformed bytes both take the n == 0 path and become one unit of the same
        // value. Decoding therefore never fails and always advances: a lone E9 before a dot reads
        // as U+00E9.
        size_t n = (unsigned char)bytes[i] < 0x80 ? 0 : utf8_sequence_length(bytes, i, c);
        if (n == 0) {
            text += wchar_t((unsigned char)bytes[i]);
            i += 1;
        } else {
            append_code_point(text, c);
            i += n;
        }
    }
    return text;
}

GameSet parse_game_list(const std::string& bytes) {
    GameSet names;
    for_each_line(decode_games_text(bytes), [&](unsigned, std::wstring_view line) {
        line = trim_blanks(line, true);
        if (line.empty() || line.front() == L'#') return;
        std::wstring name(line);
        for (wchar_t& c : name) c = (wchar_t)towlower((wint_t)c);
        names.insert(name);
    });
    return names;
}

// UTF-8 of the UTF-16 name; a lone surrogate is written as its own three-byte form.
static std::string encode_utf8(const std::wstring& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        uint32_t c = (uint16_t)name[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < name.size() && (uint16_t)name[i + 1] >= 0xDC00 &&
            (uint16_t)name[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600, written
            // below as F0 9F 98 80.
            c = 0x10000 + ((c - 0xD800) << 10) + ((uint16_t)name[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

static std::string encode_utf16le(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        out += char((uint16_t)c & 0xFF);
        out += char((uint16_t)c >> 8);
    }
    return out;
}

// head must hold the file's first bytes, enough to show a byte-order mark, and tail its last ones.
// A file ending in "cs2.exe" without a line break gets one first, so the new name does not run on
// from the old.
std::string game_append_bytes(const std::string& head, const std::string& tail,
                              std::uint64_t file_size, const std::wstring& name) {
    if (is_utf16le(head)) {
        // tail must be exactly the last two bytes here. The length 2 is given because the literal
        // would otherwise end at its zero byte.
        bool open_line = file_size > 2 && tail != std::string("\n\0", 2);
        return encode_utf16le((open_line ? L"\r\n" : L"") + name + L"\r\n");
    }
    std::uint64_t mark = has_utf8_bom(head) ? 3 : 0;
    // A file that is empty or holds only the mark has no line to close.
    bool open_line = file_size > mark && (tail.empty() || tail.back() != '\n');
    return (open_line ? "\r\n" : "") + encode_utf8(name) + "\r\n";
}

std::wstring game_list_name(const std::wstring& name) {
    std::wstring trimmed(trim_blanks(name));
    for (wchar_t& c : trimmed) c = (wchar_t)towlower((wint_t)c);
    if (trimmed.empty() || trimmed[0] == L'#' || trimmed.find_first_of(L"\r\n") != std::wstring::npos)
        return std::wstring();
    // The line add_game writes must read back as this name in a file of either encoding
    // (a leading U+FEFF, say, would be taken for a byte-order mark).
    const GameSet expected = {trimmed};
    const std::string utf16_mark = "\xFF\xFE";
    if (parse_game_list(game_append_bytes("", "", 0, trimmed)) != expected ||
        parse_game_list(utf16_mark + game_append_bytes(utf16_mark, utf16_mark, 2, trimmed)) != expected)
        return std::wstring();
    return trimmed;
}
