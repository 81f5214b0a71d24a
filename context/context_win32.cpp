#include "context/context_win32.h"

#include "shell/app_win32.h"
#include "shell/ids.h"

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

ForegroundSample sample_foreground(HWND hwnd) {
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

void CALLBACK foreground_callback(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
    PostMessageW(control_window, MSG_REFRESH, 0, 0);
}
