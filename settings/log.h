#pragma once
// zumira.log beside config.ini: one line with the local time for each start and for
// each failure that a maintainer must know about. It never holds a typed key, and
// nothing writes to it from inside a hook procedure. This part is plain: the line
// format, the texts and the cap; settings/log_win32.cpp writes the file.
#include <cstddef>
#include <string>
#include <vector>

constexpr std::size_t LOG_CAP_BYTES = 64 * 1024;
// A line's text is cut to this many UTF-8 bytes, so that one line never fills the log.
constexpr std::size_t LOG_TEXT_MAX_BYTES = 1024;

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf8_from_wide(const std::wstring& text);

// "2026-12-20 09:58:51 text" and CR LF, in UTF-8; the text cut to LOG_TEXT_MAX_BYTES
// at a character boundary, its line breaks turned into spaces.
std::string log_line(const LocalTime& time, const std::wstring& text);

// The log after appending line to existing: when it would pass cap, the older half of
// existing is dropped first, up to the start of a whole line.
std::string log_appended(const std::string& existing, const std::string& line,
                         std::size_t cap = LOG_CAP_BYTES);

// The lines' texts.
std::wstring log_text_start(const std::wstring& version);
std::wstring log_text_hook_failed(bool keyboard, unsigned long error);
// The watchdog redid the hooks: raw input had seen input that a hook missed for gap_ms;
// removed tells whether the old keyboard hook was already gone.
std::wstring log_text_hooks_redone(unsigned long gap_ms, bool keyboard_was_removed);
// The system refused raw input, which the watchdog needs to see lost hooks.
std::wstring log_text_raw_input_failed(unsigned long error);
// The hooks' own thread could not start: they run on the UI thread.
std::wstring log_text_hook_thread_failed(unsigned long error);
std::wstring log_text_tray_failed(unsigned long error);
std::wstring log_text_tray_added(unsigned tries);
// error: the system's or WinHTTP's number; when it is 0, the host answered with
// http_status instead of the file.
std::wstring log_text_update_check_failed(unsigned long error, unsigned long http_status);
std::wstring log_text_update_download_failed(unsigned long error, unsigned long http_status);
// macros.txt: the numbers of the lines skipped at a read, or the error that kept it unread.
std::wstring log_text_macros_skipped(const std::vector<unsigned>& lines);
std::wstring log_text_macros_unreadable(unsigned long error);
