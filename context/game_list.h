#pragma once
// games.txt: which executables are games.
#include <cstdint>
#include <set>
#include <string>

typedef std::set<std::wstring> GameSet;

// The content written when games.txt is missing: 17 CR LF lines, 532 ASCII bytes.
extern const char DEFAULT_GAMES_TEXT[];

// The text of games.txt as UTF-16. A file that starts with FF FE is UTF-16LE;
// otherwise the bytes are UTF-8 (a leading UTF-8 byte-order mark is skipped), and a
// byte that does not start a well-formed UTF-8 sequence stands for itself as one
// code unit (Latin-1), so older 8-bit lists still read and ASCII reads as ASCII.
std::wstring decode_games_text(const std::string& bytes);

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
