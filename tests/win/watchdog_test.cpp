// The hooks' watchdog (raw input to the control window, its one-shot check), the
// reinstall on unlock and resume, the tray icon's retry and zumira.log, on the real
// control window procedure.
#include <windows.h>
#include <wtsapi32.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/win/test_app.h"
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

// The hook behind counter got the injected input.
void expect_hook_sees(const std::atomic<DWORD>& counter, void (*inject)(), const char* what) {
    const DWORD before = counter;
    inject();
    // A loaded machine may take a while to deliver it.
    const DWORD start = GetTickCount();
    while (counter == before && GetTickCount() - start < 2000) pump_for(10);
    EXPECT_NE(counter, before) << what;
}

void expect_hooks_see(const char* what) {
    expect_hook_sees(keyboard_hook_events, inject_key, what);
    if (mouse_hook) expect_hook_sees(mouse_hook_events, inject_mouse_move, what);
}

// Input goes on, an event every 100 ms, until the keyboard hook is no longer `old`;
// returns the milliseconds that took, 0 when it never came back.
DWORD until_reinstalled(HHOOK old, void (*inject)(), DWORD within_ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < within_ms) {
        inject();
        pump_for(100);
        if (keyboard_hook.get() != old) return GetTickCount() - start;
    }
    return 0;
}

std::string read_log() {
    std::ifstream file(log_path().c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The control window as start-up makes it, with its real procedure, a folder of its
// own for zumira.log, and the tray behind the seam.
class Watchdog : public AppFolderTest {
protected:
    TestApp test_app;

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
        // Under Wine no raw input arrived right after a test before this one had closed
        // the window in front: a window of its own is put there.
        front = CreateWindowExW(0, L"STATIC", L"watchdog", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                nullptr, app_instance, nullptr);
        SetForegroundWindow(front);
        shell_ready = true;
        notify_messages.clear();
        added_tips.clear();
        tray_notify = fake_notify;
        word_reset(app().typing.word);
        apply_hook_policy();  // as the first refresh does
        ASSERT_NE(keyboard_hook.get(), nullptr);
        ASSERT_NE(mouse_hook.get(), nullptr);
        pump_for(50);  // takes in whatever input came before the test
    }
    void TearDown() override {
        remove_hooks();
        if (IsWindow(control_window)) DestroyWindow(control_window);
        control_window = nullptr;
        DestroyWindow(front);
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {}
        tray_notify = Shell_NotifyIconW;
        AppFolderTest::TearDown();
    }
    HWND front = nullptr;
    // Both hooks gone as Windows removes them after a time-out: nothing tells the program.
    void unhook_behind_its_back() {
        ASSERT_TRUE(UnhookWindowsHookEx(keyboard_hook.get()));
        ASSERT_TRUE(UnhookWindowsHookEx(mouse_hook.get()));
    }
};

TEST_F(Watchdog, AHookRemovedBehindTheProgramsBackWorksAgainWithinTheGrace) {
    const HHOOK old_mouse = mouse_hook.get();
    const DWORD keys_before = keyboard_hook_events;
    unhook_behind_its_back();
    word_on_letter(app().typing.word, word_rules(app().typing), L'v');
    app().typing.latches.switching.chord = true;

    // Typing goes on; raw input reports each key to the control window, as in the program.
    const unsigned checks_before = watchdog_checks;
    const DWORD took = until_reinstalled(keyboard_hook.get(), inject_key, 5000);
    ASSERT_NE(took, 0u) << "the hooks never came back";
    std::printf("hooks back %lu ms after the first missed key, at check %u\n", took, watchdog_checks - checks_before);
    EXPECT_EQ(keyboard_hook_events, keys_before) << "no hook saw the keys meanwhile";
    // The first check, one grace after the first missed key, finds the hook dead.
    EXPECT_EQ(watchdog_checks - checks_before, 1u);

    // Fresh handles for both, a cleared state, an ended word.
    EXPECT_NE(keyboard_hook.get(), nullptr);
    EXPECT_NE(mouse_hook.get(), nullptr);
    EXPECT_NE(mouse_hook.get(), old_mouse);
    EXPECT_TRUE(switch_at_rest(app().typing.latches.switching));
    EXPECT_TRUE(word_keys(app().typing.word).empty());
    expect_hooks_see("the new hooks");

    const std::string log = read_log();
    EXPECT_NE(log.find(utf8(w("hook bàn phím đã bị Windows gỡ), đã cài lại hook"))), std::string::npos) << log;
}

TEST_F(Watchdog, LiveHooksAreLeftAloneAndNothingRunsWithoutInput) {
    const HHOOK keyboard = keyboard_hook.get();
    const HHOOK mouse = mouse_hook.get();
    const unsigned checks_before = watchdog_checks;
    // Keys and mouse moves that the hooks see, over more than the grace.
    for (int i = 0; i < 15; ++i) {
        inject_key();
        inject_mouse_move();
        pump_for(100);
    }
    pump_for(WATCHDOG_GRACE_MS + 200);
    EXPECT_EQ(keyboard_hook.get(), keyboard);
    EXPECT_EQ(mouse_hook.get(), mouse);
    // A check runs only for an event that raw input saw before its hook did; none
    // found a hook dead.
    std::printf("%u checks for 30 key and 30 mouse events\n", watchdog_checks - checks_before);
    EXPECT_TRUE(read_log().empty()) << read_log();

    // No input, no work: no timer of the watchdog's is left to wake the program.
    EXPECT_FALSE(KillTimer(control_window, TIMER_WATCHDOG));
}

TEST_F(Watchdog, EachHookIsJudgedByItsOwnDevice) {
    // The keyboard hook was removed while the mouse keeps moving: the mouse hook's
    // events do not hide the missed keys.
    ASSERT_TRUE(UnhookWindowsHookEx(keyboard_hook.get()));
    const HHOOK mouse = mouse_hook.get();
    const DWORD took = until_reinstalled(keyboard_hook.get(), [] {
        inject_mouse_move();
        inject_key();
    }, 5000);
    EXPECT_NE(took, 0u) << "a keyboard hook missing keys while the mouse hook sees the mouse";
    EXPECT_NE(mouse_hook.get(), mouse) << "both go in afresh";
    expect_hooks_see("the new hooks");

    // English outside games: no mouse hook, so the mouse is not watched at all.
    set_setting(&Settings::vietnamese, static_cast<bool>(false));
    apply_hook_policy();
    ASSERT_EQ(mouse_hook.get(), nullptr);
    const HHOOK keyboard = keyboard_hook.get();
    pump_for(200);  // the last key's release reaches the hook before it goes
    ASSERT_TRUE(UnhookWindowsHookEx(keyboard_hook.get()));
    for (int i = 0; i < 15; ++i) {
        inject_mouse_move();
        pump_for(100);
    }
    EXPECT_EQ(keyboard_hook.get(), keyboard) << "the mouse moved: nothing says the keyboard hook is gone";
    EXPECT_NE(until_reinstalled(keyboard, inject_key, 5000), 0u) << "a key that the hook missed";
    EXPECT_EQ(mouse_hook.get(), nullptr);
    expect_hooks_see("the new keyboard hook");
}

TEST_F(Watchdog, AGameWithoutChatHasNothingToWatch) {
    app().typing.mode.in_game = true;
    set_setting(&Settings::chat_in_game, static_cast<bool>(false));
    apply_hook_policy();
    ASSERT_EQ(keyboard_hook.get(), nullptr);
    const unsigned checks_before = watchdog_checks;
    for (int i = 0; i < 15; ++i) {
        inject_key();
        inject_mouse_move();
        pump_for(100);
    }
    EXPECT_EQ(keyboard_hook.get(), nullptr);
    EXPECT_EQ(mouse_hook.get(), nullptr);
    EXPECT_EQ(watchdog_checks, checks_before);
    EXPECT_TRUE(read_log().empty());
}

TEST_F(Watchdog, UnlockAndResumeReinstallBothHooksAsThePolicyWants) {
    HHOOK keyboard = keyboard_hook.get();
    unhook_behind_its_back();
    app().typing.latches.switching.chord = true;
    word_on_letter(app().typing.word, word_rules(app().typing), L'a');
    // A lock changes nothing; the unlock brings both hooks back.
    SendMessageW(control_window, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0);
    EXPECT_EQ(keyboard_hook.get(), keyboard);
    SendMessageW(control_window, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
    EXPECT_NE(keyboard_hook.get(), keyboard);
    EXPECT_NE(mouse_hook.get(), nullptr);
    EXPECT_TRUE(switch_at_rest(app().typing.latches.switching));
    EXPECT_TRUE(word_keys(app().typing.word).empty());
    expect_hooks_see("the new hooks");

    // Waking from sleep does the same; the message is answered TRUE.
    keyboard = keyboard_hook.get();
    EXPECT_EQ(SendMessageW(control_window, WM_POWERBROADCAST, PBT_APMSUSPEND, 0), TRUE);
    EXPECT_EQ(keyboard_hook.get(), keyboard);
    EXPECT_EQ(SendMessageW(control_window, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0), TRUE);
    EXPECT_NE(keyboard_hook.get(), keyboard);

    // In a game with chat only the keyboard hook comes back; without chat none.
    app().typing.mode.in_game = true;
    SendMessageW(control_window, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
    EXPECT_NE(keyboard_hook.get(), nullptr);
    EXPECT_EQ(mouse_hook.get(), nullptr);
    set_setting(&Settings::chat_in_game, static_cast<bool>(false));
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
