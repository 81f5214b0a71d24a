/*
 * Compile-time pointers to static literals: nothing allocates or frees them, and the including
 * file needs no separate definition to link against.
 */
#pragma once
// Texts of the process entry.

constexpr const wchar_t* ALREADY_RUNNING_TEXT =
    L"ZUMIRA đang chạy rồi (icon chữ V/E/G ở khay hệ thống, góc phải thanh tác vụ).";
constexpr const wchar_t* ALREADY_RUNNING_CAPTION = L"ZUMIRA";
constexpr const wchar_t* GREETING_TITLE = L"ZUMIRA đang chạy";
constexpr const wchar_t* GREETING_TEXT =
    L"Ngoài game: gõ Telex (nuwx = nữ), Ctrl+Shift bật/tắt. Trong game: icon chữ G, phím D/F/W đi "
    L"thẳng vào game. Nhớ tắt EVKey và để Windows ở ENG nhé.";
