// The hooks' watchdog, the reinstall on unlock and resume, the tray icon's retry and
// zumira.log, on the real control window procedure.
#include <windows.h>
#include <wtsapi32.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "context/mode_state.h"
#include "input/hook_logic.h"
#include "input/hooks_win32.h"
#include "input/watchdog.h"
#include "input/word_buffer.h"
#include "settings/log.h"
#include "settings/log_win32.h"

#include "base/app_win32.h"
#include "shell/control_window_win32.h"
#include "base/ids.h"
#include "shell/refresh_win32.h"
#include "shell/tray_win32.h"
#include "shell/watchdog_win32.h"
#include "tests/host/test_text.h"
#include "tests/win/temp_folder.h"

namespace {

// The tray seam: refuses every request while the shell is "not ready".
bool shell_ready = true;
std::vector<DWORD> notify_messages;
std::vector<std::wstring> added_tips;

BOOL WINAPI fake_notify(DWORD message, PNOTIFYICONDATAW data) {
    notify_messages.push_back(message);
    if (!shell_ready) {
        SetLastError(ERROR_TIMEOUT);
        return FALSE;
    }
    if (message == NIM_ADD) added_tips.push_back(data->szTip);
    return TRUE;
}

void pump_for(DWORD ms) {
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (GetTickCount() - start < ms);
}

// A key no application reacts to, or a mouse move by nothing, as synthetic input.
void inject_key() {
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = VK_F24;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(SendInput(2, input, sizeof(INPUT)), 2u);
}

void inject_mouse_move() {
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = input[1].mi.dwFlags = MOUSEEVENTF_MOVE;
    input[0].mi.dx = 1;
    input[1].mi.dx = -1;
    ASSERT_EQ(SendInput(2, input, sizeof(INPUT)), 2u);
}

DWORD last_input_time() {
    LASTINPUTINFO info = {};
    info.cbSize = sizeof info;
    GetLastInputInfo(&info);
    return info.dwTime;
}

// The hooks got the injected input: the time they stored is that of an event sent at
// or after the injection. (Not compared with the system's last input: without the
// mouse hook, the mouse moves of the tests beside this one reach no hook of ours.)
void expect_hooks_see(void (*inject)(), const char* what) {
    Sleep(20);
    const DWORD sent_at = GetTickCount();
    inject();
    // A loaded machine may take a while to deliver it.
    const DWORD start = GetTickCount();
    while (static_cast<int32_t>(last_hook_event_time - sent_at) < 0 && GetTickCount() - start < 2000) pump_for(10);
    EXPECT_GE(static_cast<int32_t>(last_hook_event_time - sent_at), 0) << what;
}

std::string read_log() {
    std::ifstream file(log_path().c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The control window as start-up makes it, with its real procedure, a folder of its
// own for zumira.log, and the tray behind the seam.
class Watchdog : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        app_instance = GetModuleHandleW(nullptr);
        WNDCLASSW wc = {};
        wc.lpfnWndProc = control_window_proc;
        wc.hInstance = app_instance;
        wc.lpszClassName = L"ZUMIRAWndWatchdogTest";
        RegisterClassW(&wc);
        control_window = CreateWindowExW(0, wc.lpszClassName, L"ZUMIRA", 0, 0, 0, 0, 0, nullptr, nullptr,
                                         app_instance, nullptr);
        ASSERT_NE(control_window, nullptr);
        shell_ready = true;
        notify_messages.clear();
        added_tips.clear();
        tray_notify = fake_notify;
        mode = ModeState{};
        word_reset();
        apply_hook_policy();  // as the first refresh does
        ASSERT_NE(keyboard_hook.get(), nullptr);
        ASSERT_NE(mouse_hook.get(), nullptr);
        watchdog_tick();  // takes in whatever input came before the test
    }
    void TearDown() override {
        remove_hooks();
        if (IsWindow(control_window)) DestroyWindow(control_window);
        control_window = nullptr;
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {}
        tray_notify = Shell_NotifyIconW;
        mode = ModeState{};
        AppFolderTest::TearDown();
    }
    // Both hooks gone as Windows removes them after a time-out: nothing tells the program.
    void unhook_behind_its_back() {
        ASSERT_TRUE(UnhookWindowsHookEx(keyboard_hook.get()));
        ASSERT_TRUE(UnhookWindowsHookEx(mouse_hook.get()));
    }
};

TEST_F(Watchdog, AHookRemovedBehindTheProgramsBackWorksAgainWithinAPeriodAndTheGrace) {
    const HHOOK old_keyboard = keyboard_hook.get();
    const HHOOK old_mouse = mouse_hook.get();
    unhook_behind_its_back();
    word_on_letter(L'v');
    hook_state.shift_down = true;

    // Typing goes on, a key every 100 ms, with the watchdog on its timer as in the program.
    ASSERT_NE(SetTimer(control_window, TIMER_WATCHDOG, WATCHDOG_PERIOD_MS, nullptr), 0u);
    const DWORD removed_at = GetTickCount();
    const DWORD hook_time_before = last_hook_event_time;
    const unsigned checks_before = watchdog_checks;
    DWORD back_at = 0;
    while (GetTickCount() - removed_at < 5000) {
        inject_key();
        pump_for(100);
        if (keyboard_hook.get() != old_keyboard) {
            back_at = GetTickCount();
            break;
        }
        EXPECT_EQ(last_hook_event_time, hook_time_before) << "no hook sees the keys";
    }
    KillTimer(control_window, TIMER_WATCHDOG);
    ASSERT_NE(back_at, 0u) << "the hooks never came back";
    const DWORD took = back_at - removed_at;
    const unsigned ticks = watchdog_checks - checks_before;
    std::printf("hooks back %lu ms after their removal, at watchdog tick %u\n", took, ticks);
    // The grace takes two periods to run out, the third tick reinstalls.
    EXPECT_LE(ticks, (WATCHDOG_GRACE_MS + WATCHDOG_PERIOD_MS) / WATCHDOG_PERIOD_MS);

    // Fresh handles for both, a cleared state, an ended word.
    EXPECT_NE(keyboard_hook.get(), nullptr);
    EXPECT_NE(mouse_hook.get(), nullptr);
    EXPECT_NE(mouse_hook.get(), old_mouse);
    EXPECT_FALSE(hook_state.shift_down);
    EXPECT_TRUE(word_keys().empty());

    // The next key and mouse move reach the hook procedures again.
    expect_hooks_see(inject_key, "key");
    expect_hooks_see(inject_mouse_move, "mouse move");

    const std::string log = read_log();
    EXPECT_NE(log.find(utf8(w("hook bàn phím đã bị Windows gỡ), đã cài lại hook"))), std::string::npos) << log;
}

TEST_F(Watchdog, InputWithinTheGraceOrSeenByTheHooksIsLeftAlone) {
    const HHOOK keyboard = keyboard_hook.get();
    // Live hooks that see every key: never a reinstall.
    inject_key();
    pump_for(30);
    watchdog_tick();
    EXPECT_EQ(keyboard_hook.get(), keyboard);

    // Gone, but the missed key came within the grace of the hooks' last event: an event
    // could still be on its way.
    unhook_behind_its_back();
    last_hook_event_time = GetTickCount();
    inject_key();
    pump_for(30);
    watchdog_tick();
    EXPECT_EQ(keyboard_hook.get(), keyboard);

    // Game without chat: the policy wants no hooks, the watchdog has nothing to watch.
    keyboard_hook.release();
    mouse_hook.release();
    mode.in_game = true;
    mode.chat_in_game = false;
    last_hook_event_time = GetTickCount() - 10000;
    inject_key();
    pump_for(30);
    watchdog_tick();
    EXPECT_EQ(keyboard_hook.get(), nullptr);
    EXPECT_EQ(mouse_hook.get(), nullptr);
    EXPECT_TRUE(read_log().empty());
}

TEST_F(Watchdog, AKeyboardHookAloneIsJudgedByTheKeysNotByTheMouse) {
    // English outside games: no mouse hook, so mouse input never reaches a hook.
    mode.vietnamese = false;
    apply_hook_policy();
    ASSERT_EQ(mouse_hook.get(), nullptr);
    const HHOOK keyboard = keyboard_hook.get();
    ASSERT_TRUE(UnhookWindowsHookEx(keyboard_hook.get()));
    last_hook_event_time = GetTickCount() - 5000;  // the hook has seen nothing for 5 s

    inject_mouse_move();
    pump_for(30);
    watchdog_tick();
    EXPECT_EQ(keyboard_hook.get(), keyboard) << "the mouse moved: nothing says the hook is gone";

    inject_key();
    pump_for(30);
    watchdog_tick();
    EXPECT_NE(keyboard_hook.get(), keyboard) << "a key that the hook missed";
    EXPECT_EQ(mouse_hook.get(), nullptr);
    expect_hooks_see(inject_key, "the new keyboard hook gets keys");
}

TEST_F(Watchdog, TicksWithNoNewInputDoNoWork) {
    // No input arrives between these ticks: each is one GetLastInputInfo call, and none
    // judges anything, samples a key or touches a hook.
    const unsigned before = watchdog_checks;
    const HHOOK keyboard = keyboard_hook.get();
    last_hook_event_time = 0;  // would reinstall at once if the tick looked
    for (int i = 0; i < 1000; ++i) watchdog_tick();
    EXPECT_EQ(watchdog_checks - before, 0u) << "of 1000 idle ticks";
    EXPECT_EQ(keyboard_hook.get(), keyboard);

    inject_key();
    pump_for(30);
    last_hook_event_time = last_input_time();
    watchdog_tick();
    EXPECT_EQ(watchdog_checks - before, 1u) << "new input is looked at once";
}

TEST_F(Watchdog, UnlockAndResumeReinstallBothHooksAsThePolicyWants) {
    HHOOK keyboard = keyboard_hook.get();
    unhook_behind_its_back();
    hook_state.ctrl_down = true;
    word_on_letter(L'a');
    // A lock changes nothing; the unlock brings both hooks back.
    SendMessageW(control_window, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0);
    EXPECT_EQ(keyboard_hook.get(), keyboard);
    SendMessageW(control_window, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
    EXPECT_NE(keyboard_hook.get(), keyboard);
    EXPECT_NE(mouse_hook.get(), nullptr);
    EXPECT_FALSE(hook_state.ctrl_down);
    EXPECT_TRUE(word_keys().empty());
    expect_hooks_see(inject_key, "the new keyboard hook gets keys");

    // Waking from sleep does the same; the message is answered TRUE.
    keyboard = keyboard_hook.get();
    EXPECT_EQ(SendMessageW(control_window, WM_POWERBROADCAST, PBT_APMSUSPEND, 0), TRUE);
    EXPECT_EQ(keyboard_hook.get(), keyboard);
    EXPECT_EQ(SendMessageW(control_window, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0), TRUE);
    EXPECT_NE(keyboard_hook.get(), keyboard);

    // In a game with chat only the keyboard hook comes back; without chat none.
    mode.in_game = true;
    SendMessageW(control_window, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
    EXPECT_NE(keyboard_hook.get(), nullptr);
    EXPECT_EQ(mouse_hook.get(), nullptr);
    mode.chat_in_game = false;
    SendMessageW(control_window, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
    EXPECT_EQ(keyboard_hook.get(), nullptr);
    EXPECT_EQ(mouse_hook.get(), nullptr);
}

TEST_F(Watchdog, ARefusedTrayIconIsAddedAgainOnTheRefreshTimer) {
    shell_ready = false;
    tray_data = NOTIFYICONDATAW{};
    EXPECT_FALSE(add_tray_icon());
    EXPECT_FALSE(tray_icon_added);
    EXPECT_EQ(notify_messages, (std::vector<DWORD>{NIM_ADD, NIM_MODIFY}));

    // Still refused at the next refresh: tried again, logged once.
    SendMessageW(control_window, WM_TIMER, TIMER_REFRESH, 0);
    EXPECT_FALSE(tray_icon_added);
    shell_ready = true;
    notify_messages.clear();
    SendMessageW(control_window, WM_TIMER, TIMER_REFRESH, 0);
    EXPECT_TRUE(tray_icon_added);
    ASSERT_FALSE(notify_messages.empty());
    EXPECT_EQ(notify_messages[0], static_cast<DWORD>(NIM_ADD));
    // It goes in as the tray looks now, not with the start-up tip.
    ASSERT_EQ(added_tips.size(), 1u);
    EXPECT_EQ(added_tips[0], last_tray_key.substr(0, last_tray_key.size() - 1));

    // Once in, the refresh timer adds nothing.
    notify_messages.clear();
    SendMessageW(control_window, WM_TIMER, TIMER_REFRESH, 0);
    for (DWORD m : notify_messages) EXPECT_NE(m, static_cast<DWORD>(NIM_ADD));

    const std::string log = read_log();
    const std::string failed = utf8(w("Không thêm được icon vào khay hệ thống (lỗi 1460), sẽ thử lại"));
    EXPECT_NE(log.find(failed), std::string::npos) << log;
    EXPECT_EQ(log.find(failed), log.rfind(failed)) << "one line for the series";
    EXPECT_NE(log.find(utf8(w("Đã thêm icon vào khay hệ thống sau 3 lần thử"))), std::string::npos) << log;
}

TEST_F(Watchdog, LogLinesAreUtf8WithTheLocalTimeAndTheCapHolds) {
    log_event(log_text_start(L"0.5"));
    log_event(log_text_hook_failed(false, 5));
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    char day[16];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d ", now.wYear, now.wMonth, now.wDay);
    std::string log = read_log();
    ASSERT_EQ(log.size(), 2 * 20 + utf8(log_text_start(L"0.5")).size() + utf8(log_text_hook_failed(false, 5)).size() + 4);
    EXPECT_EQ(log.compare(0, 11, day), 0) << log;
    EXPECT_NE(log.find(utf8(w(" ZUMIRA 0.5 khởi động\r\n"))), std::string::npos) << log;

    // A full log: the next line drops the older half.
    std::string full;
    for (int i = 0; full.size() < LOG_CAP_BYTES - 30; ++i) full += "2026-01-01 00:00:00 line " + std::to_string(i) + "\r\n";
    {
        std::ofstream file(log_path().c_str(), std::ios::binary | std::ios::trunc);
        file << full;
    }
    log_event(log_text_tray_failed(2));
    log = read_log();
    EXPECT_LE(log.size(), LOG_CAP_BYTES / 2 + 200);
    EXPECT_GE(log.size(), LOG_CAP_BYTES / 2 - 200);
    EXPECT_EQ(log.compare(0, 20, "2026-01-01 00:00:00 "), 0) << "starts with a whole line";
    EXPECT_EQ(log.find("line 0\r\n"), std::string::npos);
    const std::string last = utf8(log_text_tray_failed(2)) + "\r\n";
    EXPECT_EQ(log.substr(log.size() - last.size()), last);

    // Room again: the next line is appended.
    log_event(L"x");
    EXPECT_EQ(read_log().size(), log.size() + 20 + 3);
}

}  // namespace
