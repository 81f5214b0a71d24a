#include <gtest/gtest.h>

#include <string>

#include "context/context.h"
#include "context/game_list.h"
#include "input/typing.h"

namespace {

// All eight combinations are listed. Outside a game the keyboard hook stays and the mouse hook
// follows vietnamese, whatever chat_in_game says; in a game the keyboard hook follows chat_in_game
// and the mouse hook is off.
TEST(HookPolicy, FollowsTheModeTable) {
    struct Case {
        bool in_game, chat_in_game, vietnamese;
        bool keyboard, mouse;
    } cases[] = {
        {false, false, true, true, true},   {false, true, true, true, true},
        {false, false, false, true, false}, {false, true, false, true, false},
        {true, true, true, true, false},    {true, true, false, true, false},
        {true, false, true, false, false},  {true, false, false, false, false},
    };
    for (const Case& c : cases) {
        const HookPolicy p = hook_policy(c.in_game, c.chat_in_game, c.vietnamese);
        EXPECT_EQ(p.keyboard, c.keyboard) << c.in_game << c.chat_in_game << c.vietnamese;
        EXPECT_EQ(p.mouse, c.mouse) << c.in_game << c.chat_in_game << c.vietnamese;
    }
}

// The name starts after the last separator of either kind, so C:\dir/with\LAST.exe gives last.exe,
// and a path that ends in a separator gives an empty name.
TEST(ExeName, IsTheLowerCaseFileNameOfThePath) {
    struct Case {
        const wchar_t* path;
        const wchar_t* name;
    } cases[] = {
        {L"C:\\Program Files\\Steam\\CS2.EXE", L"cs2.exe"},
        {L"Z:/home/user/games/Valorant.exe", L"valorant.exe"},
        {L"C:/mixed\\Dir/Game.Exe", L"game.exe"},
        {L"C:\\dir/with\\LAST.exe", L"last.exe"},
        {L"NoFolder.EXE", L"nofolder.exe"},
        {L"C:\\ends\\", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(exe_name_from_path(c.path), c.name) << c.path;
}

// The name may stand anywhere in the title and in any case, but its spacing must match: two blanks
// before Legends are no match.
TEST(TitleGame, LeagueOfLegendsOrValorantInAnyCase) {
    struct Case {
        const wchar_t* title;
        bool game;
    } cases[] = {
        {L"League of Legends (TM) Client", true},
        {L"LEAGUE OF LEGENDS", true},
        {L"  VALORANT  ", true},
        {L"Riot: vAlOrAnT", true},
        {L"League of  Legends", false},
        {L"Legends of the League", false},
        {L"Notepad", false},
        {L"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(title_is_game(c.title), c.game);
}

class Refresh : public ::testing::Test {
protected:
    void SetUp() override {
        games = GameSet{L"cs2.exe", L"valorant.exe"};
        flags = ModeState{};
        last_exe = L"notepad.exe";
        warned = false;
    }
    void TearDown() override { games.clear(); }

    static ForegroundSample app(const std::wstring& name, unsigned lang = 0x0409,
                                const std::wstring& title = L"") {
        ForegroundSample s;
        s.kind = ForegroundKind::other;
        s.name = name;
        s.title = title;
        s.lang = lang;
        return s;
    }
    RefreshOutcome refresh(const ForegroundSample& s) {
        return refresh_decide(s, games, flags, last_exe, warned);
    }

    ModeState flags;
    GameSet games;
    std::wstring last_exe;
    bool warned = false;
};

TEST_F(Refresh, NothingOrTheControlWindowInFrontChangesNothing) {
    for (ForegroundKind kind : {ForegroundKind::none, ForegroundKind::control_window}) {
        // gtest runs SetUp once per test, so the second kind needs this call to start from the
        // same state.
        SetUp();
        flags.in_game = true;
        flags.chatting = true;
        // This sample would change everything if it were read: a program that is no game, a new
        // name and the Vietnamese layout. Only its kind holds it back.
        ForegroundSample s = app(L"explorer.exe", LANG_VIETNAMESE_LAYOUT);
        s.kind = kind;
        const RefreshOutcome o = refresh(s);
        EXPECT_TRUE(flags.in_game);
        EXPECT_TRUE(flags.chatting);
        EXPECT_EQ(last_exe, L"notepad.exe");
        EXPECT_FALSE(warned);
        EXPECT_FALSE(o.reset_word || o.trim_working_set || o.layout_balloon);
    }
}

TEST_F(Refresh, EnteringAndLeavingAGame) {
    RefreshOutcome enter = refresh(app(L"cs2.exe"));
    EXPECT_TRUE(flags.in_game);
    EXPECT_TRUE(enter.reset_word);
    EXPECT_TRUE(enter.trim_working_set);
    EXPECT_EQ(last_exe, L"cs2.exe");

    // The same game again: nothing to do.
    RefreshOutcome again = refresh(app(L"cs2.exe"));
    EXPECT_FALSE(again.reset_word || again.trim_working_set);

    // Leaving while a chat is open closes the chat; no trimming on the way out.
    flags.chatting = true;
    RefreshOutcome leave = refresh(app(L"notepad.exe"));
    EXPECT_FALSE(flags.in_game);
    EXPECT_FALSE(flags.chatting);
    EXPECT_TRUE(leave.reset_word);
    EXPECT_FALSE(leave.trim_working_set);
    EXPECT_EQ(last_exe, L"notepad.exe");
}

TEST_F(Refresh, OwnPanelInFrontIsNeverTheLastApplicationAndLeavesGameMode) {
    refresh(app(L"cs2.exe"));
    ASSERT_TRUE(flags.in_game);
    RefreshOutcome o = refresh(app(OWN_EXE_NAME));
    // The panel's name is not stored, so the game that was in front before it is still the last
    // program, although game mode has ended.
    EXPECT_EQ(last_exe, L"cs2.exe");
    EXPECT_FALSE(flags.in_game);
    EXPECT_TRUE(o.reset_word);
}

TEST_F(Refresh, AnUnnamedProcessIsJudgedByItsTitle) {
    RefreshOutcome o = refresh(app(L"", 0x0409, L"VALORANT"));
    EXPECT_TRUE(flags.in_game);
    EXPECT_TRUE(o.trim_working_set);
    // An empty name is not stored either; last_exe keeps the value from SetUp.
    EXPECT_EQ(last_exe, L"notepad.exe");
    refresh(app(L"", 0x0409, L"Untitled - Notepad"));
    EXPECT_FALSE(flags.in_game);
    // A named process is judged by its name alone, whatever its title.
    refresh(app(L"notepad.exe", 0x0409, L"League of Legends"));
    EXPECT_FALSE(flags.in_game);
}

TEST_F(Refresh, LayoutWarningOnceEachTimeTheLayoutBecomesVietnamese) {
    struct Step {
        unsigned lang;
        bool balloon;
    } steps[] = {
        {LANG_VIETNAMESE_LAYOUT, true}, {LANG_VIETNAMESE_LAYOUT, false}, {0x0409, false},
        {LANG_VIETNAMESE_LAYOUT, true}, {LANG_VIETNAMESE_LAYOUT, false},
    };
    // warned carries over from step to step: the first Vietnamese sample sets it, the second stays
    // silent, and 0x0409 clears it so that the fourth step warns again.
    for (const Step& s : steps) {
        EXPECT_EQ(refresh(app(L"notepad.exe", s.lang)).layout_balloon, s.balloon) << std::hex << s.lang;
    }
    // The control window in front between two Vietnamese refreshes does not re-arm it.
    ForegroundSample menu;
    menu.kind = ForegroundKind::control_window;
    refresh(menu);
    EXPECT_FALSE(refresh(app(L"notepad.exe", LANG_VIETNAMESE_LAYOUT)).layout_balloon);
}

TEST(RefreshPace, SlowsAtRestAndIsFastAgainWithInputOrSomethingToFollow) {
    struct Tick {
        bool input, keep_fast;
        unsigned next_ms;
    };
    // Ticks of 2 s with no input: fast until 10 s of quiet, then slow.
    const Tick ticks[] = {
        {true, false, 2000},  {false, false, 2000}, {false, false, 2000}, {false, false, 2000},
        {false, false, 2000}, {false, false, 6000}, {false, false, 6000}, {false, false, 6000},
        {true, false, 2000},  // a key
        {false, false, 2000}, {false, false, 2000}, {false, false, 2000}, {false, false, 2000},
        {false, true, 2000},  // the panel is shown: the quiet starts again
        {false, false, 2000}, {false, false, 2000}, {false, false, 2000}, {false, false, 2000},
        {false, false, 6000},
    };
    // The fifth quiet tick in a row, 5 x 2000 ms = 10 s, is the first to answer 6000. Input or
    // keep_fast starts the count again, so four more fast ticks follow either one.
    RefreshPace pace;
    int i = 0;
    for (const Tick& t : ticks) EXPECT_EQ(refresh_pace(pace, t.input, t.keep_fast, 2000), t.next_ms) << "tick " << i++;
    // A long rest neither overflows the quiet time nor changes the pace.
    for (int n = 0; n < 2000000; ++n) refresh_pace(pace, false, false, 2000);
    EXPECT_EQ(refresh_pace(pace, false, false, 2000), REFRESH_IDLE_PERIOD_MS);
    EXPECT_EQ(refresh_pace(pace, true, false, 2000), 2000u);
}

}  // namespace
