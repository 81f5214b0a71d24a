// zumira-target.exe OUTPUT_FILE [TITLE [SECOND_OUTPUT_FILE]]
//
// The window the bench types into: one top-level window filled by a multi-line
// EDIT control that has the focus. On every change of its text the whole text is
// written to OUTPUT_FILE (write_text_file: UTF-16LE, no byte-order mark, never
// half-written). The file is also written once at start (empty), which tells the
// bench that the window is up.
//
// With SECOND_OUTPUT_FILE the window holds a second EDIT below the first, whose text
// goes to that file the same way; posting TARGET_MSG_OTHER_FIELD moves the keyboard
// focus to the other EDIT, as a program that moves its own focus does (no click, no
// key). Posting TARGET_MSG_CLEAR to the window (class "ZUMIRATarget") empties both.
// Copies of this program under other names (cs2.exe) stand in for games.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "text_file_win32.h"

namespace {

constexpr wchar_t TARGET_CLASS[] = L"ZUMIRATarget";
constexpr wchar_t DEFAULT_TITLE[] = L"ZUMIRA target";
constexpr UINT TARGET_MSG_CLEAR = WM_APP + 100;
constexpr UINT TARGET_MSG_OTHER_FIELD = WM_APP + 101;

// The fields: the first always, the second with SECOND_OUTPUT_FILE; the control id is
// the index plus one.
struct Field {
    std::wstring output_path;
    HWND edit = nullptr;
};
Field fields[2];
int field_count = 1;
int focused = 0;  // the field that has (or gets back) the focus
HFONT edit_font = nullptr;

HWND create_edit(HWND parent, HINSTANCE instance, int index) {
    HWND edit = CreateWindowExW(
        0, L"EDIT", L"",
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0, 0, 0,
        0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(index + 1)), instance, nullptr);
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(edit_font), FALSE);
    return edit;
}

LRESULT CALLBACK target_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE: {
        const HINSTANCE instance = reinterpret_cast<CREATESTRUCTW*>(lparam)->hInstance;
        edit_font = CreateFontW(-20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH, L"Segoe UI");
        for (int i = 0; i < field_count; ++i) fields[i].edit = create_edit(window, instance, i);
        return 0;
    }
    case WM_SIZE: {
        // The fields share the height, one above the other.
        const int height = HIWORD(lparam) / field_count;
        for (int i = 0; i < field_count; ++i) MoveWindow(fields[i].edit, 0, i * height, LOWORD(lparam), height, TRUE);
        return 0;
    }
    case WM_SETFOCUS:
        SetFocus(fields[focused].edit);
        return 0;
    case WM_COMMAND: {
        const int index = LOWORD(wparam) - 1;
        if (index >= 0 && index < field_count) {
            if (HIWORD(wparam) == EN_CHANGE) write_text_file(fields[index].output_path, fields[index].edit);
            if (HIWORD(wparam) == EN_SETFOCUS) focused = index;
        }
        return 0;
    }
    case TARGET_MSG_OTHER_FIELD:
        SetFocus(fields[(focused + 1) % field_count].edit);
        return 0;
    case TARGET_MSG_CLEAR:
        for (int i = 0; i < field_count; ++i) {
            SetWindowTextW(fields[i].edit, L"");
            write_text_file(fields[i].output_path, fields[i].edit);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc < 2) {
        MessageBoxW(nullptr, L"usage: zumira-target.exe OUTPUT_FILE [TITLE [SECOND_OUTPUT_FILE]]", DEFAULT_TITLE,
                    MB_OK);
        return 2;
    }
    fields[0].output_path = argv[1];
    std::wstring title = argc > 2 ? argv[2] : DEFAULT_TITLE;
    if (argc > 3) {
        fields[1].output_path = argv[3];
        field_count = 2;
    }
    LocalFree(argv);

    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = target_window_proc;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    window_class.lpszClassName = TARGET_CLASS;
    RegisterClassW(&window_class);

    // Away from the taskbar and its notification area at the bottom right.
    HWND window = CreateWindowExW(0, TARGET_CLASS, title.c_str(), WS_OVERLAPPEDWINDOW, 60, 60,
                                  640, 300, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    SetForegroundWindow(window);
    SetFocus(fields[0].edit);
    // The second file first: the first one's appearing tells the bench all is up.
    for (int i = field_count - 1; i >= 0; --i) write_text_file(fields[i].output_path, fields[i].edit);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(edit_font);
    return 0;
}
