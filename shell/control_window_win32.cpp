#include "shell/control_window_win32.h"

#include <wtsapi32.h>

#include "context/game_list.h"
#include "panel/panel_win32.h"
#include "settings/log.h"
#include "settings/log_win32.h"
#include "settings/settings.h"
#include "base/app_win32.h"
#include "base/dpi_win32.h"
#include "panel/scale.h"
#include "shell/app_win32.h"
#include "shell/commands_win32.h"
#include "shell/control.h"
#include "shell/hook_thread_win32.h"
#include "shell/paste_glue_win32.h"
#include "base/ids.h"
#include "shell/menu.h"
#include "shell/refresh_win32.h"
#include "shell/tray_win32.h"
#include "shell/watchdog_win32.h"
#include "update/update_win32.h"

static MenuInputs menu_inputs() {
    const App& a = app();
    MenuInputs inputs;
    inputs.settings = a.settings;
    inputs.last_foreground_exe = a.context.last_foreground_exe;
    inputs.games = &a.games;
    inputs.autostart = a.autostart;
    inputs.elevated = a.elevated;
    // The panel's update text without its arrow, read as the panel reads it.
    const UpdateState state = update_state;
    const std::wstring text =
        update_text(state, state == UpdateState::available ? update_info.latest_version : std::wstring(),
                    state == UpdateState::failed ? update_info.error_text : std::wstring());
    inputs.update_text = text.size() > 4 ? text.substr(4) : text;
    return inputs;
}

// Appends the rows to menu; a submenu goes to the menu that holds it, which destroys it.
static void append_menu_rows(HMENU menu, const std::vector<MenuRow>& rows) {
    for (const MenuRow& row : rows) {
        if (row.separator) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        if (!row.items.empty()) {
            ScopedMenu submenu(CreatePopupMenu());
            append_menu_rows(submenu.get(), row.items);
            // Once appended, the submenu is destroyed with its menu.
            if (AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu.get()), row.text.c_str()))
                submenu.release();
            continue;
        }
        UINT flags = MF_STRING;
        if (row.checked) flags |= MF_CHECKED;
        if (row.grayed) flags |= MF_GRAYED;
        AppendMenuW(menu, flags, row.id, row.text.c_str());
        if (row.radio) {
            MENUITEMINFOW info = {};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE;
            info.fType = MFT_STRING | MFT_RADIOCHECK;
            SetMenuItemInfoW(menu, row.id, FALSE, &info);
        }
        if (row.bold_default) SetMenuDefaultItem(menu, row.id, FALSE);
    }
}

ScopedMenu build_tray_menu() {
    ScopedMenu menu(CreatePopupMenu());
    if (menu) append_menu_rows(menu.get(), tray_menu_rows(menu_inputs()));
    return menu;
}

void fill_panel_view(PanelView& view) {
    const App& a = app();
    view.vietnamese = a.settings.vietnamese;
    view.typing_vni = a.settings.typing_vni;
    view.chat_in_game = a.settings.chat_in_game;
    view.restore_foreign = a.settings.restore_foreign;
    const ModeState mode = typing_mode();
    view.in_game = mode.in_game;
    view.chatting = mode.chatting;
    view.autostart = a.autostart;
    if (view.page >= 1) view.setting_rows = panel_setting_rows(menu_inputs());
    view.switch_label = switch_key_label(switch_key_of(a.settings.switch_key));
    view.code_table = front_code_table();
}

static void show_tray_menu() {
    // Built afresh at each click, so that it shows the state of this moment.
    ScopedMenu menu = build_tray_menu();
    POINT at = {};
    GetCursorPos(&at);
    // Without the foreground the menu would not close when the user clicks elsewhere.
    SetForegroundWindow(control_window);
    TrackPopupMenu(menu.get(), TPM_RIGHTBUTTON, at.x, at.y, 0, control_window, nullptr);
}

void toggle_panel_from_tray() {
    bool exists = panel_window != nullptr;
    bool visible = exists && IsWindowVisible(panel_window);
    switch (panel_click(exists, visible, GetTickCount(), panel_hidden_at())) {
    case PanelClick::nothing:
        break;
    case PanelClick::hide:
        hide_panel(panel_window);
        break;
    case PanelClick::show: show_panel(); break;
    }
}

void show_panel() {
    if (!panel_window) return;
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The panel is hidden on the primary display, where the work area is: its DPI is
    // the one it shows at.
    PanelPlacement at = panel_placement(work.right, work.bottom, usable_dpi(window_dpi(panel_window)), work.top);
    SetWindowPos(panel_window, HWND_TOPMOST, at.x, at.y, at.width, at.height, SWP_SHOWWINDOW);
    SetForegroundWindow(panel_window);
    InvalidateRect(panel_window, nullptr, TRUE);
}

static void repaint_visible_panel() {
    if (panel_window && IsWindowVisible(panel_window)) InvalidateRect(panel_window, nullptr, TRUE);
}

// A failed check or download goes into zumira.log with the number that says why.
static void log_update_failure(const UpdateResult& result) {
    log_event(result.kind == UpdateResult::Kind::check
                  ? log_text_update_check_failed(result.error, result.http_status)
                  : log_text_update_download_failed(result.error, result.http_status));
}

LRESULT CALLBACK control_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_DESTROY:
        WTSUnRegisterSessionNotification(window);
        remove_tray_icon();
        PostQuitMessage(0);
        return 0;
    case WM_COMMAND: {
        // The tray menu's items and the panel's clicks alike.
        const Command command = command_for_id(LOWORD(wparam));
        if (command != Command::none) run_command(command);
        return 0;
    }
    case WM_TIMER:
        if (wparam == TIMER_FIRST_CHECK) {
            KillTimer(window, TIMER_FIRST_CHECK);
            start_update_check();
        } else if (wparam == TIMER_WATCHDOG) {
            watchdog_check();
        } else {
            retry_tray_icon();
            refresh_tick();
        }
        return 0;
    case WM_INPUT:
        // Raw input of every key and mouse event, for the watchdog and the refresh's
        // pace; the default procedure frees what the system kept for it.
        watchdog_raw_input(reinterpret_cast<HRAWINPUT>(lparam));
        refresh_on_input();
        break;
    case WM_WTSSESSION_CHANGE:
        // Low-level hooks may not survive a lock of the session.
        if (session_unlocked(wparam)) reinstall_hooks_for_session();
        return 0;
    case WM_POWERBROADCAST:
        if (resumed_from_sleep(wparam)) reinstall_hooks_for_session();
        return TRUE;
    case MSG_TRAY:
        if (lparam == WM_RBUTTONUP) show_tray_menu();
        else if (lparam == WM_LBUTTONUP) toggle_panel_from_tray();
        else if (lparam == NIN_BALLOONUSERCLICK || lparam == NIN_BALLOONTIMEOUT || lparam == NIN_BALLOONHIDE) {
            if (const unsigned id = take_balloon_command(lparam == NIN_BALLOONUSERCLICK)) run_command(command_for_id(id));
        }
        return 0;
    case MSG_REFRESH:
        refresh_context();
        return 0;
    case WM_HOTKEY:
        on_convert_key();
        return 0;
    case MSG_PASTE_NOTICE:
        on_paste_notice(wparam);
        return 0;
    case MSG_VIETNAMESE_TOGGLED: {
        // The keyboard hook switched its copy; the stored setting follows, and the file
        // is written here, after the hook has returned, never inside it.
        Settings settings = app().settings;
        settings.vietnamese = wparam != 0;
        apply_settings(settings, true);
        return 0;
    }
    case MSG_PANEL_VIEW:
        // The panel paints what the owner of the state says (panel/panel_win32.h).
        fill_panel_view(*reinterpret_cast<PanelView*>(lparam));
        return 0;
    case MSG_UPDATE_DONE: {
        const UpdateDone done = handle_update_done(wparam);
        if (done.finished && done.result.state == UpdateState::failed) log_update_failure(done.result);
        if (done.announce) show_balloon(done.balloon_title, done.balloon_text);
        repaint_visible_panel();
        if (done.finished) trim_working_set();
        return 0;
    }
    default:
        break;
    }
    if (taskbar_created_message != 0 && message == taskbar_created_message) {
        readd_tray_icon();
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}
