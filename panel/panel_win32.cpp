#include "panel/panel_win32.h"

#include <psapi.h>

#include <algorithm>

#include "base/app_win32.h"
#include "base/dpi_win32.h"
#include "base/ids.h"
#include "base/scoped_win32.h"
#include "panel/scale.h"
#include "update/update.h"

PanelFonts panel_fonts;

HFONT PanelFonts::get(int height, bool bold) {
    for (const Entry& entry : fonts_)
        if (entry.height == height && entry.bold == bold) return entry.font.get();
    // A positive height asks for the cell height, not the character height. A new entry is made
    // only when no height and weight pair matched above.
    ScopedFont font(CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, 0, L"Segoe UI"));
    if (!font) return nullptr;  // asked for again at the next paint
    // The move below takes the handle out of font, so its value is kept first. The cache still
    // owns it: callers must not delete it, and it is valid until clear().
    HFONT made = font.get();
    fonts_.push_back(Entry{height, bold, std::move(font)});
    return made;
}

namespace {

RECT to_rect(const PanelRect& r, int dpi) {
    const PanelRect s = scale_rect(r, dpi);
    return RECT{s.left, s.top, s.right, s.bottom};
}

int measure_in_dc(void* context, const wchar_t* text, int length) {
    SIZE size = {};
    GetTextExtentPoint32W(static_cast<HDC>(context), text, length, &size);
    return size.cx;
}

void draw_line(HDC dc, const std::wstring& line, RECT box, UINT align) {
    DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &box, align | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

PanelTextLayout layout_panel_text(HDC dc, const PanelDraw& step, int dpi) {
    PanelTextLayout layout;
    layout.box = to_rect(step.rect, dpi);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    layout.line_height = metrics.tmHeight > 0 ? metrics.tmHeight : scale_px(step.size, dpi);
    const TextWidth width{measure_in_dc, dc};
    layout.fit = fit_text(step.text, step.shorter, step.shorter_count, width,
                          FitBox{layout.box.right - layout.box.left, step.lines}, step.keep_tail);
    layout.widest = (std::max)(width(layout.fit.first), width(layout.fit.second));
    return layout;
}

void draw_panel_text(HDC dc, const PanelDraw& step, int dpi) {
    ScopedSelect selected(dc, panel_fonts.get(scale_px(step.size, dpi), step.bold));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, step.colour);
    const PanelTextLayout layout = layout_panel_text(dc, step, dpi);
    const RECT& box = layout.box;
    const UINT align = step.align == 1 ? DT_CENTER : step.align == 2 ? DT_RIGHT : DT_LEFT;
    if (layout.fit.lines() == 1) {
        draw_line(dc, layout.fit.first, box, align | DT_VCENTER);
    } else {
        const int h = layout.line_height, top = box.top + (box.bottom - box.top - 2 * h) / 2;
        draw_line(dc, layout.fit.first, RECT{box.left, top, box.right, top + h}, align);
        draw_line(dc, layout.fit.second, RECT{box.left, top + h, box.right, top + 2 * h}, align);
    }
}

void fill_box(HDC dc, const RECT& rect, int corner, COLORREF fill, COLORREF border, int pen_width) {
    ScopedBrush brush(CreateSolidBrush(fill));
    ScopedPen pen(CreatePen(PS_SOLID, pen_width, border));
    ScopedSelect brush_selected(dc, brush.get());
    ScopedSelect pen_selected(dc, pen.get());
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, corner, corner);
}

void draw_power_sign(HDC dc, const RECT& rect, COLORREF colour, int dpi) {
    const int stroke = (std::max)(1, scale_px(2, dpi));
    ScopedPen pen(CreatePen(PS_SOLID, stroke, colour));
    ScopedSelect pen_selected(dc, pen.get());
    const int inset = (stroke + 1) / 2;
    const int left = rect.left + inset, top = rect.top + inset, right = rect.right - inset, bottom = rect.bottom - inset;
    const int centre_x = (left + right) / 2, centre_y = (top + bottom) / 2;
    const int gap = (right - left) / 4;
    // Counter-clockwise from the top left round to the top right: open at the top.
    Arc(dc, left, top, right, bottom, centre_x - gap, top, centre_x + gap, top);
    MoveToEx(dc, centre_x, rect.top, nullptr);
    LineTo(dc, centre_x, centre_y);
}

std::wstring panel_memory_text() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) return std::wstring();
    return memory_text(counters.WorkingSetSize);
}

int panel_page = 0;

PanelView panel_view_now() {
    PanelView view;
    view.page = panel_page;
    // The settings and the mode belong to the shell: the control window fills them in.
    if (control_window) SendMessageW(control_window, MSG_PANEL_VIEW, 0, reinterpret_cast<LPARAM>(&view));
    // The texts go with the state: each is read only in the state that gives it meaning.
    view.update = update_state;
    if (view.update == UpdateState::available) view.latest_version = update_info.latest_version;
    if (view.update == UpdateState::failed) view.error_text = update_info.error_text;
    view.memory_text = panel_memory_text();
    return view;
}

void paint_panel_dc(HDC dc, const PanelView& view, int dpi) {
    dpi = usable_dpi(dpi);
    {
        ScopedBrush background(CreateSolidBrush(COLOUR_BACKGROUND));
        RECT all = to_rect(PanelRect{0, 0, PANEL_WIDTH, PANEL_HEIGHT}, dpi);
        FillRect(dc, &all, background.get());
    }
    rebuild_hit_regions(view);
    const int pen_width = scale_px(1, dpi);
    for (const PanelDraw& step : panel_drawing(view)) {
        if (step.box)
            fill_box(dc, to_rect(step.rect, dpi), scale_px(step.size, dpi), step.colour, step.border, pen_width);
        else if (step.power_sign)
            draw_power_sign(dc, to_rect(step.rect, dpi), step.colour, dpi);
        else
            draw_panel_text(dc, step, dpi);
    }
}

void paint_panel(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (dc) paint_panel_dc(dc, panel_view_now(), window_dpi(window));
    EndPaint(window, &paint);
}

// GetTickCount() when the panel last hid, whoever hid it.
static DWORD panel_hidden_tick = 0;

DWORD panel_hidden_at() { return panel_hidden_tick; }

void hide_panel(HWND window) {
    ShowWindow(window, SW_HIDE);
    panel_page = 0;  // it opens again on its first view
    panel_hidden_tick = GetTickCount();
    trim_working_set();
}

void panel_on_click(HWND window, LPARAM lparam) {
    int x = static_cast<int>(static_cast<unsigned>(lparam) & 0xFFFF);
    int y = static_cast<int>((static_cast<unsigned>(lparam) >> 16) & 0xFFFF);
    const HitRegion* region = panel_hit_region(x, y, usable_dpi(window_dpi(window)));
    if (!region) return;
    switch (region->action) {
    case PanelAction::hide: hide_panel(window); break;
    case PanelAction::more: panel_page = 1; break;
    case PanelAction::back: panel_page = 0; break;
    case PanelAction::page: panel_page = static_cast<int>(region->command); break;
    default: {
        // The shell carries the command out (flags, word, save, refresh, balloon) as it
        // does for the tray menu's item, before this repaint.
        const unsigned id = region->action == PanelAction::setting ? region->command : panel_command_id(region->action);
        if (id != 0) SendMessageW(control_window, WM_COMMAND, id, 0);
        break;
    }
    }
    InvalidateRect(window, nullptr, TRUE);
}

void panel_on_dpi_changed(HWND window, int dpi, const RECT& suggested) {
    // The fonts of the old DPI go; the panel takes its size at the new one where the
    // system suggests.
    panel_fonts.clear();
    dpi = usable_dpi(dpi);
    SetWindowPos(window, nullptr, suggested.left, suggested.top, scale_px(PANEL_WIDTH, dpi),
                 scale_px(PANEL_HEIGHT, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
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
    case WM_PRINTCLIENT: paint_panel_dc(reinterpret_cast<HDC>(wparam), panel_view_now(), window_dpi(window)); return 0;
    case WM_DPICHANGED: panel_on_dpi_changed(window, HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam)); return 0;
    case WM_DESTROY: panel_fonts.clear(); return 0;
    default: return DefWindowProcW(window, message, wparam, lparam);
    }
}
