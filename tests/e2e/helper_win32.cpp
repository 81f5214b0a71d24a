// zumira-helper.exe COMMAND ARGS...: what the end-to-end bench must do from inside
// Wine. A window is named by two arguments, CLASS and TITLE, matched exactly among
// the top-level windows (hidden ones too); "-" matches any. Numbers take 0x for hex.
// Exit code: 0 done, 1 not found or failed, 2 bad usage. Output is UTF-8, one line.
//
//   find CLASS TITLE [WAIT_MS]        print the first match's HWND (decimal), waiting for it
//   gone CLASS TITLE [WAIT_MS]        wait until no window matches
//   count CLASS TITLE                 print how many windows match
//   foreground CLASS TITLE [WAIT_MS]  make the match the foreground window and check it
//   foreground-title                  print the foreground window's title
//   foreground-class                  print the foreground window's class
//   rect CLASS TITLE                  print "left top right bottom visible" of the match
//   move CLASS TITLE X Y              move the match's top left to X, Y
//   no-balloon CLASS TITLE            take down the balloon of the match's tray icon (id 1)
//   texts CLASS TITLE                 print the match's text, then each child's, one a line
//   all-texts CLASS TITLE             print the text of every match (tooltips: each icon's
//                                     tip and the balloon are windows of one class)
//   workarea                          print "left top right bottom" of the desktop's work area
//   clipboard [TEXT]                  put TEXT on the clipboard; without it, print the
//                                     clipboard's text (exit 1 when it holds none)
//   post CLASS TITLE MSG WPARAM LPARAM  PostMessageW to the match
//   send CLASS TITLE MSG WPARAM LPARAM  SendMessageTimeoutW to the match, print the result
//   keys TOKEN...                     SendInput, one token after another:
//       NAME            press and release (a..z, 0..9, or a name of KEY_NAMES)
//       NAME+NAME...    hold the first ones, tap the last, release in reverse order
//       down:NAME up:NAME   one half of a press
//       text:STRING     the characters of STRING as Unicode key events
//       sleep:MS        wait
#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

struct KeyName {
    const wchar_t* name;
    WORD vk;
    WORD scan;
    bool extended;
};

// Right-hand modifiers carry their own virtual-key codes and scan codes here, which
// X key events cannot give.
constexpr KeyName KEY_NAMES[] = {
    {L"lshift", VK_LSHIFT, 0x2A, false},   {L"rshift", VK_RSHIFT, 0x36, false},
    {L"shift", VK_SHIFT, 0x2A, false},     {L"lctrl", VK_LCONTROL, 0x1D, false},
    {L"rctrl", VK_RCONTROL, 0x1D, true},   {L"ctrl", VK_CONTROL, 0x1D, false},
    {L"lalt", VK_LMENU, 0x38, false},      {L"ralt", VK_RMENU, 0x38, true},
    {L"alt", VK_MENU, 0x38, false},        {L"lwin", VK_LWIN, 0x5B, true},
    {L"rwin", VK_RWIN, 0x5C, true},        {L"enter", VK_RETURN, 0x1C, false},
    {L"esc", VK_ESCAPE, 0x01, false},      {L"backspace", VK_BACK, 0x0E, false},
    {L"tab", VK_TAB, 0x0F, false},         {L"space", VK_SPACE, 0x39, false},
    {L"capslock", VK_CAPITAL, 0x3A, false}, {L"left", VK_LEFT, 0x4B, true},
    {L"right", VK_RIGHT, 0x4D, true},      {L"up", VK_UP, 0x48, true},
    {L"down", VK_DOWN, 0x50, true},        {L"home", VK_HOME, 0x47, true},
    {L"end", VK_END, 0x4F, true},          {L"delete", VK_DELETE, 0x53, true},
    {L"f1", VK_F1, 0x3B, false},           {L"comma", VK_OEM_COMMA, 0x33, false},
    {L"period", VK_OEM_PERIOD, 0x34, false},
};

void print_line(const std::wstring& text) {
    std::wstring line = text + L"\n";
    int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr,
                                   0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), &bytes[0], size,
                        nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
              &written, nullptr);
}

long long parse_number(const wchar_t* text) { return std::wcstoll(text, nullptr, 0); }

std::wstring window_text(HWND window) {
    // WM_GETTEXT with a bound: GetWindowTextW does not ask another process's controls.
    wchar_t buffer[1024] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer),
                        SMTO_ABORTIFHUNG, 2000, &copied);
    return buffer;
}

std::wstring window_class(HWND window) {
    wchar_t buffer[256] = {};
    GetClassNameW(window, buffer, 256);
    return buffer;
}

std::wstring window_title(HWND window) {
    wchar_t buffer[1024] = {};
    GetWindowTextW(window, buffer, 1024);
    return buffer;
}

struct WindowQuery {
    std::wstring class_name;  // empty: any
    std::wstring title;       // empty: any
    std::vector<HWND> found;
};

BOOL CALLBACK collect_window(HWND window, LPARAM lparam) {
    WindowQuery& query = *reinterpret_cast<WindowQuery*>(lparam);
    if (!query.class_name.empty() && window_class(window) != query.class_name) return TRUE;
    if (!query.title.empty() && window_title(window) != query.title) return TRUE;
    query.found.push_back(window);
    return TRUE;
}

std::vector<HWND> find_windows(const wchar_t* class_name, const wchar_t* title) {
    WindowQuery query;
    if (std::wcscmp(class_name, L"-") != 0) query.class_name = class_name;
    if (std::wcscmp(title, L"-") != 0) query.title = title;
    EnumWindows(collect_window, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

// Polls until a match appears (or, with want_gone, until none is left); true when
// that came within wait_ms. found gets the first match.
bool wait_windows(const wchar_t* class_name, const wchar_t* title, DWORD wait_ms, bool want_gone,
                  HWND& found) {
    DWORD start = GetTickCount();
    for (;;) {
        std::vector<HWND> windows = find_windows(class_name, title);
        found = windows.empty() ? nullptr : windows.front();
        if (windows.empty() == want_gone) return true;
        if (GetTickCount() - start >= wait_ms) return false;
        Sleep(50);
    }
}

HWND wait_window(const wchar_t* class_name, const wchar_t* title, DWORD wait_ms) {
    HWND found = nullptr;
    wait_windows(class_name, title, wait_ms, false, found);
    return found;
}

bool make_foreground(HWND window, DWORD wait_ms) {
    DWORD start = GetTickCount();
    for (;;) {
        if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
        HWND current = GetForegroundWindow();
        DWORD current_thread = current ? GetWindowThreadProcessId(current, nullptr) : 0;
        DWORD own_thread = GetCurrentThreadId();
        // Sharing the input state of the present foreground thread lifts the rule
        // that only the foreground process may hand the foreground on.
        bool attached = current_thread != 0 && current_thread != own_thread &&
                        AttachThreadInput(own_thread, current_thread, TRUE);
        BringWindowToTop(window);
        SetForegroundWindow(window);
        if (attached) AttachThreadInput(own_thread, current_thread, FALSE);
        Sleep(30);
        if (GetForegroundWindow() == window) return true;
        if (GetTickCount() - start >= wait_ms) return false;
        Sleep(70);
    }
}

bool key_by_name(const std::wstring& name, KeyName& key) {
    for (const KeyName& row : KEY_NAMES) {
        if (name == row.name) {
            key = row;
            return true;
        }
    }
    if (name.size() == 1 && (std::iswalpha(name[0]) || std::iswdigit(name[0]))) {
        WORD vk = static_cast<WORD>(std::towupper(name[0]));
        key = {nullptr, vk, static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)), false};
        return true;
    }
    return false;
}

INPUT key_input(const KeyName& key, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key.vk;
    input.ki.wScan = key.scan;
    input.ki.dwFlags = (key.extended ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

bool send_inputs(std::vector<INPUT>& inputs) {
    if (inputs.empty()) return true;
    UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    return sent == inputs.size();
}

bool send_token(const std::wstring& token) {
    std::vector<INPUT> inputs;
    KeyName key;
    if (token.rfind(L"sleep:", 0) == 0) {
        Sleep(static_cast<DWORD>(parse_number(token.c_str() + 6)));
        return true;
    }
    if (token.rfind(L"text:", 0) == 0) {
        for (wchar_t c : token.substr(5)) {
            for (bool up : {false, true}) {
                INPUT input = {};
                input.type = INPUT_KEYBOARD;
                input.ki.wScan = c;
                input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
                inputs.push_back(input);
            }
        }
        return send_inputs(inputs);
    }
    if (token.rfind(L"down:", 0) == 0 || token.rfind(L"up:", 0) == 0) {
        bool up = token[0] == L'u';
        if (!key_by_name(token.substr(up ? 3 : 5), key)) return false;
        inputs.push_back(key_input(key, up));
        return send_inputs(inputs);
    }
    std::vector<KeyName> chord;
    size_t begin = 0;
    for (;;) {
        size_t end = token.find(L'+', begin);
        if (!key_by_name(token.substr(begin, end == std::wstring::npos ? end : end - begin), key)) {
            return false;
        }
        chord.push_back(key);
        if (end == std::wstring::npos) break;
        begin = end + 1;
    }
    for (const KeyName& held : chord) inputs.push_back(key_input(held, false));
    for (size_t i = chord.size(); i-- > 0;) inputs.push_back(key_input(chord[i], true));
    return send_inputs(inputs);
}

// Each command gets the arguments after its name.
using Command = int (*)(int argc, wchar_t** argv);

int command_find(int argc, wchar_t** argv) {
    HWND window = wait_window(argv[0], argv[1], argc > 2 ? parse_number(argv[2]) : 0);
    if (window == nullptr) return 1;
    print_line(std::to_wstring(reinterpret_cast<UINT_PTR>(window)));
    return 0;
}

int command_gone(int argc, wchar_t** argv) {
    HWND found = nullptr;
    return wait_windows(argv[0], argv[1], argc > 2 ? parse_number(argv[2]) : 0, true, found) ? 0 : 1;
}

int command_count(int, wchar_t** argv) {
    print_line(std::to_wstring(find_windows(argv[0], argv[1]).size()));
    return 0;
}

int command_foreground(int argc, wchar_t** argv) {
    DWORD wait_ms = argc > 2 ? static_cast<DWORD>(parse_number(argv[2])) : 2000;
    HWND window = wait_window(argv[0], argv[1], wait_ms);
    return window != nullptr && make_foreground(window, wait_ms) ? 0 : 1;
}

int command_foreground_title(int, wchar_t**) {
    HWND window = GetForegroundWindow();
    if (window == nullptr) return 1;
    print_line(window_title(window));
    return 0;
}

int command_foreground_class(int, wchar_t**) {
    HWND window = GetForegroundWindow();
    if (window == nullptr) return 1;
    print_line(window_class(window));
    return 0;
}

int command_rect(int, wchar_t** argv) {
    HWND window = wait_window(argv[0], argv[1], 0);
    RECT rect;
    if (window == nullptr || !GetWindowRect(window, &rect)) return 1;
    wchar_t line[128];
    std::swprintf(line, 128, L"%ld %ld %ld %ld %d", rect.left, rect.top, rect.right, rect.bottom,
                  IsWindowVisible(window) ? 1 : 0);
    print_line(line);
    return 0;
}

// move CLASS TITLE X Y: the window's top left to X, Y (a panel taller than the desktop
// is looked at one part at a time).
int command_move(int, wchar_t** argv) {
    HWND window = wait_window(argv[0], argv[1], 0);
    if (window == nullptr) return 1;
    return SetWindowPos(window, nullptr, static_cast<int>(parse_number(argv[2])), static_cast<int>(parse_number(argv[3])),
                        0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)
               ? 0
               : 1;
}

// no-balloon CLASS TITLE: takes down the balloon of that window's tray icon (id 1), as
// an empty balloon text does, so that it covers nothing in a picture.
int command_no_balloon(int, wchar_t** argv) {
    HWND window = wait_window(argv[0], argv[1], 0);
    if (window == nullptr) return 1;
    NOTIFYICONDATAW data = {};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = 1;
    data.uFlags = NIF_INFO;
    return Shell_NotifyIconW(NIM_MODIFY, &data) ? 0 : 1;
}

BOOL CALLBACK print_child_text(HWND window, LPARAM) {
    print_line(window_text(window));
    return TRUE;
}

int command_texts(int, wchar_t** argv) {
    HWND window = wait_window(argv[0], argv[1], 0);
    if (window == nullptr) return 1;
    print_line(window_text(window));
    EnumChildWindows(window, print_child_text, 0);
    return 0;
}

int command_all_texts(int, wchar_t** argv) {
    const std::vector<HWND> windows = find_windows(argv[0], argv[1]);
    for (HWND window : windows) print_line(window_text(window));
    return windows.empty() ? 1 : 0;
}

int command_post(int, wchar_t** argv) {
    HWND window = wait_window(argv[0], argv[1], 0);
    if (window == nullptr) return 1;
    return PostMessageW(window, static_cast<UINT>(parse_number(argv[2])),
                        static_cast<WPARAM>(parse_number(argv[3])),
                        static_cast<LPARAM>(parse_number(argv[4])))
               ? 0
               : 1;
}

int command_send(int, wchar_t** argv) {
    HWND window = wait_window(argv[0], argv[1], 0);
    if (window == nullptr) return 1;
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, static_cast<UINT>(parse_number(argv[2])),
                             static_cast<WPARAM>(parse_number(argv[3])),
                             static_cast<LPARAM>(parse_number(argv[4])), SMTO_ABORTIFHUNG, 5000,
                             &result)) {
        return 1;
    }
    print_line(std::to_wstring(static_cast<long long>(result)));
    return 0;
}

int command_keys(int argc, wchar_t** argv) {
    for (int i = 0; i < argc; ++i) {
        if (!send_token(argv[i])) return 1;
    }
    return 0;
}

int command_workarea(int, wchar_t**) {
    RECT work = {};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return 1;
    print_line(std::to_wstring(work.left) + L" " + std::to_wstring(work.top) + L" " + std::to_wstring(work.right) +
               L" " + std::to_wstring(work.bottom));
    return 0;
}

int command_clipboard(int argc, wchar_t** argv) {
    if (!OpenClipboard(nullptr)) return 1;
    int result = 1;
    if (argc > 0) {
        const size_t bytes = (std::wcslen(argv[0]) + 1) * sizeof(wchar_t);
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        void* data = memory ? GlobalLock(memory) : nullptr;
        if (data != nullptr) {
            CopyMemory(data, argv[0], bytes);
            GlobalUnlock(memory);
            if (EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory)) {
                memory = nullptr;  // the clipboard owns it now
                result = 0;
            }
        }
        if (memory != nullptr) GlobalFree(memory);
    } else if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* text = static_cast<const wchar_t*>(GlobalLock(memory))) {
            print_line(text);
            GlobalUnlock(memory);
            result = 0;
        }
    }
    CloseClipboard();
    return result;
}

struct CommandRow {
    const wchar_t* name;
    int min_args;
    Command run;
};

constexpr CommandRow COMMANDS[] = {
    {L"find", 2, command_find},
    {L"gone", 2, command_gone},
    {L"count", 2, command_count},
    {L"foreground", 2, command_foreground},
    {L"foreground-title", 0, command_foreground_title},
    {L"foreground-class", 0, command_foreground_class},
    {L"rect", 2, command_rect},
    {L"move", 4, command_move},
    {L"no-balloon", 2, command_no_balloon},
    {L"texts", 2, command_texts},
    {L"all-texts", 2, command_all_texts},
    {L"post", 5, command_post},
    {L"send", 5, command_send},
    {L"keys", 1, command_keys},
    {L"workarea", 0, command_workarea},
    {L"clipboard", 0, command_clipboard},
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc >= 2) {
        for (const CommandRow& row : COMMANDS) {
            if (std::wcscmp(argv[1], row.name) == 0 && argc - 2 >= row.min_args) {
                return row.run(argc - 2, argv + 2);
            }
        }
    }
    print_line(L"usage: zumira-helper.exe COMMAND ARGS... (see helper_win32.cpp)");
    return 2;
}
