#include <gtest/gtest.h>

#include <cstring>
#include <cwctype>

#include "context/game_list.h"

// Inserts the names as typed, with no lower-casing, so an expected name must already be in the
// form the parser yields.
static GameSet names(std::initializer_list<const wchar_t*> list) {
    GameSet set;
    for (const wchar_t* n : list) set.insert(n);
    return set;
}

// Takes the length explicitly, because a std::string built from a bare literal stops at the first
// NUL, and ASCII text in UTF-16 has a zero in every second byte.
static std::string bytes(const char* s, size_t n) { return std::string(s, n); }

// Its comments keep their marks in UTF-8 behind a byte-order mark, so that the editor
// shows them as written; the reader must still take the names.
TEST(DefaultGamesText, IsUtf8WithMarkInSeventeenCrLfLines) {
    const std::string text = DEFAULT_GAMES_TEXT;
    ASSERT_EQ(text.compare(0, 3, "\xEF\xBB\xBF"), 0);
    size_t lines = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++lines;
            EXPECT_EQ(text[i - 1], '\r') << i;
        }
    }
    EXPECT_EQ(lines, 17u);
    EXPECT_EQ(text.back(), '\n');
    const std::wstring decoded = decode_games_text(text);
    EXPECT_EQ(decoded.compare(0, 19, L"# Danh sách game: m"), 0);
    EXPECT_NE(decoded.find(L"# vào icon ở khay hệ thống -> \"Thêm ... vào danh sách game\".\r\n"), std::wstring::npos);
}

// The comparison is between sets: the order of the names in the text does not matter, but a
// missing or extra name fails.
TEST(DefaultGamesText, ListsTheTwelveGames) {
    EXPECT_EQ(parse_game_list(DEFAULT_GAMES_TEXT),
              names({L"league of legends.exe", L"valorant-win64-shipping.exe", L"valorant.exe", L"cs2.exe",
                     L"dota2.exe", L"overwatch.exe", L"fortniteclient-win64-shipping.exe", L"r5apex.exe",
                     L"tslgame.exe", L"genshinimpact.exe", L"robloxplayerbeta.exe", L"javaw.exe"}));
}

TEST(ParseGameList, LinesOfAsciiBytes) {
    struct Case { std::string text; GameSet expected; };
    // Only LF splits lines, so the CR inside "a.exe\rb.exe" stays in the name, while blanks and
    // CRs at either end are trimmed. A '#' makes a comment only as the first character that is not
    // blank.
    const Case cases[] = {
        {"", {}},
        {"   CS2.EXE \t\r\n", names({L"cs2.exe"})},
        {"# comment\n  \t# indented comment\n#cs2.exe\n", {}},
        {"cs2.exe #mine\n", names({L"cs2.exe #mine"})},
        {"\n\n \t \r\n\r\n\t\n", {}},
        {"a.exe\nb.exe", names({L"a.exe", L"b.exe"})},
        {"CS2.exe\ncs2.exe\r\n  cs2.EXE\n", names({L"cs2.exe"})},
        {"a.exe\rb.exe\n", names({L"a.exe\rb.exe"})},
        {"league of legends.exe\r\n", names({L"league of legends.exe"})},
        {"\tdota2.exe\r\r\r\n", names({L"dota2.exe"})},
        {"a.exe\n\n\nb.exe\n", names({L"a.exe", L"b.exe"})},
        {"x", names({L"x"})},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_game_list(c.text), c.expected) << c.text;
}

TEST(ParseGameList, AcceptsAUtf8ByteOrderMark) {
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and the 'c' of "cs2.exe" is one.
    EXPECT_EQ(parse_game_list("\xEF\xBB\xBF" "cs2.exe\r\ndota2.exe\r\n"), names({L"cs2.exe", L"dota2.exe"}));
    EXPECT_EQ(parse_game_list("\xEF\xBB\xBF# comment\r\n"), GameSet());
    // Only at the very start: a second mark is part of its line.
    EXPECT_EQ(parse_game_list("a.exe\n\xEF\xBB\xBF" "b.exe\n"), names({L"a.exe", L"\xFEFF" L"b.exe"}));
}

TEST(ParseGameList, ReadsUtf16LittleEndianWithItsMark) {
    // "# c\r\nCS2.exe\r\n  trò chơi.exe" as Notepad's "Unicode", last line unended.
    std::wstring text = L"# c\r\nCS2.exe\r\n  tr\x00F2 ch\x01A1i.exe";
    std::string file = "\xFF\xFE";
    // Writes each unit low byte first: U+01A1 becomes A1 01. Every character here fits in 16 bits,
    // so this also works where wchar_t is wider.
    for (wchar_t c : text) {
        file += char(c & 0xFF);
        file += char((c >> 8) & 0xFF);
    }
    EXPECT_EQ(parse_game_list(file), names({L"cs2.exe", L"tr\x00F2 ch\x01A1i.exe"}));
    // An odd trailing byte is half a unit and is dropped.
    EXPECT_EQ(parse_game_list(file + "x"), parse_game_list(file));
    EXPECT_EQ(parse_game_list("\xFF\xFE"), GameSet());
}

TEST(DecodeGamesText, Utf8WithLatin1ForStrayBytes) {
    struct Case { std::string bytes; std::wstring text; };
    // A byte that starts no valid sequence becomes the character of the same value, and decoding
    // resumes at the very next byte, so E0 80 AF gives three characters. A valid sequence gives
    // its code point: C3 B2 is 3 * 64 + 0x32 = U+00F2. F4 90 80 80 would be U+110000, past the
    // last code point.
    const Case cases[] = {
        {"abc", L"abc"},
        {"tr\xC3\xB2 ch\xC6\xA1i", L"tr\x00F2 ch\x01A1i"},
        {"\xE1\xBB\xAF", L"\x1EEF"},                     // ữ
        {"\xF0\x9F\x8E\xAE", L"\xD83C\xDFAE"},           // outside the BMP: a surrogate pair
        {"\xED\xA0\x80", L"\xD800"},                     // a lone surrogate, as add_game writes it
        {"caf\xE9.exe", L"caf\x00E9.exe"},               // Latin-1 byte, not UTF-8
        {"\xC3", L"\x00C3"},                             // sequence cut by the end
        {"\xC3(", L"\x00C3("},                           // bad continuation
        {"\xC0\xAF", L"\x00C0\x00AF"},                   // overlong
        {"\xE0\x80\xAF", L"\x00E0\x0080\x00AF"},         // overlong
        {"\xF4\x90\x80\x80", L"\x00F4\x0090\x0080\x0080"},  // above U+10FFFF
        {"\xFF\xFF", L"\x00FF\x00FF"},
        {bytes("\xFE\xFF\0a", 4), std::wstring(L"\x00FE\x00FF\0a", 4)},  // big-endian UTF-16 is not read
    };
    for (const Case& c : cases) EXPECT_EQ(decode_games_text(c.bytes), c.text) << c.bytes;
}

TEST(ParseGameList, LowerCasesEveryCodeUnitWithTowlower) {
    GameSet set = parse_game_list("\xC3\x80" "BC.EXE\n");  // ÀBC.EXE
    std::wstring expected = L"\x00C0" L"bc.exe";
    // What towlower does to a non-ASCII letter depends on the C locale, so the expected letter is
    // computed at run time with the same function.
    expected[0] = (wchar_t)towlower(expected[0]);
    EXPECT_EQ(set, names({expected.c_str()}));
}

TEST(GameAppendBytes, EndsTheOpenLastLineFirst) {
    struct Case { std::string file; std::string appended; };
    // Only a final LF closes the last line. A lone CR leaves it open and gets a CR LF first, while
    // a file holding nothing but the mark counts as empty.
    const Case cases[] = {
        {"", "cs2.exe\r\n"},
        {"a.exe\r\n", "cs2.exe\r\n"},
        {"a.exe\n", "cs2.exe\r\n"},
        {"a.exe", "\r\ncs2.exe\r\n"},
        {"a.exe\r", "\r\ncs2.exe\r\n"},
        {"\n", "cs2.exe\r\n"},
        {"x", "\r\ncs2.exe\r\n"},
        {"\xEF\xBB\xBF", "cs2.exe\r\n"},
        {"\xEF\xBB\xBF" "a", "\r\ncs2.exe\r\n"},
        {"\xEF\xBB\xBF" "a\r\n", "cs2.exe\r\n"},
    };
    for (const Case& c : cases) {
        // Three bytes are enough to hold the UTF-8 mark, and the UTF-16 one needs two. substr
        // shortens the result by itself for a smaller file.
        std::string head = c.file.substr(0, 3);
        // Two bytes make one UTF-16 unit. For a file shorter than that, size() - 2 would wrap
        // round and substr would throw, so the whole file is taken.
        std::string tail = c.file.substr(c.file.size() < 2 ? 0 : c.file.size() - 2);
        EXPECT_EQ(game_append_bytes(head, tail, c.file.size(), L"cs2.exe"), c.appended) << c.file;
    }
}

TEST(GameAppendBytes, WritesUtf8OrTheFilesUtf16) {
    std::wstring name = L"tr\x00F2 ch\x01A1i.exe";
    EXPECT_EQ(game_append_bytes("", "", 0, name), "tr\xC3\xB2 ch\xC6\xA1i.exe\r\n");
    // The surrogate pair is joined into one four-byte sequence, while the lone D800 is written as
    // three bytes of its own, the form decode_games_text turns back into D800.
    EXPECT_EQ(game_append_bytes("", "", 0, L"\xD83C\xDFAE\xD800.exe"),
              "\xF0\x9F\x8E\xAE\xED\xA0\x80.exe\r\n");

    // The mark alone leaves no open line, so only the name and CR LF come out: four units, eight
    // bytes.
    EXPECT_EQ(game_append_bytes("\xFF\xFE", "\xFF\xFE", 2, L"a\x01A1"), bytes("a\0\xA1\x01\r\0\n\0", 8));
    // The tail 0A 00 is a whole LF unit, so the last line is already closed and nothing goes
    // before the name.
    EXPECT_EQ(game_append_bytes(bytes("\xFF\xFE" "a", 3), bytes("\n\0", 2), 8, L"b"), bytes("b\0\r\0\n\0", 6));
    EXPECT_EQ(game_append_bytes(bytes("\xFF\xFE" "a", 3), bytes("a\0", 2), 4, L"b"),
              bytes("\r\0\n\0b\0\r\0\n\0", 10));
    // A LF byte that is the low half of another unit does not end the line.
    EXPECT_EQ(game_append_bytes(bytes("\xFF\xFE" "a", 3), bytes("\n\x01", 2), 4, L"b"),
              bytes("\r\0\n\0b\0\r\0\n\0", 10));
}

TEST(GameAppendBytes, WhatIsAppendedReadsBackAsTheName) {
    // These go into the expected set unchanged, so each must already be lower-case and free of
    // blanks at its ends.
    const std::wstring added[] = {L"cs2.exe", L"tr\x00F2 ch\x01A1i.exe", L"caf\x00E9.exe", L"\xD83C\xDFAE.exe",
                                  L"\xDC00x.exe"};
    // The third file holds a Latin-1 E9 and gets UTF-8 appended. Both spellings of café.exe read
    // back as the same name, so adding it leaves one entry.
    const std::string files[] = {"", "a.exe", "caf\xE9.exe\r\n", "\xEF\xBB\xBF" "a.exe", bytes("\xFF\xFE" "a\0", 4)};
    for (const std::string& file : files) {
        for (const std::wstring& name : added) {
            std::string head = file.substr(0, 3);
            std::string tail = file.substr(file.size() < 2 ? 0 : file.size() - 2);
            std::string after = file + game_append_bytes(head, tail, file.size(), name);
            GameSet expected = parse_game_list(file);
            expected.insert(name);
            EXPECT_EQ(parse_game_list(after), expected) << file;
        }
    }
}

TEST(GameListName, IsTheNameAsTheListReadsItBackOrEmpty) {
    struct Case { std::wstring name; std::wstring listed; };
    // A CR is refused even at the end of a name, where the parser would have trimmed it.
    const Case cases[] = {
        {L"cs2.exe", L"cs2.exe"},
        {L" \t CS2.Exe \t ", L"cs2.exe"},  // blanks around it dropped, lower-cased
        {L"league of legends.exe", L"league of legends.exe"},
        {L"a #b.exe", L"a #b.exe"},        // a '#' after the first character is part of it
        {L"TR\x00F2.EXE", L"tr\x00F2.exe"},
        {L"\xD83C\xDFAE\xDC00.exe", L"\xD83C\xDFAE\xDC00.exe"},
        // Refused: nothing, a comment, a line break, a mark the reader would drop.
        {L"", L""},
        {L" \t ", L""},
        {L"#cs2.exe", L""},
        {L"  # cs2.exe", L""},
        {L"cs2.exe\r\ndota2.exe", L""},
        {L"a\nb.exe", L""},
        {L"a\rb.exe", L""},
        {L"cs2.exe\r", L""},
        {L"\xFEFF" L"cs2.exe", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game_list_name(c.name), c.listed) << std::string(c.name.begin(), c.name.end());
}
