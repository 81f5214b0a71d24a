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
    sampled_process = ForegroundSample{};
    sample_process(hwnd, sampled_process);
}

void forget_sampled_process() { sampled_window = nullptr; }

IntegritySample own_integrity() {
    static const IntegritySample own = process_integrity(GetCurrentProcess());
    return own;
}

ForegroundSample sample_foreground(HWND hwnd) {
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
    const HKL layout = GetKeyboardLayout(sampled_thread);
    sample.lang = static_cast<unsigned>(reinterpret_cast<UINT_PTR>(layout) & 0xFFFF);
    return sample;
}

FieldOwner own_window_kind(HWND hwnd) {
    if (!hwnd) return FieldOwner::none;
    if (hwnd == panel_window) return FieldOwner::panel;
    if (hwnd == control_window) return FieldOwner::own;
    return FieldOwner::other;
}

FieldSample sample_field(HWND hwnd, DWORD* thread) {
    FieldSample sample;
    if (thread) *thread = 0;
    sample.owner = own_window_kind(hwnd);
    if (sample.owner != FieldOwner::other) return sample;
    sample.window = reinterpret_cast<uintptr_t>(hwnd);
    follow_window(hwnd);
    if (thread) *thread = sampled_thread;
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (sampled_thread != 0 && GetGUIThreadInfo(sampled_thread, &info)) {
        sample.focus = reinterpret_cast<uintptr_t>(info.hwndFocus);
        sample.focus_known = true;
    }
    return sample;
}

void CALLBACK foreground_callback(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
    PostMessageW(control_window, MSG_REFRESH, 0, 0);
}
