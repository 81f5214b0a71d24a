#pragma once
// "Chạy với quyền quản trị": ZUMIRA starts itself again as administrator (the "runas"
// verb, which asks UAC) with TAKE_OVER_SWITCH, and the running instance ends as the
// update's hand-over ends it. The new one finds the single-instance mutex still held
// and, asked to take over, waits for it instead of saying that ZUMIRA runs already.
#include <string>
#include <vector>

constexpr const wchar_t* RUN_AS_ADMIN_TEXT = L"Chạy với quyền quản trị";
constexpr const wchar_t* TAKE_OVER_SWITCH = L"--take-over";
// How long a start that takes over waits for the instance before it to end.
constexpr unsigned TAKE_OVER_WAIT_MS = 15000;

// The arguments (the program's path first) ask to take over: exactly TAKE_OVER_SWITCH
// second.
bool take_over_asked(const std::vector<std::wstring>& args);

enum class InstanceClaim {
    first,         // the mutex is this instance's: go on
    wait,          // an instance holds it and hands over: wait for it, then go on
    another_runs,  // say so and end
};
// After CreateMutexW: got_handle, and error, GetLastError() right after. A mutex that
// an elevated ZUMIRA made refuses a start without elevation (access denied): that
// instance runs. Any other failure goes on without the guard.
InstanceClaim instance_claim(bool got_handle, unsigned long error, bool take_over);

// The hand-over could not start the elevated copy (error: the system's number; a
// declined UAC prompt is no failure and gets only a log line).
constexpr const wchar_t* RUN_AS_ADMIN_FAILED_TITLE = L"ZUMIRA";
std::wstring run_as_admin_failed_text(unsigned long error);
std::wstring log_text_run_as_admin(unsigned long error);  // 0: started, hands over
constexpr const wchar_t* LOG_TEXT_RUN_AS_ADMIN_DECLINED = L"Chạy với quyền quản trị: người dùng đã từ chối";

// Autostart turned off without elevation while the elevated log-on task stays.
constexpr const wchar_t* TASK_STAYS_TITLE = L"ZUMIRA vẫn tự chạy cùng Windows";
constexpr const wchar_t* TASK_STAYS_TEXT =
    L"Tác vụ tự chạy quyền quản trị chỉ gỡ được khi ZUMIRA chạy với quyền quản trị: bấm \"Chạy với quyền "
    L"quản trị\" rồi tắt \"Khởi động cùng Windows\".";
