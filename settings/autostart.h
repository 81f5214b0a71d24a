#pragma once
// Autostart has two homes: the Run value "ZUMIRA" (a start without elevation) and,
// while ZUMIRA runs as administrator, a scheduled task "ZUMIRA" that starts it elevated
// at log-on (the Run key cannot elevate). The user expects one autostart, so turning
// it on in one home takes it out of the other where ZUMIRA may. This part is plain:
// schtasks.exe's arguments and the decision; settings/settings_win32.cpp carries it out.
#include <string>

constexpr const wchar_t* AUTOSTART_TASK_NAME = L"ZUMIRA";

// The log-on task's definition, in the scheduler's XML: module_path started at the
// log-on of the user whose SID is user_sid, with the highest rights, on battery too, at
// normal priority and with no time limit (the scheduler's defaults for a task made on
// its command line would keep it from starting on battery, stop it after three days and
// run it below normal priority, which a keyboard hook must not). The path comes from
// outside (where the user put ZUMIRA.exe): it stands in quotes with its characters
// escaped for XML, and a path the scheduler would read otherwise (a quotation mark; a
// '%', which it expands; a control character) gives an empty text, as does a SID that
// is not one.
std::wstring task_definition_xml(const std::wstring& module_path, const std::wstring& user_sid);
// The arguments of schtasks.exe that create (or replace) the task from the definition
// in xml_path (a file of the system's temporary folder), quoted; empty for a path that
// could leave its quotes (a quotation mark, a backslash last, a control character).
std::wstring task_create_arguments(const std::wstring& xml_path);
std::wstring task_delete_arguments();  // /Delete /TN ZUMIRA /F
// /Query /TN ZUMIRA /FO CSV /NH: one line naming the task while it exists.
std::wstring task_query_arguments();
// The query's output names the task ("\ZUMIRA" in quotes, whatever the language of the
// rest). The exit code alone is not enough: a schtasks.exe that does not know /Query
// (Wine's) exits with 0 and prints nothing.
bool task_listed(const std::string& output);

// What one turn of "Khởi động cùng Windows" does, in this order.
struct AutostartPlan {
    bool create_task = false;  // then, once it is made, the Run value goes
    bool write_run = false;
    bool delete_run = false;
    bool delete_task = false;
    // A task that only an elevated ZUMIRA can remove stays: the player hears how.
    bool task_stays = false;
};
// on: what the user turns autostart to; elevated: ZUMIRA runs as administrator now;
// task_exists: the log-on task is there.
AutostartPlan autostart_plan(bool on, bool elevated, bool task_exists);
