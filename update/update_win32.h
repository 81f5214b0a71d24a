#pragma once
// Self-update on Windows: the update helper, the hand-over and apply mode.
//
// A check or download runs in a helper: this executable started again with
// --update-helper (run_update_helper_if_asked), which alone loads WinHTTP and CNG,
// makes the request, checks the bounds, the signature and the digest, writes its
// UpdateResult to its standard output and exits. The tray process has no thread for
// it: its UI thread starts one helper at a time (in a job that ends it with the tray
// process), polls it on TIMER_UPDATE_HELPER, stops it once helper_time_limit_ms has
// passed, checks its answer, leaves the result in the one result slot and posts
// MSG_UPDATE_DONE, with wParam 1 for a verified download and 0 otherwise;
// handle_update_done takes the result from the slot and carries it out. The UI
// thread alone reads and writes update_state and update_info.
#include <windows.h>
#include <winhttp.h>  // the WinHTTP error numbers (12xxx) that results carry

#include <memory>
#include <string>
#include <vector>

#include "update/update.h"

void start_update_check();     // TIMER_FIRST_CHECK and the panel's update row
void start_update_download();  // the panel's update row in `available`

// What MSG_UPDATE_DONE leaves for the shell to show and log.
struct UpdateDone {
    bool announce = false;       // a newer version is available: show this balloon
    std::wstring balloon_title;
    std::wstring balloon_text;
    // A worker's result was taken and carried out (a message with an empty slot, such
    // as a stranger's, changes nothing).
    bool finished = false;
    UpdateResult result;         // that result, as the state now shows it
};
// MSG_UPDATE_DONE: carries out the worker's result: with wParam 1, the hand-over after
// this instance's own verified download; with any other, the new state and texts and
// the announcement it returns. A result that does not go with the wParam stays in the
// slot for the message that does. The balloon and the panel repaint that follow are
// the caller's.
UpdateDone handle_update_done(WPARAM wparam);

// Apply mode, at the very start of process entry: true when the command line asks
// for it, and then exit_code holds the process's exit code.
bool run_apply_mode_if_asked(int* exit_code);
// Helper mode, likewise: runs the check or download that the command line asks for,
// writes its answer to standard output, and gives exit code 0 once it is written.
bool run_update_helper_if_asked(int* exit_code);

// The pieces below are for the helper and for the tests.

// A failed result of kind with its error number, HTTP status and text (null: the kind's).
UpdateResult failure(UpdateResult::Kind kind, DWORD error, DWORD status = 0, const wchar_t* text = nullptr);
// This process's command line, split as the shell splits it.
std::vector<std::wstring> command_line_args();

// Leaves a result in the one slot that handle_update_done takes it from: the way a
// helper's end hands over, and the tests'. Every way a helper fails (it does not
// start, ends without a valid answer, outlives its time limit and is stopped) leaves
// a failed result with the kind's text.
void leave_update_result(std::unique_ptr<UpdateResult> result);

// The answer of http_get: ok only for status 200 with the whole body received.
struct HttpAnswer {
    bool ok = false;
    DWORD error = 0;   // as UpdateResult::error
    DWORD status = 0;  // 0 when no answer came
};
// GET https://UPDATE_HOST:443<path>: appends the body to body only when the whole of
// it (as its Content-Length or chunked framing says) arrived, within max_body bytes and
// deadline_ms; otherwise body is left as it was.
HttpAnswer http_get(const std::wstring& path, std::vector<char>& body, std::size_t max_body, DWORD deadline_ms);
// SHA-256 of the file as 64 lower-case hexadecimal digits; hex is unchanged on failure.
bool sha256_file_hex(const std::wstring& path, std::wstring& hex);
// ECDSA P-256 over the SHA-256 of message with CNG: the program's SignatureCheck.
bool cng_verify_signature(const UpdateKey& key, const std::string& message, const Signature& signature);
// Apply mode proper: replaces target with this executable and starts it; the exit code.
int apply_update(const std::wstring& target);

// Time bounds of the update requests; tests shorten them. The tray process hands them
// to the helper, which uses them.
struct UpdateTimes {
    DWORD timeout_ms;            // resolve, connect, send and receive, each
    DWORD check_deadline_ms;     // the whole manifest request
    DWORD download_deadline_ms;  // the whole download
};
extern UpdateTimes update_times;

// Starts the helper (CreateProcessW); tests put a failing one here.
extern decltype(&CreateProcessW) update_create_process;
// The program started as the helper: this executable when empty; tests name others.
extern std::wstring update_helper_program;

// Starts a program (ShellExecuteW "open", no owner, SW_SHOWNORMAL); true when it
// started. Tests put their own function here.
bool shell_start_program(const std::wstring& file, const std::wstring& parameters);
extern bool (*update_start_program)(const std::wstring& file, const std::wstring& parameters);
// The system calls of apply mode; tests may replace single steps.
extern ApplySteps apply_steps;
