// The baseline of scripts/measure-tray.sh: a tray program with nothing else, built with
// ZUMIRA's toolchain and flags: one hidden window, one notification icon, a message
// loop. What ZUMIRA uses beyond it is its own.
#include <windows.h>
#include <shellapi.h>

static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = window_proc;
    window_class.hInstance = instance;
    window_class.lpszClassName = L"MinimalTrayWnd";
    RegisterClassW(&window_class);
    HWND window = CreateWindowExW(0, L"MinimalTrayWnd", L"Minimal tray", 0, 0, 0, 0, 0, nullptr, nullptr, instance,
                                  nullptr);
    NOTIFYICONDATAW icon = {};
    icon.cbSize = sizeof(icon);
    icon.hWnd = window;
    icon.uID = 1;
    icon.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
    icon.uCallbackMessage = WM_APP + 1;
    icon.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    lstrcpynW(icon.szTip, L"Minimal tray", 64);
    Shell_NotifyIconW(NIM_ADD, &icon);
    MSG message = {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    Shell_NotifyIconW(NIM_DELETE, &icon);
    return 0;
}
