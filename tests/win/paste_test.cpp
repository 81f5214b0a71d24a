#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "input/paste.h"
#include "input/paste_win32.h"

namespace {

std::mutex sent_lock;
std::vector<INPUT> sent;
std::atomic<int> send_calls{0};

// The sender's SendInput: nothing reaches a window, the records are kept.
UINT WINAPI record_send_input(UINT count, LPINPUT inputs, int) {
    {
        std::lock_guard<std::mutex> hold(sent_lock);
        sent.assign(inputs, inputs + count);
    }
    ++send_calls;
    return count;
}

template <typename Probe>
bool wait_for(Probe probe, DWORD ms = 5000) {
    const DWORD start = GetTickCount();
    while (!probe()) {
        if (GetTickCount() - start > ms) return false;
        Sleep(5);
    }
    return true;
}

std::vector<unsigned char> bytes_of(UINT format) {
    std::vector<unsigned char> out;
    HANDLE data = GetClipboardData(format);
    if (data == nullptr) return out;
    const unsigned char* p = static_cast<const unsigned char*>(GlobalLock(data));
    if (p != nullptr) out.assign(p, p + GlobalSize(data));
    GlobalUnlock(data);
    return out;
}

void put(UINT format, const std::vector<unsigned char>& bytes) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    CopyMemory(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    ASSERT_NE(SetClipboardData(format, memory), nullptr);
}

std::vector<unsigned char> text_bytes(const wchar_t* text) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    return std::vector<unsigned char>(p, p + (wcslen(text) + 1) * sizeof(wchar_t));
}

// A 2x1 image of 24 bits and a list of one file, as the shell puts them there.
std::vector<unsigned char> dib() {
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = 2;
    header.biHeight = 1;
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::vector<unsigned char> bytes(sizeof header + 8, 0x5A);
    CopyMemory(bytes.data(), &header, sizeof header);
    return bytes;
}

std::vector<unsigned char> file_list() {
    DROPFILES drop = {};
    drop.pFiles = sizeof drop;
    drop.fWide = TRUE;
    const wchar_t files[] = L"C:\\users\\ảnh.png\0";
    std::vector<unsigned char> bytes(sizeof drop + sizeof files);
    CopyMemory(bytes.data(), &drop, sizeof drop);
    CopyMemory(bytes.data() + sizeof drop, files, sizeof files);
    return bytes;
}

std::wstring clipboard_text() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return L"(busy)";
    const std::vector<unsigned char> bytes = bytes_of(CF_UNICODETEXT);
    if (bytes.size() >= 2) text.assign(reinterpret_cast<const wchar_t*>(bytes.data()));
    CloseClipboard();
    return text;
}

HookVerdict replacement(int backspaces, const wchar_t* text) {
    HookVerdict verdict;
    verdict.swallow = true;
    verdict.decision = {KeyAction::replace, backspaces, text};
    return verdict;
}

class PasteSender : public ::testing::Test {
protected:
    void SetUp() override {
        paste_send_input = record_send_input;
        DWORD error = 0;
        ASSERT_TRUE(start_paste_sender(&error)) << error;
    }
};

bool has_ctrl_v() {
    std::lock_guard<std::mutex> hold(sent_lock);
    for (const INPUT& input : sent) {
        if (input.ki.wVk == 'V') return true;
    }
    return false;
}

// The text is offered marked out of history, cloud and clipboard managers, rendered
// when the program asks, and the user's text, image and file list come back after.
TEST_F(PasteSender, OffersMarkedTextAndPutsTheUsersClipboardBack) {
    const UINT exclude = RegisterClipboardFormatW(CLIPBOARD_EXCLUDE_FORMAT);
    const UINT history = RegisterClipboardFormatW(CLIPBOARD_HISTORY_FORMAT);
    const UINT cloud = RegisterClipboardFormatW(CLIPBOARD_CLOUD_FORMAT);
    const std::vector<unsigned char> image = dib(), files = file_list();
    ASSERT_TRUE(wait_for([] { return OpenClipboard(nullptr) != FALSE; }));
    ASSERT_TRUE(EmptyClipboard());
    put(CF_UNICODETEXT, text_bytes(L"chữ của người dùng"));
    put(CF_DIB, image);
    put(CF_HDROP, files);
    ASSERT_TRUE(CloseClipboard());

    const int calls = send_calls;
    ASSERT_TRUE(paste_queue.push_replacement(replacement(2, L"Tiếng")));
    wake_paste_sender();
    ASSERT_TRUE(wait_for([&] { return send_calls > calls; }));
    EXPECT_TRUE(has_ctrl_v());

    // The program reads the paste: the sender renders it then.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(IsClipboardFormatAvailable(exclude));
    const std::vector<unsigned char> zero(4, 0);
    EXPECT_EQ(bytes_of(history), zero);
    EXPECT_EQ(bytes_of(cloud), zero);
    EXPECT_EQ(bytes_of(CF_UNICODETEXT), text_bytes(L"Tiếng"));
    CloseClipboard();

    ASSERT_TRUE(wait_for([] { return clipboard_text() == L"chữ của người dùng"; }));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(bytes_of(CF_DIB), image);
    EXPECT_EQ(bytes_of(CF_HDROP), files);
    CloseClipboard();
    EXPECT_FALSE(paste_queue.busy());
}

std::wstring read_clipboard_text() {
    if (!OpenClipboard(nullptr)) return L"(busy)";
    const std::vector<unsigned char> bytes = bytes_of(CF_UNICODETEXT);
    CloseClipboard();
    return bytes.size() >= 2 ? std::wstring(reinterpret_cast<const wchar_t*>(bytes.data())) : L"";
}

// A replacement queued while the paste before it is not read yet: the program reads
// the earlier one's own text, then the later one's; and what queued up together goes
// as one paste of the text both leave.
TEST_F(PasteSender, EachPasteGivesItsOwnTextAndQueuedOnesMerge) {
    int calls = send_calls;
    ASSERT_TRUE(paste_queue.push_replacement(replacement(1, L"ê")));
    wake_paste_sender();
    ASSERT_TRUE(wait_for([&] { return send_calls > calls; }));
    calls = send_calls;
    ASSERT_TRUE(paste_queue.push_replacement(replacement(2, L"ệt")));
    ASSERT_TRUE(paste_queue.push_letter(L'x'));
    wake_paste_sender();
    std::wstring read;
    ASSERT_TRUE(wait_for([&] { return (read = read_clipboard_text()) != L"(busy)"; }));
    EXPECT_EQ(read, L"ê");
    ASSERT_TRUE(wait_for([&] { return send_calls > calls; }));
    {
        std::lock_guard<std::mutex> hold(sent_lock);
        int backspaces = 0, pastes = 0;
        for (const INPUT& input : sent) {
            if (!(input.ki.dwFlags & KEYEVENTF_KEYUP)) {
                backspaces += input.ki.wVk == VK_BACK;
                pastes += input.ki.wVk == 'V';
            }
        }
        EXPECT_EQ(backspaces, 2);
        EXPECT_EQ(pastes, 1);
    }
    ASSERT_TRUE(wait_for([&] { return (read = read_clipboard_text()) != L"(busy)"; }));
    EXPECT_EQ(read, L"ệtx");
    ASSERT_TRUE(wait_for([] { return !paste_queue.busy(); }));
}

// A clipboard that another program holds open: that replacement goes as Unicode key
// events, with no Ctrl+V, and the queue goes on.
TEST_F(PasteSender, AHeldClipboardSendsTheTextAsKeyEvents) {
    // The sender may still be putting the clipboard of the test before back.
    ASSERT_TRUE(wait_for([] { return OpenClipboard(nullptr) != FALSE; }));
    const int calls = send_calls;
    ASSERT_TRUE(paste_queue.push_replacement(replacement(1, L"ệ")));
    wake_paste_sender();
    ASSERT_TRUE(wait_for([&] { return send_calls > calls; }));
    CloseClipboard();
    std::lock_guard<std::mutex> hold(sent_lock);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].ki.wVk, VK_BACK);
    EXPECT_EQ(sent[2].ki.wScan, 0x1EC7);
    EXPECT_EQ(sent[2].ki.dwFlags, static_cast<DWORD>(KEYEVENTF_UNICODE));
}

}  // namespace
