// A word belongs to one field: focus events (the seam of the EVENT_OBJECT_FOCUS hook)
// and the refresh's sampling of the focused control end it when the keys go elsewhere.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/app_win32.h"
#include "context/context_win32.h"
#include "tests/win/test_app.h"
#include "input/hooks_win32.h"
#include "input/typing.h"
#include "input/word_window.h"
#include "input/word_buffer.h"
#include "shell/refresh_win32.h"
#include "shell/tray_win32.h"

namespace {

BOOL WINAPI quiet_notify(DWORD, PNOTIFYICONDATAW) { return TRUE; }

// A window of some program with two fields, the panel, and the control window.
class Field : public ::testing::Test {
protected:
    TestApp test_app;

    void SetUp() override {
        app_instance = GetModuleHandleW(nullptr);
        control_window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, app_instance, nullptr);
        panel_window = top_level(L"panel");
        window = top_level(L"chat");
        first = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, window, nullptr, app_instance, nullptr);
        second = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 30, 100, 20, window, nullptr, app_instance,
                                 nullptr);
        ASSERT_TRUE(control_window && panel_window && window && first && second);
        tray_notify = quiet_notify;
        word_reset(app().typing.word);
    }
    void TearDown() override {
        remove_hooks();
        for (HWND w : {window, panel_window, other_window, control_window}) {
            if (w) DestroyWindow(w);
        }
        control_window = panel_window = nullptr;
        tray_notify = Shell_NotifyIconW;
        word_reset(app().typing.word);
    }
    HWND top_level(const wchar_t* title) {
        return CreateWindowExW(0, L"STATIC", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                               app_instance, nullptr);
    }
    void bring(HWND front, HWND focus) {
        SetForegroundWindow(front);
        ASSERT_EQ(GetForegroundWindow(), front);
        if (focus) SetFocus(focus);
    }
    // EVENT_OBJECT_FOCUS for the client area of hwnd, from thread (default: ours).
    static void focus_event(HWND hwnd, DWORD thread = GetCurrentThreadId(), LONG child = CHILDID_SELF) {
        focus_callback(nullptr, EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, child, thread, 0);
    }
    static std::wstring keys() { return std::wstring(word_keys(app().typing.word)); }
    // What is in front at a key, as the keyboard hook reads it.
    static KeyFront front_now(bool with_focus) {
        KeyFront front;
        front.window = reinterpret_cast<uintptr_t>(GetForegroundWindow());
        front.focus = with_focus ? reinterpret_cast<uintptr_t>(GetFocus()) : 0;
        front.focus_known = with_focus;
        return front;
    }
    // A letter as the keyboard hook takes it: the word notes where it goes.
    static void type(wchar_t letter) {
        Typing& typing = app().typing;
        if (word_key_window(typing.window, word_keys(typing.word).empty(), front_now)) typing_end_word(typing);
        word_on_letter(typing.word, word_rules(typing), letter);
    }

    HWND window = nullptr, first = nullptr, second = nullptr, other_window = nullptr;
};

TEST_F(Field, AFocusEventForAnotherFieldEndsTheWordAndOwnWindowsChangeNothing) {
    bring(window, first);
    focus_event(first);
    type(L'a');

    focus_event(first);
    EXPECT_EQ(keys(), L"a") << "the same field again";
    focus_event(second, GetCurrentThreadId() + 4);
    EXPECT_EQ(keys(), L"a") << "a program in the background moving its own focus";

    // The panel takes the front (its own focus event comes too) and gives it back.
    bring(panel_window, nullptr);
    focus_event(panel_window);
    EXPECT_EQ(keys(), L"a") << "ZUMIRA's own window";
    bring(window, first);
    focus_event(first);
    EXPECT_EQ(keys(), L"") << "back from the panel: the user clicked";

    type(L'b');
    focus_event(second);
    EXPECT_EQ(keys(), L"") << "another control of the window";
    type(L'c');
    focus_event(second, GetCurrentThreadId(), 7);
    EXPECT_EQ(keys(), L"") << "another element of the same control";
}

TEST_F(Field, TheRefreshFindsTheFocusMovedWithoutAnyEvent) {
    // As under Wine, where no WinEvent arrives: only the refresh samples the focus.
    bring(window, first);
    refresh_context();
    type(L'a');
    refresh_context();
    EXPECT_EQ(keys(), L"a") << "a refresh tick in the same field";

    SetFocus(second);  // the program moves its own focus: no click, no key
    refresh_context();
    EXPECT_EQ(keys(), L"");

    type(L'b');
    other_window = top_level(L"notification");
    bring(other_window, nullptr);  // another window comes to the front by itself
    refresh_context();
    EXPECT_EQ(keys(), L"");
}

}  // namespace
