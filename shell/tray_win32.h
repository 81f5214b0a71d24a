#pragma once
// The tray icon: four letter icons drawn at run time, and its balloons.
#include <windows.h>
#include <shellapi.h>
#include <string>

#include "base/scoped_win32.h"
#include "shell/tray.h"

extern NOTIFYICONDATAW tray_data;
extern ScopedIcon tray_startup_icon;                  // the icon of add_tray_icon
extern ScopedIcon tray_icon_cache[TRAY_SLOT_COUNT];  // made on first use, kept for the process
extern std::wstring last_tray_key;              // tooltip + letter last sent; empty at start

// Every request to the shell goes through this pointer (Shell_NotifyIconW), so that
// a test can count and inspect the requests.
typedef BOOL(WINAPI* TrayNotifyFunction)(DWORD message, PNOTIFYICONDATAW data);
extern TrayNotifyFunction tray_notify;

// Whether the shell has taken the icon. When it refused (at logon, before it is ready),
// the refresh timer tries again until it goes in.
extern bool tray_icon_added;

// Adds the icon; true when the shell took it. A refusal is logged with its error number.
bool add_tray_icon();
// The letter on its colour in a square of size pixels.
HICON make_letter_icon(wchar_t letter, COLORREF colour, int size);
// The small icon's size that the shell asks for at the DPI of the display it is on.
int tray_icon_size();
extern int tray_icons_size;  // the size of the icons in tray_icon_cache
// While a window that runs as administrator is in front, the tip says that ZUMIRA
// cannot type there; while another input method runs (other_ime, its name), it says so.
// switch_label names the chosen switch in the tip (tray_tooltip). While ZUMIRA pauses
// in front of a program, pause_line says why and the icon is E's.
void update_tray_icon(bool in_game, bool chatting, bool vietnamese, bool elevated_in_front = false,
                      const std::wstring& other_ime = std::wstring(),
                      const std::wstring& switch_label = L"Ctrl+Shift", bool typing_vni = false,
                      const std::wstring& pause_line = std::wstring());
// click_command: the CMD_ id that a click on this balloon runs (0: none); each balloon
// replaces the one before, and its command with it.
bool show_balloon(const std::wstring& title, const std::wstring& text, unsigned click_command = 0);
// MSG_TRAY's balloon notices: a click gives the shown balloon's command (0: none) once;
// a balloon that timed out or was closed gives none.
unsigned take_balloon_command(bool clicked);
// The control window's destruction.
void remove_tray_icon();
// After Explorer restarts ("TaskbarCreated"): the icon again, as it looks now.
void readd_tray_icon();
// TIMER_REFRESH: the icon again, as it looks now, while the shell has not taken it.
void retry_tray_icon();
