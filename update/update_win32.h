#pragma once
// Self-update on Windows: the workers, the hand-over and apply mode.
#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "update/update.h"

void start_update_check();     // TIMER_FIRST_CHECK and the panel's update row
void start_update_download();  // the panel's update row in `available`
// What MSG_UPDATE_DONE leaves for the shell to show.
struct UpdateDone {
    bool announce = false;       // a newer version is available: show this balloon
    std::wstring balloon_title;
    std::wstring balloon_text;
};
// MSG_UPDATE_DONE: the hand-over (wParam 1), else the announcement it returns. The
// balloon and the panel repaint that follow are the caller's.
UpdateDone handle_update_done(WPARAM wparam);

// Apply mode, at the very start of process entry: true when the command line asks
// for it, and then exit_code holds the process's exit code.
bool run_apply_mode_if_asked(int* exit_code);

// The pieces below are for the workers and for the tests.

// GET https://UPDATE_HOST:443<path>; appends the body to body. True on status 200.
bool http_get(const std::wstring& path, std::vector<char>& body);
DWORD WINAPI update_check_worker(LPVOID);
DWORD WINAPI update_download_worker(LPVOID);
// SHA-256 of the file as 64 lower-case hexadecimal digits; hex is unchanged on failure.
bool sha256_file_hex(const std::wstring& path, std::wstring& hex);
// Apply mode proper: replaces target with this executable and starts it; the exit code.
int apply_update(const std::wstring& target);

// Set by the download worker just before it posts wParam 1 for a staging file it has
// verified itself; the hand-over consumes it. Any other wParam 1 counts as 0.
extern std::atomic<bool> download_verified;

// Starts a program (ShellExecuteW "open", no owner, SW_SHOWNORMAL); true when it
// started. Tests put their own function here.
bool shell_start_program(const std::wstring& file, const std::wstring& parameters);
extern bool (*update_start_program)(const std::wstring& file, const std::wstring& parameters);
// The system calls of apply mode; tests may replace single steps.
extern ApplySteps apply_steps;
