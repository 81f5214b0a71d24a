#pragma once
// The DPI of a window and the system's metrics at a DPI. The calls came with Windows 10
// (1607); each is looked up once in user32.dll, and where it is missing the answer is
// the system's DPI of the screen's device context and the plain metric.
#include <windows.h>

// The DPI of the monitor the window is on, or the system's when the window is null.
int window_dpi(HWND window);
// GetSystemMetricsForDpi, or GetSystemMetrics scaled from the system's DPI.
int system_metric_for_dpi(int index, int dpi);
