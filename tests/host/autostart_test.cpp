#include <gtest/gtest.h>

#include <string>

#include "settings/autostart.h"

namespace {

const wchar_t SID[] = L"S-1-5-21-1004336348-1177238915-682003330-1001";

// The task starts the module, quoted, at its user's log-on, elevated, and keeps none of
// the scheduler's defaults that would stop a keyboard hook: on battery it starts and
// stays, it runs for good and at normal priority.
TEST(AutostartTask, TheDefinitionStartsThePathElevatedAtTheUsersLogOn) {
    const std::wstring xml = task_definition_xml(L"C:\\Program Files\\ZUMIRA\\ZUMIRA.exe", SID);
    for (const wchar_t* part : {L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>",
                                L"<Command>\"C:\\Program Files\\ZUMIRA\\ZUMIRA.exe\"</Command>",
                                L"<LogonTrigger><Enabled>true</Enabled><UserId>S-1-5-21-",
                                L"<RunLevel>HighestAvailable</RunLevel>",
                                L"<DisallowStartIfOnBatteries>false</DisallowStartIfOnBatteries>",
                                L"<StopIfGoingOnBatteries>false</StopIfGoingOnBatteries>",
                                L"<ExecutionTimeLimit>PT0S</ExecutionTimeLimit>", L"<Priority>4</Priority>"}) {
        EXPECT_NE(xml.find(part), std::wstring::npos) << "missing: " << part;
    }
    EXPECT_EQ(task_create_arguments(L"C:\\Users\\An Nguyễn\\AppData\\Local\\Temp\\zum1A.tmp"),
              L"/Create /TN ZUMIRA /XML \"C:\\Users\\An Nguyễn\\AppData\\Local\\Temp\\zum1A.tmp\" /F");
    EXPECT_EQ(task_delete_arguments(), L"/Delete /TN ZUMIRA /F");
    EXPECT_EQ(task_query_arguments(), L"/Query /TN ZUMIRA /FO CSV /NH");
}

// The module's path comes from where the user put ZUMIRA.exe: XML's own characters
// are escaped, and what the scheduler would read as more than a path gives no task.
TEST(AutostartTask, APathThatCouldMeanMoreGivesNoTask) {
    const struct {
        std::wstring path;
        const wchar_t* command;  // null: refused
    } cases[] = {
        {L"", nullptr},
        {L"C:\\a\" /RU SYSTEM\\ZUMIRA.exe", nullptr},  // would end the quotes
        {L"C:\\%APPDATA%\\ZUMIRA.exe", nullptr},        // the scheduler expands it
        {L"C:\\a\nb\\ZUMIRA.exe", nullptr},
        {std::wstring(L"C:\\a") + L'\t' + L"\\ZUMIRA.exe", nullptr},
        {L"D:\\Trò chơi\\ZUMIRA (1)\\ZUMIRA.exe", L"<Command>\"D:\\Trò chơi\\ZUMIRA (1)\\ZUMIRA.exe\"</Command>"},
        {L"D:\\Tom & Jerry's\\</Command>ZUMIRA.exe",
         L"<Command>\"D:\\Tom &amp; Jerry&apos;s\\&lt;/Command&gt;ZUMIRA.exe\"</Command>"},
        {L"\\\\server\\share\\ZUMIRA.exe", L"<Command>\"\\\\server\\share\\ZUMIRA.exe\"</Command>"},
    };
    for (const auto& c : cases) {
        const std::wstring xml = task_definition_xml(c.path, SID);
        EXPECT_EQ(!xml.empty(), c.command != nullptr) << std::string(c.path.begin(), c.path.end());
        if (c.command) {
            EXPECT_NE(xml.find(c.command), std::wstring::npos);
        }
    }
    EXPECT_TRUE(task_definition_xml(L"C:\\ZUMIRA.exe", L"").empty());
    EXPECT_TRUE(task_definition_xml(L"C:\\ZUMIRA.exe", L"S-1-5</UserId>").empty()) << "no SID";
    // The definition's own file: a path that could leave its quotes gives no command.
    EXPECT_TRUE(task_create_arguments(L"").empty());
    EXPECT_TRUE(task_create_arguments(L"C:\\Temp\\").empty());
    EXPECT_TRUE(task_create_arguments(L"C:\\Te\"mp\\a.tmp").empty());
}

// One autostart at a time: the task while elevated, the Run value otherwise; a task
// that only elevation can remove stays and the player hears so.
TEST(AutostartPlan, OneHomeAtATime) {
    const struct {
        bool on, elevated, task;
        AutostartPlan plan;  // create_task, write_run, delete_run, delete_task, task_stays
    } cases[] = {
        {true, true, false, {true, false, false, false, false}},
        {true, true, true, {true, false, false, false, false}},  // made again with this path
        {true, false, false, {false, true, false, false, false}},
        {true, false, true, {false, false, false, false, false}},  // the task starts it already
        {false, true, true, {false, false, true, true, false}},
        {false, true, false, {false, false, true, false, false}},
        {false, false, true, {false, false, true, false, true}},
        {false, false, false, {false, false, true, false, false}},
    };
    for (const auto& c : cases) {
        const AutostartPlan plan = autostart_plan(c.on, c.elevated, c.task);
        const std::string name = std::to_string(c.on) + std::to_string(c.elevated) + std::to_string(c.task);
        EXPECT_EQ(plan.create_task, c.plan.create_task) << name;
        EXPECT_EQ(plan.write_run, c.plan.write_run) << name;
        EXPECT_EQ(plan.delete_run, c.plan.delete_run) << name;
        EXPECT_EQ(plan.delete_task, c.plan.delete_task) << name;
        EXPECT_EQ(plan.task_stays, c.plan.task_stays) << name;
    }
}

}  // namespace

namespace {

// The query's answer names the task in its first field; anything else is no task.
TEST(AutostartTask, TheQueryListsTheTaskByItsName) {
    EXPECT_TRUE(task_listed("\"\\ZUMIRA\",\"N/A\",\"Ready\"\r\n"));
    EXPECT_TRUE(task_listed("\r\n\"\\ZUMIRA\",\"N/A\",\"Sẵn sàng\"\r\n"));
    EXPECT_FALSE(task_listed(""));
    EXPECT_FALSE(task_listed("ERROR: The system cannot find the file specified.\r\n"));
    EXPECT_FALSE(task_listed("\"\\ZUMIRA2\",\"N/A\",\"Ready\"\r\n"));
    EXPECT_FALSE(task_listed("\"\\Other\\ZUMIRA\",\"N/A\",\"Ready\"\r\n"));
    EXPECT_FALSE(task_listed("x\"\\ZUMIRA\",\"N/A\"\r\n"));
}

}  // namespace
