/*
 * Checks that init_app_directory leaves app_directory as an existing path which, followed by one
 * backslash, begins the running executable's own path.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "base/app_directory.h"
#include "base/app_win32.h"

TEST(AppDirectoryWin, IsTheFolderOfTheRunningExecutable) {
    init_app_directory();
    std::wstring exe = own_module_path();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(app_directory + L"\\" + exe.substr(app_directory.size() + 1), exe);
    EXPECT_NE(GetFileAttributesW(app_directory.c_str()), INVALID_FILE_ATTRIBUTES);
}
