#pragma once
// Autostart's log-on task, through schtasks.exe (System32's, never one found on the
// path), and the change of autostart in whichever home the moment asks for
// (settings/autostart.h). UI thread only: each run of schtasks.exe is waited for, at
// most SCHTASKS_WAIT_MS.
#include <windows.h>

#include <string>

#include "settings/write_failure.h"

constexpr DWORD SCHTASKS_WAIT_MS = 10000;

// Runs schtasks.exe with arguments, without a window, and waits for it: 0 when it
// exited with 0, else the system's error number (WAIT_TIMEOUT once it outlived the
// wait, and then it is ended) or its non-zero exit code. output, when given, gets what
// it wrote to its standard output (up to SCHTASKS_OUTPUT_MAX bytes).
unsigned long run_schtasks(const std::wstring& arguments, std::string* output = nullptr);
constexpr DWORD SCHTASKS_OUTPUT_MAX = 16384;
// Whether the log-on task "ZUMIRA" exists; a query that fails counts as none.
bool autostart_task_exists();

// What change_autostart did: 0, or the number of the step that failed (error) and
// which it was; task_stays: a task that only an elevated ZUMIRA can remove is left.
struct AutostartChange {
    unsigned long error = 0;
    WriteTarget failed = WriteTarget::autostart_on;
    bool task_stays = false;
};
// Turns autostart on or off as autostart_plan says for this moment; elevated: this
// process runs as administrator.
AutostartChange change_autostart(bool on, bool elevated);

// Starts schtasks.exe (CreateProcessW); tests put their own here.
extern decltype(&CreateProcessW) autostart_create_process;
