#pragma once
// The tray icon: four letter icons drawn at run time, and its balloons.
#include <windows.h>
#include <shellapi.h>
#include <string>

extern NOTIFYICONDATAW tray_data;

void add_tray_icon();
HICON make_letter_icon(wchar_t letter, COLORREF colour);
void update_tray_icon(bool in_game, bool chatting, bool vietnamese);
bool show_balloon(const std::wstring& title, const std::wstring& text);
