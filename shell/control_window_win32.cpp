#include <windows.h>

#include "context/context_win32.h"
#include "context/game_list.h"
#include "context/mode_state.h"
#include "input/word_buffer.h"
#include "settings/settings.h"
#include "shell/app_win32.h"
#include "shell/commands_win32.h"
#include "shell/control.h"
#include "shell/ids.h"
#include "shell/menu.h"
#include "shell/tray_win32.h"
#include "update/update_win32.h"

HMENU build_tray_menu() {
    MenuInputs inputs;
    inputs.vietnamese = mode.vietnamese;
    inputs.chat_in_game = mode.chat_in_game;
    inputs.last_foreground_exe = last_foreground_exe;
    inputs.games = &game_set;
    inputs.autostart = is_autostart();
    HMENU menu = CreatePopupMenu();
    for (const MenuRow& row : tray_menu_rows(inputs)) {
        if (row.separator) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags = MF_STRING;
        if (row.checked) flags |= MF_CHECKED;
        if (row.grayed) flags |= MF_GRAYED;
        AppendMenuW(menu, flags, row.id, row.text.c_str());
    }
    return menu;
}

static void show_tray_menu() {
    // Built afresh at each click, so that it shows the state of this moment.
    HMENU menu = build_tray_menu();
    POINT at = {};
    GetCursorPos(&at);
    // Without the foreground the menu would not close when the user clicks elsewhere.
    SetForegroundWindow(control_window);
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, control_window, nullptr);
    DestroyMenu(menu);
}

void run_tray_command(unsigned id) {
    switch (id) {
    case CMD_TOGGLE_VIETNAMESE:
        mode.vietnamese = !mode.vietnamese;
        word_reset();
        save_settings();
        refresh_context();
        break;
    case CMD_TOGGLE_CHAT:
        mode.chat_in_game = !mode.chat_in_game;
        mode.chatting = false;
        word_reset();
        save_settings();
        refresh_context();
        show_balloon(CHAT_BALLOON_TITLE, chat_balloon_text(mode.chat_in_game));
        break;
    case CMD_ADD_GAME: {
        // A copy: the refresh below may change last_foreground_exe.
        std::wstring name = last_foreground_exe;
        if (add_game(name)) {
            show_balloon(GAME_ADDED_BALLOON_TITLE, game_added_balloon_text(name));
            refresh_context();
        }
        break;
    }
    case CMD_OPEN_GAMES:
        open_games_file();
        break;
    case CMD_LANGUAGE_SETTINGS:
        open_language_settings();
        break;
    case CMD_TOGGLE_AUTOSTART:
        set_autostart(!is_autostart());
        break;
    case CMD_QUIT:
        DestroyWindow(control_window);
        break;
    default:
        break;
    }
}

void toggle_panel_from_tray() {
    bool exists = panel_window != nullptr;
    bool visible = exists && IsWindowVisible(panel_window);
    switch (panel_click(exists, visible, GetTickCount(), panel_hidden_tick)) {
    case PanelClick::nothing:
        break;
    case PanelClick::hide:
        ShowWindow(panel_window, SW_HIDE);
        panel_hidden_tick = GetTickCount();
        break;
    case PanelClick::show: {
        RECT work = {};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        PanelPlacement at = panel_placement(work.right, work.bottom);
        SetWindowPos(panel_window, HWND_TOPMOST, at.x, at.y, at.width, at.height, SWP_SHOWWINDOW);
        SetForegroundWindow(panel_window);
        InvalidateRect(panel_window, nullptr, TRUE);
        break;
    }
    }
}

static void repaint_visible_panel() {
    if (panel_window && IsWindowVisible(panel_window)) InvalidateRect(panel_window, nullptr, TRUE);
}

LRESULT CALLBACK control_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_DESTROY:
        remove_tray_icon();
        PostQuitMessage(0);
        return 0;
    case WM_COMMAND: {
        unsigned id = LOWORD(wparam);
        if (id >= CMD_TOGGLE_VIETNAMESE && id <= CMD_QUIT) run_tray_command(id);
        return 0;
    }
    case WM_TIMER:
        if (wparam == TIMER_FIRST_CHECK) {
            KillTimer(window, TIMER_FIRST_CHECK);
            start_update_check();
        } else {
            refresh_context();
        }
        return 0;
    case MSG_TRAY:
        if (lparam == WM_RBUTTONUP) show_tray_menu();
        else if (lparam == WM_LBUTTONUP) toggle_panel_from_tray();
        return 0;
    case MSG_REFRESH:
        refresh_context();
        return 0;
    case MSG_SAVE_SETTINGS:
        // The keyboard hook changed a stored flag; the file is written here, after the
        // hook has returned, never inside it.
        save_settings();
        return 0;
    case MSG_UPDATE_DONE:
        handle_update_done(wparam);
        repaint_visible_panel();
        return 0;
    default:
        break;
    }
    if (taskbar_created_message != 0 && message == taskbar_created_message) {
        readd_tray_icon();
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}
