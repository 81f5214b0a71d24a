/*
 * Finds a known second input method among process names and decides when to look and when to tell
 * the user. other_ime_check_due only reads the state; other_ime_decide records each look in it,
 * which sets the start of the next waiting period. The remaining functions build the Vietnamese
 * texts shown for the name found.
 */
#include "context/other_ime.h"

const OtherInputMethod OTHER_INPUT_METHODS[] = {
    {L"unikeynt.exe", L"UniKey"},   {L"unikey.exe", L"UniKey"},
    {L"evkey64.exe", L"EVKey"},    {L"evkey32.exe", L"EVKey"},     {L"evkey.exe", L"EVKey"},
    {L"openkey64.exe", L"OpenKey"}, {L"openkey32.exe", L"OpenKey"}, {L"openkey.exe", L"OpenKey"},
};
const std::size_t OTHER_INPUT_METHOD_COUNT = sizeof OTHER_INPUT_METHODS / sizeof OTHER_INPUT_METHODS[0];

const OtherInputMethod* find_other_input_method(const std::vector<std::wstring>& names) {
    // The table is the outer loop, so when several run, the earlier row wins whatever the order of
    // the processes.
    for (const OtherInputMethod& row : OTHER_INPUT_METHODS)
        for (const std::wstring& name : names)
            if (name == row.exe) return &row;
    return nullptr;
}

// With last_check 0xFFFFFF00 and now 30000 the difference is 30256, so the period has passed.
bool other_ime_check_due(const OtherImeState& state, std::uint32_t now, std::uint32_t input_events) {
    if (!state.checked) return true;
    // Unsigned difference: right across the wrap of the tick count.
    return input_events != state.input_at_check &&
           static_cast<std::uint32_t>(now - state.last_check) >= OTHER_IME_CHECK_PERIOD_MS;
}

OtherImeOutcome other_ime_decide(const OtherInputMethod* found, std::uint32_t now, std::uint32_t input_events,
                                 OtherImeState& state) {
    OtherImeOutcome outcome;
    state.checked = true;
    state.last_check = now;
    state.input_at_check = input_events;
    const wchar_t* name = found ? found->name : L"";
    // Must come before running is overwritten. Names are compared, not rows: going from
    // unikeynt.exe to unikey.exe gives no second balloon.
    outcome.balloon = found && state.running != name;
    state.running = name;
    return outcome;
}

std::wstring other_ime_tip_line(const std::wstring& name) { return L"Tắt " + name + L" đi: hai bộ gõ cùng chạy"; }

const wchar_t OTHER_IME_BALLOON_TITLE[] = L"Đang chạy hai bộ gõ";

std::wstring other_ime_balloon_text(const std::wstring& name) {
    return name + L" cũng đang chạy nên chữ sẽ bị gõ hai lần (vieetj ra viêtj). Tắt " + name +
           L": bấm chuột phải vào biểu tượng của nó ở khay hệ thống rồi chọn Thoát (Exit).";
}
