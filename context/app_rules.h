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
