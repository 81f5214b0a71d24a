#include <windows.h>
#include <wtsapi32.h>

#include <cstdlib>
#include <string>

#include "context/context_win32.h"
#include "context/game_list.h"
#include "input/hooks_win32.h"
#include "input/paste_win32.h"
#include "shell/paste_glue_win32.h"
#include "panel/panel_win32.h"
#include "settings/log.h"
#include "settings/log_win32.h"
#include "base/app_directory.h"
#include "settings/settings.h"
#include "base/app_win32.h"
#include "shell/app_win32.h"
#include "shell/menu.h"
#include "shell/control_window_win32.h"
#include "shell/hook_thread_win32.h"
#include "base/ids.h"
#include "base/scoped_win32.h"
#include "shell/refresh_win32.h"
#include "shell/indicator_win32.h"
#include "shell/texts.h"
#include "shell/elevate.h"
#include "context/elevation.h"
#include "shell/tray_win32.h"
#include "update/update.h"
#include "update/update_win32.h"

// Only one instance at a time: the mutex is held from here until wWinMain returns.
// another_runs: an instance holds it already. No handle: carry on without the guard.
#if defined(__GLIBCXX__)
// libstdc++'s default terminate handler prints the demangled type of an uncaught
// exception to a console this program does not have, and brings its 45 KB demangler
// into the executable. Defined here, in the executable's own object, it replaces the
// library's; it ends the process as the library's does after printing.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
// Built without exceptions, the program ends when a container passes its limits, as an
// uncaught exception would. Defined here, these keep out the library's versions, which
// build exception objects with strings of their own (about 30 KB).
namespace std {
void __throw_bad_cast() { std::abort(); }
void __throw_bad_alloc() { std::abort(); }
void __throw_bad_typeid() { std::abort(); }
void __throw_logic_error(const char*) { std::abort(); }
void __throw_range_error(const char*) { std::abort(); }
void __throw_domain_error(const char*) { std::abort(); }
void __throw_length_error(const char*) { std::abort(); }
void __throw_out_of_range(const char*) { std::abort(); }
void __throw_bad_exception() { std::abort(); }
void __throw_runtime_error(const char*) { std::abort(); }
void __throw_overflow_error(const char*) { std::abort(); }
void __throw_underflow_error(const char*) { std::abort(); }
void __throw_invalid_argument(const char*) { std::abort(); }
void __throw_out_of_range_fmt(const char*, ...) { std::abort(); }
void __throw_bad_array_new_length() { std::abort(); }
}  // namespace std
#endif

static ScopedHandle claim_single_instance(bool* another_runs) {
    ScopedHandle mutex(CreateMutexW(nullptr, TRUE, L"ZUMIRASingleInstance"));
    const DWORD error = GetLastError();
    const InstanceClaim claim = instance_claim(static_cast<bool>(mutex), error, take_over_asked(command_line_args()));
    *another_runs = claim == InstanceClaim::another_runs;
    if (claim == InstanceClaim::wait) {
        // The instance that started this one ends now; its mutex, released or abandoned
        // with its process, becomes this one's.
        const DWORD waited = WaitForSingleObject(mutex.get(), TAKE_OVER_WAIT_MS);
        *another_runs = waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED;
    }
    return mutex;
}

static void create_windows(HINSTANCE instance) {
    WNDCLASSW control_class = {};
    control_class.lpfnWndProc = control_window_proc;
    control_class.hInstance = instance;
    control_class.lpszClassName = L"ZUMIRAWnd";
    RegisterClassW(&control_class);
    // An ordinary top-level window that is never shown, so that it hears broadcasts
    // such as "TaskbarCreated" (a message-only window would not).
    control_window = CreateWindowExW(0, L"ZUMIRAWnd", L"ZUMIRA", 0, 0, 0, 0, 0, nullptr, nullptr,
                                     instance, nullptr);

    WNDCLASSW panel_class = {};
    panel_class.lpfnWndProc = panel_window_proc;
    panel_class.hInstance = instance;
    panel_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    panel_class.lpszClassName = L"ZUMIRAPanel";
    RegisterClassW(&panel_class);
    panel_window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"ZUMIRAPanel", L"ZUMIRA", WS_POPUP, 0,
                                   0, PANEL_WIDTH, PANEL_HEIGHT, nullptr, nullptr, instance, nullptr);
}

static void run_message_loop() {
    MSG message = {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    app_instance = instance;

    // The modes in which this executable runs one task and ends, before anything of
    // the tray: apply mode, and the update helper.
    int mode_exit_code = 0;
    if (run_apply_mode_if_asked(&mode_exit_code)) return mode_exit_code;
    if (run_update_helper_if_asked(&mode_exit_code)) return mode_exit_code;

    bool another_runs = false;
    ScopedHandle instance_mutex = claim_single_instance(&another_runs);
    if (another_runs) {
        MessageBoxW(nullptr, ALREADY_RUNNING_TEXT, ALREADY_RUNNING_CAPTION, MB_ICONINFORMATION | MB_OK);
        return 0;
    }

    init_app_directory();
    log_event(log_text_start(CURRENT_VERSION));
    App& a = app();
    apply_settings(load_settings(), false);
    const IntegritySample own = own_integrity();
    a.elevated = own.known && own.level >= INTEGRITY_HIGH;
    HookTarget hooks;
    hooks.typing = &a.typing;
    hooks_attach(hooks);
    start_hook_thread();  // failing, the hooks run on this thread as before

    taskbar_created_message = RegisterWindowMessageW(L"TaskbarCreated");
    create_windows(instance);
    create_indicator_window(instance);
    follow_convert_key(a.settings.convert_key);  // the hotkey needs the control window
    add_tray_icon();
    // Unlocks of the session come as WM_WTSSESSION_CHANGE; the window unregisters as it
    // is destroyed.
    WTSRegisterSessionNotification(control_window, NOTIFY_FOR_THIS_SESSION);

    ScopedWinEventHook foreground_hook(SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                                                       foreground_callback, 0, 0, WINEVENT_OUTOFCONTEXT));
    // The focus moving to another control ends the word; ZUMIRA's own windows do not.
    ScopedWinEventHook focus_hook(SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, focus_callback, 0,
                                                  0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));

    // A staging file left by an earlier update; still in use, it stays for a later start.
    DeleteFileW((app_directory + STAGING_NAME).c_str());

    SetTimer(control_window, TIMER_REFRESH, REFRESH_PERIOD_MS, nullptr);
    refresh_context();  // the first decision on game mode installs the hooks and raw input
    SetTimer(control_window, TIMER_FIRST_CHECK, FIRST_CHECK_DELAY_MS, nullptr);
    show_balloon(GREETING_TITLE, greeting_text(app().settings.switch_key, app().settings.typing_vni));
    follow_other_input_methods();  // after the greeting, so that its balloon is the one left
    // Asks schtasks.exe about the log-on task: once the hooks and the tray are up.
    a.autostart = is_autostart();
    trim_working_set();  // what start-up alone needed

    run_message_loop();

    stop_paste_sender();  // what it still holds goes out, and the user's clipboard comes back
    stop_hook_thread();  // the hooks out, keyboard first; the WinEvent hooks and the mutex as wWinMain returns
    return 0;
}
