#include "context/context_win32.h"

HHOOK keyboard_hook = nullptr;
HHOOK mouse_hook = nullptr;
std::wstring last_foreground_exe;
bool layout_warned = false;

void refresh_context() {}
void apply_hook_policy() {}
void CALLBACK foreground_callback(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {}
