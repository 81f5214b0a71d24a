#pragma once
// words.txt beside config.ini: the user's last word on the word-end rule, read like
// games.txt (UTF-8, or UTF-16LE after FF FE; one word a line; '#' starts a comment line;
// blanks around a word dropped). A word alone is always given back its keys at its end
// (box stays box, never bõ); a word after '!' is never given back (!how leaves hơ). A
// word is matched, case aside, against the keys typed or the text they composed to, and
// wins over every rule; one listed both ways is never given back.
#include <string>
#include <string_view>

// Each list is its words folded by fold_word_case, each followed by a line feed, after
// a first one ("\nbox\nnerf\n"), in the file's order; empty for none. A handful of words:
// one search of the text, no parse of a structure, and little code in the program.
struct UserWords {
    std::wstring give_back;
    std::wstring keep;

    bool empty() const { return give_back.empty() && keep.empty(); }
};

// What the user's words say of one finished word.
enum class UserVerdict { none, give_back, keep };

// Looks keys and text up, folding their case into a fixed buffer: no allocation.
UserVerdict user_word_verdict(const UserWords& words, std::wstring_view keys, std::wstring_view text);

UserWords parse_user_words(const std::string& bytes);

// The lower case of the Latin and Vietnamese letters (the rest unchanged), as both sides
// of a match are folded.
wchar_t fold_word_case(wchar_t c);

// The content written when words.txt is missing: the comment lines that explain it.
extern const char DEFAULT_USER_WORDS_TEXT[];

// The zumira.log line for a words.txt that cannot be read, with the system's error.
std::wstring user_words_log_text(unsigned long error);

// Win32 (input/user_words_win32.cpp): words.txt, made with DEFAULT_USER_WORDS_TEXT when
// the user opens it (the tray menu), its first need; read at the refresh, never in the hook.
struct UserFile;
UserFile user_words_user_file();
// Reads words.txt into words when it changed since the file's last look; a missing file
// is no words. Returns the system's error number of a file that is there but cannot be
// read (the words read before stay), once for each change of it; else 0.
// *read, when asked: whether words were read anew.
unsigned long follow_user_words(UserFile& file, UserWords& words, bool* read = nullptr);
