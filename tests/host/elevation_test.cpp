#include <gtest/gtest.h>

#include <set>
#include <string>

#include "context/elevation.h"

namespace {

IntegritySample level(unsigned rid) { return IntegritySample{true, rid}; }
// A default sample stands for a level that could not be read, as opposed to level(), which marks
// its value as known.
const IntegritySample unknown{};

// With both levels known, only a strictly higher foreground counts. An unknown own level is taken
// as medium. An unknown foreground counts as elevated unless our own level is high, since a window
// we cannot open from medium is presumed to be above us.
TEST(Elevation, AWindowAboveOurOwnLevelIsElevated) {
    struct Case {
        const char* what;
        IntegritySample foreground, own;
        bool elevated;
    } cases[] = {
        {"admin program, ZUMIRA not", level(INTEGRITY_HIGH), level(INTEGRITY_MEDIUM), true},
        {"same level", level(INTEGRITY_MEDIUM), level(INTEGRITY_MEDIUM), false},
        {"lower level (a sandbox)", level(INTEGRITY_LOW), level(INTEGRITY_MEDIUM), false},
        {"both elevated", level(INTEGRITY_HIGH), level(INTEGRITY_HIGH), false},
        {"system window, ZUMIRA elevated", level(INTEGRITY_SYSTEM), level(INTEGRITY_HIGH), true},
        {"our own level unknown counts as medium", level(INTEGRITY_HIGH), unknown, true},
        {"medium, our own unknown", level(INTEGRITY_MEDIUM), unknown, false},
        {"could not open, ZUMIRA not elevated", unknown, level(INTEGRITY_MEDIUM), true},
        {"could not open, ZUMIRA elevated", unknown, level(INTEGRITY_HIGH), false},
        {"could not open, our own unknown", unknown, unknown, true},
    };
    for (const Case& c : cases) {
        ElevationSample s;
        s.foreground_other = true;
        s.name = L"taskmgr.exe";
        s.foreground = c.foreground;
        s.own = c.own;
        EXPECT_EQ(foreground_elevated(s), c.elevated) << c.what;
    }
}

TEST(Elevation, OneBalloonPerProgramPerRunAndTheTipFollowsTheFront) {
    // warned lives for the whole sequence, so regedit.exe gets no second balloon when it comes
    // back after notepad.exe. An empty name is remembered like any other.
    std::set<std::wstring> warned;
    bool elevated = false;
    struct Step {
        bool other;
        const wchar_t* name;
        unsigned level;
        bool elevated, balloon;
    } steps[] = {
        {true, L"notepad.exe", INTEGRITY_MEDIUM, false, false},
        {true, L"regedit.exe", INTEGRITY_HIGH, true, true},
        {true, L"regedit.exe", INTEGRITY_HIGH, true, false},  // still in front
        {false, L"", 0, true, false},                         // the tray menu: unchanged
        {true, L"notepad.exe", INTEGRITY_MEDIUM, false, false},
        {false, L"", 0, false, false},
        {true, L"regedit.exe", INTEGRITY_HIGH, true, false},  // back in front: told already
        {true, L"cmd.exe", INTEGRITY_HIGH, true, true},       // another program
        {true, L"", INTEGRITY_HIGH, true, true},              // no name: one shared balloon
        {true, L"", INTEGRITY_HIGH, true, false},
    };
    int i = 0;
    for (const Step& step : steps) {
        ElevationSample s;
        s.foreground_other = step.other;
        s.name = step.name;
        s.foreground = level(step.level);
        s.own = level(INTEGRITY_MEDIUM);
        const ElevationOutcome out = elevation_decide(s, elevated, warned);
        EXPECT_EQ(out.elevated_in_front, step.elevated) << "step " << i;
        EXPECT_EQ(out.balloon, step.balloon) << "step " << i;
        // Handing the answer back lets a step with no other program in front keep it: true after
        // regedit.exe, false after notepad.exe.
        elevated = out.elevated_in_front;
        ++i;
    }
}

TEST(Elevation, BalloonFitsTheRecord) {
    EXPECT_LT(std::wstring(ELEVATED_BALLOON_TITLE).size(), 64u);
    EXPECT_LT(std::wstring(ELEVATED_BALLOON_TEXT).size(), 256u);
    // The way out: the tray's item, by its name.
    EXPECT_NE(std::wstring(ELEVATED_BALLOON_TEXT).find(L"\"Chạy với quyền quản trị\""), std::wstring::npos);
}

}  // namespace
