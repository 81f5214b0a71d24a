#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "context/context.h"
#include "context/other_ime.h"

// The system's process list, as the refresh reads it: this test's own executable is in
// it by its lower-case file name, as the table's names are written.
TEST(RunningProcesses, ListTheLowerCaseNamesOfTheRunningExecutables) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring own = exe_name_from_path(path);
    const std::vector<std::wstring> names = running_process_names();
    ASSERT_FALSE(names.empty());
    EXPECT_NE(std::find(names.begin(), names.end(), own), names.end()) << names.size();
    for (const std::wstring& name : names) EXPECT_EQ(name, lower_case(name));
}
