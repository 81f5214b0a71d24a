#include "settings/write_failure.h"

#include <cstddef>

#include "base/decimal.h"

namespace {

// What failed, and what it means for the player; one row per WriteTarget, in its order.
struct FailureRow {
    const wchar_t* what;
    const wchar_t* meaning;
    bool names_game;  // the meaning follows the name of the game kept for this run
};

constexpr FailureRow FAILURE_ROWS[] = {
    {L"Không ghi được config.ini", L"thiết lập vừa đổi chỉ giữ đến khi thoát ZUMIRA.", false},
    {L"Không ghi được games.txt",
     L" là game đến khi thoát ZUMIRA, nhưng chưa được lưu: mở lại ZUMIRA là phải thêm lại.", true},
    {L"Không ghi được games.txt", L"chưa tạo được danh sách game mẫu.", false},
    {L"Không ghi được macros.txt", L"chưa tạo được bảng gõ tắt mẫu.", false},
    {L"Không ghi được words.txt", L"chưa tạo được danh sách từ riêng.", false},
    {L"Không ghi được apps.txt", L"chưa tạo được luật theo ứng dụng.", false},
    {L"Không ghi được mục tự chạy trong registry", L"ZUMIRA chưa tự chạy cùng Windows.", false},
    {L"Không xóa được mục tự chạy trong registry", L"ZUMIRA vẫn tự chạy cùng Windows.", false},
    {L"Không tạo được tác vụ tự chạy quyền quản trị", L"ZUMIRA chưa tự chạy cùng Windows.", false},
    {L"Không xóa được tác vụ tự chạy quyền quản trị", L"ZUMIRA vẫn tự chạy cùng Windows.", false},
};
static_assert(sizeof(FAILURE_ROWS) / sizeof(FAILURE_ROWS[0]) == static_cast<std::size_t>(WriteTarget::count),
              "a row for every target");

}  // namespace

std::wstring write_failure_text(WriteTarget target, unsigned long error, const std::wstring& name) {
    const auto index = static_cast<std::size_t>(target);
    if (index >= static_cast<std::size_t>(WriteTarget::count)) return {};
    const FailureRow& row = FAILURE_ROWS[index];
    std::wstring text = row.what;
    text += L" (lỗi " + decimal(error) + L"): ";
    if (row.names_game) text += name;
    return text + row.meaning;
}

WriteNotice write_notice(WriteSeries& series, WriteTarget target, unsigned long error) {
    bool& failing = series.failing[static_cast<int>(target)];
    WriteNotice notice;
    if (error == 0) {
        failing = false;
        return notice;
    }
    notice.log = !failing;
    // What runs on its own (a save after Ctrl+Shift, the refresh making games.txt) is
    // told once a series; what the player just asked for, every time.
    const bool asked = target != WriteTarget::config && target != WriteTarget::games_default;
    notice.balloon = asked || !failing;
    failing = true;
    return notice;
}
