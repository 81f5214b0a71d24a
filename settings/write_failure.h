#pragma once
// A write of the user's files or of the registry that failed: what the log and the
// player are told. The glue that writes returns the system's error number (0: written);
// shell/ logs a failure once per series (until a write of the same kind succeeds) and
// shows the player what failed and what it means for them.
#include <string>

enum class WriteTarget {
    config,          // config.ini, after a setting changed
    game_added,      // games.txt, a game added from the tray
    games_default,   // games.txt made with its examples at start
    macros_default,  // macros.txt made with its examples
    words_default,   // words.txt made with its comments
    apps_default,    // apps.txt made with its examples, or a line added for a program
    autostart_on,    // the Run value, written
    autostart_off,   // the Run value, deleted
    autostart_task_on,   // the log-on task that starts ZUMIRA as administrator, created
    autostart_task_off,  // that task, deleted
    count,
};

// "Không ghi được games.txt (lỗi 5): " and what it means, in the player's words; for
// game_added, `name` is the game kept for this run only.
std::wstring write_failure_text(WriteTarget target, unsigned long error, const std::wstring& name = {});

constexpr const wchar_t* WRITE_FAILURE_TITLE = L"ZUMIRA chưa lưu được";

// Which kinds of write are failing, so that a series of failures is logged once.
struct WriteSeries {
    bool failing[static_cast<int>(WriteTarget::count)] = {};
};

struct WriteNotice {
    bool log = false;      // the first failure of a series
    bool balloon = false;  // tell the player
};

// After a write of target with result error (0: it succeeded). The player hears of
// every failure of a thing they asked for just now, and of a write that runs on its
// own (config.ini at every Ctrl+Shift, games.txt made by the refresh) only at the first
// failure of its series.
WriteNotice write_notice(WriteSeries& series, WriteTarget target, unsigned long error);
