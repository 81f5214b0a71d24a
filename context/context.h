#pragma once
// The decisions of the context refresh, as plain functions: which hooks a mode wants,
// whether the application in front is a game, and what a refresh changes.
#include <string>

#include <set>

#include "context/elevation.h"
#include "context/field.h"
#include "context/game_list.h"
#include "context/mode_state.h"

// Which low-level hooks are wanted. Outside games the keyboard hook stays even with
// Vietnamese off, so that Ctrl+Shift can turn it back on; in a game there is never a
// mouse hook, and a keyboard hook only for the chat feature.
struct HookPolicy {
    bool keyboard = false;
    bool mouse = false;
};

HookPolicy hook_policy(bool in_game, bool chat_in_game, bool vietnamese);

// Lower case, one UTF-16 code unit at a time with towlower.
std::wstring lower_case(const std::wstring& text);

// The file name of an executable path (after its last '\' or '/'), lower case.
std::wstring exe_name_from_path(const std::wstring& path);

// A window whose process cannot be named is a game when its title holds one of these.
bool title_is_game(const std::wstring& title);

constexpr unsigned LANG_VIETNAMESE_LAYOUT = 0x042A;
constexpr wchar_t OWN_EXE_NAME[] = L"zumira.exe";
extern const wchar_t LAYOUT_WARNING_TITLE[];
extern const wchar_t LAYOUT_WARNING_TEXT[];

// What one refresh saw in front.
enum class ForegroundKind { none, control_window, other };

struct ForegroundSample {
    ForegroundKind kind = ForegroundKind::none;
    std::wstring name;   // lower-case executable name; empty when the process cannot be named
    std::wstring title;  // the window title, read only when name is empty
    unsigned lang = 0;   // the low 16 bits of the foreground thread's keyboard layout
    bool has_process = false;   // the window named a process id
    IntegritySample integrity;  // of that process; unknown when it cannot be read
};

// What the glue must do after the state has been brought up to date.
struct RefreshOutcome {
    bool reset_word = false;        // in_game changed
    bool trim_working_set = false;  // a game came to the front
    bool layout_balloon = false;    // warn about the Vietnamese Windows layout
};

// The refresh timer's pace. At work it ticks every REFRESH_PERIOD_MS (base/ids.h); with
// no input for REFRESH_IDLE_AFTER_MS it slows to REFRESH_IDLE_PERIOD_MS, since a
// program at rest must not wake the machine for nothing, and the first input after
// brings the fast pace back at once (with a refresh). Kept fast while something must be
// followed closely (a game in front, a visible panel, a tray icon still to be added).
constexpr unsigned REFRESH_IDLE_AFTER_MS = 10000;
constexpr unsigned REFRESH_IDLE_PERIOD_MS = 6000;

struct RefreshPace {
    unsigned period_ms = 0;  // of the timer as set; 0 before it is set
    unsigned quiet_ms = 0;   // since the last tick that found input
};

// One tick of the refresh timer: whether input came since the tick before, and
// whether something must be followed closely. Returns the period for the next tick.
unsigned refresh_pace(RefreshPace& pace, bool input_since, bool keep_fast, unsigned fast_period_ms);

// Applies one foreground sample to the mode flags, last_foreground_exe and
// layout_warned. Nothing changes when nothing or the control window is in front.
RefreshOutcome refresh_decide(const ForegroundSample& sample, const GameSet& games, ModeState& flags,
                              std::wstring& last_exe, bool& warned);

// What the refresh keeps from one sample to the next; its one owner is the shell.
struct ContextMemory {
    std::wstring last_foreground_exe;  // lower case, the last other program in front
    bool layout_warned = false;
    bool elevated_in_front = false;           // a window of a higher integrity level is in front
    std::set<std::wstring> elevated_warned;   // the programs told about so far
    FieldState field;                         // the field of the last sample (field_decide)
};
