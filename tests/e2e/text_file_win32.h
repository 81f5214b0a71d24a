#pragma once
// What the bench's windows share: the text of a control written to a file, which the
// harness reads back (Target.text in harness.py).
#include <windows.h>

#include <string>

// Writes the whole text of control to path as UTF-16LE without a byte-order mark.
// It goes to a side file first, renamed over path, so a reader sees either the old
// text or the new one, never a half-written file.
void write_text_file(const std::wstring& path, HWND control);
