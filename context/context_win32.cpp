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

// The lower-case executable name of the window's process (empty when it cannot be
// named) and its integrity level.
static void sample_process(HWND hwnd, ForegroundSample& sample) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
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
    sample.kind = ForegroundKind::other;
    sample_process(hwnd, sample);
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

void CALLBACK foreground_callback(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
    PostMessageW(control_window, MSG_REFRESH, 0, 0);
}
