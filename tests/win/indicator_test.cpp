#include <windows.h>

#include <gtest/gtest.h>

#include "base/app_win32.h"
#include "base/ids.h"
#include "shell/indicator_win32.h"

namespace {

// Runs the thread's messages (the indicator's timer among them) for ms milliseconds.
void pump_for(DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        Sleep(10);
    }
}

bool visible() { return IsWindowVisible(indicator_window) != FALSE; }

// A window of the test in front with the focus in its edit control, as a game or an
// editor would be, and the indicator made as start-up makes it.
class Indicator : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        app_instance = GetModuleHandleW(nullptr);
        create_indicator_window(app_instance);
    }
    void SetUp() override {
        ASSERT_NE(indicator_window, nullptr);
        front = CreateWindowExW(0, L"STATIC", L"front", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200, nullptr,
                                nullptr, app_instance, nullptr);
        edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 10, 200, 24, front, nullptr, app_instance,
                               nullptr);
        SetForegroundWindow(front);
        SetFocus(edit);
        pump_for(100);
        ASSERT_EQ(GetForegroundWindow(), front);
        ASSERT_EQ(GetFocus(), edit);
        follow_indicator(IndicatorMode::off, english, false);  // hidden, and the moment known
        ASSERT_FALSE(visible());
    }
    void TearDown() override {
        follow_indicator(IndicatorMode::off, english, false);
        DestroyWindow(front);
    }
    HWND front = nullptr;
    HWND edit = nullptr;
    const IndicatorMoment english{false, false, false};
    const IndicatorMoment vietnamese{false, false, true};
};

TEST_F(Indicator, ShowsBrieflyWithoutTakingTheFrontTheFocusOrTheClicks) {
    const LONG_PTR ex = GetWindowLongPtrW(indicator_window, GWL_EXSTYLE);
    for (LONG_PTR style : {LONG_PTR{WS_EX_NOACTIVATE}, LONG_PTR{WS_EX_TRANSPARENT}, LONG_PTR{WS_EX_TOOLWINDOW},
                           LONG_PTR{WS_EX_TOPMOST}, LONG_PTR{WS_EX_LAYERED}})
        EXPECT_EQ(ex & style, style) << std::hex << style;
    EXPECT_EQ(GetWindowLongPtrW(indicator_window, GWL_STYLE) & WS_POPUP, static_cast<LONG_PTR>(WS_POPUP));

    follow_indicator(IndicatorMode::brief, vietnamese, false);  // the language switched
    EXPECT_TRUE(visible());
    pump_for(200);
    EXPECT_EQ(GetForegroundWindow(), front);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(GetActiveWindow(), front);
    // On the monitor of the window in front, inside its work area.
    RECT r = {};
    GetWindowRect(indicator_window, &r);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromWindow(front, MONITOR_DEFAULTTOPRIMARY), &info);
    EXPECT_GE(r.left, info.rcWork.left);
    EXPECT_LE(r.right, info.rcWork.right);
    EXPECT_GE(r.top, info.rcWork.top);
    EXPECT_LE(r.bottom, info.rcWork.bottom);
    EXPECT_EQ(r.right - r.left, INDICATOR_WIDTH);

    // A refresh with nothing new leaves it to its timer, which hides it and is gone.
    follow_indicator(IndicatorMode::brief, vietnamese, false);
    pump_for(INDICATOR_BRIEF_MS + 500);
    EXPECT_FALSE(visible());
    EXPECT_FALSE(KillTimer(indicator_window, TIMER_INDICATOR)) << "a timer left running while hidden";
    EXPECT_EQ(GetForegroundWindow(), front);
}

TEST_F(Indicator, AlwaysStaysWithNoTimerAndOffHidesIt) {
    follow_indicator(IndicatorMode::always, english, false);
    EXPECT_TRUE(visible());
    pump_for(INDICATOR_BRIEF_MS + 300);
    EXPECT_TRUE(visible());
    EXPECT_FALSE(KillTimer(indicator_window, TIMER_INDICATOR)) << "`always` needs no timer";
    EXPECT_EQ(GetForegroundWindow(), front);
    // Back to brief: what `always` left is not left standing.
    follow_indicator(IndicatorMode::brief, english, false);
    EXPECT_FALSE(visible());
    follow_indicator(IndicatorMode::off, vietnamese, false);
    EXPECT_FALSE(visible());
}

}  // namespace
