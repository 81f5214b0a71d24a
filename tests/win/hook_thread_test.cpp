// The hooks on a thread of their own: keys typed while the UI thread is busy reach the
// hook at once and compose in order.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "base/app_win32.h"
#include "input/hooks_win32.h"
#include "input/typing.h"
#include "shell/hook_thread_win32.h"
#include "tests/win/test_app.h"

namespace {

// The replacements the hook sent, in order (written on the hook thread only).
std::vector<std::wstring> replaced;

UINT WINAPI record_send_input(UINT count, LPINPUT inputs, int) {
    std::wstring text;
    for (UINT i = 0; i < count; ++i) {
        const KEYBDINPUT& key = inputs[i].ki;
        if ((key.dwFlags & KEYEVENTF_UNICODE) && !(key.dwFlags & KEYEVENTF_KEYUP)) text += wchar_t(key.wScan);
    }
    replaced.push_back(text);
    return count;  // not sent: nothing comes back through the hook
}

struct Typist {
    const char* keys;
    std::atomic<DWORD> slowest{0};  // the longest wait of a key for the hook, in ms
    std::atomic<bool> lost{false};  // a key the hook had not got within 1 s
};

// Types keys with SendInput, one at a time, each once the hook has got the last.
DWORD WINAPI type_keys(void* context) {
    Typist& typist = *static_cast<Typist*>(context);
    for (const char* k = typist.keys; *k; ++k) {
        for (bool down : {true, false}) {
            INPUT input = {};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = static_cast<WORD>(*k);
            input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
            const DWORD before = keyboard_hook_events;
            const DWORD sent_at = GetTickCount();
            if (SendInput(1, &input, sizeof input) != 1) typist.lost = true;
            while (keyboard_hook_events == before && GetTickCount() - sent_at < 1000) Sleep(1);
            const DWORD waited = GetTickCount() - sent_at;
            if (keyboard_hook_events == before) typist.lost = true;
            if (waited > typist.slowest) typist.slowest = waited;
        }
    }
    return 0;
}

TEST(HookThread, KeysTypedWhileTheUiThreadIsBusyComposeInOrder) {
    TestApp test_app;
    app_instance = GetModuleHandleW(nullptr);
    control_window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, app_instance, nullptr);
    ASSERT_NE(control_window, nullptr);
    HookTarget target;
    target.typing = &app().typing;
    target.send_input = record_send_input;
    target.typed_injected = true;
    hooks_attach(target);
    replaced.clear();
    ASSERT_TRUE(start_hook_thread());
    HookPolicy keyboard_only;
    keyboard_only.keyboard = true;
    HookInstallResult installed;
    on_hook_thread([&] { installed = install_hooks(keyboard_only); });
    ASSERT_FALSE(installed.keyboard_failed);

    // The UI thread (this one) is busy for 2 s, pumping nothing, while the keys go in.
    Typist typist;
    typist.keys = "VIEETJ";
    HANDLE typing = CreateThread(nullptr, 0, type_keys, &typist, 0, nullptr);
    ASSERT_NE(typing, nullptr);
    Sleep(2000);
    EXPECT_EQ(WaitForSingleObject(typing, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(typing);

    EXPECT_FALSE(typist.lost) << "a key the hook did not get while the UI thread was busy";
    EXPECT_LT(typist.slowest.load(), 500u) << "a key waited for the UI thread";
    std::wstring keys;
    std::vector<std::wstring> sent;
    on_hook_thread([&] {
        keys = std::wstring(word_keys(app().typing.word));
        sent = replaced;
    });
    EXPECT_EQ(keys, L"vieetj");
    ASSERT_EQ(sent.size(), 2u);  // ê at the second e, then ệt at the j
    EXPECT_NE(sent[0].find(L"\u00EA"), std::wstring::npos);
    EXPECT_NE(sent[1].find(L"\u1EC7t"), std::wstring::npos);

    stop_hook_thread();
    EXPECT_EQ(keyboard_hook.get(), nullptr);
    hooks_attach(HookTarget{});
    DestroyWindow(control_window);
    control_window = nullptr;
}

}  // namespace
