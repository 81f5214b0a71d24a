#pragma once
// A top-down 32-bit DIB section selected into a memory device context, the panel's
// size at 96 DPI unless told, for tests that paint and read pixels back.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "base/scoped_win32.h"
#include "panel/panel.h"

inline HBITMAP make_canvas_dib(HDC dc, int width, int height, std::uint32_t** bits) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* memory = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    *bits = static_cast<std::uint32_t*>(memory);
    return bitmap;
}

struct Canvas {
    int width, height;
    ScopedMemoryDc memory_dc{CreateCompatibleDC(nullptr)};
    std::uint32_t* bits = nullptr;
    ScopedBitmap bitmap{make_canvas_dib(memory_dc.get(), width, height, &bits)};
    ScopedSelect selected{memory_dc.get(), bitmap.get()};
    HDC dc = memory_dc.get();

    explicit Canvas(int w = PANEL_WIDTH, int h = PANEL_HEIGHT) : width(w), height(h) {}

    // The pixel as a COLORREF (0x00BBGGRR).
    COLORREF at(int x, int y) const {
        GdiFlush();
        std::uint32_t p = bits[y * width + x];  // 0x00RRGGBB in memory order B, G, R, X
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

    int count(COLORREF colour, PanelRect r) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += at(x, y) == colour;
        return n;
    }

    // Written beside the test executable's working folder for a person to look at.
    void save(const char* name) const {
        GdiFlush();
        BITMAPFILEHEADER file = {};
        BITMAPINFOHEADER info = {};
        DWORD size = static_cast<DWORD>(width) * height * 4;
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof(file) + sizeof(info);
        file.bfSize = file.bfOffBits + size;
        info.biSize = sizeof(info);
        info.biWidth = width;
        info.biHeight = -height;
        info.biPlanes = 1;
        info.biBitCount = 32;
        info.biCompression = BI_RGB;
        std::FILE* f = std::fopen(name, "wb");
        ASSERT_NE(f, nullptr) << name;
        std::fwrite(&file, sizeof(file), 1, f);
        std::fwrite(&info, sizeof(info), 1, f);
        std::fwrite(bits, size, 1, f);
        std::fclose(f);
    }
};
