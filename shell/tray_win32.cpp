#include "shell/tray_win32.h"

NOTIFYICONDATAW tray_data = {};

void add_tray_icon() {}
HICON make_letter_icon(wchar_t, COLORREF) { return nullptr; }
void update_tray_icon(bool, bool, bool) {}
bool show_balloon(const std::wstring&, const std::wstring&) { return false; }
