#include "input/paste_win32.h"

#include <shellapi.h>

#include <atomic>
#include <string>
#include <vector>

#include "base/app_win32.h"
#include "base/ids.h"
#include "base/scoped_win32.h"
#include "input/text_convert.h"

PasteQueue paste_queue;
UINT(WINAPI* paste_send_input)(UINT count, LPINPUT inputs, int size) = SendInput;

namespace {

constexpr wchar_t PASTE_CLASS[] = L"ZUMIRAPaste";
constexpr UINT MSG_WAKE = WM_APP + 1;
constexpr UINT MSG_TEXT_TOOL = WM_APP + 2;
// How long the text tool waits for the hotkey's keys to be let go, and for the
// program to copy its selection.
constexpr DWORD TOOL_RELEASE_WAIT_MS = 1000;
constexpr DWORD TOOL_COPY_WAIT_MS = 1000;

// One saved clipboard format: a copy of its memory, ours until the clipboard takes it.
struct SavedFormat {
    UINT format = 0;
    HGLOBAL memory = nullptr;
};
constexpr UINT SAVED_FORMATS[] = {CF_UNICODETEXT, CF_DIB, CF_HDROP};
constexpr std::size_t SAVED_COUNT = sizeof(SAVED_FORMATS) / sizeof(SAVED_FORMATS[0]);

// The sender's state: its thread's alone, but for window and the handles.
struct Sender {
    HWND window = nullptr;
    ScopedHandle thread;
    std::atomic<bool> running{false};
    UINT exclude = 0, history = 0, cloud = 0;
    SavedFormat saved[SAVED_COUNT];
    bool holding = false;     // the clipboard is ours and saved holds the user's
    bool lost = false;        // another program took the clipboard while it was ours
    bool emptying = false;    // our own EmptyClipboard
    bool draining = false;
    const std::wstring* rendering = nullptr;  // the text the program will ask for
    bool rendered = false;
    bool told_busy = false;
    bool told_refused = false;
    std::vector<KeyRecord> records;
    std::vector<INPUT> inputs;
    TextCycle cycle;
    AnsiChars ansi;
};
Sender sender;

bool open_clipboard(DWORD wait_ms) {
    const DWORD start = GetTickCount();
    while (!OpenClipboard(sender.window)) {
        if (GetTickCount() - start >= wait_ms) return false;
        Sleep(1);
    }
    return true;
}

void put_bytes(UINT format, const void* bytes, SIZE_T size) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (memory == nullptr) return;
    if (void* target = GlobalLock(memory)) {
        if (size) CopyMemory(target, bytes, size);
        GlobalUnlock(memory);
        if (SetClipboardData(format, memory) != nullptr) return;  // the clipboard owns it now
    }
    GlobalFree(memory);
}

// Keeps what we put there out of clipboard managers, the history and the cloud.
void put_marks() {
    const DWORD zero = 0;
    if (sender.exclude) put_bytes(sender.exclude, &zero, sizeof zero);
    if (sender.history) put_bytes(sender.history, &zero, sizeof zero);
    if (sender.cloud) put_bytes(sender.cloud, &zero, sizeof zero);
}

void empty_clipboard() {
    sender.emptying = true;
    EmptyClipboard();
    sender.emptying = false;
}

void forget_saved() {
    for (SavedFormat& saved : sender.saved) {
        if (saved.memory != nullptr) GlobalFree(saved.memory);
        saved = SavedFormat{};
    }
}

// The user's text, image and file list, copied while the clipboard is open.
void save_clipboard() {
    forget_saved();
    for (std::size_t i = 0; i < SAVED_COUNT; ++i) {
        const UINT format = SAVED_FORMATS[i];
        HANDLE data = IsClipboardFormatAvailable(format) ? GetClipboardData(format) : nullptr;
        const void* bytes = data != nullptr ? GlobalLock(data) : nullptr;
        if (bytes == nullptr) continue;
        const SIZE_T size = GlobalSize(data);
        HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
        void* target = copy != nullptr ? GlobalLock(copy) : nullptr;
        if (target != nullptr) {
            CopyMemory(target, bytes, size);
            GlobalUnlock(copy);
            sender.saved[i] = SavedFormat{format, copy};
        } else if (copy != nullptr) {
            GlobalFree(copy);
        }
        GlobalUnlock(data);
    }
}

void restore_clipboard() {
    if (!sender.holding) return;
    sender.holding = false;
    sender.rendering = nullptr;
    // The user copied something while we pasted: that stays.
    if (sender.lost || !open_clipboard(PASTE_READ_WAIT_MS)) {
        forget_saved();
        return;
    }
    empty_clipboard();
    bool any = false;
    for (SavedFormat& saved : sender.saved) {
        if (saved.memory == nullptr) continue;
        // The clipboard owns what it took; forget_saved frees what it refused.
        if (SetClipboardData(saved.format, saved.memory) != nullptr) saved.memory = nullptr;
        any = true;
    }
    // Put back, not copied anew: no second entry in the history or a manager.
    if (any) put_marks();
    CloseClipboard();
    forget_saved();
}

// The item's text offered with delayed rendering; false when another program holds
// the clipboard.
bool offer_text(const std::wstring& text) {
    if (!open_clipboard(PASTE_OPEN_WAIT_MS)) return false;
    if (!sender.holding || sender.lost) save_clipboard();
    sender.holding = true;
    sender.lost = false;
    empty_clipboard();
    SetClipboardData(CF_UNICODETEXT, nullptr);
    put_marks();
    sender.rendering = &text;
    sender.rendered = false;
    CloseClipboard();
    return true;
}

void render() {
    if (sender.rendering == nullptr) return;
    const std::wstring& text = *sender.rendering;
    put_bytes(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    sender.rendered = true;
}

// Messages until the program has read the paste (WM_RENDERFORMAT is a sent message,
// served while this thread waits) or the wait is over.
void wait_until_read() {
    const DWORD start = GetTickCount();
    while (!sender.rendered) {
        const DWORD waited = GetTickCount() - start;
        if (waited >= PASTE_READ_WAIT_MS) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, PASTE_READ_WAIT_MS - waited, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
}

void notice(WPARAM what, bool& told) {
    if (told) return;
    told = true;
    PostMessageW(control_window, MSG_PASTE_NOTICE, what, 0);
}

void send_records() {
    sender.inputs.resize(sender.records.size());
    for (std::size_t i = 0; i < sender.records.size(); ++i) {
        INPUT& input = sender.inputs[i];
        input = INPUT{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = sender.records[i].vk;
        input.ki.wScan = sender.records[i].scan;
        input.ki.dwFlags = sender.records[i].flags;
    }
    if (sender.inputs.empty()) return;
    const UINT sent = paste_send_input(static_cast<UINT>(sender.inputs.size()), sender.inputs.data(), sizeof(INPUT));
    if (sent < sender.inputs.size()) notice(PASTE_NOTICE_INPUT_REFUSED, sender.told_refused);
}

// One paste: the item's text offered, the Backspaces and Ctrl+V sent, and the wait
// until the program has read it.
void carry_out(const PasteItem& item) {
    bool pasted = false;
    if (!item.text.empty()) {
        pasted = offer_text(item.text);
        if (!pasted) notice(PASTE_NOTICE_CLIPBOARD_BUSY, sender.told_busy);
    }
    sender.records.clear();
    paste_records(item, pasted, (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0, sender.records);
    send_records();
    if (pasted) wait_until_read();
}

// Messages served for about ms: a program that empties the clipboard that this
// thread's window owns waits for its WM_DESTROYCLIPBOARD.
void serve_messages_for(DWORD ms) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

bool modifier_held() {
    for (int vk : {VK_CONTROL, VK_SHIFT, VK_MENU, VK_LWIN, VK_RWIN}) {
        if (GetAsyncKeyState(vk) & 0x8000) return true;
    }
    return false;
}

void press_with_ctrl(WORD vk) {
    sender.records.clear();
    sender.records.push_back(KeyRecord{VK_CONTROL, 0, 0});
    sender.records.push_back(KeyRecord{vk, 0, 0});
    sender.records.push_back(KeyRecord{vk, 0, KEYREC_KEYUP});
    sender.records.push_back(KeyRecord{VK_CONTROL, 0, KEYREC_KEYUP});
    send_records();
}

// convert_key: the selection copied with Ctrl+C, its next form pasted back, and the
// user's clipboard back as it was. Nothing happens when nothing was copied.
void text_tool() {
    // Ctrl+C with the hotkey's Shift still down would be another shortcut.
    const DWORD start = GetTickCount();
    while (modifier_held() && GetTickCount() - start < TOOL_RELEASE_WAIT_MS) serve_messages_for(10);
    if (!open_clipboard(PASTE_OPEN_WAIT_MS)) return;
    save_clipboard();
    CloseClipboard();
    sender.holding = true;
    sender.lost = false;
    const DWORD sequence = GetClipboardSequenceNumber();
    press_with_ctrl('C');
    const DWORD copied_at = GetTickCount();
    while (GetClipboardSequenceNumber() == sequence && GetTickCount() - copied_at < TOOL_COPY_WAIT_MS) {
        serve_messages_for(5);
    }
    std::wstring selection;
    if (GetClipboardSequenceNumber() != sequence && open_clipboard(PASTE_OPEN_WAIT_MS)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const wchar_t* text = static_cast<const wchar_t*>(GlobalLock(data))) {
                selection.assign(text, wcsnlen(text, GlobalSize(data) / sizeof(wchar_t)));
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    // The copy replaced the user's clipboard: that is no loss to keep.
    sender.lost = false;
    if (!selection.empty()) {
        const std::wstring text = text_tool_press(sender.cycle, selection, sender.ansi);
        if (offer_text(text)) {
            press_with_ctrl('V');
            wait_until_read();
        }
    }
    restore_clipboard();
}

void drain() {
    if (sender.draining) return;
    sender.draining = true;
    PasteItem merged;
    merged.text.reserve(256);
    bool pasting = false;
    while (const std::size_t count = paste_run(paste_queue, pasting)) {
        if (pasting) {
            // What queued up meanwhile goes in one paste.
            merged.backspaces = 0;
            merged.text.clear();
            merged.vk = 0;
            for (std::size_t i = 0; i < count; ++i) merge_paste(merged, *paste_queue.at(i));
            carry_out(merged);
        } else {
            sender.records.clear();
            for (std::size_t i = 0; i < count; ++i) paste_records(*paste_queue.at(i), false, false, sender.records);
            send_records();
        }
        paste_queue.pop(count);
    }
    restore_clipboard();
    sender.draining = false;
}

LRESULT CALLBACK paste_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case MSG_WAKE:
        drain();
        return 0;
    case MSG_TEXT_TOOL:
        drain();
        if (sender.draining) return 0;  // a press while the last one works
        // Keys that come meanwhile wait in the queue until the tool is done.
        sender.draining = true;
        text_tool();
        sender.draining = false;
        drain();
        return 0;
    case WM_RENDERFORMAT:
        if (wparam == CF_UNICODETEXT) render();
        return 0;
    case WM_RENDERALLFORMATS:
        // The window goes: what was offered stays readable.
        if (sender.rendering != nullptr && OpenClipboard(window)) {
            if (GetClipboardOwner() == window) render();
            CloseClipboard();
        }
        return 0;
    case WM_DESTROYCLIPBOARD:
        if (!sender.emptying) sender.lost = true;
        return 0;
    case WM_CLOSE:
        restore_clipboard();
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

struct Start {
    ScopedHandle ready;
    DWORD error = 0;
};

DWORD WINAPI sender_thread(void* parameter) {
    Start* start = static_cast<Start*>(parameter);
    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = paste_window_proc;
    window_class.hInstance = app_instance;
    window_class.lpszClassName = PASTE_CLASS;
    RegisterClassW(&window_class);
    for (int b = 0x80; b < 0x100; ++b) {
        const char byte = static_cast<char>(b);
        wchar_t ch = 0;
        if (MultiByteToWideChar(CP_ACP, 0, &byte, 1, &ch, 1) == 1) sender.ansi.of_byte[b] = ch;
    }
    sender.window = CreateWindowExW(0, PASTE_CLASS, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, app_instance, nullptr);
    if (sender.window == nullptr) start->error = GetLastError();
    SetEvent(start->ready.get());
    if (sender.window == nullptr) return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    sender.window = nullptr;
    return 0;
}

}  // namespace

bool paste_sender_running() { return sender.running.load(); }

bool start_paste_sender(DWORD* error) {
    if (sender.running.load()) return true;
    sender.exclude = RegisterClipboardFormatW(CLIPBOARD_EXCLUDE_FORMAT);
    sender.history = RegisterClipboardFormatW(CLIPBOARD_HISTORY_FORMAT);
    sender.cloud = RegisterClipboardFormatW(CLIPBOARD_CLOUD_FORMAT);
    Start start;
    start.ready.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!start.ready) {
        *error = GetLastError();
        return false;
    }
    sender.thread.reset(CreateThread(nullptr, 0, sender_thread, &start, 0, nullptr));
    if (!sender.thread) {
        *error = GetLastError();
        return false;
    }
    WaitForSingleObject(start.ready.get(), INFINITE);
    if (sender.window == nullptr) {
        *error = start.error;
        WaitForSingleObject(sender.thread.get(), INFINITE);
        sender.thread.reset();
        return false;
    }
    sender.running.store(true);
    return true;
}

void wake_paste_sender() { PostMessageW(sender.window, MSG_WAKE, 0, 0); }

bool run_text_tool(DWORD* error) {
    if (!start_paste_sender(error)) return false;
    PostMessageW(sender.window, MSG_TEXT_TOOL, 0, 0);
    return true;
}

void stop_paste_sender() {
    if (!sender.running.load()) return;
    sender.running.store(false);
    // The queue is carried out first: no typed letter is lost at exit.
    PostMessageW(sender.window, MSG_WAKE, 0, 0);
    PostMessageW(sender.window, WM_CLOSE, 0, 0);
    WaitForSingleObject(sender.thread.get(), 5000);
    sender.thread.reset();
}
