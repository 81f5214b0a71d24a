#pragma once
// The settings panel window: its procedure, its painting and its actions.
#include <windows.h>

#include <string>
#include <vector>

#include "panel/panel.h"
#include "base/scoped_win32.h"

// The panel's fonts ("Segoe UI"), one per height and weight, made at the first paint
// that needs them and kept until the panel window is destroyed. UI thread only.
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

// The settings, the mode and autostart as the control window gives them
// (MSG_PANEL_VIEW), the update state and memory use, as they are now.
PanelView panel_view_now();
// Hides the panel and trims the working set; panel_hidden_at tells when it last hid, so
// that the click on the tray icon that took the activation away does not reopen it.
void hide_panel(HWND window);
DWORD panel_hidden_at();
// BeginPaint, paint_panel_dc with the present state, EndPaint.
void paint_panel(HWND window);
// Paints the whole 384 by 680 panel on any device context and rebuilds hit_regions.
void paint_panel_dc(HDC dc, const PanelView& view);

// One line in the panel's font of that height; alignment 0 left, 1 centre, 2 right; ends in an ellipsis when too long.
void draw_panel_text(HDC dc, const std::wstring& text, const RECT& rect, int height, bool bold, COLORREF colour,
                     int alignment);
// A rounded rectangle filled with fill and outlined in border, one pixel wide.
void fill_box(HDC dc, const RECT& rect, int corner, COLORREF fill, COLORREF border);

// The working set as "RAM 5,1 MB"; empty when the query fails.
std::wstring panel_memory_text();

// WM_LBUTTONUP: hit test; the close mark hides the panel, any other region's command
// is sent to the control window to be carried out; then the repaint. Nothing when no
// region is hit.
void panel_on_click(HWND window, LPARAM lparam);
