#pragma once
// macros.txt beside config.ini: the user's shorthand (gõ tắt), abbreviations that
// expand when a word ends (ko → không). Read like games.txt, by the refresh, never in
// the hook; input/shorthand.h looks words up in the table it gives.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// An expansion longer than this (in characters, as written in the file) is refused: a
// text pasted by mistake must not type pages into a game's chat.
constexpr std::size_t SHORTHAND_EXPANSION_MAX = 2000;
// The most keys a word holds (WORD_CAPACITY of engine/engine.h): no longer abbreviation can match.
constexpr std::size_t SHORTHAND_ABBREVIATION_MAX = 64;

struct ShorthandEntry {
    std::wstring abbreviation;  // lower case; ASCII letters and digits, the keys of one word
    std::wstring expansion;
};

// Sorted by abbreviation, each abbreviation once. starts marks, hashed into 256 bits by
// shorthand_start_bit, the first letter and length of every abbreviation, so that a word
// that starts no abbreviation ends with one look at it, not a search; parse_shorthand
// fills both.
struct ShorthandTable {
    std::vector<ShorthandEntry> entries;
    std::uint64_t starts[4] = {};
};

// The bit of starts for an abbreviation's first character (lower case) and its length.
constexpr unsigned shorthand_start_bit(wchar_t first, std::size_t length) {
    return (static_cast<unsigned>(first) * 7u + static_cast<unsigned>(length)) & 255u;
}

struct ShorthandFile {
    ShorthandTable table;
    std::vector<unsigned> bad_lines;  // numbers (from 1) of the lines that were skipped
};

// The bytes of macros.txt, UTF-8 (a byte-order mark is skipped; decode_games_text of
// context/game_list.h). One entry a line: the abbreviation, a tab or " = ", the
// expansion, blanks around each dropped; blank lines and lines starting with '#' are
// skipped. A line is bad when its abbreviation is empty, longer than a word or holds
// anything but letters and digits, or its expansion is empty, longer than
// SHORTHAND_EXPANSION_MAX characters or holds a control character. In an expansion \n
// is a line break (sent as Shift+Enter, input/replacement.h). A later line with the same
// abbreviation replaces an earlier one.
ShorthandFile parse_shorthand(const std::string& bytes);

// The bytes of a new macros.txt: UTF-8 with a byte-order mark (so that every Notepad
// reads it right), how to write it, the entries the tray's item names (ko, dc) and an
// example commented out. Also the shorthand in force while there is no macros.txt.
extern const char DEFAULT_MACROS_TEXT[];

// Win32 (context/macros_win32.cpp).
struct UserFile;
UserFile macros_user_file();  // macros.txt, made with DEFAULT_MACROS_TEXT when opened
