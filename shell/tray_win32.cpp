#include "shell/tray_win32.h"

#include "settings/log.h"
#include "settings/log_win32.h"
#include <vector>

#include "base/app_win32.h"
#include "base/dpi_win32.h"
#include "base/ids.h"
#include "base/scoped_win32.h"

NOTIFYICONDATAW tray_data = {};
ScopedIcon tray_startup_icon;
ScopedIcon tray_icon_cache[TRAY_SLOT_COUNT];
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
    tray_startup_icon.reset(make_letter_icon(STARTUP_TRAY_LETTER, STARTUP_TRAY_COLOUR, tray_icon_size()));
    tray_data.hIcon = tray_startup_icon.get();
    copy_cut(tray_data.szTip, TRAY_TIP_CAPACITY, STARTUP_TRAY_TIP);
    return send_tray_add();
}

int tray_icons_size = 0;

int tray_icon_size() {
    const int size = system_metric_for_dpi(SM_CXSMICON, window_dpi(control_window));
    return size >= 8 && size <= 256 ? size : 16;
}

HICON make_letter_icon(wchar_t letter, COLORREF colour, int size) {
    // An all-zero mask: the whole square is opaque. Rows of a monochrome bitmap are
    // padded to 16 bits.
    std::vector<BYTE> mask_bits(static_cast<std::size_t>((size + 15) / 16 * 2) * size, 0);
    ScopedBitmap mask(CreateBitmap(size, size, 1, 1, mask_bits.data()));
    // The bitmaps outlive the drawing contexts; the icon takes copies of them.
    ScopedBitmap colour_bitmap;
    {
        WindowDc screen(nullptr);
        ScopedMemoryDc memory(CreateCompatibleDC(screen.get()));
        colour_bitmap.reset(CreateCompatibleBitmap(screen.get(), size, size));
        ScopedSelect on_bitmap(memory.get(), colour_bitmap.get());
        RECT square = {0, 0, size, size};
        {
            ScopedBrush brush(CreateSolidBrush(colour));
            FillRect(memory.get(), &square, brush.get());
        }
        SetBkMode(memory.get(), TRANSPARENT);
        SetTextColor(memory.get(), RGB(255, 255, 255));
        // The letter keeps the proportion of 22 pixels in 32.
        ScopedFont font(CreateFontW((size * 22 + 16) / 32, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, L"Segoe UI"));
        ScopedSelect on_font(memory.get(), font.get());
        DrawTextW(memory.get(), &letter, 1, &square, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    ICONINFO info = {};
    info.fIcon = TRUE;
    info.hbmMask = mask.get();
    info.hbmColor = colour_bitmap.get();
    return CreateIconIndirect(&info);
}

void update_tray_icon(bool in_game, bool chatting, bool vietnamese, bool elevated_in_front,
                      const std::wstring& other_ime, const std::wstring& switch_label, bool typing_vni,
                      const std::wstring& pause_line) {
    int slot = tray_slot(in_game, chatting, vietnamese && pause_line.empty());
    std::wstring key = tray_key(slot, elevated_in_front, other_ime, switch_label, typing_vni, pause_line);
    // The display's scale changed: the icons are drawn again at the shell's new size.
    const int size = tray_icon_size();
    if (size != tray_icons_size) {
        for (ScopedIcon& icon : tray_icon_cache) icon.reset();
        last_tray_key.clear();
        tray_icons_size = size;
    }
    if (key == last_tray_key) return;  // already shown: no call to the shell
    last_tray_key = key;
    const TrayIconState& row = TRAY_ICON_STATES[slot];
    if (!tray_icon_cache[slot]) tray_icon_cache[slot].reset(make_letter_icon(row.letter, row.colour, size));
    tray_data.hIcon = tray_icon_cache[slot].get();
    copy_cut(tray_data.szTip, TRAY_TIP_CAPACITY,
             tray_tip(slot, elevated_in_front, other_ime, switch_label, typing_vni, pause_line));
    tray_data.uFlags = TRAY_FLAGS;
    tray_notify(NIM_MODIFY, &tray_data);
}

static unsigned balloon_command = 0;

unsigned take_balloon_command(bool clicked) {
    const unsigned command = clicked ? balloon_command : 0;
    balloon_command = 0;
    return command;
}

bool show_balloon(const std::wstring& title, const std::wstring& text, unsigned click_command) {
    balloon_command = click_command;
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
