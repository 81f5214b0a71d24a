#pragma once
// The paste sender (send=paste): a thread of its own with a message-only window that
// owns the clipboard while it pastes, so that no clipboard call runs on the hook's
// path. The hook pushes an item onto paste_queue and wakes it; the sender carries the
// items out one after another: it keeps the user's clipboard (text, image, file list),
// offers the item's text with delayed rendering (marked for no history, no cloud, no
// clipboard manager), sends the Backspaces and Ctrl+V, hands the text over when the
// program asks for it, and only then goes on to the next item. When the queue is empty
// it puts the user's clipboard back.
#include <windows.h>

#include "input/paste.h"

extern PasteQueue paste_queue;
// The sender's way out to SendInput, so that a test can watch what it sends.
extern UINT(WINAPI* paste_send_input)(UINT count, LPINPUT inputs, int size);

// Starts the sender once; later calls return at once. False, with the system's error
// number in *error, when its thread or window could not be made.
bool start_paste_sender(DWORD* error);
bool paste_sender_running();
// The hook, after a push.
void wake_paste_sender();
// convert_key pressed: the sender (started when it was not) copies the selection,
// pastes its next form (input/text_convert.h) and puts the user's clipboard back.
bool run_text_tool(DWORD* error);
// At exit: the user's clipboard back when held, the thread ended.
void stop_paste_sender();

// What the sender tells the control window (MSG_PASTE_NOTICE's wParam): the clipboard
// was held by another program and a replacement went as Unicode key events; or the
// system took fewer of its events than it sent.
constexpr WPARAM PASTE_NOTICE_CLIPBOARD_BUSY = 1;
constexpr WPARAM PASTE_NOTICE_INPUT_REFUSED = 2;

// How long the sender waits for the program to read one paste, and for a clipboard
// held by another program.
constexpr DWORD PASTE_READ_WAIT_MS = 2000;
constexpr DWORD PASTE_OPEN_WAIT_MS = 100;
