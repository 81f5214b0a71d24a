#include "settings/autostart.h"

std::wstring task_create_arguments(const std::wstring& module_path) {
    if (module_path.empty() || module_path.back() == L'\\') return {};
    for (wchar_t c : module_path)
        if (c == L'"' || c == L'%' || c < 0x20 || c == 0x7F) return {};
    // Inside /TR's quotes, \" is a quotation mark of the program's path; no backslash
    // comes right before one (the path ends in none), so no other escaping is needed.
    if (module_path.size() + 2 > TASK_RUN_MAX_CHARS) return {};
    return std::wstring(L"/Create /TN ") + AUTOSTART_TASK_NAME + L" /SC ONLOGON /RL HIGHEST /TR \"\\\"" +
           module_path + L"\\\"\" /F";
}

std::wstring task_delete_arguments() { return std::wstring(L"/Delete /TN ") + AUTOSTART_TASK_NAME + L" /F"; }

std::wstring task_query_arguments() { return std::wstring(L"/Query /TN ") + AUTOSTART_TASK_NAME + L" /FO CSV /NH"; }

bool task_listed(const std::string& output) {
    const std::string name = "\"\\ZUMIRA\"";
    for (std::size_t at = output.find(name); at != std::string::npos; at = output.find(name, at + 1)) {
        // At the start of a line: the first field of a row.
        if (at == 0 || output[at - 1] == '\n' || output[at - 1] == '\r') return true;
    }
    return false;
}

AutostartPlan autostart_plan(bool on, bool elevated, bool task_exists) {
    AutostartPlan plan;
    if (on) {
        if (elevated) {
            plan.create_task = true;  // replaces one there, with this copy's path
        } else if (!task_exists) {
            plan.write_run = true;
        }
        // Not elevated with the task there: it starts ZUMIRA already; a Run value too
        // would start a second copy at log-on.
        return plan;
    }
    plan.delete_run = true;
    if (task_exists) {
        plan.delete_task = elevated;
        plan.task_stays = !elevated;
    }
    return plan;
}
