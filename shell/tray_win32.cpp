#include "shell/tray_win32.h"

#include "settings/log.h"
#include "settings/log_win32.h"
#include "shell/app_win32.h"
#include "shell/ids.h"

NOTIFYICONDATAW tray_data = {};
HICON tray_icon_cache[TRAY_SLOT_COUNT] = {};
std::wstring last_tray_key;
TrayNotifyFunction tray_notify = Shell_NotifyIconW;
bool tray_icon_added = false;
static unsigned tray_add_failures = 0;  // refused adds in a row

#ifdef _WIN64
static_assert(sizeof(NOTIFYICONDATAW) == 976, "the whole record of the 64-bit layout");
#endif

constexpr UINT TRAY_FLAGS = NIF_MESSAGE | NIF_ICON | NIF_TIP;

// NIM_ADD with the record as it stands, so that an icon that goes in late shows the
// presentation of the moment.
static bool send_tray_add() {
    tray_data.uFlags = TRAY_FLAGS;
    SetLastError(0);
    bool in = tray_notify(NIM_ADD, &tray_data) != FALSE;
    const DWORD error = GetLastError();
    // At logon an add can time out and still go in; then the icon takes a modify.
    if (!in) in = tray_notify(NIM_MODIFY, &tray_data) != FALSE;
    tray_icon_added = in;
    const TrayAddNote note = tray_add_note(in, tray_add_failures);
    if (note.log_failure) log_event(log_text_tray_failed(error));
    if (note.log_added) log_event(log_text_tray_added(note.tries));
    return in;
}

bool add_tray_icon() {
    tray_data.cbSize = sizeof(NOTIFYICONDATAW);
    tray_data.hWnd = control_window;
    tray_data.uID = TRAY_ICON_ID;
    tray_data.uFlags = TRAY_FLAGS;
    tray_data.uCallbackMessage = MSG_TRAY;
    // Kept apart from the cache: the first refresh a moment later replaces it.
    tray_data.hIcon = make_letter_icon(STARTUP_TRAY_LETTER, STARTUP_TRAY_COLOUR);
    copy_cut(tray_data.szTip, TRAY_TIP_CAPACITY, STARTUP_TRAY_TIP);
    return send_tray_add();
}

namespace {

// Each guard gives back one GDI object when the drawing function returns.
struct ScreenDc {
    HDC dc = GetDC(nullptr);
    ScreenDc() = default;
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    ~ScreenDc() { if (dc) ReleaseDC(nullptr, dc); }
};

struct MemoryDc {
    HDC dc;
    explicit MemoryDc(HDC compatible) : dc(CreateCompatibleDC(compatible)) {}
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    ~MemoryDc() { if (dc) DeleteDC(dc); }
};

struct GdiObject {
    HGDIOBJ object;
    explicit GdiObject(HGDIOBJ o) : object(o) {}
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    ~GdiObject() { if (object) DeleteObject(object); }
};

struct Selection {
    HDC dc;
    HGDIOBJ old;
    Selection(HDC d, HGDIOBJ object) : dc(d), old(SelectObject(d, object)) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection() { if (old) SelectObject(dc, old); }
};

constexpr int LETTER_ICON_SIZE = 32;

}  // namespace

HICON make_letter_icon(wchar_t letter, COLORREF colour) {
    // The bitmaps outlive the drawing contexts; the icon takes copies of them.
    GdiObject colour_bitmap(nullptr);
    // An all-zero mask: the whole square is opaque. Rows of a monochrome bitmap are
    // padded to 16 bits, so 32 pixels take 4 bytes.
    BYTE mask_bits[LETTER_ICON_SIZE * 4] = {};
    GdiObject mask(CreateBitmap(LETTER_ICON_SIZE, LETTER_ICON_SIZE, 1, 1, mask_bits));
    {
        ScreenDc screen;
        MemoryDc memory(screen.dc);
        colour_bitmap.object = CreateCompatibleBitmap(screen.dc, LETTER_ICON_SIZE, LETTER_ICON_SIZE);
        Selection on_bitmap(memory.dc, colour_bitmap.object);
        RECT square = {0, 0, LETTER_ICON_SIZE, LETTER_ICON_SIZE};
        {
            GdiObject brush(CreateSolidBrush(colour));
            FillRect(memory.dc, &square, static_cast<HBRUSH>(brush.object));
        }
        SetBkMode(memory.dc, TRANSPARENT);
        SetTextColor(memory.dc, RGB(255, 255, 255));
        GdiObject font(CreateFontW(22, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, L"Segoe UI"));
        Selection on_font(memory.dc, font.object);
        DrawTextW(memory.dc, &letter, 1, &square, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    ICONINFO info = {};
    info.fIcon = TRUE;
    info.hbmMask = static_cast<HBITMAP>(mask.object);
    info.hbmColor = static_cast<HBITMAP>(colour_bitmap.object);
    return CreateIconIndirect(&info);
}

void update_tray_icon(bool in_game, bool chatting, bool vietnamese, bool elevated_in_front) {
    int slot = tray_slot(in_game, chatting, vietnamese);
    std::wstring key = tray_key(slot, elevated_in_front);
    if (key == last_tray_key) return;  // already shown: no system call
    last_tray_key = key;
    const TrayIconState& row = TRAY_ICON_STATES[slot];
    if (!tray_icon_cache[slot]) tray_icon_cache[slot] = make_letter_icon(row.letter, row.colour);
    tray_data.hIcon = tray_icon_cache[slot];
    copy_cut(tray_data.szTip, TRAY_TIP_CAPACITY, tray_tooltip(slot, elevated_in_front));
    tray_data.uFlags = TRAY_FLAGS;
    tray_notify(NIM_MODIFY, &tray_data);
}

bool show_balloon(const std::wstring& title, const std::wstring& text) {
    tray_data.uFlags |= NIF_INFO;
    copy_cut(tray_data.szInfoTitle, BALLOON_TITLE_CAPACITY, title);
    copy_cut(tray_data.szInfo, BALLOON_TEXT_CAPACITY, text);
    tray_data.dwInfoFlags = NIIF_INFO;
    BOOL accepted = tray_notify(NIM_MODIFY, &tray_data);
    // Later presentation changes must not bring the balloon back.
    tray_data.uFlags &= ~static_cast<UINT>(NIF_INFO);
    return accepted != FALSE;
}

void remove_tray_icon() { tray_notify(NIM_DELETE, &tray_data); }

void readd_tray_icon() { send_tray_add(); }

void retry_tray_icon() {
    if (!tray_icon_added) send_tray_add();
}
