#include "panel/panel_win32.h"

#include <psapi.h>

#include "base/app_win32.h"
#include "base/ids.h"
#include "base/scoped_win32.h"
#include "update/update.h"

PanelFonts panel_fonts;

HFONT PanelFonts::get(int height, bool bold) {
    for (const Entry& entry : fonts_)
        if (entry.height == height && entry.bold == bold) return entry.font.get();
    ScopedFont font(CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, 0, L"Segoe UI"));
    if (!font) return nullptr;  // asked for again at the next paint
    HFONT made = font.get();
    fonts_.push_back(Entry{height, bold, std::move(font)});
    return made;
}

namespace {

RECT to_rect(const PanelRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

}  // namespace

void draw_panel_text(HDC dc, const std::wstring& text, const RECT& rect, int height, bool bold, COLORREF colour,
                     int alignment) {
    ScopedSelect selected(dc, panel_fonts.get(height, bold));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    UINT align = alignment == 1 ? DT_CENTER : alignment == 2 ? DT_RIGHT : DT_LEFT;
    RECT box = rect;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

void fill_box(HDC dc, const RECT& rect, int corner, COLORREF fill, COLORREF border) {
    ScopedBrush brush(CreateSolidBrush(fill));
    ScopedPen pen(CreatePen(PS_SOLID, 1, border));
    ScopedSelect brush_selected(dc, brush.get());
    ScopedSelect pen_selected(dc, pen.get());
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, corner, corner);
}

std::wstring panel_memory_text() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) return std::wstring();
    return memory_text(counters.WorkingSetSize);
}

PanelView panel_view_now() {
    PanelView view;
    // The settings and the mode belong to the shell: the control window fills them in.
    if (control_window) SendMessageW(control_window, MSG_PANEL_VIEW, 0, reinterpret_cast<LPARAM>(&view));
    // The texts go with the state: each is read only in the state that gives it meaning.
    view.update = update_state;
    if (view.update == UpdateState::available) view.latest_version = update_info.latest_version;
    if (view.update == UpdateState::failed) view.error_text = update_info.error_text;
    view.memory_text = panel_memory_text();
    return view;
}

void paint_panel_dc(HDC dc, const PanelView& view) {
    {
        ScopedBrush background(CreateSolidBrush(COLOUR_BACKGROUND));
        RECT all{0, 0, PANEL_WIDTH, PANEL_HEIGHT};
        FillRect(dc, &all, background.get());
    }
    rebuild_hit_regions();
    for (const PanelDraw& step : panel_drawing(view)) {
        if (step.box)
            fill_box(dc, to_rect(step.rect), step.size, step.colour, step.border);
        else
            draw_panel_text(dc, step.text, to_rect(step.rect), step.size, step.bold, step.colour, step.align);
    }
}

void paint_panel(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (dc) paint_panel_dc(dc, panel_view_now());
    EndPaint(window, &paint);
}

// GetTickCount() when the panel last hid, whoever hid it.
static DWORD panel_hidden_tick = 0;

DWORD panel_hidden_at() { return panel_hidden_tick; }

void hide_panel(HWND window) {
    ShowWindow(window, SW_HIDE);
    panel_hidden_tick = GetTickCount();
    trim_working_set();
}

void panel_on_click(HWND window, LPARAM lparam) {
    int x = static_cast<int>(static_cast<unsigned>(lparam) & 0xFFFF);
    int y = static_cast<int>((static_cast<unsigned>(lparam) >> 16) & 0xFFFF);
    PanelAction action = panel_hit_test(x, y);
    if (action == PanelAction::none) return;
    if (action == PanelAction::hide) {
        hide_panel(window);
    } else {
        // The shell carries the command out (flags, word, save, refresh, balloon) as it
        // does for the tray menu's item, before this repaint.
        SendMessageW(control_window, WM_COMMAND, panel_command_id(action), 0);
    }
    InvalidateRect(window, nullptr, TRUE);
}

LRESULT CALLBACK panel_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wparam) == WA_INACTIVE) hide_panel(window);
        return 0;
    case WM_PAINT: paint_panel(window); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONUP: panel_on_click(window, lparam); return 0;
    case WM_DESTROY: panel_fonts.clear(); return 0;
    default: return DefWindowProcW(window, message, wparam, lparam);
    }
}
