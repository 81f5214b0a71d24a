#pragma once
// Self-update on Windows: the workers, the hand-over and apply mode.
//
// The UI thread alone writes update_state and update_info. A worker reads nothing of
// them: it gets what it needs when it starts, fills an owned UpdateResult, leaves it in
// the one result slot and posts MSG_UPDATE_DONE; the UI thread takes the result from
// the slot in handle_update_done and carries it out.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "update/update.h"

void start_update_check();     // TIMER_FIRST_CHECK and the panel's update row
void start_update_download();  // the panel's update row in `available`

// What one update worker found (or why it could not start).
struct UpdateResult {
    enum class Kind { check, download };
    Kind kind = Kind::check;
    // A check: up_to_date, available or failed. A download: downloading when ready
    // (verified staging file), else failed.
    UpdateState state = UpdateState::failed;
    bool fetched = false;       // a check that keeps the manifest's version and digest
    std::wstring version;       // its "version"
    std::wstring sha256;        // its "sha256"
    std::wstring error_text;    // failed: the text the panel shows
    // failed: the system's number for the failure: GetLastError or a WinHTTP error
    // (12xxx), ERROR_FILE_TOO_LARGE for a body over its bound, ERROR_INVALID_DATA for a
    // download that does not verify, NTE_BAD_SIGNATURE for a manifest that is not
    // signed by the release key; 0 when the host answered with another status.
    DWORD error = 0;
    DWORD http_status = 0;      // the status of the host's answer; 0 when none came
};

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
// MSG_UPDATE_DONE: carries out the worker's result: the new state and texts, the
// hand-over after this instance's own verified download, else the announcement it
// returns. The balloon and the panel repaint that follow are the caller's.
UpdateDone handle_update_done(WPARAM wparam);

// Apply mode, at the very start of process entry: true when the command line asks
// for it, and then exit_code holds the process's exit code.
bool run_apply_mode_if_asked(int* exit_code);

// The pieces below are for the workers and for the tests.

// Leaves a result in the one slot that handle_update_done takes it from: the workers'
// way of handing over, and the tests'.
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

// Time bounds of the update requests; tests shorten them.
struct UpdateTimes {
    DWORD timeout_ms;            // resolve, connect, send and receive, each
    DWORD check_deadline_ms;     // the whole manifest request
    DWORD download_deadline_ms;  // the whole download
};
extern UpdateTimes update_times;

// Starts a worker thread (CreateThread, default stack); tests put a failing one here.
extern HANDLE (*update_create_thread)(LPTHREAD_START_ROUTINE procedure, LPVOID parameter);

// Starts a program (ShellExecuteW "open", no owner, SW_SHOWNORMAL); true when it
// started. Tests put their own function here.
bool shell_start_program(const std::wstring& file, const std::wstring& parameters);
extern bool (*update_start_program)(const std::wstring& file, const std::wstring& parameters);
// The system calls of apply mode; tests may replace single steps.
extern ApplySteps apply_steps;
