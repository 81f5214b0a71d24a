#include <gtest/gtest.h>

#include <string>

#include "settings/autostart.h"

namespace {

// The command line that makes the log-on task: the path between escaped quotes inside
// /TR's quotes, and nothing else of it reaches the scheduler.
TEST(AutostartTask, CreateArgumentsQuoteThePathForSchtasks) {
    EXPECT_EQ(task_create_arguments(L"C:\\Program Files\\ZUMIRA\\ZUMIRA.exe"),
              L"/Create /TN ZUMIRA /SC ONLOGON /RL HIGHEST /TR \"\\\"C:\\Program Files\\ZUMIRA\\ZUMIRA.exe\\\"\" /F");
    EXPECT_EQ(task_create_arguments(L"D:\\Trò chơi\\ZUMIRA (1)\\ZUMIRA.exe"),
              L"/Create /TN ZUMIRA /SC ONLOGON /RL HIGHEST /TR \"\\\"D:\\Trò chơi\\ZUMIRA (1)\\ZUMIRA.exe\\\"\" /F");
    EXPECT_EQ(task_delete_arguments(), L"/Delete /TN ZUMIRA /F");
    EXPECT_EQ(task_query_arguments(), L"/Query /TN ZUMIRA /FO CSV /NH");
}

TEST(AutostartTask, APathThatCouldLeaveItsQuotesGivesNoCommand) {
    const std::wstring longest(TASK_RUN_MAX_CHARS - 2, L'a');
    const struct {
        std::wstring path;
        bool accepted;
    } cases[] = {
        {L"", false},
        {L"C:\\a\" /RU SYSTEM /TR \"cmd.exe", false},  // a quotation mark ends the quoting
        {L"C:\\ZUMIRA\\", false},                       // \\\" would escape the closing quote
        {L"C:\\%APPDATA%\\ZUMIRA.exe", false},           // the scheduler expands it
        {L"C:\\a\nb\\ZUMIRA.exe", false},
        {std::wstring(L"C:\\a") + L'\t' + L"\\ZUMIRA.exe", false},
        {longest, true},
        {longest + L"a", false},  // /TR holds 261 characters, the quotes included
        {L"C:\\a\\b c\\ZUMIRA.exe", true},
        {L"\\\\server\\share\\ZUMIRA.exe", true},
    };
    for (const auto& c : cases) {
        const std::wstring arguments = task_create_arguments(c.path);
        EXPECT_EQ(!arguments.empty(), c.accepted) << std::string(c.path.begin(), c.path.end());
        if (c.accepted) {
            EXPECT_NE(arguments.find(L"\\\"" + c.path + L"\\\"\" /F"), std::wstring::npos);
        }
    }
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
