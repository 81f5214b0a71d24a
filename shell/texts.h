#pragma once
// Texts of the process entry.

constexpr const wchar_t* ALREADY_RUNNING_TEXT =
    L"ZUMIRA đang chạy rồi (icon chữ V/E/G ở khay hệ thống, góc phải thanh tác vụ).";
constexpr const wchar_t* ALREADY_RUNNING_CAPTION = L"ZUMIRA";
constexpr const wchar_t* GREETING_TITLE = L"ZUMIRA đang chạy";
// The greeting's text names the convention and the switch key: greeting_text (shell/menu.h).
