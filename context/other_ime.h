#pragma once
// Another Vietnamese input method running beside ZUMIRA composes every word a second
// time ("vieetj" comes out as "viêtj" or worse). The refresh looks for the known ones
// among the running processes now and then; this is the table and the decision.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct OtherInputMethod {
    const wchar_t* exe;   // lower-case executable name, as published
    const wchar_t* name;  // as users know it
};

extern const OtherInputMethod OTHER_INPUT_METHODS[];
extern const std::size_t OTHER_INPUT_METHOD_COUNT;

// The first of the table's programs among names (lower-case executable names of the
// running processes), or nullptr.
const OtherInputMethod* find_other_input_method(const std::vector<std::wstring>& names);

// Looking at every process is not free: at start, then at most this often.
constexpr std::uint32_t OTHER_IME_CHECK_PERIOD_MS = 30000;

struct OtherImeState {
    bool checked = false;          // looked at least once
    std::uint32_t last_check = 0;  // GetTickCount of the last look
    std::uint32_t input_at_check = 0;  // the count of input events at the last look
    std::wstring running;          // the name of the one running, empty when none
};

// Whether a refresh at now (GetTickCount, which wraps) must look at the processes;
// input_events counts the input seen so far. With no input since the last look nobody
// is typing into a second input method, and a program at rest stays asleep: the first
// input after the rest brings a refresh that looks again.
bool other_ime_check_due(const OtherImeState& state, std::uint32_t now, std::uint32_t input_events);

struct OtherImeOutcome {
    bool balloon = false;  // it has just started to run (or to be seen): say so once
};

// Records one look (found: what find_other_input_method gave). One balloon per run of
// the other program: none while the same one keeps running, again after it ended.
OtherImeOutcome other_ime_decide(const OtherInputMethod* found, std::uint32_t now, std::uint32_t input_events,
                                 OtherImeState& state);

// The tray's tooltip gets this line while one runs; its balloon names it and says how
// to turn it off.
std::wstring other_ime_tip_line(const std::wstring& name);
extern const wchar_t OTHER_IME_BALLOON_TITLE[];
std::wstring other_ime_balloon_text(const std::wstring& name);

// Win32 (context/other_ime_win32.cpp): the executable names of the running processes,
// lower case; empty when the system gives no list.
std::vector<std::wstring> running_process_names();
