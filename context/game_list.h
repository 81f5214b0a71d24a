#pragma once
// games.txt: which executables are games.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

typedef std::set<std::wstring> GameSet;

// The content written when games.txt is missing: 17 CR LF lines, 532 ASCII bytes.
extern const char DEFAULT_GAMES_TEXT[];

// The text of games.txt as UTF-16. A file that starts with FF FE is UTF-16LE;
// otherwise the bytes are UTF-8 (a leading UTF-8 byte-order mark is skipped), and a
// byte that does not start a well-formed UTF-8 sequence stands for itself as one
// code unit (Latin-1), so older 8-bit lists still read and ASCII reads as ASCII.
std::wstring decode_games_text(const std::string& bytes);

// Calls each(number, line) for every line of a decoded text, numbered from 1, with the
// CR of a CR LF dropped (the user files' line-numbered readers).
template <typename Each>
void for_each_line(const std::wstring& text, Each each) {
    unsigned number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        std::wstring_view line(text.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
        each(++number, line);
    }
}

// The blanks of the user files' lines: a space or a tab.
inline bool is_blank(wchar_t c) { return c == L' ' || c == L'\t'; }

// text without the blanks at either end; with cr_at_end, a CR at the end counts as one
// (a line of games.txt or apps.txt, which may end in CRs and blanks in any order).
inline std::wstring_view trim_blanks(std::wstring_view text, bool cr_at_end = false) {
    while (!text.empty() && (is_blank(text.back()) || (cr_at_end && text.back() == L'\r'))) text.remove_suffix(1);
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    return text;
}

// The names listed in the bytes of games.txt: one per line, '#' lines are comments,
// blanks around a name dropped, lower-cased with towlower.
GameSet parse_game_list(const std::string& bytes);

// The name as games.txt gives it back after a restart: blanks around it dropped and
// lower-cased, as the reader does. Empty when no line of the file can hold it: a name
// that is blank, starts with '#' (a comment), holds a line break (LF or CR) or would
// otherwise read back as something else.
std::wstring game_list_name(const std::wstring& name);

// What add_game appends for name to a games.txt of file_size bytes whose first bytes
// (up to 3) are head and whose last bytes (up to 2) are tail: the name in the file's
// own encoding (UTF-16LE after an FF FE mark, else UTF-8) and CR LF, preceded by
// CR LF when the file has content whose last line is not ended.
std::string game_append_bytes(const std::string& head, const std::string& tail,
                              std::uint64_t file_size, const std::wstring& name);

// Win32 (context/game_list_win32.cpp).
struct UserFile;
UserFile games_user_file();  // games.txt, made with DEFAULT_GAMES_TEXT at the first start
// games.txt made with the default list when there is none, then read into games when
// it changed since the file's last look; a file that cannot be read leaves games as
// they were. 0, or the system's error number when the default list could not be made.
unsigned long follow_game_list(UserFile& file, GameSet& games);
struct GameAdded {
    bool added = false;            // listed from now on, for this run at least
    unsigned long save_error = 0;  // why games.txt was not written (0: it was)
};
// Adds game_list_name(name) to games and appends it to games.txt. Not added, with
// nothing done, when that is empty or already listed. A file that cannot be written
// leaves the game listed for this run, and says why it was not saved.
GameAdded add_game(GameSet& games, const std::wstring& name);
