#include "settings/autostart.h"

namespace {

bool control_character(wchar_t c) { return c < 0x20 || c == 0x7F; }

}  // namespace

std::wstring task_definition_xml(const std::wstring& module_path, const std::wstring& user_sid) {
    if (module_path.empty() || user_sid.empty()) return {};
    std::wstring command;
    for (wchar_t c : module_path) {
        // A quotation mark would end the quotes the path stands in.
        if (c == L'%' || c == L'"' || control_character(c)) return {};
        switch (c) {
        case L'&': command += L"&amp;"; break;
        case L'<': command += L"&lt;"; break;
        case L'>': command += L"&gt;"; break;
        case L'\'': command += L"&apos;"; break;
        default: command += c;
        }
    }
    for (wchar_t c : user_sid)
        if (!(c == L'S' || c == L'-' || (c >= L'0' && c <= L'9'))) return {};
    // One line, no indentation: the scheduler reads it the same.
    return L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>"
           L"<Task version=\"1.2\" xmlns=\"http://schemas.microsoft.com/windows/2004/02/mit/task\">"
           L"<Triggers>"
           L"<LogonTrigger>"
           L"<Enabled>true</Enabled>"
           L"<UserId>" + user_sid + L"</UserId>"
           L"</LogonTrigger>"
           L"</Triggers>"
           L"<Principals>"
           L"<Principal id=\"Author\">"
           L"<UserId>" + user_sid + L"</UserId>"
           L"<LogonType>InteractiveToken</LogonType>"
           L"<RunLevel>HighestAvailable</RunLevel>"
           L"</Principal>"
           L"</Principals>"
           L"<Settings>"
           L"<MultipleInstancesPolicy>IgnoreNew</MultipleInstancesPolicy>"
           L"<DisallowStartIfOnBatteries>false</DisallowStartIfOnBatteries>"
           L"<StopIfGoingOnBatteries>false</StopIfGoingOnBatteries>"
           L"<ExecutionTimeLimit>PT0S</ExecutionTimeLimit>"
           L"<Priority>4</Priority>"
           L"</Settings>"
           L"<Actions Context=\"Author\">"
           L"<Exec>"
           L"<Command>\"" + command + L"\"</Command>"
           L"</Exec>"
           L"</Actions>"
           L"</Task>";
}

std::wstring task_create_arguments(const std::wstring& xml_path) {
    if (xml_path.empty() || xml_path.back() == L'\\') return {};
    for (wchar_t c : xml_path)
        if (c == L'"' || control_character(c)) return {};
    return std::wstring(L"/Create /TN ") + AUTOSTART_TASK_NAME + L" /XML \"" + xml_path + L"\" /F";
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
