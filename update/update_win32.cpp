#include "update/update_win32.h"

#include <shellapi.h>


#include "base/app_directory.h"
#include "base/app_win32.h"
#include "base/ids.h"
#include "base/scoped_win32.h"

namespace {

// The one result on its way from the helper's end to MSG_UPDATE_DONE. It is left here
// before the message is posted and taken out by the message. An empty slot on
// MSG_UPDATE_DONE means the message is not one of this instance's.
std::unique_ptr<UpdateResult> result_slot;

}  // namespace

void leave_update_result(std::unique_ptr<UpdateResult> result) {
    // At most one helper runs, so an older result here is one whose message was lost.
    result_slot = std::move(result);
}

namespace {

// The pipe holds a helper's whole answer, so that the helper never waits for a reader.
constexpr DWORD HELPER_PIPE_SIZE = static_cast<DWORD>(2 * HELPER_RESULT_LIMIT);
// After a helper is stopped, how long its end may take (its files close with it).
constexpr DWORD HELPER_STOP_WAIT_MS = 5000;

std::unique_ptr<UpdateResult> take_result() { return std::move(result_slot); }

bool is_ready_download(const UpdateResult& result) {
    return result.kind == UpdateResult::Kind::download && result.state == UpdateState::downloading;
}

std::wstring staging_path() { return app_directory + STAGING_NAME; }

}  // namespace

static const wchar_t* failed_text(UpdateResult::Kind kind) {
    return kind == UpdateResult::Kind::check ? CHECK_FAILED_TEXT : DOWNLOAD_FAILED_TEXT;
}

UpdateResult failure(UpdateResult::Kind kind, DWORD error, DWORD status, const wchar_t* text) {
    UpdateResult result;
    result.kind = kind;
    result.state = UpdateState::failed;
    result.error_text = text ? text : failed_text(kind);
    result.error = error;
    result.http_status = status;
    return result;
}

std::vector<std::wstring> command_line_args() {
    std::vector<std::wstring> args;
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv) return args;
    args.assign(argv, argv + argc);
    LocalFree(argv);
    return args;
}

UpdateTimes update_times = {HTTP_TIMEOUT_MS, CHECK_DEADLINE_MS, DOWNLOAD_DEADLINE_MS};
decltype(&CreateProcessW) update_create_process = CreateProcessW;
std::wstring update_helper_program;

bool shell_start_program(const std::wstring& file, const std::wstring& parameters) {
    HINSTANCE result = ShellExecuteW(nullptr, L"open", file.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                                     nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

bool (*update_start_program)(const std::wstring& file, const std::wstring& parameters) = shell_start_program;

// A process of the kill-on-close job ends with the job's last handle: a helper still
// running when the tray process ends ends with it.
static ScopedHandle kill_on_close_job() {
    ScopedHandle job(CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job && !SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof(limits))) {
        job.reset();
    }
    return job;
}

namespace {

// The one helper under way, and what it has written so far. The UI thread alone
// starts it, polls it on TIMER_UPDATE_HELPER and ends it.
struct RunningHelper {
    HelperRequest request;
    ScopedHandle process;
    ScopedHandle job;
    ScopedHandle answer;      // the pipe's reading end
    std::string received;
    ULONGLONG started = 0;
    ULONGLONG stopped = 0;    // when it was stopped at its limit; 0 while it runs on its own
};
std::unique_ptr<RunningHelper> running;

// Takes what the pipe holds now, without waiting; past HELPER_RESULT_LIMIT it is no
// answer anyway.
void take_answer_bytes(RunningHelper& helper) {
    DWORD available = 0;
    while (helper.received.size() <= HELPER_RESULT_LIMIT &&
           PeekNamedPipe(helper.answer.get(), nullptr, 0, nullptr, &available, nullptr) && available > 0) {
        char chunk[4096];
        DWORD got = 0;
        if (!ReadFile(helper.answer.get(), chunk, available < sizeof(chunk) ? available : sizeof(chunk), &got,
                      nullptr) ||
            got == 0) {
            return;
        }
        helper.received.append(chunk, got);
    }
}

// What an ended helper leads to. What comes from another process is taken only as an
// answer this request can have.
UpdateResult ended_helper_result(RunningHelper& helper) {
    const UpdateResult::Kind kind = helper.request.kind;
    if (helper.stopped) return failure(kind, ERROR_TIMEOUT);
    DWORD code = 0;
    if (!GetExitCodeProcess(helper.process.get(), &code)) return failure(kind, GetLastError());
    if (code != 0) return failure(kind, code);
    UpdateResult result;
    if (!decode_update_result(helper.received, &result) || result.kind != kind) return failure(kind, ERROR_INVALID_DATA);
    return result;
}

// Hands the result of request's helper (gone now, or never started) to MSG_UPDATE_DONE.
void finish_helper(const HelperRequest& request, UpdateResult result) {
    // A helper that failed or was stopped halfway leaves nothing of a download.
    if (request.kind == UpdateResult::Kind::download && result.state == UpdateState::failed) {
        DeleteFileW(request.staging.c_str());
    }
    const WPARAM ready = is_ready_download(result) ? 1 : 0;
    leave_update_result(std::unique_ptr<UpdateResult>(new UpdateResult(std::move(result))));
    // Without its message the state would stay busy and refuse every later start.
    if (!PostMessageW(control_window, MSG_UPDATE_DONE, ready, 0)) handle_update_done(ready);
}

// TIMER_UPDATE_HELPER.
void CALLBACK poll_helper(HWND, UINT, UINT_PTR, DWORD) {
    if (!running) {
        KillTimer(control_window, TIMER_UPDATE_HELPER);
        return;
    }
    RunningHelper& helper = *running;
    take_answer_bytes(helper);
    const ULONGLONG now = GetTickCount64();
    if (WaitForSingleObject(helper.process.get(), 0) != WAIT_OBJECT_0) {
        if (!helper.stopped && now - helper.started > helper_time_limit_ms(helper.request)) {
            TerminateProcess(helper.process.get(), ERROR_TIMEOUT);
            helper.stopped = now;
        }
        // A stopped helper is waited for a little, so that its files are closed.
        if (!helper.stopped || now - helper.stopped < HELPER_STOP_WAIT_MS) return;
    }
    take_answer_bytes(helper);
    KillTimer(control_window, TIMER_UPDATE_HELPER);
    const std::unique_ptr<RunningHelper> ended = std::move(running);
    finish_helper(ended->request, ended_helper_result(*ended));
}

// Starts the helper for its request, or hands on at once the failure of its start.
void start_helper(std::unique_ptr<RunningHelper> helper) {
    const HelperRequest& request = helper->request;
    const std::wstring program = update_helper_program.empty() ? own_module_path() : update_helper_program;
    std::wstring command = quote_argument(program) + L" " + helper_parameters(request);
    SECURITY_ATTRIBUTES inheritable = {sizeof(inheritable), nullptr, TRUE};
    ScopedHandle answer_write;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION started = {};
    bool ok = CreatePipe(helper->answer.out(), answer_write.out(), &inheritable, HELPER_PIPE_SIZE) &&
              SetHandleInformation(helper->answer.get(), HANDLE_FLAG_INHERIT, 0);
    if (ok) {
        startup.hStdOutput = answer_write.get();
        ok = update_create_process(program.c_str(), &command[0], nullptr, nullptr, TRUE,
                                   CREATE_NO_WINDOW | CREATE_SUSPENDED, nullptr, nullptr, &startup, &started);
    }
    if (!ok) {
        finish_helper(request, failure(request.kind, GetLastError()));
        return;
    }
    helper->process.reset(started.hProcess);
    ScopedHandle thread(started.hThread);
    // Without a job (the system may refuse one) the time limit still holds.
    helper->job = kill_on_close_job();
    if (helper->job && !AssignProcessToJobObject(helper->job.get(), helper->process.get())) helper->job.reset();
    ResumeThread(thread.get());
    helper->started = GetTickCount64();
    // One that runs still can only be a helper whose window went (tests do that): its
    // job ends it.
    running = std::move(helper);
    SetTimer(control_window, TIMER_UPDATE_HELPER, UPDATE_HELPER_POLL_MS, poll_helper);
}

std::unique_ptr<RunningHelper> helper_for(UpdateResult::Kind kind) {
    std::unique_ptr<RunningHelper> helper(new RunningHelper);
    helper->request.kind = kind;
    helper->request.timeout_ms = update_times.timeout_ms;
    helper->request.deadline_ms =
        kind == UpdateResult::Kind::check ? update_times.check_deadline_ms : update_times.download_deadline_ms;
    return helper;
}

}  // namespace

void start_update_check() {
    if (update_state == UpdateState::checking || update_state == UpdateState::downloading) return;
    set_update_state(UpdateState::checking);
    start_helper(helper_for(UpdateResult::Kind::check));
}

void start_update_download() {
    if (update_state != UpdateState::available) return;
    set_update_state(UpdateState::downloading);
    std::unique_ptr<RunningHelper> helper = helper_for(UpdateResult::Kind::download);
    helper->request.staging = staging_path();
    helper->request.expected_sha256 = update_info.expected_sha256;
    start_helper(std::move(helper));
}

// Starts the verified staging file in apply mode and ends this instance; when it
// cannot start, this instance stays, and the user may try again.
static void hand_over(UpdateResult& result) {
    const std::wstring staging = staging_path();
    if (update_start_program(staging, apply_parameters(own_module_path()))) {
        DestroyWindow(control_window);
        return;
    }
    const DWORD error = GetLastError();
    DeleteFileW(staging.c_str());
    result.state = UpdateState::failed;
    result.error_text = DOWNLOAD_FAILED_TEXT;
    result.error = error ? error : ERROR_FILE_NOT_FOUND;
    update_info.error_text = result.error_text;
    set_update_state(UpdateState::failed);
}

UpdateDone handle_update_done(WPARAM wparam) {
    UpdateDone done;
    std::unique_ptr<UpdateResult> result = take_result();
    if (!result) return done;
    // wParam 1 is the hand-over, any other the announcement: a result of the other kind
    // waits for its own message.
    if (is_ready_download(*result) != (wparam == 1)) {
        leave_update_result(std::move(result));
        return done;
    }
    done.finished = true;
    if (result->fetched) {
        update_info.latest_version = result->version;
        update_info.expected_sha256 = result->sha256;
    }
    if (result->state == UpdateState::failed) update_info.error_text = result->error_text;
    // Only this instance's own verified download, while it is the download under way,
    // starts the staging file.
    if (wparam == 1) {
        if (update_state == UpdateState::downloading) hand_over(*result);
    } else {
        set_update_state(result->state);
    }
    if (update_state == UpdateState::available && result->kind == UpdateResult::Kind::check) {
        done.announce = true;
        done.balloon_title = ANNOUNCE_TITLE_PREFIX + update_info.latest_version;
        done.balloon_text = ANNOUNCE_TEXT;
    }
    done.result = *result;
    return done;
}

ApplySteps apply_steps = {
    [](const std::wstring& from, const std::wstring& to) { return CopyFileW(from.c_str(), to.c_str(), FALSE) != 0; },
    [](const std::wstring& from, const std::wstring& target) {
        return MoveFileExW(from.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    },
    [](const std::wstring& path) { DeleteFileW(path.c_str()); },
    [](unsigned ms) { Sleep(ms); },
    [](const std::wstring& path) { return update_start_program(path, L""); },
    [](const wchar_t* text) { MessageBoxW(nullptr, text, WARNING_CAPTION, MB_ICONWARNING); },
};

int apply_update(const std::wstring& target) { return run_apply(own_module_path(), target, apply_steps); }

bool run_apply_mode_if_asked(int* exit_code) {
    std::wstring target;
    if (!apply_mode_target(command_line_args(), &target)) return false;
    *exit_code = apply_update(target);
    return true;
}
