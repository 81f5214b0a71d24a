#include "settings/settings.h"

#include <cwchar>

#include "base/ids.h"

// undo_key's values, in the order of UndoKey (input/undo_key.h).
static const SettingChoice UNDO_KEY_CHOICES[] = {
    {L"none", L"Không dùng", CMD_UNDO_KEY_NONE},
    {L"esc", L"Esc", CMD_UNDO_KEY_ESC},
};
// In the order of SwitchKey (input/switch_key.h) and IndicatorMode (shell/indicator.h).
static const SettingChoice SWITCH_KEY_CHOICES[] = {
    {L"ctrl_shift", L"Ctrl+Shift", CMD_SWITCH_CTRL_SHIFT},
    {L"alt_z", L"Alt+Z", CMD_SWITCH_ALT_Z},
    {L"none", L"Không dùng phím (chỉ bật/tắt ở menu)", CMD_SWITCH_NONE},
};
static const SettingChoice INDICATOR_CHOICES[] = {
    {L"brief", L"Thoáng qua khi đổi", CMD_INDICATOR_BRIEF},
    {L"always", L"Luôn hiện ở góc màn hình", CMD_INDICATOR_ALWAYS},
    {L"off", L"Không hiện", CMD_INDICATOR_OFF},
};
const SettingChoice CONVERT_KEY_CHOICES[] = {
    {L"none", L"Không dùng", CMD_CONVERT_KEY_NONE},
    {L"ctrl+shift+f9", L"Ctrl+Shift+F9", CMD_CONVERT_KEY_CTRL_SHIFT_F9},
    {L"ctrl+shift+f10", L"Ctrl+Shift+F10", CMD_CONVERT_KEY_CTRL_SHIFT_F10},
    {L"ctrl+alt+f9", L"Ctrl+Alt+F9", CMD_CONVERT_KEY_CTRL_ALT_F9},
    {L"ctrl+alt+f10", L"Ctrl+Alt+F10", CMD_CONVERT_KEY_CTRL_ALT_F10},
};
const std::size_t CONVERT_KEY_CHOICE_COUNT = sizeof(CONVERT_KEY_CHOICES) / sizeof(CONVERT_KEY_CHOICES[0]);

const SettingRow SETTING_ROWS[] = {
    {L"vietnamese", &Settings::vietnamese, nullptr, 1, CMD_TOGGLE_VIETNAMESE, nullptr, nullptr, nullptr, 0},
    {L"chat_in_game_v2", &Settings::chat_in_game, nullptr, 1, CMD_TOGGLE_CHAT,
     L"Chat tiếng Việt trong game (Enter mở/đóng chat)", nullptr, nullptr, 0},
    {L"typing_vni", &Settings::typing_vni, nullptr, 0, 0, nullptr, nullptr, nullptr, 0},
    {L"restore_foreign", &Settings::restore_foreign, nullptr, 1, CMD_TOGGLE_RESTORE,
     L"Giữ nguyên từ tiếng Anh (push, report, boss)", nullptr, nullptr, 0},
    {L"classic_tone", &Settings::classic_tone, nullptr, 0, CMD_TOGGLE_CLASSIC_TONE, L"Đặt dấu kiểu cũ (òa, úy)",
     L"Đặt dấu kiểu cũ (òa, úy)", nullptr, 0},
    {L"macros", &Settings::macros, nullptr, 1, CMD_TOGGLE_MACROS, L"Gõ tắt (ko → không, dc → được)",
     L"Gõ tắt (ko → không)", nullptr, 0},
    {L"remember_language", &Settings::remember_language, nullptr, 0, CMD_TOGGLE_REMEMBER_LANGUAGE,
     L"Nhớ tiếng Việt/Anh theo từng ứng dụng", L"Nhớ tiếng theo ứng dụng", nullptr, 0},
    {L"cjk_pause", &Settings::cjk_pause, nullptr, 1, CMD_TOGGLE_CJK_PAUSE,
     L"Tạm nghỉ khi dùng bộ gõ Trung/Nhật/Hàn", L"Nghỉ khi gõ Hoa/Nhật/Hàn", nullptr, 0},
    {L"switch_key", nullptr, &Settings::switch_key, 0, 0, L"Phím bật/tắt tiếng Việt", L"Phím bật/tắt tiếng Việt",
     SWITCH_KEY_CHOICES, 3},
    {L"indicator", nullptr, &Settings::indicator, 0, 0, L"Hiện trạng thái trên màn hình",
     L"Trạng thái trên màn hình", INDICATOR_CHOICES,
     3},
    {L"macros_in_english", &Settings::macros_in_english, nullptr, 0, CMD_TOGGLE_MACROS_IN_ENGLISH,
     L"Gõ tắt cả khi tắt tiếng Việt", L"Gõ tắt khi tắt tiếng Việt", nullptr, 0},
    {L"free_marks", &Settings::free_marks, nullptr, 0, CMD_TOGGLE_FREE_MARKS, L"Bỏ dấu cuối từ (choiw → chơi)",
     L"Bỏ dấu cuối từ", nullptr, 0},
    {L"quick_consonants", &Settings::quick_consonants, nullptr, 0, CMD_TOGGLE_QUICK_CONSONANTS,
     L"Phụ âm nhanh (cc → ch, bag → bang)", L"Phụ âm nhanh (cc → ch)", nullptr, 0},
    {L"auto_capital", &Settings::auto_capital, nullptr, 0, CMD_TOGGLE_AUTO_CAPITAL, L"Viết hoa sau dấu chấm",
     L"Viết hoa sau dấu chấm", nullptr, 0},
    {L"undo_key", nullptr, &Settings::undo_key, 0, 0, L"Phím trả lại phím của từ đang gõ", L"Phím trả lại từ đang gõ",
     UNDO_KEY_CHOICES, 2},
    {L"convert_key", nullptr, &Settings::convert_key, 0, 0, L"Phím chuyển chữ đang chọn (bỏ dấu, HOA, thường)",
     L"Phím chuyển chữ đang chọn", CONVERT_KEY_CHOICES, CONVERT_KEY_CHOICE_COUNT},
};
const std::size_t SETTING_COUNT = sizeof(SETTING_ROWS) / sizeof(SETTING_ROWS[0]);

Settings default_settings() {
    Settings settings{};
    for (const SettingRow& row : SETTING_ROWS) {
        if (row.flag) settings.*row.flag = row.fallback != 0;
        if (row.choice) settings.*row.choice = row.fallback;
    }
    return settings;
}

const SettingRow* setting_row_for_toggle(unsigned command) {
    if (command == 0) return nullptr;
    for (const SettingRow& row : SETTING_ROWS)
        if (row.flag && row.command == command) return &row;
    return nullptr;
}

const SettingRow* setting_row_for_choice(unsigned command, std::uint8_t* index) {
    if (command == 0) return nullptr;
    for (const SettingRow& row : SETTING_ROWS) {
        for (std::size_t i = 0; row.choice && i < row.choice_count; ++i) {
            if (row.choices[i].command != command) continue;
            if (index) *index = static_cast<std::uint8_t>(i);
            return &row;
        }
    }
    return nullptr;
}

std::wstring setting_text(const SettingRow& row, const Settings& settings) {
    if (row.flag) return settings.*row.flag ? L"1" : L"0";
    const std::uint8_t index = settings.*row.choice;
    return index < row.choice_count ? row.choices[index].value : row.choices[row.fallback].value;
}

// As GetPrivateProfileInt reads a flag: the number at the start of the text, after
// blanks; no number is 0.
static bool flag_from_text(const std::wstring& text) {
    const wchar_t* start = text.c_str();
    wchar_t* end = nullptr;
    const long value = std::wcstol(start, &end, 10);
    return end != start && value != 0;
}

void setting_from_text(const SettingRow& row, bool present, const std::wstring& text, Settings& settings) {
    if (row.flag) {
        settings.*row.flag = present ? flag_from_text(text) : row.fallback != 0;
        return;
    }
    settings.*row.choice = row.fallback;
    if (!present) return;
    for (std::size_t i = 0; i < row.choice_count; ++i) {
        if (text == row.choices[i].value) settings.*row.choice = static_cast<std::uint8_t>(i);
    }
}

std::wstring autostart_command(const std::wstring& module_path) { return L"\"" + module_path + L"\""; }
