#pragma once
// Shorthand (gõ tắt): macros.txt beside config.ini lists abbreviations that expand when
// a word ends by a key that types (ko → không). The refresh reads the file on the UI
// thread when its time stamp moves; the hook only looks the word's keys up in the table
// that the refresh prepared, without allocating.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "input/word_buffer.h"

// An expansion longer than this (in characters) is refused: a line pasted by mistake
// must not type a page into a game's chat.
constexpr std::size_t SHORTHAND_EXPANSION_MAX = 200;

struct ShorthandEntry {
    std::wstring abbreviation;  // lower case; ASCII letters and digits, the keys of one word
    std::wstring expansion;
};

// Sorted by abbreviation, each abbreviation once.
struct ShorthandTable {
    std::vector<ShorthandEntry> entries;
};

struct ShorthandFile {
    ShorthandTable table;
    std::vector<unsigned> bad_lines;  // numbers (from 1) of the lines that were skipped
};

// The bytes of macros.txt, UTF-8 (a byte-order mark is skipped; decode_games_text of
// context/game_list.h). One entry a line: the abbreviation, a tab or " = ", the
// expansion, blanks around each dropped; blank lines and lines starting with '#' are
// skipped. A line is bad when its abbreviation is empty, longer than a word or holds
// anything but letters and digits, or its expansion is empty, longer than
// SHORTHAND_EXPANSION_MAX characters or holds a control character. A later line with
// the same abbreviation replaces an earlier one.
ShorthandFile parse_shorthand(const std::string& bytes);

// The entry whose abbreviation is keys with case ignored, or nullptr. No allocation.
const ShorthandEntry* shorthand_find(const ShorthandTable& table, std::wstring_view keys);

// The expansion in the case the keys show, into out: in capitals when the keys hold two
// or more letters, all capitals (KO → KHÔNG); with its first letter a capital when the
// first key is one (Ko → Không); as written otherwise (ko → không, vn → Việt Nam).
void shorthand_cased(std::wstring_view expansion, std::wstring_view keys, std::wstring& out);

// The table the hook looks in; the refresh replaces it whole, on the UI thread.
extern ShorthandTable shorthand_table;

// At a key that ends the word by typing: when the keys are an abbreviation of
// shorthand_table, decision replaces the word's text (what the field shows) with the
// expansion. False, and decision untouched, otherwise.
bool shorthand_replace(std::wstring_view keys, std::wstring_view text, KeyDecision& decision);

// What a new macros.txt holds (written as UTF-8 with a byte-order mark, so that every
// Notepad reads it right): how to write it, and a few examples commented out.
extern const wchar_t DEFAULT_MACROS_TEXT[];
