#pragma once
// apps.txt beside config.ini: rules per program (per game's chat key, the language a
// program starts in, how text is sent there). Read by the refresh, never in the hook.
//
// The file: UTF-8 (a byte-order mark is skipped), '#' comment lines and blank lines
// skipped, one program a line: its executable name (case aside), then options
// separated by blanks, each name=value, names and values case aside:
//
//     javaw.exe             chat=t,slash
//     code.exe              start=e
//     genshinimpact.exe     send=paste
//     jx.exe                table=tcvn3 chat=enter
//
// A later line for the same program replaces the earlier one.
#include <cstdint>
#include <string>
#include <vector>

// The language a program starts in when it comes to the front (start=v|e).
enum class AppStart : std::uint8_t { keep, vietnamese, english };

// How the replacement's text reaches the program (send=unicode|paste).
enum class SendMode : std::uint8_t { unicode, paste };

// The code table the program reads its text in (table=unicode|tcvn3|vni).
enum class CodeTable : std::uint8_t { unicode, tcvn3, vni };

struct AppRule {
    std::wstring exe;                   // lower case, e.g. L"javaw.exe"
    std::vector<unsigned> chat_keys;    // virtual keys that open the chat; empty: Enter only
    AppStart start = AppStart::keep;
    bool never_vietnamese = false;      // vietnamese=never
    SendMode send = SendMode::unicode;
    CodeTable table = CodeTable::unicode;
};

// Virtual keys named in chat= (the same values as in winuser.h).
constexpr unsigned APP_KEY_ENTER = 0x0D;
constexpr unsigned APP_KEY_SLASH = 0xBF;  // VK_OEM_2, / and ? on a US layout

// A chat= list holds at most this many keys; the hook keeps them in a fixed array.
constexpr std::size_t APP_CHAT_KEYS_MAX = 8;
// An executable name is a file name: no longer than a path holds.
constexpr std::size_t APP_NAME_MAX = 259;

// The rules of apps.txt: sorted by exe, each program once.
struct AppRules {
    std::vector<AppRule> rules;
};

struct AppRulesFile {
    AppRules rules;
    std::vector<unsigned> bad_lines;  // numbers (from 1) of lines with something unreadable
};

// The bytes of apps.txt into rules (the text is read as games.txt is: UTF-8 with or
// without its mark, or UTF-16LE after FF FE). The name runs up to the first blank-
// separated word holding '='; every word after it is one option. A line is bad when its
// name is missing or too long, or one of its options is unknown or has a value that
// cannot be read: that option is left out (a chat= list with one bad key name is left
// out whole), the line's other options still hold, and its number is reported.
AppRulesFile parse_app_rules(const std::string& bytes);

// The rule of a lower-case executable name, or null.
const AppRule* find_app_rule(const AppRules& rules, const std::wstring& exe);

// The virtual key of a chat= key name (a letter, a digit, enter, tab, space, slash,
// backslash, grave, semicolon, quote, comma, period, minus, equals), case aside; 0
// for an unknown name.
unsigned app_key_for_name(const std::wstring& name);

// The bytes of a new apps.txt: UTF-8 with a byte-order mark, how to write it, the three
// games whose chat opens with another key than Enter, and examples commented out.
extern const char DEFAULT_APPS_TEXT[];

// What the tray's "add a rule" appends to an apps.txt of these bytes for exe: nothing
// when a line already names it; otherwise its name on a line of its own (after a line
// end when the last line has none), in the file's encoding.
std::string app_rule_append_bytes(const std::string& bytes, const std::wstring& exe);

// The chat keys of the game in front, as the hook reads them: no allocation.
struct ChatKeys {
    unsigned count = 0;  // 0: Enter only
    unsigned keys[APP_CHAT_KEYS_MAX] = {};

    bool opens_with(unsigned vk) const;
};

inline bool operator==(const ChatKeys& a, const ChatKeys& b) {
    if (a.count != b.count) return false;
    for (unsigned i = 0; i < a.count; ++i)
        if (a.keys[i] != b.keys[i]) return false;
    return true;
}

// The keys of a rule's chat= list (empty: Enter only).
ChatKeys chat_keys_of(const std::vector<unsigned>& keys);

// Win32 (context/app_rules_win32.cpp).
struct UserFile;
UserFile apps_user_file();  // apps.txt, made with DEFAULT_APPS_TEXT at the first refresh

// What one refresh's look at apps.txt found: read says the rules must be replaced by
// file's (from the file, or none because it went away); error, the system's number
// when it could not be read (the rules in force stay).
struct AppRulesReload {
    bool read = false;
    AppRulesFile file;
    unsigned long error = 0;
};
// Makes apps.txt when there is none yet, and reads it when it changed.
AppRulesReload follow_app_rules(UserFile& file);
// The tray's "add a rule": apps.txt (made with its default text when missing) with a
// line for exe when it has none yet. 0 or the system's error number.
unsigned long add_app_rule_line(const UserFile& file, const std::wstring& exe);
