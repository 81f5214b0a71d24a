#include "context/context_win32.h"

#include "context/integrity_win32.h"
#include "base/app_win32.h"
#include "base/ids.h"
#include "base/scoped_win32.h"

IntegritySample (*foreground_integrity)(HANDLE process) = process_integrity;

// The window last sampled, its thread, and the sample: what its process gave is kept
// while the same window stays in front.
static struct {
    HWND window;
    DWORD thread;
    bool layout_known;
} sampled;
static ForegroundSample front_sample;

// The thread of hwnd, the lower-case executable name of its process (empty when it
// cannot be named) and the process's integrity level, read again only for another
// window than last time.
static void follow_window(HWND hwnd) {
    if (hwnd == sampled.window) return;
    ForegroundSample& sample = front_sample;
    sampled.window = hwnd;
    // sample_field may be the first to follow a new window; this makes the next sample_foreground
    // read its layout even when no input came.
    sampled.layout_known = false;
    // Cleared before the lookups, so that an early return leaves an unnamed process of unknown
    // level, not the previous window's data.
    sample.name.clear();
    sample.has_process = false;
    sample.integrity = IntegritySample{};
    DWORD pid = 0;
    sampled.thread = GetWindowThreadProcessId(hwnd, &pid);
    if (pid == 0) return;
    sample.has_process = true;
    // The limited right is enough for the image path and is granted for more processes than the
    // full query right.
    ScopedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    if (!process) return;
    wchar_t path[260];
    DWORD size = 260;
    if (QueryFullProcessImageNameW(process.get(), 0, path, &size)) {
        sample.name = exe_name_from_path(std::wstring(path, size));
    }
    sample.integrity = foreground_integrity(process.get());
}

// The callers of follow_window filter out a null window, so null here differs from whatever comes
// next.
void forget_sampled_process() { sampled.window = nullptr; }

IntegritySample own_integrity() {
    static const IntegritySample own = process_integrity(GetCurrentProcess());
    return own;
}

Front sample_front() {
    Front front;
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    // Thread id 0 asks for the foreground thread.
    if (GetGUIThreadInfo(0, &info) && info.hwndActive) {
        front.window = info.hwndActive;
        front.focus = info.hwndFocus;
        front.focus_known = true;
    } else {
        // focus_known stays false here, so field_decide does not take the null focus for a moved
        // one.
        front.window = GetForegroundWindow();
    }
    return front;
}

const ForegroundSample& sample_foreground(HWND hwnd, bool input_since) {
    ForegroundSample& sample = front_sample;
    // The panel counts as other here, while own_window_kind tells it apart.
    sample.kind = !hwnd ? ForegroundKind::none
                        : hwnd == control_window ? ForegroundKind::control_window : ForegroundKind::other;
    // Name, title and lang still describe the last other window after this return, so kind must be
    // checked first.
    if (sample.kind != ForegroundKind::other) return sample;
    follow_window(hwnd);
    sample.title.clear();
    if (sample.name.empty()) {
        wchar_t title[256] = {};
        GetWindowTextW(hwnd, title, 256);
        sample.title = title;
    }
    if (input_since || !sampled.layout_known) {
        const HKL layout = GetKeyboardLayout(sampled.thread);
        // The low word of the layout handle is its language: 0x042A042A gives 0x042A,
        // LANG_VIETNAMESE_LAYOUT.
        sample.lang = static_cast<unsigned>(reinterpret_cast<UINT_PTR>(layout) & 0xFFFF);
        sampled.layout_known = true;
    }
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
    if (thread) *thread = sampled.thread;
    sample.focus = reinterpret_cast<uintptr_t>(front.focus);
    sample.focus_known = front.focus_known;
    return sample;
}

void CALLBACK foreground_callback(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
    // Only posts, so the refresh runs later from the message queue and not inside the event
    // callback.
    PostMessageW(control_window, MSG_REFRESH, 0, 0);
}
