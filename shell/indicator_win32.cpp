#include "shell/indicator_win32.h"

#include "base/dpi_win32.h"
#include "base/ids.h"
#include "base/scoped_win32.h"

HWND indicator_window = nullptr;

namespace {

// The window's own state, UI thread only.
struct Shown {
    ScopedFont font;              // made once for each DPI the window is shown at
    int font_dpi = 0;             // the DPI of font
    HMONITOR monitor = nullptr;   // the monitor the window was last put on
    IndicatorLook look{L"", 0};   // what the last paint drew, or the next one draws
    IndicatorRect place;          // where the window was last put
    bool timer = false;           // the brief showing's hide is pending
    bool have_moment = false;     // the first refresh only records its moment
    IndicatorMoment moment;       // of the last refresh
};
Shown shown;

constexpr BYTE INDICATOR_ALPHA = 235;

IndicatorRect work_area_of(HMONITOR monitor) {
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
    return IndicatorRect{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

void hide_indicator() {
    if (shown.timer) KillTimer(indicator_window, TIMER_INDICATOR);
    shown.timer = false;
    ShowWindow(indicator_window, SW_HIDE);
}

void paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    // The stock DC brush: no brush is made for a paint.
    SetDCBrushColor(dc, shown.look.colour);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    {
        ScopedSelect font(dc, shown.font.get());
        DrawTextW(dc, shown.look.text, -1, &client, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    }
    EndPaint(window, &ps);
}

}  // namespace

void create_indicator_window(HINSTANCE instance) {
    WNDCLASSW window_class = {};
    window_class.lpfnWndProc = indicator_window_proc;
    window_class.hInstance = instance;
    window_class.lpszClassName = L"ZUMIRAIndicator";
    RegisterClassW(&window_class);
    indicator_window = CreateWindowExW(
        WS_EX_NOACTIVATE | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_LAYERED, L"ZUMIRAIndicator",
        L"ZUMIRA", WS_POPUP, 0, 0, INDICATOR_WIDTH, INDICATOR_HEIGHT, nullptr, nullptr, instance, nullptr);
    if (!indicator_window) return;
    // A layered window draws nothing until it has its attributes.
    SetLayeredWindowAttributes(indicator_window, 0, INDICATOR_ALPHA, LWA_ALPHA);
}

// The letters' font at the DPI of the monitor the window stands on, made again only
// when that DPI changes.
static void follow_dpi(int dpi) {
    if (dpi == shown.font_dpi && shown.font) return;
    shown.font.reset(CreateFontW(indicator_font_height(dpi), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, L"Segoe UI"));
    shown.font_dpi = dpi;
    InvalidateRect(indicator_window, nullptr, FALSE);
}

void follow_indicator(IndicatorMode mode, const IndicatorMoment& now, bool game_came_to_front) {
    if (!indicator_window) return;
    const bool triggered = shown.have_moment && indicator_triggered(shown.moment, now, game_came_to_front);
    shown.moment = now;
    shown.have_moment = true;
    const bool visible = IsWindowVisible(indicator_window) != FALSE;
    const IndicatorPlan plan = indicator_plan(mode, triggered, visible, shown.timer);
    if (plan.hide) hide_indicator();
    if (!plan.show) return;

    const IndicatorLook look = indicator_look(now.in_game, now.chatting, now.vietnamese);
    HMONITOR monitor = MonitorFromWindow(GetForegroundWindow(), MONITOR_DEFAULTTOPRIMARY);
    const IndicatorRect work = work_area_of(monitor);
    if (monitor != shown.monitor) {
        // On that monitor first, so that the window's DPI is the monitor's.
        SetWindowPos(indicator_window, nullptr, work.left, work.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        shown.monitor = monitor;
    }
    const int dpi = window_dpi(indicator_window);
    follow_dpi(dpi);
    const IndicatorRect place = indicator_place(work, mode, dpi);
    const bool new_look = look.text != shown.look.text || look.colour != shown.look.colour;
    shown.look = look;
    if (!visible || !(place == shown.place)) {
        // Topmost again at each showing: a borderless game may have taken the top.
        SetWindowPos(indicator_window, HWND_TOPMOST, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOACTIVATE);
        shown.place = place;
    }
    if (new_look || !visible) InvalidateRect(indicator_window, nullptr, FALSE);
    if (!visible) ShowWindow(indicator_window, SW_SHOWNOACTIVATE);
    if (plan.start_timer) {
        SetTimer(indicator_window, TIMER_INDICATOR, INDICATOR_BRIEF_MS, nullptr);
        shown.timer = true;
    } else if (shown.timer) {
        KillTimer(indicator_window, TIMER_INDICATOR);
        shown.timer = false;
    }
}

LRESULT CALLBACK indicator_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_PAINT: paint(window); return 0;
    case WM_TIMER:
        if (wparam == TIMER_INDICATOR) hide_indicator();
        return 0;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_NCHITTEST: return HTTRANSPARENT;
    default: break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}
