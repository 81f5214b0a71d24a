#include "context/context_win32.h"

#include "context/integrity_win32.h"
#include "base/app_win32.h"
#include "base/ids.h"
#include "base/scoped_win32.h"

std::wstring last_foreground_exe;
bool layout_warned = false;
bool elevated_in_front = false;
IntegritySample (*foreground_integrity)(HANDLE process) = process_integrity;
std::set<std::wstring> elevated_warned;
FieldState field_state;

// The window last sampled, its thread and what its process gave.
static HWND sampled_window = nullptr;
static DWORD sampled_thread = 0;
static ForegroundSample sampled_process;
static bool layout_known = false;
static unsigned sampled_lang = 0;

// The lower-case executable name of the window's process (empty when it cannot be
// named) and its integrity level.
static void sample_process(HWND hwnd, ForegroundSample& sample) {
    DWORD pid = 0;
    sampled_thread = GetWindowThreadProcessId(hwnd, &pid);
    if (pid == 0) return;
    sample.has_process = true;
    ScopedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    if (!process) return;
    wchar_t path[260];
    DWORD size = 260;
    if (QueryFullProcessImageNameW(process.get(), 0, path, &size)) {
        sample.name = exe_name_from_path(std::wstring(path, size));
    }
    sample.integrity = foreground_integrity(process.get());
}

// The thread and process of hwnd, read again only for another window than last time.
static void follow_window(HWND hwnd) {
    if (hwnd == sampled_window) return;
    sampled_window = hwnd;
    sampled_thread = 0;
    layout_known = false;
    sampled_process = ForegroundSample{};
    sample_process(hwnd, sampled_process);
}

void forget_sampled_process() { sampled_window = nullptr; }

IntegritySample own_integrity() {
    static const IntegritySample own = process_integrity(GetCurrentProcess());
    return own;
}

Front sample_front() {
    Front front;
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(0, &info) && info.hwndActive) {
        front.window = info.hwndActive;
        front.focus = info.hwndFocus;
        front.focus_known = true;
    } else {
        front.window = GetForegroundWindow();
    }
    return front;
}

ForegroundSample sample_foreground(HWND hwnd, bool input_since) {
    ForegroundSample sample;
    if (!hwnd) return sample;
    if (hwnd == control_window) {
        sample.kind = ForegroundKind::control_window;
        return sample;
    }
    follow_window(hwnd);
    sample = sampled_process;
    sample.kind = ForegroundKind::other;
    if (sample.name.empty()) {
        wchar_t title[256] = {};
        GetWindowTextW(hwnd, title, 256);
        sample.title = title;
    }
    if (input_since || !layout_known) {
        const HKL layout = GetKeyboardLayout(sampled_thread);
        sampled_lang = static_cast<unsigned>(reinterpret_cast<UINT_PTR>(layout) & 0xFFFF);
        layout_known = true;
    }
    sample.lang = sampled_lang;
    return sample;
}

FieldOwner own_window_kind(HWND hwnd) {
    if (!hwnd) return FieldOwner::none;
    if (hwnd == panel_window) return FieldOwner::panel;
    if (hwnd == control_window) return FieldOwner::own;
    return FieldOwner::other;
}

FieldSample sample_field(const Front& front, DWORD* thread) {
    FieldSample sample;
    if (thread) *thread = 0;
    sample.owner = own_window_kind(front.window);
    if (sample.owner != FieldOwner::other) return sample;
    sample.window = reinterpret_cast<uintptr_t>(front.window);
    follow_window(front.window);
    if (thread) *thread = sampled_thread;
    sample.focus = reinterpret_cast<uintptr_t>(front.focus);
    sample.focus_known = front.focus_known;
    return sample;
}

void CALLBACK foreground_callback(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
    PostMessageW(control_window, MSG_REFRESH, 0, 0);
}
