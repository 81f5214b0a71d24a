#include "shell/elevate.h"

#include "base/decimal.h"

// The system's numbers, as winerror.h gives them (this part is plain).
constexpr unsigned long ERROR_ACCESS_DENIED_NUMBER = 5;
constexpr unsigned long ERROR_ALREADY_EXISTS_NUMBER = 183;

bool take_over_asked(const std::vector<std::wstring>& args) {
    return args.size() >= 2 && args[1] == TAKE_OVER_SWITCH;
}

InstanceClaim instance_claim(bool got_handle, unsigned long error, bool take_over) {
    if (!got_handle) return error == ERROR_ACCESS_DENIED_NUMBER ? InstanceClaim::another_runs : InstanceClaim::first;
    if (error != ERROR_ALREADY_EXISTS_NUMBER) return InstanceClaim::first;
    return take_over ? InstanceClaim::wait : InstanceClaim::another_runs;
}

std::wstring run_as_admin_failed_text(unsigned long error) {
    return L"Không mở lại được ZUMIRA với quyền quản trị (lỗi " + decimal(error) + L"); ZUMIRA vẫn chạy như cũ.";
}

std::wstring log_text_run_as_admin(unsigned long error) {
    if (error == 0) return L"Chạy với quyền quản trị: đã mở bản mới, bản này thoát";
    return L"Chạy với quyền quản trị thất bại (lỗi " + decimal(error) + L")";
}
