#pragma once
// The low-level keyboard and mouse hook procedures, and the synthetic input they send.
#include <windows.h>

#include <string>

// The time stamp of the last event either hook got, for the watchdog (the hooks' only
// work for it is this store); set to now whenever a hook goes in. UI thread only.
extern DWORD last_hook_event_time;

LRESULT CALLBACK keyboard_hook_proc(int code, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK mouse_hook_proc(int code, WPARAM wParam, LPARAM lParam);

// The character of a letter or digit key, by the current Shift and CapsLock state.
wchar_t letter_for_key(unsigned vk);

// Carries out a replace decision: one SendInput call with the Backspaces (down and up
// for each), then one with the text (down and up for each UTF-16 code unit) and, when
// resend_vk is not 0, a press of that virtual key.
void send_replacement(int backspaces, const std::wstring& text, unsigned resend_vk = 0);

// The one way out to SendInput, so that a test can watch what is sent.
typedef UINT(WINAPI* SendInputFunction)(UINT count, LPINPUT inputs, int size);
extern SendInputFunction send_input;
