/*
 * Copies a control's text into a .part file and renames it over path only after a complete write;
 * a failed open or short write leaves path untouched, unreported.
 */
#include "text_file_win32.h"

void write_text_file(const std::wstring& path, HWND control) {
    int length = GetWindowTextLengthW(control);
    // One extra unit for the terminating null: "abc" needs 4, then shrinks to 3, giving 6 bytes.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    length = GetWindowTextW(control, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));

    const std::wstring side_path = path + L".part";
    HANDLE file = CreateFileW(side_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    const DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    // Empty text skips the write; 0 == 0 below still lets the rename produce an empty file.
    const BOOL ok = bytes == 0 || WriteFile(file, text.data(), bytes, &written, nullptr);
    // Opened without sharing, so the handle must close before the rename.
    CloseHandle(file);
    if (ok && written == bytes) MoveFileExW(side_path.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}
