#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/context_win32.h"
#include "context/game_list.h"
#include "tests/win/test_app.h"
#include "input/hook_logic.h"
#include "input/hooks_win32.h"
#include "input/replacement.h"
#include "input/word_buffer.h"
#include "base/app_win32.h"
#include "base/ids.h"
#include "shell/refresh_win32.h"

namespace {

// One call of the fake SendInput. The records are copied, as the caller's array need not outlive
// the call.
struct SendCall {
    std::vector<INPUT> records;
    int size;
};
std::vector<SendCall> sent;
UINT accepted = UINT_MAX;  // how many events the fake SendInput inserts at most

// Records the whole batch even when it accepts less of it, and like SendInput returns how many
// events went in. With accepted at 5 a batch of 12 returns 5; at UINT_MAX it returns 12.
UINT WINAPI record_send_input(UINT count, LPINPUT inputs, int size) {
    sent.push_back(SendCall{std::vector<INPUT>(inputs, inputs + count), size});
    return count < accepted ? count : accepted;
}

// Virtual keys carry wVk with a zero scan code; Unicode records carry the UTF-16 unit in wScan
// with wVk zero. The index only labels a failure.
void expect_record(const INPUT& input, WORD vk, WORD scan, DWORD flags, int index) {
    EXPECT_EQ(input.type, static_cast<DWORD>(INPUT_KEYBOARD)) << index;
    EXPECT_EQ(input.ki.wVk, vk) << index;
    EXPECT_EQ(input.ki.wScan, scan) << index;
    EXPECT_EQ(input.ki.dwFlags, flags) << index;
    EXPECT_EQ(input.ki.time, 0u) << index;
    EXPECT_EQ(input.ki.dwExtraInfo, 0u) << index;
}

// Checks that calls holds one replacement, sent in one call: the filler, one Backspace
// for it and `backspaces` more, then `text`.
void expect_replacement(const std::vector<SendCall>& calls, int backspaces, const std::wstring& text) {
    ASSERT_EQ(calls.size(), 1u);
    const std::vector<INPUT>& records = calls[0].records;
    EXPECT_EQ(calls[0].size, static_cast<int>(sizeof(INPUT)));
    // Each key takes a down and an up record. Two backspaces and two characters make 2 + 2 * 3 + 2
    // * 2 = 12. This must be fatal, since the indexing below relies on the count.
    ASSERT_EQ(records.size(), 2 + 2 * (backspaces + 1) + 2 * text.size());
    expect_record(records[0], 0, SELECTION_FILLER, KEYEVENTF_UNICODE, 0);
    expect_record(records[1], 0, SELECTION_FILLER, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP, 1);
    int index = 2;
    for (int i = 0; i <= backspaces; ++i, index += 2) {
        expect_record(records[index], VK_BACK, 0, 0, index);
        expect_record(records[index + 1], VK_BACK, 0, KEYEVENTF_KEYUP, index + 1);
    }
    for (wchar_t unit : text) {
        expect_record(records[index], 0, static_cast<WORD>(unit), KEYEVENTF_UNICODE, index);
        expect_record(records[index + 1], 0, static_cast<WORD>(unit),
                      KEYEVENTF_UNICODE | KEYEVENTF_KEYUP, index + 1);
        index += 2;
    }
}

// Posted messages land on a message-only window that stands in for the control window.
class Hooks : public ::testing::Test {
protected:
    TestApp test_app;

    static void watch_sends(SendInputFunction send) {
        HookTarget target;
        target.typing = &app().typing;
        target.send_input = send;
        hooks_attach(target);
    }

    void SetUp() override {
        app_instance = GetModuleHandleW(nullptr);
        control_window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                         app_instance, nullptr);
        ASSERT_NE(control_window, nullptr);
        app().typing.latches = HookState{};
        word_reset(app().typing.word);
        sent.clear();
        accepted = UINT_MAX;
        watch_sends(record_send_input);
    }
    void TearDown() override {
        watch_sends(nullptr);
        remove_hooks();
        EXPECT_EQ(keyboard_hook.get(), nullptr);
        EXPECT_EQ(mouse_hook.get(), nullptr);
        app().games.clear();
        DestroyWindow(control_window);
        control_window = nullptr;
    }

    // Calls the procedure directly, so the keyboard hook need not be installed. Extra flags such
    // as LLKHF_INJECTED are passed through, and a release gets LLKHF_UP as Windows would set it.
    static LRESULT key(DWORD vk, bool down, DWORD flags = 0) {
        KBDLLHOOKSTRUCT info = {};
        info.vkCode = vk;
        info.flags = flags | (down ? 0 : LLKHF_UP);
        return keyboard_hook_proc(HC_ACTION, down ? WM_KEYDOWN : WM_KEYUP,
                                  reinterpret_cast<LPARAM>(&info));
    }
    // A press (down then up); returns the key-down's result.
    static LRESULT press(DWORD vk) {
        const LRESULT result = key(vk, true);
        EXPECT_EQ(key(vk, false), 0);  // key-ups always go on
        return result;
    }

    // Empties the queue in posting order, so a second call reports only what came after the first.
    std::vector<UINT> posted() {
        std::vector<UINT> messages;
        MSG msg;
        while (PeekMessageW(&msg, control_window, 0, 0, PM_REMOVE)) messages.push_back(msg.message);
        return messages;
    }
};

TEST_F(Hooks, KeyboardHookReplacesVietThroughSendInput) {
    const DWORD keys[] = {'V', 'I', 'E', 'E', 'T'};
    for (DWORD vk : keys) press(vk);
    sent.clear();
    EXPECT_EQ(press('J'), 1);
    expect_replacement(sent, 2, L"\u1EC7t");  // viêt to việt: only êt changes
    EXPECT_EQ(word_keys(app().typing.word), L"vieetj");

    // Our own synthetic input comes back injected and is not looked at.
    sent.clear();
    EXPECT_EQ(key('J', true, LLKHF_INJECTED), 0);
    EXPECT_EQ(key(VK_PACKET, true, LLKHF_INJECTED), 0);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(word_keys(app().typing.word), L"vieetj");
    EXPECT_TRUE(posted().empty());
}

TEST_F(Hooks, BackspaceInsideAWordIsOneSend) {
    press('V');
    press('I');
    EXPECT_EQ(press(VK_BACK), 1);
    expect_replacement(sent, 1, L"");
    EXPECT_EQ(word_keys(app().typing.word), L"v");
}

TEST_F(Hooks, ARefusedSendPassesTheKeyAndTheWordStartsOverFromIt) {
    const DWORD keys[] = {'V', 'I', 'E', 'E', 'T'};
    accepted = 0;
    for (DWORD vk : keys) EXPECT_EQ(press(vk), 0);
    // The second E was refused: it reached the field as typed and began a word.
    EXPECT_EQ(word_keys(app().typing.word), L"et");
    sent.clear();
    EXPECT_EQ(press('J'), 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(word_keys(app().typing.word), L"j");
}

TEST_F(Hooks, APartSendKeepsTheKeySwallowedAndEndsTheWord) {
    const DWORD keys[] = {'V', 'I', 'E', 'E', 'T'};
    for (DWORD vk : keys) press(vk);
    accepted = 5;
    EXPECT_EQ(press('J'), 1);
    EXPECT_TRUE(word_keys(app().typing.word).empty());
    accepted = UINT_MAX;
    sent.clear();
    EXPECT_EQ(press('A'), 0);  // a new word
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(word_keys(app().typing.word), L"a");
}

// The keyboard as the events given to the hook say, whatever the system's state: the
// switch asks for the keys it believes held.
struct EventsKeys final : ModifierProbe {
    bool command_held() const override { return false; }
    bool shift_held() const override { return false; }
    bool caps_on() const override { return false; }
};
const EventsKeys events_keys;

TEST_F(Hooks, CtrlShiftPostsTheSwitchBeforeTheRefresh) {
    HookTarget target;
    target.typing = &app().typing;
    target.keys = &events_keys;
    target.send_input = record_send_input;
    hooks_attach(target);
    key(VK_LCONTROL, true);
    EXPECT_EQ(key(VK_LSHIFT, true), 0);  // the modifiers go on to the application
    EXPECT_TRUE(posted().empty()) << "a chord switches at its release";
    EXPECT_EQ(key(VK_LSHIFT, false), 0);
    EXPECT_FALSE(app().typing.settings.vietnamese) << "the hook's copy switches at once";
    EXPECT_TRUE(app().settings.vietnamese) << "the stored one is the control window's to switch";
    EXPECT_EQ(posted(), (std::vector<UINT>{MSG_VIETNAMESE_TOGGLED, MSG_REFRESH}));
    key(VK_LCONTROL, false);

    // Alt+Z, when chosen: its Z goes nowhere, and an unassigned key takes its place.
    app().typing.settings.switch_key = 1;
    key(VK_LMENU, true);
    sent.clear();
    EXPECT_EQ(key('Z', true), 1);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].records.size(), 2u);
    expect_record(sent[0].records[0], SWITCH_MASK_VK, 0, 0, 0);
    expect_record(sent[0].records[1], SWITCH_MASK_VK, 0, KEYEVENTF_KEYUP, 1);
    EXPECT_EQ(key('Z', false), 1);
    EXPECT_EQ(key(VK_LMENU, false), 0);
    EXPECT_TRUE(app().typing.settings.vietnamese);
    EXPECT_EQ(posted(), (std::vector<UINT>{MSG_VIETNAMESE_TOGGLED, MSG_REFRESH}));
    app().typing.settings.switch_key = 0;
    watch_sends(record_send_input);

    // Enter in a game changes no stored flag: a refresh only.
    app().typing.mode.in_game = true;
    press(VK_RETURN);
    EXPECT_TRUE(app().typing.mode.chatting);
    EXPECT_EQ(posted(), (std::vector<UINT>{MSG_REFRESH}));
}

TEST_F(Hooks, MouseButtonDownEndsTheWord) {
    press('V');
    press('I');
    MSLLHOOKSTRUCT info = {};
    mouse_hook_proc(HC_ACTION, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(word_keys(app().typing.word), L"vi");
    EXPECT_EQ(mouse_hook_proc(HC_ACTION, WM_LBUTTONDOWN, reinterpret_cast<LPARAM>(&info)), 0);
    EXPECT_TRUE(word_keys(app().typing.word).empty());
}

TEST_F(Hooks, PolicyInstallsAndRemovesOnlyWhatChanges) {
    // A Shift seen before the hook went out must not survive its next installation.
    app().typing.latches.switching.held[5] = 1u;  // Shift (0xA0) held
    app().typing.latches.switching.spent = true;
    app().typing.latches.enter_latch = true;
    apply_hook_policy();
    ASSERT_NE(keyboard_hook.get(), nullptr);
    ASSERT_NE(mouse_hook.get(), nullptr);
    EXPECT_TRUE(switch_at_rest(app().typing.latches.switching));
    EXPECT_FALSE(app().typing.latches.enter_latch);

    // Nothing changed: the same handles, and the state of a running hook is kept.
    const HHOOK keyboard = keyboard_hook.get();
    const HHOOK mouse = mouse_hook.get();
    app().typing.latches.switching.chord = true;
    apply_hook_policy();
    EXPECT_EQ(keyboard_hook.get(), keyboard);
    EXPECT_EQ(mouse_hook.get(), mouse);
    EXPECT_TRUE(app().typing.latches.switching.chord);

    struct Case {
        bool in_game, chat_in_game, vietnamese;
        bool keyboard, mouse;
    } cases[] = {
        {true, true, true, true, false},
        {true, false, true, false, false},
        {false, true, false, true, false},
        {false, false, true, true, true},
    };
    for (const Case& c : cases) {
        app().typing.mode.in_game = c.in_game;
        set_setting(&Settings::chat_in_game, static_cast<bool>(c.chat_in_game));
        set_setting(&Settings::vietnamese, static_cast<bool>(c.vietnamese));
        apply_hook_policy();
        EXPECT_EQ(keyboard_hook.get() != nullptr, c.keyboard) << c.in_game << c.chat_in_game << c.vietnamese;
        EXPECT_EQ(mouse_hook.get() != nullptr, c.mouse) << c.in_game << c.chat_in_game << c.vietnamese;
    }
}

TEST_F(Hooks, ForegroundCallbackPostsARefresh) {
    foreground_callback(nullptr, EVENT_SYSTEM_FOREGROUND, nullptr, 0, 0, 0, 0);
    EXPECT_EQ(posted(), (std::vector<UINT>{MSG_REFRESH}));
}

TEST_F(Hooks, RefreshNamesTheApplicationInFrontAndFollowsTheGameList) {
    HWND window = CreateWindowExW(0, L"STATIC", L"game", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  200, 100, nullptr, nullptr, app_instance, nullptr);
    ASSERT_NE(window, nullptr);
    SetForegroundWindow(window);
    ASSERT_EQ(GetForegroundWindow(), window);

    // This test program stands in for the game.
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring exe(path, length);
    exe = exe.substr(exe.find_last_of(L"\\/") + 1);
    for (wchar_t& c : exe) c = static_cast<wchar_t>(towlower(c));

    set_setting(&Settings::chat_in_game, static_cast<bool>(false));
    refresh_context();
    EXPECT_EQ(app().context.last_foreground_exe, exe);
    EXPECT_FALSE(app().typing.mode.in_game);
    EXPECT_NE(keyboard_hook.get(), nullptr);
    EXPECT_NE(mouse_hook.get(), nullptr);

    app().games.insert(exe);
    press('V');
    refresh_context();
    EXPECT_TRUE(app().typing.mode.in_game);
    EXPECT_TRUE(word_keys(app().typing.word).empty());
    EXPECT_EQ(keyboard_hook.get(), nullptr);
    EXPECT_EQ(mouse_hook.get(), nullptr);
    DestroyWindow(window);
}

}  // namespace
