#pragma once
// The numbers the modules share: the ControlWindow's messages and timers, the commands
// that the tray menu and the panel send it as WM_COMMAND, and the tray icon's id.

// Messages of the ControlWindow (WM_APP is 0x8000).
constexpr unsigned MSG_TRAY = 0x8001;           // the tray icon's callback; lParam is the mouse message
constexpr unsigned MSG_REFRESH = 0x8002;        // run refresh_context() on the UI thread
constexpr unsigned MSG_UPDATE_DONE = 0x8003;    // an update helper ended; wParam 1: verified file ready, else 0
constexpr unsigned MSG_VIETNAMESE_TOGGLED = 0x8004;  // the keyboard hook switched; wParam 1: now on
constexpr unsigned MSG_PANEL_VIEW = 0x8005;  // sent by the panel: lParam, a PanelView to fill with the state
constexpr unsigned MSG_PASTE_NOTICE = 0x8028;  // the paste sender's notice; wParam says which (input/paste_win32.h)

// Timers of the ControlWindow.
constexpr unsigned TIMER_REFRESH = 1;      // every REFRESH_PERIOD_MS, slower at rest (context/context.h)
constexpr unsigned TIMER_FIRST_CHECK = 2;  // once, FIRST_CHECK_DELAY_MS after start
constexpr unsigned TIMER_WATCHDOG = 3;     // one-shot: the watchdog's check (shell/watchdog_win32.h)
constexpr unsigned REFRESH_PERIOD_MS = 2000;
constexpr unsigned FIRST_CHECK_DELAY_MS = 4000;
// While an update helper runs, every UPDATE_HELPER_POLL_MS: read its answer, see if it ended.
constexpr unsigned TIMER_UPDATE_HELPER = 4;
constexpr unsigned UPDATE_HELPER_POLL_MS = 100;
// Of the indicator's own window (shell/indicator_win32.h): once, to hide a brief showing.
constexpr unsigned TIMER_INDICATOR = 5;

// Commands, sent to the ControlWindow as WM_COMMAND by the tray menu and the panel;
// shell/commands.h maps each onto its Command. 1001 to 1007 are the tray menu's items.
constexpr unsigned CMD_TOGGLE_VIETNAMESE = 1001;
constexpr unsigned CMD_TOGGLE_CHAT = 1002;
constexpr unsigned CMD_ADD_GAME = 1003;
constexpr unsigned CMD_OPEN_GAMES = 1004;
constexpr unsigned CMD_LANGUAGE_SETTINGS = 1005;
constexpr unsigned CMD_TOGGLE_AUTOSTART = 1006;
constexpr unsigned CMD_QUIT = 1007;
constexpr unsigned CMD_VIETNAMESE_ON = 1008;
constexpr unsigned CMD_ENGLISH_ON = 1009;
constexpr unsigned CMD_TELEX = 1010;
constexpr unsigned CMD_VNI = 1011;
constexpr unsigned CMD_UPDATE = 1012;
constexpr unsigned CMD_TOGGLE_RESTORE = 1013;
constexpr unsigned CMD_TOGGLE_CLASSIC_TONE = 1014;
constexpr unsigned CMD_TOGGLE_MACROS = 1015;
constexpr unsigned CMD_OPEN_MACROS = 1016;
constexpr unsigned CMD_OPEN_WORDS = 1017;
constexpr unsigned CMD_OPEN_PANEL = 1018;  // the menu's first item, as a left click on the icon
// ZUMIRA started again as administrator; this instance hands over (shell/elevate.h).
constexpr unsigned CMD_RUN_AS_ADMIN = 1019;
// apps.txt: the tray's line for the program in front, and the panel's tile.
constexpr unsigned CMD_ADD_APP_RULE = 1270;
constexpr unsigned CMD_OPEN_APPS = 1271;
constexpr unsigned CMD_TOGGLE_REMEMBER_LANGUAGE = 1272;
constexpr unsigned CMD_TOGGLE_CJK_PAUSE = 1273;
// The typing habits of the common input methods (a block of their own, 1040 on).
constexpr unsigned CMD_TOGGLE_FREE_MARKS = 1040;
constexpr unsigned CMD_TOGGLE_QUICK_CONSONANTS = 1041;
constexpr unsigned CMD_TOGGLE_AUTO_CAPITAL = 1042;
constexpr unsigned CMD_UNDO_KEY_NONE = 1043;
constexpr unsigned CMD_UNDO_KEY_ESC = 1044;
constexpr unsigned CMD_TOGGLE_MACROS_IN_ENGLISH = 1045;
// The language switch's key and the on-screen indicator: one command per choice, and
// the panel's control that steps through the switch's choices.
constexpr unsigned CMD_SWITCH_CTRL_SHIFT = 1260;
constexpr unsigned CMD_SWITCH_ALT_Z = 1261;
constexpr unsigned CMD_SWITCH_NONE = 1262;
constexpr unsigned CMD_INDICATOR_BRIEF = 1263;
constexpr unsigned CMD_INDICATOR_ALWAYS = 1264;
constexpr unsigned CMD_INDICATOR_OFF = 1265;
constexpr unsigned CMD_SWITCH_NEXT = 1266;
// The text tool's hotkey (convert_key): one command per choice.
constexpr unsigned CMD_CONVERT_KEY_NONE = 1280;
constexpr unsigned CMD_CONVERT_KEY_CTRL_SHIFT_F9 = 1281;
constexpr unsigned CMD_CONVERT_KEY_CTRL_SHIFT_F10 = 1282;
constexpr unsigned CMD_CONVERT_KEY_CTRL_ALT_F9 = 1283;
constexpr unsigned CMD_CONVERT_KEY_CTRL_ALT_F10 = 1284;

constexpr unsigned TRAY_ICON_ID = 1;
