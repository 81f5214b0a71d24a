#include <gtest/gtest.h>

#include <set>

#include "shell/control.h"
#include "context/other_ime.h"
#include "context/app_language.h"
#include "shell/tray.h"

TEST(TraySlot, FollowsGameThenChatThenVietnamese) {
    struct Case { bool in_game, chatting, vietnamese; int slot; wchar_t letter; uint32_t colour; };
    // The flags rank from left to right: in a game with a chat open, or in a game without one, the
    // Vietnamese flag changes nothing.
    const Case cases[] = {
        {true, true, true, 0, L'V', 0x000C58EA},
        {true, true, false, 0, L'V', 0x000C58EA},  // a chat shows V even with Vietnamese off
        {true, false, true, 1, L'G', 0x00EB6325},
        {true, false, false, 1, L'G', 0x00EB6325},
        {false, false, true, 2, L'V', 0x004AA316},
        {false, false, false, 3, L'E', 0x0080726B},
    };
    for (const Case& c : cases) {
        int slot = tray_slot(c.in_game, c.chatting, c.vietnamese);
        EXPECT_EQ(slot, c.slot) << c.in_game << c.chatting << c.vietnamese;
        EXPECT_EQ(TRAY_ICON_STATES[slot].letter, c.letter);
        EXPECT_EQ(TRAY_ICON_STATES[slot].colour, c.colour);
    }
}

const std::wstring CTRL_SHIFT = L"Ctrl+Shift";

TEST(TraySlot, TooltipsFitTheRecord) {
    for (int slot = 0; slot < TRAY_SLOT_COUNT; ++slot)
        EXPECT_LT(tray_tooltip(slot, false, CTRL_SHIFT).size(), TRAY_TIP_CAPACITY);
    EXPECT_LT(std::wstring(ELEVATED_TRAY_TIP).size(), TRAY_TIP_CAPACITY);
}

TEST(TraySlot, TooltipsNameTheChosenSwitch) {
    struct Case { int slot; const wchar_t* label; const wchar_t* tip; };
    const Case cases[] = {
        {2, L"Ctrl+Shift", L"ZUMIRA: gõ tiếng Việt Telex (Ctrl+Shift để tắt)"},
        {3, L"Ctrl+Shift", L"ZUMIRA: tiếng Anh (Ctrl+Shift để bật tiếng Việt)"},
        {2, L"Alt+Z", L"ZUMIRA: gõ tiếng Việt Telex (Alt+Z để tắt)"},
        {3, L"Alt+Z", L"ZUMIRA: tiếng Anh (Alt+Z để bật tiếng Việt)"},
        {2, L"", L"ZUMIRA: gõ tiếng Việt Telex"},  // no key: none is named
        {3, L"", L"ZUMIRA: tiếng Anh"},
        {1, L"Alt+Z", L"ZUMIRA: đang trong game - phím gốc 100%, không can thiệp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tray_tooltip(c.slot, false, c.label), c.tip);
        if (c.slot >= 2) {
            EXPECT_NE(tray_key(c.slot, false, L"", c.label), tray_key(c.slot, false, L"", L"Alt+Shift"))
                << "another switch changes what the tray is told";
        }
    }
}

TEST(TrayKey, AnElevatedWindowInFrontChangesTheTipAndKeepsTheLetter) {
    for (int slot = 0; slot < TRAY_SLOT_COUNT; ++slot) {
        EXPECT_EQ(tray_tooltip(slot, true, CTRL_SHIFT), ELEVATED_TRAY_TIP);
        EXPECT_EQ(tray_key(slot, true, L"", CTRL_SHIFT), std::wstring(ELEVATED_TRAY_TIP) + TRAY_ICON_STATES[slot].letter);
        EXPECT_NE(tray_key(slot, true, L"", CTRL_SHIFT), tray_key(slot, false, L"", CTRL_SHIFT));
    }
}

// While another input method runs, the tip gets a second line naming it, whole even
// under the longest first line; the balloon that names it fits its record too.
TEST(TrayKey, AnotherInputMethodAddsALineThatFits) {
    for (std::size_t i = 0; i < OTHER_INPUT_METHOD_COUNT; ++i) {
        const std::wstring name = OTHER_INPUT_METHODS[i].name;
        for (int slot = 0; slot < TRAY_SLOT_COUNT; ++slot) {
            for (bool elevated : {false, true}) {
                const std::wstring tip = tray_tip(slot, elevated, name, CTRL_SHIFT);
                EXPECT_EQ(tip, tray_tooltip(slot, elevated, CTRL_SHIFT) + L"\n" + other_ime_tip_line(name));
                EXPECT_LT(tip.size(), TRAY_TIP_CAPACITY) << slot;
                EXPECT_NE(tray_key(slot, elevated, name, CTRL_SHIFT), tray_key(slot, elevated, L"", CTRL_SHIFT))
                    << "the tray is told";
            }
        }
        EXPECT_LT(other_ime_balloon_text(name).size(), BALLOON_TEXT_CAPACITY);
    }
    EXPECT_EQ(tray_tip(2, false, L"", CTRL_SHIFT), tray_tooltip(2, false, CTRL_SHIFT));
    EXPECT_EQ(other_ime_tip_line(L"EVKey"), L"Tắt EVKey đi: hai bộ gõ cùng chạy");
    EXPECT_LT(std::wstring(OTHER_IME_BALLOON_TITLE).size(), BALLOON_TITLE_CAPACITY);
}

// While ZUMIRA pauses, the tip says why in place of the slot's, which would name a
// switch that does nothing; it still fits beside the longest other-input-method line.
TEST(TrayKey, APauseTellsWhyInPlaceOfTheSlotsTip) {
    for (PauseReason reason : {PauseReason::never, PauseReason::chinese, PauseReason::japanese, PauseReason::korean}) {
        const std::wstring line = pause_tip_line(reason);
        const std::wstring tip = tray_tip(TRAY_SLOT_ENGLISH, false, L"OpenKey", L"Ctrl+Shift", false, line);
        EXPECT_EQ(tip.find(line), 8u);  // after "ZUMIRA: "
        EXPECT_EQ(tip.find(L"Ctrl+Shift"), std::wstring::npos);
        EXPECT_LT(tip.size(), TRAY_TIP_CAPACITY);
        EXPECT_NE(tray_key(TRAY_SLOT_ENGLISH, false, L"", L"Ctrl+Shift", false, line),
                  tray_key(TRAY_SLOT_ENGLISH, false, L"", L"Ctrl+Shift"));
    }
    // Running as administrator says more: ZUMIRA cannot type there at all.
    EXPECT_EQ(tray_tip(TRAY_SLOT_ENGLISH, true, L"", L"Ctrl+Shift", false, pause_tip_line(PauseReason::korean)),
              tray_tooltip(TRAY_SLOT_ENGLISH, true, L"Ctrl+Shift"));
}

TEST(TrayKey, IsTooltipThenLetterAndDiffersPerSlot) {
    EXPECT_EQ(tray_key(3, false, L"", CTRL_SHIFT), L"ZUMIRA: tiếng Anh (Ctrl+Shift để bật tiếng Việt)E");
    std::set<std::wstring> keys;
    for (int slot = 0; slot < TRAY_SLOT_COUNT; ++slot) keys.insert(tray_key(slot, false, L"", CTRL_SHIFT));
    EXPECT_EQ(keys.size(), 4u);
}

TEST(CopyCut, CutsToTheCapacityAndAlwaysEndsWithNul) {
    struct Case { size_t capacity; std::wstring text; std::wstring expected; };
    const Case cases[] = {
        {64, L"ngắn", L"ngắn"},
        {4, L"abc", L"abc"},     // exactly fits with its NUL
        {4, L"abcd", L"abc"},    // one too many
        {1, L"abc", L""},
        {64, L"", L""},
        {256, std::wstring(300, L'ư'), std::wstring(255, L'ư')},
        {64, std::wstring(100, L'x'), std::wstring(63, L'x')},
    };
    for (const Case& c : cases) {
        // Filled with '#', so a missing NUL shows up as extra characters in the comparison below.
        std::wstring buffer(c.capacity + 2, L'#');  // guard cells after the capacity
        copy_cut(&buffer[0], c.capacity, c.text);
        EXPECT_EQ(std::wstring(buffer.c_str()), c.expected) << c.capacity;
        EXPECT_EQ(buffer[c.capacity], L'#') << "wrote past the capacity";
    }
    // With capacity 0 there is no room even for the NUL, so nothing may be written.
    wchar_t untouched = L'#';
    copy_cut(&untouched, 0, L"abc");
    EXPECT_EQ(untouched, L'#');
}

TEST(PanelClick, TogglesWithTheReopenGuard) {
    // Both times are 32-bit millisecond ticks and their unsigned difference survives the wrap: 100
    // - 0xFFFFFFF0 is 116. Below 300 the click does nothing, so a panel that has just hidden
    // itself does not reopen at once.
    struct Case { bool exists, visible; uint32_t now, hidden; PanelClick expected; };
    const Case cases[] = {
        {false, false, 5000, 0, PanelClick::nothing},
        {false, true, 5000, 0, PanelClick::nothing},
        {true, true, 5000, 4990, PanelClick::hide},   // visible always hides
        {true, false, 5000, 4701, PanelClick::nothing},  // 299 ms after it hid itself
        {true, false, 5000, 4700, PanelClick::show},     // 300 ms
        {true, false, 5000, 0, PanelClick::show},        // never hidden since start
        {true, false, 100, 0xFFFFFFF0u, PanelClick::nothing},  // 116 ms across the wrap
        {true, false, 400, 0xFFFFFFF0u, PanelClick::show},     // 416 ms across the wrap
    };
    for (const Case& c : cases)
        EXPECT_EQ(panel_click(c.exists, c.visible, c.now, c.hidden), c.expected)
            << c.exists << c.visible << " " << c.now << " " << c.hidden;
}

TEST(PanelPlacement, SixteenPixelsInFromTheWorkAreaCorner) {
    // Right and bottom edges are anchored: 1024 - 16 - 384 = 624 and 738 - 16 - 680 = 42.
    PanelPlacement p = panel_placement(1024, 738);
    EXPECT_EQ(p.x, 624);
    EXPECT_EQ(p.y, 42);
    EXPECT_EQ(p.x + p.width, 1024 - 16);
    EXPECT_EQ(p.y + p.height, 738 - 16);
    EXPECT_EQ(p.width, 384);
    EXPECT_EQ(p.height, 680);
}

TEST(TrayAddNote, LogsTheFirstFailureOfASeriesAndTheSuccessThatEndsIt) {
    // Kept by the caller and updated by each call, so the steps depend on their order.
    unsigned failures = 0;
    struct Step { bool accepted, log_failure, log_added; unsigned tries; } steps[] = {
        {true, false, false, 0},  // at once: nothing to say
        {false, true, false, 0},  {false, false, false, 0}, {false, false, false, 0},
        {true, false, true, 4},   // the fourth attempt went in
        {false, true, false, 0},  // a later series is told again
        {true, false, true, 2},
    };
    int i = 0;
    for (const Step& s : steps) {
        const TrayAddNote note = tray_add_note(s.accepted, failures);
        EXPECT_EQ(note.log_failure, s.log_failure) << i;
        EXPECT_EQ(note.log_added, s.log_added) << i;
        // tries is compared only where it is logged: three failures and the attempt that went in
        // make 4.
        if (s.log_added) {
            EXPECT_EQ(note.tries, s.tries) << i;
        }
        ++i;
    }
    // A success clears the count, which is what lets the next series be logged again.
    EXPECT_EQ(failures, 0u);
}
