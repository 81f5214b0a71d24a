#pragma once
// The context refresh: the application in front, game mode, and the hooks.
#include <windows.h>
#include <string>

extern HHOOK keyboard_hook;  // null while not installed
extern HHOOK mouse_hook;
extern std::wstring last_foreground_exe;
extern bool layout_warned;

void refresh_context();
void apply_hook_policy();
void remove_hooks();  // at exit: both hooks out, handles null
void CALLBACK foreground_callback(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object,
                                  LONG child, DWORD thread, DWORD time);
