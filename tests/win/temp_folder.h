#pragma once
// A fresh folder under the temporary directory for one test, unique across the test
// executables that ctest runs side by side, and the fixture that makes it AppDirectory.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/app_directory.h"
#include "base/scoped_win32.h"

inline std::wstring make_temp_folder(const wchar_t* prefix) {
    static unsigned made = 0;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder = std::wstring(temp) + prefix + std::to_wstring(GetCurrentProcessId()) + L"-" +
                          std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(++made);
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// Writes bytes as the whole file at path and, when written_at is given, sets its
// last-write time to it: an editor's save at a moment the test chooses, whatever the
// file system's resolution. False when the file could not be made, written or stamped.
inline bool write_test_file(const std::wstring& path, const std::string& bytes,
                            const SYSTEMTIME* written_at = nullptr) {
    ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                  nullptr));
    if (!file) return false;
    DWORD written = 0;
    if (!bytes.empty() &&
        (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
         written != bytes.size())) {
        return false;
    }
    if (!written_at) return true;
    FILETIME stamp = {};
    return SystemTimeToFileTime(written_at, &stamp) && SetFileTime(file.get(), nullptr, nullptr, &stamp);
}

// The names in a folder, without "." and "..".
inline std::vector<std::wstring> folder_entries(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found = {};
    ScopedFind find(FindFirstFileW((folder + L"\\*").c_str(), &found));
    if (!find) return names;
    do {
        std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(find.get(), &found));
    return names;
}

// Removes a folder with everything in it.
inline void remove_folder(const std::wstring& folder) {
    for (const std::wstring& name : folder_entries(folder)) {
        std::wstring path = folder + L"\\" + name;
        DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            remove_folder(path);
        } else {
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(path.c_str());
        }
    }
    RemoveDirectoryW(folder.c_str());
}

// Each test runs with AppDirectory in a fresh folder of its own. TearDown puts the old
// AppDirectory back and removes the folder with whatever is in it, also when the test
// or a SetUp after this one stopped on a failed assertion.
class AppFolderTest : public ::testing::Test {
protected:
    std::wstring folder;

    void SetUp() override {
        saved_directory_ = app_directory;
        swapped_ = true;
        folder = make_temp_folder(L"zumira-test-");
        ASSERT_NE(GetFileAttributesW(folder.c_str()), INVALID_FILE_ATTRIBUTES);
        app_directory = folder;
    }

    void TearDown() override {
        if (!swapped_) return;
        app_directory = saved_directory_;
        remove_folder(folder);
        EXPECT_EQ(GetFileAttributesW(folder.c_str()), INVALID_FILE_ATTRIBUTES) << "the test folder stays";
    }

    // Fails the test for every entry of the folder other than those named.
    void expect_only(const std::vector<std::wstring>& allowed) const {
        for (const std::wstring& name : folder_entries(folder)) {
            bool listed = false;
            for (const std::wstring& a : allowed) listed = listed || a == name;
            EXPECT_TRUE(listed) << "left in the folder: " << std::string(name.begin(), name.end());
        }
    }

private:
    std::wstring saved_directory_;
    bool swapped_ = false;
};
