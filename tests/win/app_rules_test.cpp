#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "context/app_language.h"
#include "base/watched_file_win32.h"
#include "context/app_rules.h"
#include "tests/win/temp_folder.h"

class AppRulesWin : public AppFolderTest {
protected:
    UserFile file = apps_user_file();

    std::wstring path() const { return folder + L"\\apps.txt"; }

    void write_file(const std::string& bytes, int second) {
        const SYSTEMTIME at = {2026, 1, 0, 1, 12, 0, static_cast<WORD>(second), 0};
        ASSERT_TRUE(write_test_file(path(), bytes, &at));
    }

    std::string read_file(const std::wstring& file) const {
        ScopedHandle handle(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!handle) return "(missing)";
        std::string bytes(GetFileSize(handle.get(), nullptr), '\0');
        DWORD read = 0;
        if (!bytes.empty()) ReadFile(handle.get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
        bytes.resize(read);
        return bytes;
    }
};

TEST_F(AppRulesWin, WrittenAtTheFirstRefreshAndNeverOverwritten) {
    AppRulesReload reload = follow_app_rules(file);
    EXPECT_EQ(read_file(path()), DEFAULT_APPS_TEXT);
    ASSERT_TRUE(reload.read);
    EXPECT_EQ(reload.file.rules.rules.size(), 3u);
    write_file("mine.exe start=e\r\n", 1);
    follow_app_rules(file);
    EXPECT_EQ(read_file(path()), "mine.exe start=e\r\n");
}

TEST_F(AppRulesWin, ReadAgainAtTheRefreshAfterAChange) {
    write_file("", 0);
    AppRulesReload reload = follow_app_rules(file);
    EXPECT_TRUE(reload.read);
    EXPECT_TRUE(reload.file.rules.rules.empty());

    write_file("javaw.exe chat=t,slash\r\nbad.exe colour=red\r\n", 1);
    reload = follow_app_rules(file);
    ASSERT_TRUE(reload.read);
    EXPECT_NE(find_app_rule(reload.file.rules, L"javaw.exe"), nullptr);
    EXPECT_EQ(reload.file.bad_lines, (std::vector<unsigned>{2}));
    // Unchanged on disk: not read again, so its bad lines are not logged again.
    EXPECT_FALSE(follow_app_rules(file).read);

    write_file("code.exe start=e\r\n", 2);
    reload = follow_app_rules(file);
    ASSERT_TRUE(reload.read);
    EXPECT_EQ(find_app_rule(reload.file.rules, L"javaw.exe"), nullptr);
    ASSERT_NE(find_app_rule(reload.file.rules, L"code.exe"), nullptr);

    // Too big to be a rule file: an error, and the rules in force stay.
    write_file(std::string((1 << 20) + 1, '#'), 3);
    reload = follow_app_rules(file);
    EXPECT_FALSE(reload.read);
    EXPECT_EQ(reload.error, static_cast<unsigned long>(ERROR_FILE_TOO_LARGE));
}

TEST_F(AppRulesWin, AddingARuleLineForTheProgramInFront) {
    EXPECT_EQ(add_app_rule_line(file, L"code.exe"), 0u);
    EXPECT_EQ(read_file(path()), std::string(DEFAULT_APPS_TEXT) + "code.exe\r\n");
    // Once is enough: the line is there.
    EXPECT_EQ(add_app_rule_line(file, L"code.exe"), 0u);
    EXPECT_EQ(add_app_rule_line(file, L"javaw.exe"), 0u);
    EXPECT_EQ(read_file(path()), std::string(DEFAULT_APPS_TEXT) + "code.exe\r\n");
}

TEST_F(AppRulesWin, LanguageMemoryWrittenAndReadBack) {
    EXPECT_TRUE(load_language_memory().empty());
    const LanguageMemory memory = {{L"code.exe", false}, {L"zalo.exe", true}};
    ASSERT_EQ(save_language_memory(memory), 0u);
    EXPECT_EQ(load_language_memory(), memory);
    const LanguageMemory changed = {{L"code.exe", true}};
    ASSERT_EQ(save_language_memory(changed), 0u);
    EXPECT_EQ(load_language_memory(), changed);
    // Only the memory file is left: the new file took the old one's place.
    EXPECT_EQ(folder_entries(folder), (std::vector<std::wstring>{L"languages.txt"}));
    // The user's apps.txt is never written by it.
    EXPECT_EQ(GetFileAttributesW(path().c_str()), INVALID_FILE_ATTRIBUTES);
}
