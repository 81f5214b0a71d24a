#include "shell/tray.h"

#include "context/other_ime.h"

const TrayIconState TRAY_ICON_STATES[TRAY_SLOT_COUNT] = {
    {L'V', 0x000C58EA, L"ZUMIRA: đang chat tiếng Việt trong game (Enter/Esc để tắt)", nullptr},
    {L'G', 0x00EB6325, L"ZUMIRA: đang trong game - phím gốc 100%, không can thiệp", nullptr},
    {L'V', 0x004AA316, L"ZUMIRA: gõ tiếng Việt Telex", L" để tắt"},
    {L'E', 0x0080726B, L"ZUMIRA: tiếng Anh", L" để bật tiếng Việt"},
};

// The game outranks vietnamese, and chatting counts only inside one.
int tray_slot(bool in_game, bool chatting, bool vietnamese) {
    if (in_game) return chatting ? TRAY_SLOT_CHAT : TRAY_SLOT_GAME;
    return vietnamese ? TRAY_SLOT_VIETNAMESE : TRAY_SLOT_ENGLISH;
}

const wchar_t ELEVATED_TRAY_TIP[] =
    L"ZUMIRA: cửa sổ này chạy quyền admin; bấm \"Chạy với quyền quản trị\" để gõ tiếng Việt";

std::wstring tray_tooltip(int slot, bool elevated_in_front, const std::wstring& switch_label, bool typing_vni) {
    if (elevated_in_front) return ELEVATED_TRAY_TIP;
    const TrayIconState& row = TRAY_ICON_STATES[slot];
    std::wstring tip = slot == TRAY_SLOT_VIETNAMESE && typing_vni ? L"ZUMIRA: gõ tiếng Việt VNI" : row.tooltip;
    if (row.switch_hint && !switch_label.empty()) tip += L" (" + switch_label + row.switch_hint + L")";
    return tip;
}

std::wstring tray_tip(int slot, bool elevated_in_front, const std::wstring& other_ime,
                     const std::wstring& switch_label, bool typing_vni, const std::wstring& pause_line) {
    std::wstring tip = elevated_in_front || pause_line.empty()
                           ? tray_tooltip(slot, elevated_in_front, switch_label, typing_vni)
                           : L"ZUMIRA: " + pause_line;
    if (!other_ime.empty()) tip += L"\n" + other_ime_tip_line(other_ime);
    return tip;
}

std::wstring tray_key(int slot, bool elevated_in_front, const std::wstring& other_ime,
                     const std::wstring& switch_label, bool typing_vni, const std::wstring& pause_line) {
    std::wstring key = tray_tip(slot, elevated_in_front, other_ime, switch_label, typing_vni, pause_line);
    key.push_back(TRAY_ICON_STATES[slot].letter);
    return key;
}

void copy_cut(wchar_t* destination, size_t capacity, const std::wstring& text) {
    if (capacity == 0) return;
    // One unit is kept for the NUL, which wstring::copy does not write: capacity 4 and "abcdef"
    // give "abc".
    size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    text.copy(destination, n);
    destination[n] = L'\0';
}

TrayAddNote tray_add_note(bool accepted, unsigned& failures_in_a_row) {
    TrayAddNote note;
    if (!accepted) {
        note.log_failure = failures_in_a_row == 0;
        ++failures_in_a_row;
        return note;
    }
    // Two refusals, then a success: the first refusal is logged, and the success reports 3 tries.
    if (failures_in_a_row > 0) {
        note.log_added = true;
        note.tries = failures_in_a_row + 1;
    }
    failures_in_a_row = 0;
    return note;
}
