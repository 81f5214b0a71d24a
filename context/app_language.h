#pragma once
// The language a program gets when it comes to the front (apps.txt's start=, or the
// language last chosen there when remember_language is on), and when ZUMIRA pauses in
// front of a program: apps.txt's vietnamese=never, or a Chinese, Japanese or Korean
// input method. Plain decisions of the refresh; the hook only reads their flags.
#include <cstdint>
#include <map>
#include <string>

#include "context/app_rules.h"

// The language last chosen in each program (lower-case executable name, true for
// Vietnamese), kept in a file of ZUMIRA's own beside config.ini.
typedef std::map<std::wstring, bool> LanguageMemory;

// Which program the language decision saw in front last, and the language it left
// there. UI thread.
struct LanguageState {
    std::wstring program;
    bool vietnamese = false;
};

struct LanguageOutcome {
    bool set = false;          // the language changes by itself: vietnamese is the new one
    bool vietnamese = false;
    bool remember = false;     // memory[program] = current language; the file is written again
    std::wstring program;      // with remember: the program switched in
};

// One refresh's decision. name: the lower-case executable in front, empty when it
// cannot be named or is ZUMIRA's own window (nothing is decided then, so that the
// panel's switch counts for the program behind it). rule: its apps.txt line or null.
// A switch made while the same program stays in front is remembered (remember on, not
// a game); a program that comes to the front takes its start= rule, else its memory
// (remember on, not a game), else keeps the language. A switch seen together with a
// new program in front is taken as made there.
LanguageOutcome language_decide(const std::wstring& name, bool game, const AppRule* rule,
                                const LanguageMemory& memory, bool remember, bool vietnamese,
                                LanguageState& state);

// Why ZUMIRA passes every key untouched in front of this program, whatever the switch.
enum class PauseReason : unsigned char { none, never, chinese, japanese, korean };

// What the refresh keeps of apps.txt and the languages from one look to the next.
struct AppsState {
    AppRules rules;                 // apps.txt as last read
    LanguageMemory memory;          // the memory file, read at the first need
    bool memory_loaded = false;
    LanguageState language;
    PauseReason pause = PauseReason::none;
    std::uintptr_t chat_window = 0;  // chat_closes (context/field.h)
    std::wstring front;              // the program in front at the last refresh; empty: none named
};

// The rule of the program in front at the last refresh (send=, table=, ...), or null.
const AppRule* front_app_rule(const AppsState& apps);

// Primary language ids of a keyboard layout's language (its low 10 bits).
constexpr unsigned LANG_PRIMARY_CHINESE = 0x04;
constexpr unsigned LANG_PRIMARY_JAPANESE = 0x11;
constexpr unsigned LANG_PRIMARY_KOREAN = 0x12;

// never: the program's rule says vietnamese=never; lang: the low 16 bits of the
// foreground thread's keyboard layout; cjk_pause: the setting. The rule comes first.
PauseReason pause_decide(bool never, unsigned lang, bool cjk_pause);

// The line of the tray's tip that says why ZUMIRA pauses; empty for none.
std::wstring pause_tip_line(PauseReason reason);

// The memory file's bytes: UTF-8, '#' comment lines, one program a line, its name, a
// tab and v or e. Lines that do not read so are skipped.
LanguageMemory parse_language_memory(const std::string& bytes);
std::string language_memory_bytes(const LanguageMemory& memory);

// Win32 (context/app_rules_win32.cpp): the memory file, AppDirectory\languages.txt.
std::wstring language_memory_path();
// The memory as the file holds it; empty when there is none.
LanguageMemory load_language_memory();
// Writes the whole memory (a new file put in the old one's place, so that a failure
// leaves the old file whole). 0 or the system's error number.
unsigned long save_language_memory(const LanguageMemory& memory);
