#pragma once
// Texts of the process entry.
#include <cstdint>
#include <string>


constexpr const wchar_t* ALREADY_RUNNING_TEXT =
    L"ZUMIRA đang chạy rồi (icon chữ V/E/G ở khay hệ thống, góc phải thanh tác vụ).";
constexpr const wchar_t* ALREADY_RUNNING_CAPTION = L"ZUMIRA";
constexpr const wchar_t* GREETING_TITLE = L"ZUMIRA đang chạy";
// The greeting names the chosen switch (config.ini's switch_key); with none, the menu.
std::wstring greeting_text(std::uint8_t switch_key);
