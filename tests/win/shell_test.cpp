#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "context/context_win32.h"
#include "tests/win/test_app.h"
#include "input/hooks_win32.h"
#include "input/shorthand.h"
#include "shell/refresh_win32.h"
#include "input/word_buffer.h"
#include "panel/panel_win32.h"
#include "settings/log.h"
#include "settings/log_win32.h"
#include "settings/settings.h"

#include "base/app_win32.h"
#include "shell/control.h"
#include "shell/control_window_win32.h"
#include "shell/commands_win32.h"
#include "shell/elevate.h"
#include "base/ids.h"
#include "base/scoped_win32.h"
#include "shell/tray_win32.h"
#include "update/update.h"
#include "update/update_win32.h"
#include "tests/win/temp_folder.h"

namespace {

// Holds a full copy of the structure, because the program reuses one global tray_data and later
// calls would change what a pointer sees.
struct NotifyCall {
    DWORD message;
    NOTIFYICONDATAW data;
};
std::vector<NotifyCall> notify_calls;

// Takes the place of Shell_NotifyIconW through the tray_notify pointer. It reports success, so the
// callers carry on as if the shell had accepted the icon.
BOOL WINAPI record_notify(DWORD message, PNOTIFYICONDATAW data) {
    notify_calls.push_back({message, *data});
    return TRUE;
}

struct Pixels {
    std::vector<DWORD> bgra;  // top-down rows, 0x00RRGGBB per pixel
    int width = 0, height = 0;
};

// Converts a bitmap of whatever depth to 32 bits per pixel, so the colour bitmap and the one-bit
// mask of an icon can be read the same way. The bitmap must not be selected into a device context
// during the call.
Pixels read_bitmap(HBITMAP bitmap) {
    BITMAP info = {};
    GetObjectW(bitmap, sizeof info, &info);
    Pixels p;
    p.width = info.bmWidth;
    p.height = info.bmHeight;
    p.bgra.assign(static_cast<size_t>(p.width) * p.height, 0);
    BITMAPINFO header = {};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = p.width;
    // A negative height asks for top-down rows, so pixel (x, y) is at y * width + x. With a
    // positive height the first row would be the bottom one.
    header.bmiHeader.biHeight = -p.height;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    WindowDc screen(nullptr);
    GetDIBits(screen.get(), bitmap, 0, p.height, p.bgra.data(), &header, DIB_RGB_COLORS);
    return p;
}

// A COLORREF keeps red in the low byte while a bitmap pixel keeps blue there, so the two ends
// swap: 0x004AA316 becomes 0x0016A34A.
DWORD as_pixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// A hidden window with the control window's procedure, as start-up makes it, with
// AppDirectory (where commands save the settings) in a fresh folder.
class ShellTest : public AppFolderTest {
protected:
    TestApp test_app;

    void SetUp() override {
        AppFolderTest::SetUp();
        WNDCLASSW wc = {};
        wc.lpfnWndProc = control_window_proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZUMIRAWndTest";
        RegisterClassW(&wc);
        control_window = CreateWindowExW(0, L"ZUMIRAWndTest", L"ZUMIRA", 0, 0, 0, 0, 0, nullptr, nullptr,
                                         wc.hInstance, nullptr);
        ASSERT_NE(control_window, nullptr);
        tray_notify = record_notify;
        notify_calls.clear();
        tray_data = NOTIFYICONDATAW{};
        last_tray_key.clear();
        for (ScopedIcon& icon : tray_icon_cache) icon.reset();
        add_tray_icon();
        notify_calls.clear();
    }
    void TearDown() override {
        if (IsWindow(control_window)) DestroyWindow(control_window);
        control_window = nullptr;
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {}
        tray_notify = Shell_NotifyIconW;
        AppFolderTest::TearDown();
    }
};

}  // namespace

// At the small icon sizes of 96, 144 and 192 DPI.
TEST(LetterIcon, SquareOfTheColourWithACentredWhiteLetter) {
    const COLORREF colours[] = {0x004AA316, 0x0080726B, 0x00EB6325, 0x000C58EA};
    const wchar_t letters[] = {L'V', L'E', L'G', L'V'};
    for (int size : {16, 24, 32})
    for (int k = 0; k < 4; ++k) {
        ScopedIcon icon(make_letter_icon(letters[k], colours[k], size));
        ASSERT_TRUE(icon);
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon.get(), &info));
        ScopedBitmap colour_bitmap(info.hbmColor), mask_bitmap(info.hbmMask);  // copies made for us
        EXPECT_TRUE(info.fIcon);
        Pixels colour = read_bitmap(info.hbmColor);
        Pixels mask = read_bitmap(info.hbmMask);
        ASSERT_EQ(colour.width, size);
        ASSERT_EQ(colour.height, size);
        DWORD fill = as_pixel(colours[k]);
        int white = 0;
        long sum_x = 0, sum_y = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                DWORD px = colour.bgra[y * size + x] & 0x00FFFFFF;
                // Every pixel is the fill, white, or a blend of the two at the letter's edge.
                for (int shift : {0, 8, 16}) {
                    int c = (px >> shift) & 0xFF, f = (fill >> shift) & 0xFF;
                    EXPECT_GE(c, f) << x << "," << y;
                }
                if (px != fill) {  // the letter, white or blended at its edge
                    ++white;
                    sum_x += x;
                    sum_y += y;
                }
            }
        for (int corner : {0, size - 1, size * (size - 1), size * size - 1})
            EXPECT_EQ(colour.bgra[corner] & 0x00FFFFFF, fill) << "corner " << corner;
        ASSERT_GT(white, size * size / 16) << "the letter is drawn at " << size;
        EXPECT_NEAR(sum_x / white, size / 2, size / 10 + 1) << size;
        EXPECT_NEAR(sum_y / white, size / 2, size / 8 + 1) << size;
        for (DWORD m : mask.bgra) EXPECT_EQ(m & 0x00FFFFFF, 0u) << "the mask keeps the square opaque";
    }
}

TEST_F(ShellTest, AddTrayIconSendsTheStartupIcon) {
    // Wiping the structure that SetUp filled shows that add_tray_icon sets each field checked
    // below by itself.
    tray_data = NOTIFYICONDATAW{};
    add_tray_icon();
    ASSERT_EQ(notify_calls.size(), 1u);
    const NotifyCall& call = notify_calls[0];
    EXPECT_EQ(call.message, static_cast<DWORD>(NIM_ADD));
    // 976 bytes is the full NOTIFYICONDATAW with 8-byte handles, so this number holds for 64-bit
    // builds.
    EXPECT_EQ(call.data.cbSize, 976u);
    EXPECT_EQ(call.data.hWnd, control_window);
    EXPECT_EQ(call.data.uID, 1u);
    EXPECT_EQ(call.data.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(call.data.uCallbackMessage, MSG_TRAY);
    EXPECT_NE(call.data.hIcon, nullptr);
    EXPECT_STREQ(call.data.szTip, L"ZUMIRA");
}

TEST_F(ShellTest, UpdateTrayIconCallsOnlyOnChangeAndMakesEachIconOnce) {
    update_tray_icon(false, false, true);
    update_tray_icon(false, false, true);
    update_tray_icon(false, false, true);
    // Three identical updates give one call, since the state is compared before the shell is
    // called.
    ASSERT_EQ(notify_calls.size(), 1u) << "no system call while nothing changed";
    EXPECT_EQ(notify_calls[0].message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_STREQ(notify_calls[0].data.szTip, L"ZUMIRA: gõ tiếng Việt Telex (Ctrl+Shift để tắt)");
    HICON green = notify_calls[0].data.hIcon;
    EXPECT_EQ(green, tray_icon_cache[2].get());

    // Four changes follow the first one, and the repeated last state adds nothing, which makes
    // five calls. The cache slots used are 2, 3, 2, 1 and 0, so going back to the first state must
    // send the same icon handle again.
    update_tray_icon(false, false, false);
    update_tray_icon(false, false, true);
    update_tray_icon(true, false, true);
    update_tray_icon(true, true, true);
    update_tray_icon(true, true, true);
    ASSERT_EQ(notify_calls.size(), 5u);
    EXPECT_EQ(notify_calls[1].data.hIcon, tray_icon_cache[3].get());
    EXPECT_EQ(notify_calls[2].data.hIcon, green) << "the slot's first icon is reused";
    EXPECT_EQ(notify_calls[3].data.hIcon, tray_icon_cache[1].get());
    EXPECT_EQ(notify_calls[4].data.hIcon, tray_icon_cache[0].get());
    EXPECT_STREQ(notify_calls[4].data.szTip, L"ZUMIRA: đang chat tiếng Việt trong game (Enter/Esc để tắt)");
    for (const NotifyCall& call : notify_calls)
        EXPECT_EQ(call.data.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
}

TEST_F(ShellTest, BalloonCutsLongTextsAndIsNotRepeated) {
    // Gives the icon and the tip a known state first, so the balloon's call can be checked for
    // leaving both alone.
    update_tray_icon(false, false, true);
    // Both texts are longer than their fields. szInfoTitle has 64 characters and szInfo 256, each
    // with a terminator, so 100 is cut to 63 and 7 + 300 = 307 is cut to 255.
    std::wstring title(100, L'ế'), text = L"cs2.exe" + std::wstring(300, L'ư');
    EXPECT_TRUE(show_balloon(title, text));
    ASSERT_EQ(notify_calls.size(), 2u);
    const NOTIFYICONDATAW& shown = notify_calls[1].data;
    EXPECT_EQ(notify_calls[1].message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_TRUE(shown.uFlags & NIF_INFO);
    EXPECT_EQ(std::wstring(shown.szInfoTitle), title.substr(0, 63));
    EXPECT_EQ(std::wstring(shown.szInfo), text.substr(0, 255));
    EXPECT_EQ(shown.dwInfoFlags, static_cast<DWORD>(NIIF_INFO));
    EXPECT_STREQ(shown.szTip, L"ZUMIRA: gõ tiếng Việt Telex (Ctrl+Shift để tắt)") << "tip sent unchanged";
    EXPECT_EQ(shown.hIcon, tray_icon_cache[2].get());

    update_tray_icon(false, false, false);
    ASSERT_EQ(notify_calls.size(), 3u);
    // The balloon and icon updates share tray_data, so NIF_INFO has to be gone again after the
    // balloon, or each later change of the icon would bring it back.
    EXPECT_FALSE(notify_calls[2].data.uFlags & NIF_INFO) << "the next change does not show the balloon again";

    // A short text after a long one must end at its own terminator, with nothing of the old 255
    // characters behind it.
    show_balloon(L"ZUMIRA", L"ngắn");
    EXPECT_STREQ(notify_calls[3].data.szInfo, L"ngắn");
}

TEST_F(ShellTest, TaskbarCreatedAddsTheIconAgainAsItLooksNow) {
    // Explorer broadcasts this message when it creates the taskbar, for example after a restart,
    // and the icons added before are then gone. Its number is assigned at run time, so the window
    // procedure has to compare with a variable.
    taskbar_created_message = RegisterWindowMessageW(L"TaskbarCreated");
    ASSERT_NE(taskbar_created_message, 0u);
    // Chooses a look other than the start-up one, so the re-added icon shows whether the current
    // state was used.
    update_tray_icon(false, false, false);
    notify_calls.clear();
    EXPECT_EQ(SendMessageW(control_window, taskbar_created_message, 0, 0), 0);
    ASSERT_EQ(notify_calls.size(), 1u);
    EXPECT_EQ(notify_calls[0].message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(notify_calls[0].data.hIcon, tray_icon_cache[3].get());
    EXPECT_STREQ(notify_calls[0].data.szTip, L"ZUMIRA: tiếng Anh (Ctrl+Shift để bật tiếng Việt)");
    EXPECT_EQ(notify_calls[0].data.uCallbackMessage, MSG_TRAY);
    EXPECT_FALSE(notify_calls[0].data.uFlags & NIF_INFO);
}

TEST_F(ShellTest, DestroyRemovesTheIconAndQuits) {
    DestroyWindow(control_window);
    ASSERT_EQ(notify_calls.size(), 1u);
    EXPECT_EQ(notify_calls[0].message, static_cast<DWORD>(NIM_DELETE));
    EXPECT_EQ(notify_calls[0].data.uID, 1u);
    MSG m;
    // PostQuitMessage leaves a WM_QUIT that carries the exit code in wParam. Removing it here also
    // shows that the quit was requested on this thread.
    EXPECT_TRUE(PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(m.wParam, 0u);
}

TEST_F(ShellTest, UnknownCommandsAndTrayMessagesDoNothing) {
    const Settings before = app().settings;
    EXPECT_EQ(SendMessageW(control_window, WM_COMMAND, 1000, 0), 0);
    EXPECT_EQ(SendMessageW(control_window, WM_COMMAND, 0xFFFF, 0), 0);
    EXPECT_EQ(SendMessageW(control_window, MSG_TRAY, 1, WM_LBUTTONDBLCLK), 0);
    EXPECT_EQ(SendMessageW(control_window, MSG_TRAY, 1, WM_MOUSEMOVE), 0);
    EXPECT_EQ(app().settings.vietnamese, before.vietnamese);
    EXPECT_EQ(app().settings.chat_in_game, before.chat_in_game);
    EXPECT_TRUE(IsWindow(control_window));
    EXPECT_TRUE(notify_calls.empty());
}

// The menu as Windows holds it: the panel's item bold and the default, the conventions
// as a radio pair, ticks and grey as the state says.
TEST_F(ShellTest, TrayMenuRowsCarryTheirState) {
    set_setting(&Settings::vietnamese, static_cast<bool>(false));
    set_setting(&Settings::chat_in_game, static_cast<bool>(true));
    set_setting(&Settings::typing_vni, static_cast<bool>(true));
    app().context.last_foreground_exe.clear();
    ScopedMenu menu = build_tray_menu();
    ASSERT_TRUE(menu);
    set_setting(&Settings::restore_foreign, static_cast<bool>(true));
    // 0 with a submenu at 12, 13, 18 and 19 (the switch key, the indicator, the
    // undo key, the text tool's key), else a separator.
    const UINT ids[] = {1018, 0, 1001, 1010, 1011, 0, 1002, 1013, 1014, 1015, 1272, 1273, 0, 0, 1045, 1040, 1041, 1042,
                        0, 0, 0, 1003, 1004, 1270, 1271, 1016, 1017, 1005, 0, 1012, CMD_RUN_AS_ADMIN, 1006, 1007};
    const int count = static_cast<int>(std::size(ids));
    ASSERT_EQ(GetMenuItemCount(menu.get()), count);
    EXPECT_EQ(GetMenuDefaultItem(menu.get(), TRUE, 0), 0u);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_SUBMENU;
        ASSERT_TRUE(GetMenuItemInfoW(menu.get(), i, TRUE, &item));
        const bool submenu = i == 12 || i == 13 || i == 18 || i == 19;
        EXPECT_EQ(item.hSubMenu != nullptr, submenu) << i;
        if (i == 18) {
            // undo_key: none (in force) or esc.
            ASSERT_EQ(GetMenuItemCount(item.hSubMenu), 2);
            EXPECT_TRUE(GetMenuState(item.hSubMenu, CMD_UNDO_KEY_NONE, MF_BYCOMMAND) & MF_CHECKED);
            EXPECT_FALSE(GetMenuState(item.hSubMenu, CMD_UNDO_KEY_ESC, MF_BYCOMMAND) & MF_CHECKED);
            continue;
        }
        if (i == 19) {
            // convert_key: none (in force) and four hotkeys.
            ASSERT_EQ(GetMenuItemCount(item.hSubMenu), 5);
            EXPECT_TRUE(GetMenuState(item.hSubMenu, CMD_CONVERT_KEY_NONE, MF_BYCOMMAND) & MF_CHECKED);
            EXPECT_FALSE(GetMenuState(item.hSubMenu, CMD_CONVERT_KEY_CTRL_SHIFT_F9, MF_BYCOMMAND) & MF_CHECKED);
            continue;
        }
        if (submenu) {
            // Three choices, the one in force (the defaults: Ctrl+Shift, brief) checked.
            ASSERT_EQ(GetMenuItemCount(item.hSubMenu), 3) << i;
            EXPECT_TRUE(GetMenuState(item.hSubMenu, i == 12 ? CMD_SWITCH_CTRL_SHIFT : CMD_INDICATOR_BRIEF,
                                     MF_BYCOMMAND) & MF_CHECKED);
            EXPECT_FALSE(GetMenuState(item.hSubMenu, i == 12 ? CMD_SWITCH_ALT_Z : CMD_INDICATOR_OFF, MF_BYCOMMAND) &
                         MF_CHECKED);
            continue;
        }
        EXPECT_EQ(item.wID, ids[i]) << i;
        EXPECT_EQ((item.fType & MFT_SEPARATOR) != 0, ids[i] == 0 && !submenu) << i;
        EXPECT_EQ((item.fType & MFT_RADIOCHECK) != 0, i == 3 || i == 4) << i;
        EXPECT_EQ((item.fState & MFS_DEFAULT) != 0, i == 0) << i;
        EXPECT_EQ((item.fState & MFS_CHECKED) != 0, i == 4 || i == 6 || i == 7 || i == 9 || i == 11) << i;
        if (ids[i] != 0) {
            EXPECT_EQ((item.fState & MFS_GRAYED) != 0, i == 21 || i == 23) << i;
        }
    }
    wchar_t text[128] = {};
    GetMenuStringW(menu.get(), 0, text, 128, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Mở bảng cài đặt");
    GetMenuStringW(menu.get(), 2, text, 128, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Gõ tiếng Việt VNI (Ctrl+Shift)");
    GetMenuStringW(menu.get(), 13, text, 128, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Hiện trạng thái trên màn hình");
    GetMenuStringW(menu.get(), 21, text, 128, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Thêm game đang mở vào danh sách");
    GetMenuStringW(menu.get(), 23, text, 128, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Thêm luật cho chương trình đang mở…");
    GetMenuStringW(menu.get(), count - 1, text, 128, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Thoát");

    app().context.last_foreground_exe = L"notepad.exe";
    set_setting(&Settings::restore_foreign, static_cast<bool>(false));
    set_setting(&Settings::typing_vni, static_cast<bool>(false));
    menu = build_tray_menu();
    GetMenuStringW(menu.get(), 21, text, 128, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Thêm \"notepad.exe\" vào danh sách game");
    EXPECT_FALSE(GetMenuState(menu.get(), 21, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_FALSE(GetMenuState(menu.get(), 7, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_TRUE(GetMenuState(menu.get(), 3, MF_BYPOSITION) & MF_CHECKED);  // Telex chosen
    GetMenuStringW(menu.get(), 2, text, 128, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Gõ tiếng Việt Telex (Ctrl+Shift)");
    app().context.last_foreground_exe.clear();
}

TEST_F(ShellTest, LeftClickTogglesThePanelWithTheReopenGuard) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZUMIRAPanelTest";
    RegisterClassW(&wc);
    panel_window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"ZUMIRAPanelTest", L"ZUMIRA", WS_POPUP, 0,
                                   0, 384, 680, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(panel_window, nullptr);
    Sleep(PANEL_REOPEN_GUARD_MS + 50);  // the panel hid long enough ago

    SendMessageW(control_window, MSG_TRAY, 1, WM_LBUTTONUP);
    ASSERT_TRUE(IsWindowVisible(panel_window));
    RECT work = {}, at = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(panel_window, &at);
    EXPECT_EQ(at.left, work.right - 400);
    EXPECT_EQ(at.top, work.bottom - 696);
    EXPECT_EQ(at.right - at.left, 384);
    EXPECT_EQ(at.bottom - at.top, 680);

    SendMessageW(control_window, MSG_TRAY, 1, WM_LBUTTONUP);
    EXPECT_FALSE(IsWindowVisible(panel_window));
    EXPECT_LT(GetTickCount() - panel_hidden_at(), 300u) << "hiding stamps the tick";

    SendMessageW(control_window, MSG_TRAY, 1, WM_LBUTTONUP);
    EXPECT_FALSE(IsWindowVisible(panel_window)) << "a click right after the panel hid stays hidden";

    Sleep(PANEL_REOPEN_GUARD_MS + 50);
    SendMessageW(control_window, MSG_TRAY, 1, WM_LBUTTONUP);
    EXPECT_TRUE(IsWindowVisible(panel_window));

    DestroyWindow(panel_window);
    panel_window = nullptr;
    SendMessageW(control_window, MSG_TRAY, 1, WM_LBUTTONUP);  // no panel: nothing
}

namespace {

int erase_count = 0;

// Counts the requests to erase and passes every message on. DefWindowProcW then handles WM_PAINT,
// which validates the window, so one invalidation leads to one repaint.
LRESULT CALLBACK counting_panel_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_ERASEBKGND) ++erase_count;
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

TEST_F(ShellTest, UpdateDoneRepaintsOnlyAVisiblePanelWithErasing) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = counting_panel_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZUMIRAPanelCounting";
    RegisterClassW(&wc);
    panel_window = CreateWindowExW(WS_EX_TOOLWINDOW, L"ZUMIRAPanelCounting", L"ZUMIRA", WS_POPUP, 0, 0, 384,
                                   680, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(panel_window, nullptr);

    EXPECT_EQ(SendMessageW(control_window, MSG_UPDATE_DONE, 0, 0), 0);
    EXPECT_FALSE(GetUpdateRect(panel_window, nullptr, FALSE)) << "a hidden panel is left alone";

    ShowWindow(panel_window, SW_SHOWNOACTIVATE);
    // Finishes the painting caused by showing the window. Without this and the reset of the
    // counter, the first paint would be mixed up with the repaint under test.
    UpdateWindow(panel_window);
    erase_count = 0;
    EXPECT_EQ(SendMessageW(control_window, MSG_UPDATE_DONE, 0, 0), 0);
    EXPECT_TRUE(GetUpdateRect(panel_window, nullptr, FALSE));
    // UpdateWindow sends WM_PAINT at once when an area is pending, so the count can be checked
    // without a message loop.
    UpdateWindow(panel_window);
    EXPECT_EQ(erase_count, 1) << "the repaint erases the background";

    DestroyWindow(panel_window);
    panel_window = nullptr;
}

TEST_F(ShellTest, TheHooksSwitchIsStoredAndSavedOnTheUiThread) {
    std::wstring ini = folder + L"\\config.ini";

    // As the keyboard hook posts it after Ctrl+Shift, its own copy already switched.
    app().typing.settings.vietnamese = false;
    EXPECT_EQ(SendMessageW(control_window, MSG_VIETNAMESE_TOGGLED, 0, 0), 0);
    EXPECT_FALSE(app().settings.vietnamese);
    EXPECT_EQ(GetPrivateProfileIntW(L"zumira", L"vietnamese", 7, ini.c_str()), 0u);
    SendMessageW(control_window, MSG_VIETNAMESE_TOGGLED, 1, 0);
    EXPECT_TRUE(app().settings.vietnamese && app().typing.settings.vietnamese);
    EXPECT_EQ(GetPrivateProfileIntW(L"zumira", L"vietnamese", 7, ini.c_str()), 1u);
}

TEST_F(ShellTest, AFailedCheckOrDownloadIsLoggedWithItsNumber) {
    const auto read_log = [] {
        // Binary mode keeps the bytes as written, and a missing log simply reads as empty text.
        std::ifstream file(log_path().c_str(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    // Plays the part of the update worker: it marks the check or download as running, hands over
    // the result and then signals the window. The result has to be left before the message,
    // because the handler picks it up from there. Ownership moves along with the unique_ptr.
    const auto finish = [](UpdateResult::Kind kind, UpdateState state, DWORD error, DWORD status) {
        std::unique_ptr<UpdateResult> result(new UpdateResult);
        result->kind = kind;
        result->state = state;
        result->error = error;
        result->http_status = status;
        set_update_state(kind == UpdateResult::Kind::check ? UpdateState::checking : UpdateState::downloading);
        leave_update_result(std::move(result));
        SendMessageW(control_window, MSG_UPDATE_DONE, 0, 0);
    };
    // The two failures differ in kind: the first has a WinHTTP error and no HTTP status, the
    // second a status of 404 and no error. The third call is a success that must add no line.
    finish(UpdateResult::Kind::check, UpdateState::failed, ERROR_WINHTTP_CANNOT_CONNECT, 0);
    finish(UpdateResult::Kind::download, UpdateState::failed, 0, 404);
    finish(UpdateResult::Kind::check, UpdateState::up_to_date, 0, 200);
    const std::string log = read_log();
    // The expected text comes from the same function that the log uses, so a new wording does not
    // break the test while a lost error number does.
    EXPECT_NE(log.find(utf8_from_wide(log_text_update_check_failed(ERROR_WINHTTP_CANNOT_CONNECT, 0))), std::string::npos)
        << log;
    EXPECT_NE(log.find(utf8_from_wide(log_text_update_download_failed(0, 404))), std::string::npos) << log;
    std::size_t lines = 0;
    for (char c : log) lines += c == '\n';
    EXPECT_EQ(lines, 2u) << "a check that found nothing new is no failure: " << log;
    // The fixture does not reset the update state, so the test returns it to idle and clears the
    // stored information.
    set_update_state(UpdateState::idle);
    update_info = UpdateInfo{};
}

TEST_F(ShellTest, UpdateDoneShowsTheAnnouncementOfANewerVersion) {
    std::unique_ptr<UpdateResult> found(new UpdateResult);
    found->state = UpdateState::available;
    found->fetched = true;
    found->version = L"0.6";
    set_update_state(UpdateState::checking);
    leave_update_result(std::move(found));
    EXPECT_EQ(SendMessageW(control_window, MSG_UPDATE_DONE, 0, 0), 0);
    EXPECT_EQ(update_state, UpdateState::available);
    ASSERT_EQ(notify_calls.size(), 1u);
    EXPECT_TRUE(notify_calls[0].data.uFlags & NIF_INFO);
    EXPECT_STREQ(notify_calls[0].data.szInfoTitle, L"ZUMIRA có bản mới v0.6");
    EXPECT_STREQ(notify_calls[0].data.szInfo, ANNOUNCE_TEXT);

    notify_calls.clear();
    // The first message consumed the result. This one finds none, and although the state still
    // says available, the announcement must not appear twice.
    SendMessageW(control_window, MSG_UPDATE_DONE, 0, 0);
    EXPECT_TRUE(notify_calls.empty()) << "no result of a worker: no balloon";
    std::unique_ptr<UpdateResult> nothing_new(new UpdateResult);
    nothing_new->state = UpdateState::up_to_date;
    nothing_new->fetched = true;
    nothing_new->version = L"0.5";
    set_update_state(UpdateState::checking);
    leave_update_result(std::move(nothing_new));
    SendMessageW(control_window, MSG_UPDATE_DONE, 0, 0);
    EXPECT_TRUE(notify_calls.empty()) << "nothing new: no balloon";
    set_update_state(UpdateState::idle);
    update_info = UpdateInfo{};
}

namespace {

// What a command left behind: the flags, the saved file, the word and the balloons.
struct CommandTrace {
    bool vietnamese, typing_vni, chat_in_game, chatting, restore_foreign;
    std::string config;  // the bytes of config.ini
    bool word_reset;
    std::vector<std::wstring> balloons;  // title, then text, of each balloon

    // Compares each field of the trace. A field added to the struct has to be added here too, or a
    // difference in it goes unnoticed.
    bool operator==(const CommandTrace& o) const {
        return vietnamese == o.vietnamese && typing_vni == o.typing_vni && chat_in_game == o.chat_in_game &&
               chatting == o.chatting && restore_foreign == o.restore_foreign && config == o.config &&
               word_reset == o.word_reset &&
               balloons == o.balloons;
    }
};

// Returns the whole file as raw bytes, and an empty string both for an empty file and for one that
// cannot be opened.
std::string read_bytes(const std::wstring& path) {
    std::string bytes;
    ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return bytes;
    char chunk[512];
    DWORD got = 0;
    while (ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
    return bytes;
}

}  // namespace

// The tray menu's item and the panel's click reach the same command: the same flags,
// the same saved file, the same word reset and the same balloons.
TEST_F(ShellTest, TrayAndPanelCarryOutTheSameCommand) {
    const std::wstring ini = folder + L"\\config.ini";
    WNDCLASSW wc = {};
    wc.lpfnWndProc = panel_window_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZUMIRAPanelCommands";
    RegisterClassW(&wc);
    panel_window = CreateWindowExW(WS_EX_TOOLWINDOW, L"ZUMIRAPanelCommands", L"ZUMIRA", WS_POPUP, 0, 0, 384, 680,
                                   nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(panel_window, nullptr);
    rebuild_hit_regions();  // as the panel's first paint leaves them

    auto run = [&](const Settings& start, auto trigger) {
        apply_settings(start, false);
        app().typing.mode.chatting = true;
        word_set_keys(app().typing.word, word_rules(app().typing), L"vie");
        DeleteFileW(ini.c_str());
        notify_calls.clear();
        trigger();
        CommandTrace trace{app().settings.vietnamese, app().settings.typing_vni, app().settings.chat_in_game, app().typing.mode.chatting,
                           app().settings.restore_foreign, read_bytes(ini), word_keys(app().typing.word).empty(), {}};
        for (const NotifyCall& call : notify_calls)
            if (call.data.uFlags & NIF_INFO) {
                trace.balloons.push_back(call.data.szInfoTitle);
                trace.balloons.push_back(call.data.szInfo);
            }
        return trace;
    };

    const wchar_t chat_off[] = L"Đã tắt chat trong game: vào game là app gỡ hẳn can thiệp phím, mượt nhất.";
    const wchar_t chat_on[] =
        L"Đã bật chat trong game: bấm Enter mở chat thì gõ tiếng Việt, Enter/Esc gửi xong tự tắt.";
    const Settings defaults = default_settings();
    Settings vni_on = defaults;
    vni_on.typing_vni = true;
    Settings english = defaults;
    english.vietnamese = false;
    Settings chat_disabled = defaults;
    chat_disabled.chat_in_game = false;
    Settings no_restore = defaults;
    no_restore.restore_foreign = false;
    struct Case {
        const char* name;
        Settings start;
        unsigned tray_id;  // the menu item's id; the convention has none, so its command id
        PanelAction click;
        const wchar_t* balloon;  // null: none
    } cases[] = {
        {"chat off", defaults, CMD_TOGGLE_CHAT, PanelAction::toggle_chat, chat_off},
        {"chat on", chat_disabled, CMD_TOGGLE_CHAT, PanelAction::toggle_chat, chat_on},
        {"english", defaults, CMD_TOGGLE_VIETNAMESE, PanelAction::english_on, nullptr},
        {"vietnamese", english, CMD_TOGGLE_VIETNAMESE, PanelAction::vietnamese_on, nullptr},
        {"vni", defaults, CMD_VNI, PanelAction::vni, nullptr},
        {"telex", vni_on, CMD_TELEX, PanelAction::telex, nullptr},
        {"restore off", defaults, CMD_TOGGLE_RESTORE, PanelAction::toggle_restore, nullptr},
        {"restore on", no_restore, CMD_TOGGLE_RESTORE, PanelAction::toggle_restore, nullptr},
    };
    for (const Case& c : cases) {
        const CommandTrace tray = run(c.start, [&] { SendMessageW(control_window, WM_COMMAND, c.tray_id, 0); });
        const PanelRect r = hit_region_rect(c.click, 0);
        ASSERT_NE(r.right, 0) << c.name;
        const CommandTrace panel = run(c.start, [&] {
            SendMessageW(panel_window, WM_LBUTTONUP, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        });
        EXPECT_TRUE(tray == panel) << c.name;

        EXPECT_FALSE(tray.vietnamese == c.start.vietnamese && tray.typing_vni == c.start.typing_vni &&
                     tray.chat_in_game == c.start.chat_in_game && tray.restore_foreign == c.start.restore_foreign)
            << c.name << ": the command changes its flag";
        EXPECT_TRUE(tray.word_reset) << c.name;
        EXPECT_EQ(GetPrivateProfileIntW(L"zumira", L"vietnamese", 7, ini.c_str()), tray.vietnamese ? 1u : 0u);
        EXPECT_EQ(GetPrivateProfileIntW(L"zumira", L"typing_vni", 7, ini.c_str()), tray.typing_vni ? 1u : 0u);
        EXPECT_EQ(GetPrivateProfileIntW(L"zumira", L"chat_in_game_v2", 7, ini.c_str()),
                  tray.chat_in_game ? 1u : 0u);
        EXPECT_EQ(GetPrivateProfileIntW(L"zumira", L"restore_foreign", 7, ini.c_str()),
                  tray.restore_foreign ? 1u : 0u);
        if (c.balloon) {
            EXPECT_FALSE(tray.chatting) << c.name << ": a toggle of the feature closes the chat";
            EXPECT_EQ(tray.balloons, (std::vector<std::wstring>{L"ZUMIRA", c.balloon})) << c.name;
        } else {
            EXPECT_TRUE(tray.balloons.empty()) << c.name;
        }
    }

    remove_hooks();  // no hook outlives the test, whatever the refreshes installed
    DestroyWindow(panel_window);
    panel_window = nullptr;
    word_reset(app().typing.word);
}

// The tray items of the tone style and of shorthand flip their flag, end the word and
// save it; config.ini without them reads as classic off and shorthand on.
TEST_F(ShellTest, ToneStyleAndShorthandItemsFlipAndSaveTheirFlags) {
    const std::wstring ini = folder + L"\\config.ini";
    apply_settings(load_settings(), false);
    EXPECT_FALSE(app().settings.classic_tone);
    EXPECT_TRUE(app().settings.macros);
    const struct { unsigned id; const wchar_t* key; bool Settings::*flag; } items[] = {
        {CMD_TOGGLE_CLASSIC_TONE, L"classic_tone", &Settings::classic_tone},
        {CMD_TOGGLE_MACROS, L"macros", &Settings::macros},
    };
    for (const auto& item : items) {
        for (int click = 0; click < 2; ++click) {
            const bool before = app().settings.*item.flag;
            word_set_keys(app().typing.word, word_rules(app().typing), L"hoa");
            SendMessageW(control_window, WM_COMMAND, item.id, 0);
            EXPECT_NE(app().settings.*item.flag, before) << item.id;
            EXPECT_EQ(app().typing.settings.*item.flag, app().settings.*item.flag) << "the hook's copy follows";
            EXPECT_TRUE(word_keys(app().typing.word).empty()) << item.id;
            EXPECT_EQ(GetPrivateProfileIntW(L"zumira", item.key, 7, ini.c_str()), app().settings.*item.flag ? 1u : 0u);
            const bool saved = app().settings.*item.flag;
            EXPECT_EQ(load_settings().*item.flag, saved) << item.id;
        }
    }
    ScopedMenu menu = build_tray_menu();
    set_setting(&Settings::classic_tone, static_cast<bool>(true));
    set_setting(&Settings::macros, static_cast<bool>(false));
    menu = build_tray_menu();
    EXPECT_TRUE(GetMenuState(menu.get(), 3, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(menu.get(), 4, MF_BYPOSITION) & MF_CHECKED);
    remove_hooks();
}

// A changed macros.txt is read at the next refresh: its entries replace the table, its
// bad lines go into the log once, and a file that went away leaves the first file's.
TEST_F(ShellTest, ChangedShorthandFileIsReadAtTheNextRefresh) {
    const std::wstring path = folder + L"\\macros.txt";
    auto write = [&](const std::string& bytes, WORD minute) {
        // Distinct time stamps, whatever the file system's resolution.
        const SYSTEMTIME at = {2026, 12, 0, 20, 10, minute, 0, 0};
        ASSERT_TRUE(write_test_file(path, bytes, &at));
    };
    auto expansion = [](const wchar_t* keys) -> std::wstring {
        const ShorthandEntry* entry = shorthand_find(app().typing.shorthand, keys);
        return entry ? entry->expansion : L"-";
    };

    write("\xEF\xBB\xBFko = kh\xC3\xB4ng\r\n", 1);
    refresh_context();
    EXPECT_EQ(expansion(L"ko"), L"không");

    write("ko = khong\r\nbad line\r\n", 2);
    EXPECT_EQ(expansion(L"ko"), L"không") << "never read between refreshes";
    refresh_context();
    EXPECT_EQ(expansion(L"ko"), L"khong");
    refresh_context();  // unchanged: no second read, no second log line
    const std::string log = read_bytes(folder + L"\\zumira.log");
    const std::string skipped = "macros.txt: b\xE1\xBB\x8F qua d\xC3\xB2ng 2 ";
    ASSERT_NE(log.find(skipped), std::string::npos) << log;
    EXPECT_EQ(log.find(skipped, log.find(skipped) + 1), std::string::npos) << log;

    set_setting(&Settings::macros, static_cast<bool>(false));
    write("ko = off\r\n", 3);
    refresh_context();
    EXPECT_EQ(expansion(L"ko"), L"khong") << "shorthand off: the file is not looked at";
    set_setting(&Settings::macros, static_cast<bool>(true));
    refresh_context();
    EXPECT_EQ(expansion(L"ko"), L"off");

    DeleteFileW(path.c_str());
    refresh_context();
    EXPECT_EQ(expansion(L"ko"), L"không");
    EXPECT_EQ(expansion(L"off"), L"-");
    remove_hooks();
}

TEST_F(ShellTest, AChoiceOfSwitchIsSavedGivenToTheHookAndNamedByTheTip) {
    const std::wstring ini = folder + L"\\config.ini";
    last_tray_key.clear();
    notify_calls.clear();
    SendMessageW(control_window, WM_COMMAND, CMD_SWITCH_ALT_Z, 0);
    SendMessageW(control_window, WM_COMMAND, CMD_INDICATOR_OFF, 0);
    EXPECT_EQ(app().typing.settings.switch_key, 1) << "the hook switches by the new key at once";
    wchar_t value[32] = {};
    GetPrivateProfileStringW(L"zumira", L"switch_key", L"", value, 32, ini.c_str());
    EXPECT_STREQ(value, L"alt_z");
    GetPrivateProfileStringW(L"zumira", L"indicator", L"", value, 32, ini.c_str());
    EXPECT_STREQ(value, L"off");
    ASSERT_FALSE(notify_calls.empty());
    EXPECT_STREQ(notify_calls.back().data.szTip, L"ZUMIRA: gõ tiếng Việt Telex (Alt+Z để tắt)");
    apply_settings(default_settings(), false);
}

namespace {

// ShellExecuteExW as the hand-over sees it: what it was asked, and the answer chosen.
struct ElevateCall {
    std::wstring verb, file, parameters, directory;
    ULONG mask = 0;
};
std::vector<ElevateCall> elevate_calls;
DWORD elevate_answer = 0;  // 0: started; else the error it fails with

BOOL WINAPI fake_elevate(SHELLEXECUTEINFOW* info) {
    elevate_calls.push_back({info->lpVerb ? info->lpVerb : L"", info->lpFile ? info->lpFile : L"",
                             info->lpParameters ? info->lpParameters : L"",
                             info->lpDirectory ? info->lpDirectory : L"", info->fMask});
    if (elevate_answer == 0) return TRUE;
    SetLastError(elevate_answer);
    return FALSE;
}

std::string read_whole_log() {
    std::ifstream file(log_path().c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::wstring> balloon_texts() {
    std::vector<std::wstring> texts;
    for (const NotifyCall& call : notify_calls)
        if (call.data.uFlags & NIF_INFO) texts.push_back(call.data.szInfo);
    return texts;
}

}  // namespace

// The item starts this executable again with the runas verb to take over, and this
// instance ends once it started; a declined prompt changes nothing, a failure says its
// number; already elevated, nothing is started.
TEST_F(ShellTest, RunAsAdministratorHandsOverOrLeavesThisInstanceAsItWas) {
    elevate_shell_execute = fake_elevate;
    elevate_calls.clear();

    elevate_answer = ERROR_CANCELLED;
    SendMessageW(control_window, WM_COMMAND, CMD_RUN_AS_ADMIN, 0);
    ASSERT_EQ(elevate_calls.size(), 1u);
    EXPECT_TRUE(IsWindow(control_window));
    EXPECT_TRUE(balloon_texts().empty()) << "declining is no failure";
    EXPECT_NE(read_whole_log().find(utf8_from_wide(LOG_TEXT_RUN_AS_ADMIN_DECLINED)), std::string::npos);

    elevate_answer = ERROR_NO_ASSOCIATION;
    SendMessageW(control_window, WM_COMMAND, CMD_RUN_AS_ADMIN, 0);
    EXPECT_TRUE(IsWindow(control_window));
    EXPECT_EQ(balloon_texts(), (std::vector<std::wstring>{run_as_admin_failed_text(ERROR_NO_ASSOCIATION)}));
    EXPECT_NE(read_whole_log().find(utf8_from_wide(log_text_run_as_admin(ERROR_NO_ASSOCIATION))), std::string::npos);

    app().elevated = true;
    SendMessageW(control_window, WM_COMMAND, CMD_RUN_AS_ADMIN, 0);
    EXPECT_EQ(elevate_calls.size(), 2u) << "already elevated: nothing to start";
    app().elevated = false;

    elevate_answer = 0;
    SendMessageW(control_window, WM_COMMAND, CMD_RUN_AS_ADMIN, 0);
    ASSERT_EQ(elevate_calls.size(), 3u);
    const ElevateCall& call = elevate_calls.back();
    EXPECT_EQ(call.verb, L"runas");
    EXPECT_EQ(call.file, own_module_path());
    EXPECT_EQ(call.parameters, TAKE_OVER_SWITCH);
    EXPECT_EQ(call.directory, folder);
    EXPECT_FALSE(IsWindow(control_window)) << "handed over: this instance ends";
    MSG quit = {};
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_NE(read_whole_log().find(utf8_from_wide(log_text_run_as_admin(0))), std::string::npos);
    elevate_shell_execute = ShellExecuteExW;
}

// The elevation notice's balloon offers the item: a click on it runs the command; a
// balloon that timed out, or one shown after it, runs nothing.
TEST_F(ShellTest, AClickOnTheBalloonRunsItsCommandOnce) {
    elevate_shell_execute = fake_elevate;
    elevate_calls.clear();
    elevate_answer = ERROR_CANCELLED;

    show_balloon(L"ZUMIRA", L"a", CMD_RUN_AS_ADMIN);
    SendMessageW(control_window, MSG_TRAY, 1, NIN_BALLOONTIMEOUT);
    SendMessageW(control_window, MSG_TRAY, 1, NIN_BALLOONUSERCLICK);
    EXPECT_TRUE(elevate_calls.empty());

    show_balloon(L"ZUMIRA", L"a", CMD_RUN_AS_ADMIN);
    show_balloon(L"ZUMIRA", L"b");
    SendMessageW(control_window, MSG_TRAY, 1, NIN_BALLOONUSERCLICK);
    EXPECT_TRUE(elevate_calls.empty());

    show_balloon(L"ZUMIRA", L"a", CMD_RUN_AS_ADMIN);
    SendMessageW(control_window, MSG_TRAY, 1, NIN_BALLOONUSERCLICK);
    EXPECT_EQ(elevate_calls.size(), 1u);
    SendMessageW(control_window, MSG_TRAY, 1, NIN_BALLOONUSERCLICK);
    EXPECT_EQ(elevate_calls.size(), 1u) << "once";
    EXPECT_TRUE(IsWindow(control_window));
    elevate_shell_execute = ShellExecuteExW;
}
