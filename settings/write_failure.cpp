#include "settings/write_failure.h"

#include "base/decimal.h"

std::wstring write_failure_text(WriteTarget target, unsigned long error, const std::wstring& name) {
    const std::wstring number = L" (lỗi " + decimal(error) + L"): ";
    switch (target) {
    case WriteTarget::config:
        return L"Không ghi được config.ini" + number + L"thiết lập vừa đổi chỉ giữ đến khi thoát ZUMIRA.";
    case WriteTarget::game_added:
        return L"Không ghi được games.txt" + number + name +
               L" là game đến khi thoát ZUMIRA, nhưng chưa được lưu: mở lại ZUMIRA là phải thêm lại.";
    case WriteTarget::games_default:
        return L"Không ghi được games.txt" + number + L"chưa tạo được danh sách game mẫu.";
    case WriteTarget::macros_default:
        return L"Không ghi được macros.txt" + number + L"chưa tạo được bảng gõ tắt mẫu.";
    case WriteTarget::words_default:
        return L"Không ghi được words.txt" + number + L"chưa tạo được danh sách từ riêng.";
    case WriteTarget::apps_default:
        return L"Không ghi được apps.txt" + number + L"chưa tạo được luật theo ứng dụng.";
    case WriteTarget::autostart_on:
        return L"Không ghi được mục tự chạy trong registry" + number + L"ZUMIRA chưa tự chạy cùng Windows.";
    case WriteTarget::autostart_off:
        return L"Không xóa được mục tự chạy trong registry" + number + L"ZUMIRA vẫn tự chạy cùng Windows.";
    case WriteTarget::autostart_task_on:
        return L"Không tạo được tác vụ tự chạy quyền quản trị" + number + L"ZUMIRA chưa tự chạy cùng Windows.";
    case WriteTarget::autostart_task_off:
        return L"Không xóa được tác vụ tự chạy quyền quản trị" + number + L"ZUMIRA vẫn tự chạy cùng Windows.";
    case WriteTarget::count:
        break;
    }
    return {};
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
