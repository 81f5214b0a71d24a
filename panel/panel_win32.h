#pragma once
// The settings panel window: its procedure, its painting and its actions.
#include <windows.h>

#include <string>
#include <vector>

#include "panel/fit.h"
#include "panel/panel.h"
#include "base/scoped_win32.h"

// The panel's fonts ("Segoe UI"), one per height in pixels and weight, made at the
// first paint that needs them and kept until the panel window is destroyed or moves to
// a display of another DPI. UI thread only.
class PanelFonts {
public:
    // Null when the font cannot be made; the text then draws in the DC's own font.
    HFONT get(int height, bool bold);
    std::size_t size() const { return fonts_.size(); }
    void clear() { fonts_.clear(); }

private:
    struct Entry {
        int height;
        bool bold;
        ScopedFont font;
    };
    std::vector<Entry> fonts_;
};
extern PanelFonts panel_fonts;

LRESULT CALLBACK panel_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Which view the panel shows: 0 the first, 1 and on the pages of "Cài đặt khác". Back to
// 0 when it hides.
extern int panel_page;

// The settings, the mode and autostart as the control window gives them
// (MSG_PANEL_VIEW), the update state and memory use, as they are now.
PanelView panel_view_now();
// Hides the panel and trims the working set; panel_hidden_at tells when it last hid, so
// that the click on the tray icon that took the activation away does not reopen it.
void hide_panel(HWND window);
DWORD panel_hidden_at();
// BeginPaint, paint_panel_dc with the present state at the window's DPI, EndPaint.
void paint_panel(HWND window);
// Paints the whole panel, 384 by 680 at 96 DPI and scaled at others, on any device
// context and rebuilds hit_regions.
void paint_panel_dc(HDC dc, const PanelView& view, int dpi = 96);

// How a text step goes into its rectangle at dpi, measured in the font selected in dc.
struct PanelTextLayout {
    FitResult fit;
    RECT box;             // device pixels
    int line_height = 0;
    int widest = 0;       // the widest line, measured
};
PanelTextLayout layout_panel_text(HDC dc, const PanelDraw& step, int dpi);

// A text step (panel.h) in its font at dpi, fitted to its rectangle (panel/fit.h):
// a shorter wording or two lines before an ellipsis.
void draw_panel_text(HDC dc, const PanelDraw& step, int dpi);
// A rounded rectangle filled with fill and outlined in border, one pixel wide at 96 DPI.
void fill_box(HDC dc, const RECT& rect, int corner, COLORREF fill, COLORREF border, int pen_width = 1);
// The power sign, an arc open at the top and a stroke into it, filling rect.
void draw_power_sign(HDC dc, const RECT& rect, COLORREF colour, int dpi);

// The working set as "RAM 5,1 MB"; empty when the query fails.
std::wstring panel_memory_text();

// WM_LBUTTONUP: hit test; the close mark hides the panel, any other region's command
// is sent to the control window to be carried out; then the repaint. Nothing when no
// region is hit.
void panel_on_click(HWND window, LPARAM lparam);

// WM_DPICHANGED: the window moved to a display of another DPI (or its scale changed).
void panel_on_dpi_changed(HWND window, int dpi, const RECT& suggested);
