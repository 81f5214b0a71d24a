#include <gtest/gtest.h>

#include <string>

#include "settings/write_failure.h"

namespace {

TEST(WriteFailure, TheTextNamesWhatFailedItsErrorNumberAndWhatItMeans) {
    struct Case {
        WriteTarget target;
        const wchar_t* begins;
        const wchar_t* means;  // a part of what follows, for the player
    } cases[] = {
        {WriteTarget::config, L"Không ghi được config.ini (lỗi 5): ", L"đến khi thoát ZUMIRA"},
        {WriteTarget::game_added, L"Không ghi được games.txt (lỗi 5): cs2.exe ", L"chưa được lưu"},
        {WriteTarget::games_default, L"Không ghi được games.txt (lỗi 5): ", L"danh sách game"},
        {WriteTarget::macros_default, L"Không ghi được macros.txt (lỗi 5): ", L"gõ tắt"},
        {WriteTarget::words_default, L"Không ghi được words.txt (lỗi 5): ", L"từ riêng"},
        {WriteTarget::autostart_on, L"Không ghi được mục tự chạy trong registry (lỗi 5): ", L"chưa tự chạy"},
        {WriteTarget::autostart_off, L"Không xóa được mục tự chạy trong registry (lỗi 5): ", L"vẫn tự chạy"},
        {WriteTarget::autostart_task_on, L"Không tạo được tác vụ tự chạy quyền quản trị (lỗi 5): ", L"chưa tự chạy"},
        {WriteTarget::autostart_task_off, L"Không xóa được tác vụ tự chạy quyền quản trị (lỗi 5): ", L"vẫn tự chạy"},
    };
    for (const Case& c : cases) {
        const std::wstring text = write_failure_text(c.target, 5, L"cs2.exe");
        EXPECT_EQ(text.rfind(c.begins, 0), 0u) << static_cast<int>(c.target);
        EXPECT_NE(text.find(c.means), std::wstring::npos) << static_cast<int>(c.target);
    }
}

TEST(WriteFailure, ASeriesIsLoggedOnceAndThePlayerHearsOfWhatTheyAskedFor) {
    WriteSeries series;
    // Writes that run on their own: the first failure of a series only.
    for (WriteTarget own : {WriteTarget::config, WriteTarget::games_default}) {
        const WriteNotice first = write_notice(series, own, 5);
        EXPECT_TRUE(first.log);
        EXPECT_TRUE(first.balloon);
        const WriteNotice again = write_notice(series, own, 5);
        EXPECT_FALSE(again.log);
        EXPECT_FALSE(again.balloon);
    }
    // Another kind of write is its own series.
    EXPECT_TRUE(write_notice(series, WriteTarget::game_added, 5).log);
    // Each game added that could not be saved is told; the log has the series once.
    const WriteNotice second_game = write_notice(series, WriteTarget::game_added, 32);
    EXPECT_FALSE(second_game.log);
    EXPECT_TRUE(second_game.balloon);
    // A success ends the series and says nothing.
    const WriteNotice written = write_notice(series, WriteTarget::config, 0);
    EXPECT_FALSE(written.log || written.balloon);
    EXPECT_TRUE(write_notice(series, WriteTarget::config, 5).log);
}

}  // namespace
