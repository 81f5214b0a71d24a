#include <gtest/gtest.h>

#include "base/ids.h"
#include "shell/elevate.h"
#include "shell/menu.h"

namespace {

TEST(TakeOver, OnlyTheSwitchRightAfterTheProgramAsksForIt) {
    EXPECT_TRUE(take_over_asked({L"C:\\ZUMIRA.exe", L"--take-over"}));
    EXPECT_FALSE(take_over_asked({L"C:\\ZUMIRA.exe"}));
    EXPECT_FALSE(take_over_asked({}));
    EXPECT_FALSE(take_over_asked({L"C:\\ZUMIRA.exe", L"--TAKE-OVER"}));
    EXPECT_FALSE(take_over_asked({L"C:\\ZUMIRA.exe", L"x", L"--take-over"}));
}

// The second start waits only when it was asked to take over; a mutex it may not open
// (an elevated ZUMIRA's, seen without elevation) is an instance that runs.
TEST(TakeOver, TheSingleInstanceClaim) {
    const unsigned long ALREADY_EXISTS = 183, ACCESS_DENIED = 5, NO_MEMORY = 8;
    const struct {
        bool handle;
        unsigned long error;
        bool take_over;
        InstanceClaim claim;
    } cases[] = {
        {true, 0, false, InstanceClaim::first},
        {true, 0, true, InstanceClaim::first},
        {true, ALREADY_EXISTS, false, InstanceClaim::another_runs},
        {true, ALREADY_EXISTS, true, InstanceClaim::wait},
        {false, ACCESS_DENIED, false, InstanceClaim::another_runs},
        {false, ACCESS_DENIED, true, InstanceClaim::another_runs},
        {false, NO_MEMORY, false, InstanceClaim::first},  // no guard, as before
    };
    for (const auto& c : cases)
        EXPECT_EQ(instance_claim(c.handle, c.error, c.take_over), c.claim) << c.handle << " " << c.error;
}

// The tray item and the panel row send the command while it can run; elevated, they
// show it done and do nothing.
TEST(RunAsAdmin, TheItemAndTheRowFollowTheElevation) {
    for (bool elevated : {false, true}) {
        MenuInputs in;
        in.elevated = elevated;
        const std::vector<MenuRow> rows = tray_menu_rows(in);
        const MenuRow* item = nullptr;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].id == CMD_RUN_AS_ADMIN) {
                item = &rows[i];
                EXPECT_EQ(rows[i + 1].id, CMD_TOGGLE_AUTOSTART) << "beside autostart";
            }
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text, L"Chạy với quyền quản trị");
        EXPECT_EQ(item->checked, elevated);
        EXPECT_EQ(item->grayed, elevated);

        const SettingRowView row = panel_setting_rows(in).back();
        EXPECT_EQ(row.label, L"Chạy với quyền quản trị");
        EXPECT_EQ(row.command, elevated ? 0u : CMD_RUN_AS_ADMIN);
        EXPECT_EQ(row.grayed, elevated);
        EXPECT_EQ(row.on, elevated);
        EXPECT_EQ(row.value, elevated ? L"Đang bật" : L"");
    }
}

TEST(RunAsAdmin, FailuresNameTheirNumber) {
    EXPECT_NE(run_as_admin_failed_text(1155).find(L"(lỗi 1155)"), std::wstring::npos);
    EXPECT_NE(log_text_run_as_admin(2).find(L"(lỗi 2)"), std::wstring::npos);
    EXPECT_EQ(log_text_run_as_admin(0).find(L"lỗi"), std::wstring::npos);
    // Balloons: a title under 64 characters, a text under 256.
    EXPECT_LT(run_as_admin_failed_text(4294967295ul).size(), 256u);
    EXPECT_LT(std::wstring(TASK_STAYS_TEXT).size(), 256u);
    EXPECT_LT(std::wstring(TASK_STAYS_TITLE).size(), 64u);
}

}  // namespace
