// zumira-target.exe OUTPUT_FILE [TITLE]
//
// The window the bench types into: one top-level window filled by a multi-line
// EDIT control that has the focus. On every change of its text the whole text is
// written to OUTPUT_FILE as UTF-16LE without a byte-order mark. It is written to a
// side file first and renamed over OUTPUT_FILE, so a reader sees either the old
// text or the new one, never a half-written file. The file is also written once
// at start (empty), which tells the bench that the window is up.
//
// Posting TARGET_MSG_CLEAR to the window (class "ZUMIRATarget") empties the text.
// Copies of this program under other names (cs2.exe) stand in for games.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

constexpr wchar_t TARGET_CLASS[] = L"ZUMIRATarget";
constexpr wchar_t DEFAULT_TITLE[] = L"ZUMIRA target";
constexpr UINT TARGET_MSG_CLEAR = WM_APP + 100;
constexpr int EDIT_ID = 1;

std::wstring output_path;
HWND edit_window = nullptr;
HFONT edit_font = nullptr;

void write_text_file() {
    int length = GetWindowTextLengthW(edit_window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    length = GetWindowTextW(edit_window, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));

    std::wstring side_path = output_path + L".part";
    HANDLE file = CreateFileW(side_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    BOOL ok = bytes == 0 || WriteFile(file, text.data(), bytes, &written, nullptr);
    CloseHandle(file);
    if (ok && written == bytes) {
        MoveFileExW(side_path.c_str(), output_path.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
}

LRESULT CALLBACK target_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        edit_window = CreateWindowExW(
            0, L"EDIT", L"",
            WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
            0, 0, 0, 0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(EDIT_ID)),
            reinterpret_cast<CREATESTRUCTW*>(lparam)->hInstance, nullptr);
        SendMessageW(edit_window, EM_SETLIMITTEXT, 0, 0);
        edit_font = CreateFontW(-20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH, L"Segoe UI");
        SendMessageW(edit_window, WM_SETFONT, reinterpret_cast<WPARAM>(edit_font), FALSE);
        return 0;
    case WM_SIZE:
        MoveWindow(edit_window, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
        return 0;
    case WM_SETFOCUS:
        SetFocus(edit_window);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wparam) == EDIT_ID && HIWORD(wparam) == EN_CHANGE) write_text_file();
        return 0;
    case TARGET_MSG_CLEAR:
        SetWindowTextW(edit_window, L"");
        write_text_file();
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
        MessageBoxW(nullptr, L"usage: zumira-target.exe OUTPUT_FILE [TITLE]", DEFAULT_TITLE, MB_OK);
        return 2;
    }
    output_path = argv[1];
    std::wstring title = argc > 2 ? argv[2] : DEFAULT_TITLE;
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
    SetFocus(edit_window);
    write_text_file();

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(edit_font);
    return 0;
}
