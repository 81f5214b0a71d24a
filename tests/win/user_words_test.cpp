#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/app_directory.h"
#include "base/watched_file_win32.h"
#include "input/user_words.h"
#include "tests/win/temp_folder.h"

// Each test runs with AppDirectory in a fresh folder, as at start.
class UserWordsWin : public AppFolderTest {
protected:
    UserFile file = user_words_user_file();
    UserWords user_words;

    void forget_user_words_file() {
        file = user_words_user_file();
        user_words = UserWords{};
    }
    unsigned long refresh_user_words() { return follow_user_words(file, user_words); }
    // As the tray menu opens it: made with its comments when missing.
    std::wstring user_words_file() {
        create_user_file(file);
        return user_file_path(file);
    }

    void SetUp() override {
        AppFolderTest::SetUp();
        forget_user_words_file();
    }

    void TearDown() override {
        forget_user_words_file();
        AppFolderTest::TearDown();
    }

    std::wstring path() const { return folder + L"\\words.txt"; }

    // Written with a time stamp of its own: an editor's save a second later.
    void write_file(const std::string& bytes, int second) {
        const SYSTEMTIME at = {2026, 1, 0, 1, 12, 0, static_cast<WORD>(second), 0};
        EXPECT_TRUE(write_test_file(path(), bytes, &at));
    }
};

TEST_F(UserWordsWin, NoFileIsNoWordsUntilTheUserOpensIt) {
    EXPECT_EQ(refresh_user_words(), 0u);
    EXPECT_TRUE(user_words.empty());
    EXPECT_EQ(GetFileAttributesW(path().c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(user_words_file(), path());
    ScopedHandle file(CreateFileW(path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    EXPECT_EQ(GetFileSize(file.get(), nullptr), strlen(DEFAULT_USER_WORDS_TEXT));
    EXPECT_EQ(refresh_user_words(), 0u);
    EXPECT_TRUE(user_words.empty());  // comments only
}

TEST_F(UserWordsWin, ReadAgainOnlyWhenTheFileChanges) {
    write_file("box\r\n!how\r\n", 1);
    refresh_user_words();
    EXPECT_EQ(user_words.give_back, L"\nbox\n");
    EXPECT_EQ(user_words.keep, L"\nhow\n");
    // Nothing changed on disk: the words in force are not read again.
    user_words.give_back.clear();
    refresh_user_words();
    EXPECT_TRUE(user_words.give_back.empty());
    // Saved again: read at the next refresh, no restart.
    write_file("nerf\r\n", 2);
    refresh_user_words();
    EXPECT_EQ(user_words.give_back, L"\nnerf\n");
    EXPECT_TRUE(user_words.keep.empty());
    // Removed: no words, and no file made behind the user's back.
    ASSERT_TRUE(DeleteFileW(path().c_str()));
    refresh_user_words();
    EXPECT_TRUE(user_words.empty());
    EXPECT_EQ(GetFileAttributesW(path().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(UserWordsWin, AFileThatCannotBeReadIsReportedOnceAndTheWordsStay) {
    write_file("box\r\n", 1);
    refresh_user_words();
    write_file("nerf\r\n", 2);
    ScopedHandle lock(CreateFileW(path().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(lock);
    EXPECT_EQ(refresh_user_words(), static_cast<unsigned long>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(refresh_user_words(), 0u);  // once for each change, not at every refresh
    EXPECT_EQ(user_words.give_back, L"\nbox\n");
    EXPECT_NE(user_words_log_text(ERROR_SHARING_VIOLATION).find(L"error 32"), std::wstring::npos);
}
