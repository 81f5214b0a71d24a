// The refresh tells about a window in front that runs above ZUMIRA's integrity level:
// the process's level comes through the foreground_integrity seam, the tray through
// its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/context_win32.h"
#include "context/elevation.h"
#include "context/integrity_win32.h"
#include "tests/win/test_app.h"
#include "input/hooks_win32.h"
#include "base/app_win32.h"
#include "base/ids.h"
#include "shell/refresh_win32.h"
#include "shell/tray_win32.h"

namespace {

// This test process stands in for the program in front; any other window that the
// tests running beside it bring to the front counts as one of our own level.
IntegritySample front_level;
IntegritySample fake_integrity(HANDLE process) {
    if (GetProcessId(process) == GetCurrentProcessId()) return front_level;
    return own_integrity();
}

HWND test_window = nullptr;
void refresh_with_our_window_in_front() {
    SetForegroundWindow(test_window);
    ASSERT_EQ(GetForegroundWindow(), test_window);
    // Each step stands for the program coming to the front anew, its level read again.
    forget_sampled_process();
    refresh_context();
}

std::vector<NOTIFYICONDATAW> requests;
BOOL WINAPI record_notify(DWORD, PNOTIFYICONDATAW data) {
    requests.push_back(*data);
    return TRUE;
}

int elevated_balloons() {
    int count = 0;
    for (const NOTIFYICONDATAW& r : requests) {
        if ((r.uFlags & NIF_INFO) && std::wstring(r.szInfoTitle) == ELEVATED_BALLOON_TITLE) ++count;
    }
    return count;
}

std::wstring current_tip() { return tray_data.szTip; }

TEST(Elevation, OwnLevelIsReadFromTheToken) {
    const IntegritySample own = process_integrity(GetCurrentProcess());
    ASSERT_TRUE(own.known);
    EXPECT_GE(own.level, INTEGRITY_LOW);
    EXPECT_LE(own.level, INTEGRITY_SYSTEM);
    EXPECT_FALSE(process_integrity(nullptr).known);
}

TEST(Elevation, AHigherWindowInFrontChangesTheTipAndIsToldOnce) {
    TestApp test_app;
    app_instance = GetModuleHandleW(nullptr);
    control_window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, app_instance, nullptr);
    HWND window = test_window = CreateWindowExW(0, L"STATIC", L"admin", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                  nullptr, nullptr, app_instance, nullptr);
    ASSERT_NE(window, nullptr);
    tray_notify = record_notify;
    foreground_integrity = fake_integrity;
    add_tray_icon();

    // One level above ours (the test runs at Wine's high level, a Windows user at medium).
    const unsigned own = own_integrity().known ? own_integrity().level : INTEGRITY_MEDIUM;
    front_level = IntegritySample{true, own + 0x1000};
    refresh_with_our_window_in_front();
    EXPECT_TRUE(app().context.elevated_in_front);
    EXPECT_EQ(current_tip(), ELEVATED_TRAY_TIP);
    EXPECT_EQ(elevated_balloons(), 1);
    EXPECT_EQ(take_balloon_command(true), CMD_RUN_AS_ADMIN) << "a click on it runs the way out";
    refresh_with_our_window_in_front();
    EXPECT_EQ(elevated_balloons(), 1) << "one balloon per program per run";

    // The same level as ours: the tip of the mode comes back; the hooks never changed.
    front_level = IntegritySample{true, own};
    refresh_with_our_window_in_front();
    EXPECT_FALSE(app().context.elevated_in_front);
    EXPECT_EQ(current_tip(), std::wstring(L"ZUMIRA: gõ tiếng Việt Telex (Ctrl+Shift để tắt)"));
    EXPECT_NE(keyboard_hook.get(), nullptr);
    EXPECT_NE(mouse_hook.get(), nullptr);

    // Higher again: the tip says so, the balloon is not repeated.
    front_level = IntegritySample{true, own + 0x1000};
    refresh_with_our_window_in_front();
    EXPECT_EQ(current_tip(), ELEVATED_TRAY_TIP);
    EXPECT_EQ(elevated_balloons(), 1);

    remove_hooks();
    foreground_integrity = process_integrity;
    tray_notify = Shell_NotifyIconW;
    DestroyWindow(window);
    DestroyWindow(control_window);
    control_window = nullptr;
}

}  // namespace
