#include "context/elevation.h"

const wchar_t ELEVATED_BALLOON_TITLE[] = L"Cửa sổ này chạy quyền admin";
const wchar_t ELEVATED_BALLOON_TEXT[] =
    L"Windows không cho ZUMIRA gõ vào cửa sổ chạy quyền admin, nên ở đây chỉ ra chữ không dấu. "
    L"Muốn gõ tiếng Việt ở đây: chuột phải icon ZUMIRA > \"Chạy với quyền quản trị\".";

bool foreground_elevated(const ElevationSample& s) {
    const unsigned own = s.own.known ? s.own.level : INTEGRITY_MEDIUM;
    // Equal levels do not count: 0x3000 over an own 0x2000 is elevated, 0x3000 over 0x3000 is not.
    if (s.foreground.known) return s.foreground.level > own;
    return own < INTEGRITY_HIGH;
}

ElevationOutcome elevation_decide(const ElevationSample& s, bool was_elevated_in_front,
                                  std::set<std::wstring>& warned_programs) {
    ElevationOutcome outcome;
    if (!s.foreground_other) {
        outcome.elevated_in_front = was_elevated_in_front;
        return outcome;
    }
    outcome.elevated_in_front = foreground_elevated(s);
    // Programs whose name cannot be read share one balloon.
    if (outcome.elevated_in_front) outcome.balloon = warned_programs.insert(s.name).second;
    return outcome;
}
