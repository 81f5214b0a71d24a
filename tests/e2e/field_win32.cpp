// zumira-field.exe KIND OUTPUT_FILE TITLE
//
// Fields that behave differently from a plain EDIT, for the bench to type into. KIND:
//   richedit      a multi-line RichEdit control (the one WordPad and many chat
//                 windows use)
//   autocomplete  a single-line EDIT with the shell's inline completion
//                 (IAutoComplete2, ACO_AUTOAPPEND | ACO_AUTOSUGGEST) over SUGGESTIONS:
//                 after "vi" it shows "viet nam" with "et nam" selected, as browser
//                 address bars and search boxes do
//   nounicode     a multi-line EDIT that drops KEYEVENTF_UNICODE input (its VK_PACKET
//                 key messages never reach the control) but takes real keys and
//                 Ctrl+V, as games do that read only key presses and pastes
//   ansi          a multi-line EDIT of an ANSI window, as old games are: its text as
//                 bytes of the ANSI code page also goes to OUTPUT_FILE.bytes
// As with zumira-target.exe, the whole text is written to OUTPUT_FILE (UTF-16LE, no
// byte-order mark, through a side file and a rename) at start and on every change,
// and posting FIELD_MSG_CLEAR (WM_APP + 100) to the window (class "ZUMIRAField")
// empties the field.
#include <windows.h>
#include <objbase.h>
#include <richedit.h>
#include <shellapi.h>
#include <shldisp.h>
#include <shlguid.h>

#include <string>

#include "text_file_win32.h"

namespace {

constexpr wchar_t FIELD_CLASS[] = L"ZUMIRAField";
constexpr UINT FIELD_MSG_CLEAR = WM_APP + 100;
constexpr int FIELD_ID = 1;

// The words the completion offers. It matches the whole text of the field, so the
// list holds the beginnings of the scenarios' sentences, before and after composition:
// most replacements then find the rest of a suggestion selected.
const wchar_t* const SUGGESTIONS[] = {
    L"viet nam",
    L"tieng anh",
    L"ti\u00EAu",                                    // tiêu
    L"nguoi ta",
    L"duong pho",
    L"vi\u1EC7t nam",                                // việt nam
    L"ng\u01B0\u1EDDi d\u00F9ng",                  // người dùng
    L"\u0111\u01B0\u1EDDng ph\u1ED1",             // đường phố
    L"ti\u1EBFng viet",                              // tiếng viet
    L"ti\u1EBFng vi\u1EC7t con",                    // tiếng việt con
    L"ti\u1EBFng vi\u1EC7t c\u00F3 nguoi",         // tiếng việt có nguoi
    L"ti\u1EBFng vi\u1EC7t c\u00F3 ng\u01B0\u1EDDi dd",  // tiếng việt có người dd
    L"ti\u1EBFng vi\u1EC7t c\u00F3 ng\u01B0\u1EDDi \u0111\u01B0\u1EDDng nhe nhe",
};

std::wstring output_path;
std::wstring kind;
HWND field_window = nullptr;
HFONT field_font = nullptr;

void write_bytes_file() {
    const int length = GetWindowTextLengthA(field_window);
    std::string bytes(static_cast<size_t>(length) + 1, '\0');
    GetWindowTextA(field_window, &bytes[0], length + 1);
    bytes.resize(static_cast<size_t>(length));
    const std::wstring path = output_path + L".bytes";
    const std::wstring side = path + L".new";
    HANDLE file = CreateFileW(side.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    MoveFileExW(side.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

void write_text_file() {
    if (kind == L"ansi") write_bytes_file();
    write_text_file(output_path, field_window);
}

// The completion's source: SUGGESTIONS, one after another.
class WordList final : public IEnumString {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IEnumString) {
            *object = static_cast<IEnumString*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG count, LPOLESTR* words, ULONG* fetched) override {
        ULONG given = 0;
        while (given < count && next_ < sizeof(SUGGESTIONS) / sizeof(SUGGESTIONS[0])) {
            const std::wstring word = SUGGESTIONS[next_++];
            const size_t bytes = (word.size() + 1) * sizeof(wchar_t);
            words[given] = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
            if (words[given] == nullptr) break;
            CopyMemory(words[given], word.c_str(), bytes);
            ++given;
        }
        if (fetched != nullptr) *fetched = given;
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        next_ += count;
        return next_ <= sizeof(SUGGESTIONS) / sizeof(SUGGESTIONS[0]) ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        next_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumString** copy) override {
        WordList* list = new WordList;
        list->next_ = next_;
        *copy = list;
        return S_OK;
    }

private:
    LONG references_ = 1;
    size_t next_ = 0;
};

bool attach_completion(HWND edit) {
    IAutoComplete2* completion = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AutoComplete, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAutoComplete2, reinterpret_cast<void**>(&completion)))) {
        return false;
    }
    WordList* words = new WordList;
    const bool ok = SUCCEEDED(completion->Init(edit, words, nullptr, nullptr)) &&
                    SUCCEEDED(completion->SetOptions(ACO_AUTOAPPEND | ACO_AUTOSUGGEST));
    // The completion keeps its own references for as long as the edit lives.
    words->Release();
    completion->Release();
    return ok;
}

HWND create_field(HWND parent, HINSTANCE instance) {
    const HMENU id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(FIELD_ID));
    if (kind == L"richedit") {
        if (LoadLibraryW(L"msftedit.dll") == nullptr) return nullptr;
        HWND edit = CreateWindowExW(0, MSFTEDIT_CLASS, L"",
                                    WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE |
                                        ES_AUTOVSCROLL | ES_WANTRETURN,
                                    0, 0, 0, 0, parent, id, instance, nullptr);
        if (edit != nullptr) SendMessageW(edit, EM_SETEVENTMASK, 0, ENM_CHANGE);
        return edit;
    }
    if (kind == L"nounicode") {
        return CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0,
                               0, 0, parent, id, instance, nullptr);
    }
    if (kind == L"ansi") {
        return CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0, 0,
                               0, parent, id, instance, nullptr);
    }
    if (kind == L"autocomplete") {
        HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                    WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 0, 0, parent, id,
                                    instance, nullptr);
        if (edit != nullptr && !attach_completion(edit)) {
            DestroyWindow(edit);
            return nullptr;
        }
        return edit;
    }
    return nullptr;
}

LRESULT CALLBACK field_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        field_window = create_field(window, reinterpret_cast<CREATESTRUCTW*>(lparam)->hInstance);
        if (field_window == nullptr) return -1;
        field_font = CreateFontW(-20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH, L"Segoe UI");
        SendMessageW(field_window, WM_SETFONT, reinterpret_cast<WPARAM>(field_font), FALSE);
        return 0;
    case WM_SIZE:
        // The single-line field keeps one line's height, so its suggestions drop below it.
        MoveWindow(field_window, 0, 0, LOWORD(lparam), kind == L"autocomplete" ? 32 : HIWORD(lparam),
                   TRUE);
        return 0;
    case WM_SETFOCUS:
        SetFocus(field_window);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wparam) == FIELD_ID && HIWORD(wparam) == EN_CHANGE) write_text_file();
        return 0;
    case FIELD_MSG_CLEAR:
        SetWindowTextW(field_window, L"");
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
    if (argv == nullptr || argc < 4) {
        MessageBoxW(nullptr, L"usage: zumira-field.exe richedit|autocomplete|nounicode|ansi OUTPUT_FILE TITLE",
                    FIELD_CLASS, MB_OK);
        return 2;
    }
    kind = argv[1];
    output_path = argv[2];
    const std::wstring title = argv[3];
    LocalFree(argv);

    // The shell's completion is a COM object of this apartment.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;

    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = field_window_proc;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    window_class.lpszClassName = FIELD_CLASS;
    RegisterClassW(&window_class);

    // Away from the taskbar and its notification area at the bottom right.
    HWND window = CreateWindowExW(0, FIELD_CLASS, title.c_str(), WS_OVERLAPPEDWINDOW, 60, 60, 640,
                                  300, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    SetForegroundWindow(window);
    SetFocus(field_window);
    write_text_file();

    MSG message;
    const bool ansi = kind == L"ansi";
    while ((ansi ? GetMessageA(&message, nullptr, 0, 0) : GetMessageW(&message, nullptr, 0, 0)) > 0) {
        // The field that drops Unicode input: the text of KEYEVENTF_UNICODE events
        // comes as VK_PACKET key messages, which it throws away.
        if (kind == L"nounicode" && (message.message == WM_KEYDOWN || message.message == WM_KEYUP) &&
            message.wParam == VK_PACKET) {
            continue;
        }
        TranslateMessage(&message);
        if (ansi) DispatchMessageA(&message);
        else DispatchMessageW(&message);
    }
    DestroyWindow(window);
    DeleteObject(field_font);
    CoUninitialize();
    return 0;
}
