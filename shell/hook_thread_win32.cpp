#include "shell/hook_thread_win32.h"

#include <windows.h>

#include "base/app_win32.h"
#include "base/scoped_win32.h"
#include "input/hooks_win32.h"
#include "settings/log.h"
#include "settings/log_win32.h"
#include "shell/app_win32.h"

unsigned long hook_thread_id = 0;

namespace {

constexpr UINT MSG_HOOK_RUN = WM_APP + 1;  // lParam: a Job, run on the hook thread
const wchar_t HOOK_CLASS[] = L"ZUMIRAHooks";

struct Job {
    void (*run)(void*);
    void* context;
};

struct HookThread {
    HWND window = nullptr;
    ScopedHandle thread;
    ScopedHandle ready;
} hook_thread;

LRESULT CALLBACK hook_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == MSG_HOOK_RUN) {
        const Job* job = reinterpret_cast<const Job*>(lparam);
        job->run(job->context);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

DWORD WINAPI hook_thread_main(void*) {
    hook_thread.window =
        CreateWindowExW(0, HOOK_CLASS, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, app_instance, nullptr);
    SetEvent(hook_thread.ready.get());
    if (!hook_thread.window) return 1;
    // The hook procedures are called from inside GetMessageW.
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    remove_hooks();  // on the thread that installed them
    DestroyWindow(hook_thread.window);
    return 0;
}

}  // namespace

bool start_hook_thread() {
    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = hook_window_proc;
    window_class.hInstance = app_instance;
    window_class.lpszClassName = HOOK_CLASS;
    RegisterClassW(&window_class);  // already there when a test starts it again
    hook_thread.ready.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!hook_thread.ready) return false;
    DWORD id = 0;
    hook_thread.thread.reset(CreateThread(nullptr, 0, hook_thread_main, nullptr, 0, &id));
    if (!hook_thread.thread) {
        log_event(log_text_hook_thread_failed(GetLastError()));
        return false;
    }
    WaitForSingleObject(hook_thread.ready.get(), INFINITE);
    if (!hook_thread.window) {
        log_event(log_text_hook_thread_failed(GetLastError()));
        WaitForSingleObject(hook_thread.thread.get(), INFINITE);
        hook_thread.thread.reset();
        return false;
    }
    hook_thread_id = id;
    return true;
}

void stop_hook_thread() {
    if (!hook_thread.thread) {
        remove_hooks();
        return;
    }
    PostThreadMessageW(hook_thread_id, WM_QUIT, 0, 0);
    WaitForSingleObject(hook_thread.thread.get(), INFINITE);
    hook_thread.thread.reset();
    hook_thread.window = nullptr;
    hook_thread_id = 0;
}

void on_hook_thread_run(void (*run)(void*), void* context) {
    if (!hook_thread.window || GetCurrentThreadId() == hook_thread_id) {
        run(context);
        return;
    }
    // Sent, not posted: the UI thread waits for the hook thread, which never waits for
    // the UI thread, and what the job points at stays the caller's.
    Job job = {run, context};
    SendMessageW(hook_thread.window, MSG_HOOK_RUN, 0, reinterpret_cast<LPARAM>(&job));
}

static ModeState mode_seen;

ModeState typing_mode() { return hook_thread.window ? mode_seen : app().typing.mode; }

void typing_mode_seen(const ModeState& mode) { mode_seen = mode; }
