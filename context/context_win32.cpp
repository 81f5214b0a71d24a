#include "context/context_win32.h"

#include <psapi.h>

#include "context/context.h"
#include "context/mode_state.h"
#include "input/hook_logic.h"
#include "input/hooks_win32.h"
#include "input/word_buffer.h"
#include "shell/app_win32.h"
#include "shell/ids.h"
#include "shell/tray_win32.h"

HHOOK keyboard_hook = nullptr;
HHOOK mouse_hook = nullptr;
std::wstring last_foreground_exe;
bool layout_warned = false;

// The lower-case executable name of the window's process; empty when it cannot be named.
static std::wstring foreground_exe_name(HWND hwnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == 0) return std::wstring();
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process) return std::wstring();
    wchar_t path[260];
    DWORD size = 260;
    std::wstring name;
    if (QueryFullProcessImageNameW(process, 0, path, &size)) {
        name = exe_name_from_path(std::wstring(path, size));
    }
    CloseHandle(process);
    return name;
}

static ForegroundSample sample_foreground(HWND hwnd) {
    ForegroundSample sample;
    if (!hwnd) return sample;
    if (hwnd == control_window) {
        sample.kind = ForegroundKind::control_window;
        return sample;
    }
    sample.kind = ForegroundKind::other;
    sample.name = foreground_exe_name(hwnd);
    if (sample.name.empty()) {
        wchar_t title[256] = {};
        GetWindowTextW(hwnd, title, 256);
        sample.title = title;
    }
    const DWORD thread = GetWindowThreadProcessId(hwnd, nullptr);
    const HKL layout = GetKeyboardLayout(thread);
    sample.lang = static_cast<unsigned>(reinterpret_cast<UINT_PTR>(layout) & 0xFFFF);
    return sample;
}

void refresh_context() {
    const ForegroundSample sample = sample_foreground(GetForegroundWindow());
    const RefreshOutcome outcome = refresh_decide(sample, mode, last_foreground_exe, layout_warned);
    if (outcome.reset_word) word_reset();
    if (outcome.trim_working_set) K32EmptyWorkingSet(GetCurrentProcess());
    if (outcome.layout_balloon) show_balloon(LAYOUT_WARNING_TITLE, LAYOUT_WARNING_TEXT);

    apply_hook_policy();
    update_tray_icon(mode.in_game, mode.chatting, mode.vietnamese);
    if (panel_window && IsWindowVisible(panel_window)) InvalidateRect(panel_window, nullptr, FALSE);
}

// Installs or removes one hook; a hook already in the wanted state is not touched.
static void set_hook(HHOOK& hook, bool wanted, int kind, HOOKPROC proc) {
    if (wanted && !hook) {
        hook = SetWindowsHookExW(kind, proc, app_instance, 0);
    } else if (!wanted && hook) {
        UnhookWindowsHookEx(hook);
        hook = nullptr;
    }
}

void apply_hook_policy() {
    const HookPolicy policy = hook_policy(mode.in_game, mode.chat_in_game, mode.vietnamese);
    // Keys released while the hook was out were never seen: start from released keys.
    if (policy.keyboard && !keyboard_hook) hook_state_clear();
    set_hook(keyboard_hook, policy.keyboard, WH_KEYBOARD_LL, keyboard_hook_proc);
    set_hook(mouse_hook, policy.mouse, WH_MOUSE_LL, mouse_hook_proc);
}

void remove_hooks() {
    set_hook(keyboard_hook, false, WH_KEYBOARD_LL, keyboard_hook_proc);
    set_hook(mouse_hook, false, WH_MOUSE_LL, mouse_hook_proc);
}

void CALLBACK foreground_callback(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
    PostMessageW(control_window, MSG_REFRESH, 0, 0);
}
