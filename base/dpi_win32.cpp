#include "base/dpi_win32.h"

namespace {

using DpiForWindow = UINT(WINAPI*)(HWND);
using DpiForSystem = UINT(WINAPI*)();
using MetricsForDpi = int(WINAPI*)(int, UINT);

struct DpiCalls {
    DpiForWindow for_window = nullptr;
    DpiForSystem for_system = nullptr;
    MetricsForDpi metrics = nullptr;
};

// The casts go through void(*)() so that compilers do not warn about the signature.
template <typename F>
F user32_call(HMODULE user32, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

const DpiCalls& dpi_calls() {
    static const DpiCalls calls = [] {
        DpiCalls found;
        if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
            found.for_window = user32_call<DpiForWindow>(user32, "GetDpiForWindow");
            found.for_system = user32_call<DpiForSystem>(user32, "GetDpiForSystem");
            found.metrics = user32_call<MetricsForDpi>(user32, "GetSystemMetricsForDpi");
        }
        return found;
    }();
    return calls;
}

int screen_dpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

}  // namespace

int window_dpi(HWND window) {
    const DpiCalls& calls = dpi_calls();
    UINT dpi = 0;
    if (window && calls.for_window) dpi = calls.for_window(window);
    if (dpi == 0 && calls.for_system) dpi = calls.for_system();
    return dpi != 0 ? static_cast<int>(dpi) : screen_dpi();
}

int system_metric_for_dpi(int index, int dpi) {
    const DpiCalls& calls = dpi_calls();
    if (calls.metrics) return calls.metrics(index, static_cast<UINT>(dpi));
    return MulDiv(GetSystemMetrics(index), dpi, screen_dpi());
}
