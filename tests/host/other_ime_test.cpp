#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/other_ime.h"

TEST(OtherInputMethod, FoundByItsExecutableAmongTheRunningProcesses) {
    struct Case { std::vector<std::wstring> names; const wchar_t* found; };
    const Case cases[] = {
        {{L"explorer.exe", L"unikeynt.exe", L"notepad.exe"}, L"UniKey"},
        {{L"evkey64.exe"}, L"EVKey"},
        {{L"evkey32.exe"}, L"EVKey"},
        {{L"openkey64.exe"}, L"OpenKey"},
        {{L"openkey32.exe"}, L"OpenKey"},
        {{L"openkey.exe"}, L"OpenKey"},
        {{L"zumira.exe", L"explorer.exe", L"unikey.exe.bak", L"myunikeynt.exe", L"openkey64"}, nullptr},
        {{}, nullptr},
    };
    for (const Case& c : cases) {
        const OtherInputMethod* found = find_other_input_method(c.names);
        if (!c.found) {
            EXPECT_EQ(found, nullptr) << (c.names.empty() ? "none" : "lookalikes");
        } else {
            ASSERT_NE(found, nullptr) << c.names.back().size();
            EXPECT_STREQ(found->name, c.found);
        }
    }
    // Every row is a lower-case .exe name: the glue lower-cases what the system lists.
    for (std::size_t i = 0; i < OTHER_INPUT_METHOD_COUNT; ++i) {
        const std::wstring exe = OTHER_INPUT_METHODS[i].exe;
        EXPECT_EQ(exe.substr(exe.size() - 4), L".exe");
        for (wchar_t c : exe) EXPECT_FALSE(c >= L'A' && c <= L'Z') << i;
        EXPECT_EQ(find_other_input_method({exe}), &OTHER_INPUT_METHODS[i]) << i;
    }
}

TEST(OtherInputMethod, LookedForAtStartThenAtMostEveryThirtySecondsOfInput) {
    OtherImeState state;
    EXPECT_TRUE(other_ime_check_due(state, 5000, 0));
    other_ime_decide(nullptr, 5000, 0, state);
    EXPECT_FALSE(other_ime_check_due(state, 5000, 7));
    EXPECT_FALSE(other_ime_check_due(state, 5000 + 29999, 7));
    EXPECT_TRUE(other_ime_check_due(state, 5000 + 30000, 7));
    // At rest (no input since the last look) it waits for the first input.
    other_ime_decide(nullptr, 40000, 7, state);
    EXPECT_FALSE(other_ime_check_due(state, 40000 + 600000, 7));
    EXPECT_TRUE(other_ime_check_due(state, 40000 + 600000, 8));
    // Across the wrap of the tick count.
    other_ime_decide(nullptr, 0xFFFFF000u, 8, state);
    EXPECT_FALSE(other_ime_check_due(state, 0x1000u, 9));
    EXPECT_TRUE(other_ime_check_due(state, 0xFFFFF000u + 30000u, 9));
}

// One balloon per run of the other program: when it is first seen, again only after
// it ended and came back, or when another one takes its place.
TEST(OtherInputMethod, OneBalloonPerRunAndTheTooltipFollows) {
    const OtherInputMethod* unikey = find_other_input_method({L"unikeynt.exe"});
    const OtherInputMethod* evkey = find_other_input_method({L"evkey64.exe"});
    struct Step { const OtherInputMethod* found; bool balloon; const wchar_t* running; };
    const Step steps[] = {
        {nullptr, false, L""},     {unikey, true, L"UniKey"}, {unikey, false, L"UniKey"},
        {unikey, false, L"UniKey"}, {nullptr, false, L""},     {nullptr, false, L""},
        {unikey, true, L"UniKey"}, {evkey, true, L"EVKey"},   {evkey, false, L"EVKey"},
    };
    OtherImeState state;
    std::uint32_t now = 1000;
    int i = 0;
    for (const Step& step : steps) {
        EXPECT_EQ(other_ime_decide(step.found, now, i, state).balloon, step.balloon) << i;
        EXPECT_EQ(state.running, step.running) << i;
        now += 30000;
        ++i;
    }
    const std::wstring text = other_ime_balloon_text(L"UniKey");
    EXPECT_EQ(text.find(L"UniKey cũng đang chạy"), 0u);
    EXPECT_NE(text.find(L"Tắt UniKey"), std::wstring::npos);
}
