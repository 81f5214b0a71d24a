#pragma once
// The four presentations of the tray icon, and the fixed-size text copies of the
// notification record. Plain data and functions; the Win32 side is tray_win32.cpp.
#include <cstddef>
#include <cstdint>
#include <string>

struct TrayIconState {
    wchar_t letter;
    uint32_t colour;  // COLORREF, 0x00BBGGRR
    const wchar_t* tooltip;
    // What the chosen switch does here, after its name in brackets ("(Ctrl+Shift để
    // tắt)"); null where the switch is not named. Left out when no key is chosen.
    const wchar_t* switch_hint;
};

constexpr int TRAY_SLOT_COUNT = 4;
constexpr int TRAY_SLOT_CHAT = 0;      // in a game, chat open: V on orange
constexpr int TRAY_SLOT_GAME = 1;      // in a game: G on blue
constexpr int TRAY_SLOT_VIETNAMESE = 2;  // outside games, Vietnamese on: V on green
constexpr int TRAY_SLOT_ENGLISH = 3;   // outside games, Vietnamese off: E on grey

extern const TrayIconState TRAY_ICON_STATES[TRAY_SLOT_COUNT];

// The start-up icon, shown until the first refresh: the green V with the bare tip.
constexpr wchar_t STARTUP_TRAY_LETTER = L'V';
constexpr uint32_t STARTUP_TRAY_COLOUR = 0x004AA316;
constexpr const wchar_t* STARTUP_TRAY_TIP = L"ZUMIRA";

// Capacities of the record's text fields, the terminating NUL included.
constexpr size_t TRAY_TIP_CAPACITY = 128;
constexpr size_t BALLOON_TITLE_CAPACITY = 64;
constexpr size_t BALLOON_TEXT_CAPACITY = 256;

int tray_slot(bool in_game, bool chatting, bool vietnamese);

// While a window that runs as administrator is in front, the tip says that ZUMIRA
// cannot type there, whatever the slot; the letter and colour stay the slot's.
extern const wchar_t ELEVATED_TRAY_TIP[];
// switch_label names the chosen switch ("Ctrl+Shift", "Alt+Z"; empty for none).
std::wstring tray_tooltip(int slot, bool elevated_in_front, const std::wstring& switch_label);

// The whole tip: tray_tooltip, and while another input method runs (other_ime, its
// name) a second line that says to turn it off.
std::wstring tray_tip(int slot, bool elevated_in_front, const std::wstring& other_ime,
                      const std::wstring& switch_label);

// What update_tray_icon compares to know whether the tray already shows a
// presentation: the tip followed by the letter.
std::wstring tray_key(int slot, bool elevated_in_front, const std::wstring& other_ime,
                      const std::wstring& switch_label);

// Copies text into a buffer of capacity code units, cutting what does not fit, and
// always ends it with a NUL. Does nothing when capacity is 0.
void copy_cut(wchar_t* destination, size_t capacity, const std::wstring& text);

// What the log says about one attempt to add the icon. At logon the shell may refuse
// it for a while and the refresh timer tries again every time, so only the first
// failure of a series is written, and the success that ends it with the tries taken.
struct TrayAddNote {
    bool log_failure = false;
    bool log_added = false;
    unsigned tries = 0;  // log_added: the attempts of the series, this one included
};
TrayAddNote tray_add_note(bool accepted, unsigned& failures_in_a_row);
