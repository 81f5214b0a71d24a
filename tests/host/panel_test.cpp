#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/more_view.h"
#include "panel/panel.h"

namespace {

// Every test starts as the process does, before the first paint, and leaves no regions.
class PanelHitTest : public ::testing::Test {
protected:
    void SetUp() override { hit_regions.clear(); }
    void TearDown() override { hit_regions.clear(); }
};

// The drawing places the tiles and rows on the regions of the paint it belongs to.
class PanelDrawing : public PanelHitTest {
protected:
    // This replaces the base SetUp without calling it, which works because rebuilding replaces
    // whatever the list held. The base TearDown still runs and empties the list afterwards.
    void SetUp() override { rebuild_hit_regions(); }
};

}  // namespace

TEST_F(PanelHitTest, ClickBeforeTheFirstPaintHitsNothing) {
    // After a rebuild this point lies inside the vietnamese_on region, 20 to 96 across and 66 to
    // 108 down, so the miss comes from the empty list and not from the coordinates.
    EXPECT_EQ(panel_hit_test(30, 80), PanelAction::none);
    // A default PanelRect is the answer for a region that does not exist.
    EXPECT_EQ(hit_region_rect(PanelAction::vietnamese_on, 0), PanelRect{});
}

TEST_F(PanelHitTest, TheLayoutsRegionsInOrder) {
    rebuild_hit_regions();
    struct Expected { PanelAction action; PanelRect rect; };
    const Expected expected[] = {
        {PanelAction::hide, {336, 14, 370, 48}},
        {PanelAction::vietnamese_on, {20, 66, 96, 108}},
        {PanelAction::english_on, {98, 66, 174, 108}},
        {PanelAction::telex, {20, 158, 130, 198}},
        {PanelAction::vni, {138, 158, 248, 198}},
        {PanelAction::toggle_chat, {20, 282, 128, 374}},
        {PanelAction::open_apps, {138, 282, 246, 374}},
        {PanelAction::toggle_autostart, {256, 282, 364, 374}},
        {PanelAction::open_games, {20, 430, 364, 474}},
        {PanelAction::language_settings, {20, 478, 364, 522}},
        {PanelAction::update, {20, 526, 364, 570}},
        {PanelAction::quit, {20, 574, 364, 618}},
        {PanelAction::toggle_restore, {20, 382, 364, 426}},
        {PanelAction::switch_next, {20, 622, 270, 662}},
        {PanelAction::more, {190, 18, 296, 46}},
    };
    ASSERT_EQ(hit_regions.size(), std::size(expected));
    for (size_t i = 0; i < hit_regions.size(); ++i) {
        EXPECT_EQ(hit_regions[i].action, expected[i].action) << i;
        EXPECT_EQ(hit_regions[i].rect, expected[i].rect) << i;
    }
    // Rebuilding replaces the list rather than adding to it.
    rebuild_hit_regions();
    EXPECT_EQ(hit_regions.size(), std::size(expected));
}

TEST_F(PanelHitTest, EdgesAreExclusiveAndGapsHitNothing) {
    rebuild_hit_regions();
    struct Case { int x, y; PanelAction action; };
    const Case cases[] = {
        {336, 14, PanelAction::hide},           // top left corner is inside
        {369, 47, PanelAction::hide},           // last pixel inside
        {370, 30, PanelAction::none},           // right edge
        {350, 48, PanelAction::none},           // bottom edge
        {95, 107, PanelAction::vietnamese_on},
        {96, 80, PanelAction::none},            // between V and E
        {97, 80, PanelAction::none},
        {98, 80, PanelAction::english_on},
        {130, 170, PanelAction::none},          // between Telex and VNI
        {200, 300, PanelAction::open_apps},     // the tile of the rules per program
        {200, 400, PanelAction::toggle_restore},
        {200, 440, PanelAction::open_games},    // the game-list row
        {200, 476, PanelAction::none},          // between two rows
        {200, 378, PanelAction::none},          // between the tiles and the rows
        {363, 617, PanelAction::quit},
        {364, 600, PanelAction::none},
        {200, 620, PanelAction::none},          // below the last row
        {10, 10, PanelAction::none},
        {65535, 65535, PanelAction::none},      // the largest coordinates a click can carry
    };
    for (const Case& c : cases) EXPECT_EQ(panel_hit_test(c.x, c.y), c.action) << c.x << "," << c.y;
}

TEST_F(PanelHitTest, FirstRegionWinsWhereRegionsOverlap) {
    std::vector<HitRegion> list;
    // The numbers are x, y, width and height, while the stored rectangle has right and bottom
    // edges: 5, 5, 10, 10 becomes {5, 5, 15, 15}.
    add_hit_region(list, 0, 0, 10, 10, PanelAction::telex);
    add_hit_region(list, 5, 5, 10, 10, PanelAction::vni);
    EXPECT_EQ(list[1].rect, (PanelRect{5, 5, 15, 15}));
    hit_regions = list;
    // The point (7, 7) lies in both regions and goes to telex, which was added first. The point
    // (12, 12) is past telex's edges at 10, so only vni can take it.
    EXPECT_EQ(panel_hit_test(7, 7), PanelAction::telex);
    EXPECT_EQ(panel_hit_test(12, 12), PanelAction::vni);
}

TEST_F(PanelHitTest, RegionRectCountsRegionsOfOneAction) {
    rebuild_hit_regions();
    EXPECT_EQ(hit_region_rect(PanelAction::open_games, 0), (PanelRect{20, 430, 364, 474}));
    EXPECT_EQ(hit_region_rect(PanelAction::open_games, 1), PanelRect{});
    EXPECT_EQ(hit_region_rect(PanelAction::quit, 1), PanelRect{});
    // The tile opens apps.txt; games.txt keeps its row.
    EXPECT_EQ(panel_command_id(PanelAction::open_apps), 1271u);
    EXPECT_EQ(hit_region_rect(PanelAction::none, 0), PanelRect{});
}

TEST(PanelTexts, StatusTextAndColour) {
    struct Case { bool in_game, chatting, vietnamese; const wchar_t* text; PanelColour colour; };
    const Case cases[] = {
        {true, true, true, L"V · Đang chat", COLOUR_ORANGE},
        {true, true, false, L"V · Đang chat", COLOUR_ORANGE},
        {true, false, true, L"G · Trong game", COLOUR_ACCENT},
        {true, false, false, L"G · Trong game", COLOUR_ACCENT},
        {false, true, true, L"Sẵn sàng", COLOUR_GREEN},   // a stale chat outside a game does not show
        {false, false, true, L"Sẵn sàng", COLOUR_GREEN},
        {false, false, false, L"Tiếng Anh", COLOUR_MUTED},
    };
    // The cases fix the precedence: in_game is decided first, chatting matters only within a game,
    // and vietnamese matters only outside one.
    for (const Case& c : cases) {
        PanelStatus s = panel_status(c.in_game, c.chatting, c.vietnamese);
        EXPECT_EQ(s.text, c.text) << c.in_game << c.chatting << c.vietnamese;
        EXPECT_EQ(s.colour, c.colour) << c.in_game << c.chatting << c.vietnamese;
    }
}

TEST(PanelTexts, UpdateTextForEachState) {
    const std::wstring v = CURRENT_VERSION;
    struct Case { UpdateState state; std::wstring text; };
    const Case cases[] = {
        {UpdateState::idle, L"⬆   Kiểm tra cập nhật (v" + v + L")"},
        {UpdateState::checking, L"⬆   Đang kiểm tra cập nhật..."},
        {UpdateState::up_to_date, L"⬆   Đang là bản mới nhất (v" + v + L")"},
        {UpdateState::available, L"⬆   Có bản mới v0.6 — bấm để cập nhật"},
        {UpdateState::downloading, L"⬆   Đang tải bản mới..."},
        {UpdateState::failed, L"⬆   Lỗi mạng — bấm thử lại"},
    };
    // Each state gets the same version and error text, but only available may show L"0.6" and only
    // failed may show the error. The idle and up_to_date texts carry CURRENT_VERSION instead.
    for (const Case& c : cases)
        EXPECT_EQ(update_text(c.state, L"0.6", L"Lỗi mạng"), c.text) << static_cast<int>(c.state);
    // The expected texts above are built from v and would follow a new version unnoticed, so the
    // number itself is pinned here and must be changed along with CURRENT_VERSION.
    EXPECT_EQ(v, L"0.5");
}

TEST(PanelTexts, MemoryTextHasOneDecimalWithAComma) {
    struct Case { std::uint64_t bytes; const wchar_t* text; };
    const Case cases[] = {
        {0, L"RAM 0,0 MB"},
        {5347737, L"RAM 5,1 MB"},                   // 5.1 MiB
        {1048576, L"RAM 1,0 MB"},
        {1048575, L"RAM 1,0 MB"},                   // rounds up
        {104857, L"RAM 0,1 MB"},
        {10737418240ull, L"RAM 10240,0 MB"},        // 10 GiB
    };
    // The unit is 1048576 bytes, rounded to the nearest tenth: 104857 bytes are just under 0.1 and
    // show as 0,1.
    for (const Case& c : cases) EXPECT_EQ(memory_text(c.bytes), c.text) << c.bytes;
}

namespace {

// The steps that fall on one rectangle, boxes and texts alike.
std::vector<PanelDraw> steps_on(const std::vector<PanelDraw>& steps, PanelRect rect) {
    // Matching is by exact equality, so a text inset within its box is not found through the box's
    // rectangle. Matches keep their drawing order, which lets callers take [0] as the box and [1]
    // as the text over it.
    std::vector<PanelDraw> found;
    for (const PanelDraw& s : steps)
        if (s.rect == rect) found.push_back(s);
    return found;
}

// Returns the first text step that matches, or null. The pointer leads into the caller's vector,
// so that vector must outlive it and stay unchanged; a temporary from panel_drawing would not do.
const PanelDraw* text_step(const std::vector<PanelDraw>& steps, const std::wstring& text) {
    for (const PanelDraw& s : steps)
        if (!s.box && s.text == text) return &s;
    return nullptr;
}

}  // namespace

TEST_F(PanelDrawing, LanguageSwitchFollowsVietnamese) {
    const PanelRect v{20, 66, 96, 108}, e{98, 66, 174, 108};
    for (bool vietnamese : {true, false}) {
        PanelView view;
        view.vietnamese = vietnamese;
        std::vector<PanelDraw> steps = panel_drawing(view);
        std::vector<PanelDraw> on_v = steps_on(steps, v), on_e = steps_on(steps, e);
        const std::vector<PanelDraw>& selected = vietnamese ? on_v : on_e;
        const std::vector<PanelDraw>& other = vietnamese ? on_e : on_v;
        // The size checks are ASSERTs because the lines after them index the vectors.
        ASSERT_EQ(selected.size(), 2u);  // the accent box, then its letter in black
        EXPECT_TRUE(selected[0].box);
        EXPECT_EQ(selected[0].colour, COLOUR_ACCENT);
        EXPECT_EQ(selected[1].colour, COLOUR_BLACK);
        ASSERT_EQ(other.size(), 1u);
        EXPECT_FALSE(other[0].box);
        EXPECT_EQ(other[0].colour, COLOUR_MUTED);
        const PanelDraw* status = text_step(steps, vietnamese ? L"Sẵn sàng" : L"Tiếng Anh");
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->colour, vietnamese ? COLOUR_GREEN : COLOUR_MUTED);
    }
}

TEST_F(PanelDrawing, ConventionButtonsAndLabelFollowTypingVni) {
    const PanelRect telex{20, 158, 130, 198}, vni{138, 158, 248, 198};
    for (bool typing_vni : {false, true}) {
        PanelView view;
        view.typing_vni = typing_vni;
        std::vector<PanelDraw> steps = panel_drawing(view);
        std::vector<PanelDraw> t = steps_on(steps, telex), n = steps_on(steps, vni);
        // Unlike the language switch, both buttons have a box and a text whichever is chosen; only
        // the colours trade places.
        ASSERT_EQ(t.size(), 2u);
        ASSERT_EQ(n.size(), 2u);
        EXPECT_EQ(t[0].colour, typing_vni ? COLOUR_SURFACE : COLOUR_ACCENT);
        EXPECT_EQ(n[0].colour, typing_vni ? COLOUR_ACCENT : COLOUR_SURFACE);
        EXPECT_EQ(t[1].colour, typing_vni ? COLOUR_TEXT : COLOUR_BLACK);
        EXPECT_EQ(n[1].colour, typing_vni ? COLOUR_BLACK : COLOUR_TEXT);
        EXPECT_NE(text_step(steps, typing_vni ? L"Gõ kiểu VNI" : L"Gõ kiểu Telex"), nullptr);
    }
}

TEST_F(PanelDrawing, TilesLightWhenOn) {
    for (bool on : {true, false}) {
        PanelView view;
        view.chat_in_game = on;
        view.autostart = on;
        std::vector<PanelDraw> steps = panel_drawing(view);
        std::vector<PanelDraw> chat = steps_on(steps, {20, 282, 128, 374});
        std::vector<PanelDraw> games = steps_on(steps, {138, 282, 246, 374});
        std::vector<PanelDraw> autostart = steps_on(steps, {256, 282, 364, 374});
        // Only the box lies on the tile's full rectangle. The title and value have rectangles of
        // their own, 4 inside its left and right edges: 20 and 128 become 24 and 124.
        ASSERT_EQ(chat.size(), 1u);
        ASSERT_EQ(games.size(), 1u);
        ASSERT_EQ(autostart.size(), 1u);
        EXPECT_EQ(chat[0].border, on ? COLOUR_ACCENT : COLOUR_OUTLINE);
        EXPECT_EQ(games[0].border, COLOUR_ACCENT);  // the game list is always on
        EXPECT_EQ(autostart[0].border, on ? COLOUR_ACCENT : COLOUR_OUTLINE);
        std::vector<PanelDraw> title = steps_on(steps, {24, 294, 124, 334});
        std::vector<PanelDraw> value = steps_on(steps, {24, 334, 124, 366});
        ASSERT_EQ(title.size(), 1u);
        ASSERT_EQ(value.size(), 1u);
        EXPECT_EQ(title[0].text, L"Chat trong game");
        EXPECT_EQ(title[0].colour, on ? COLOUR_ACCENT : COLOUR_TEXT);
        EXPECT_EQ(value[0].text, on ? L"Đang bật" : L"Đang tắt");
        EXPECT_NE(text_step(steps, on ? L"Cùng Windows" : L"Thủ công"), nullptr);
    }
}

TEST_F(PanelDrawing, RowsUpdateRowAndFooter) {
    PanelView view;
    view.update = UpdateState::available;
    view.latest_version = L"0.6";
    view.error_text = L"not shown outside failed";
    view.memory_text = L"RAM 5,1 MB";
    std::vector<PanelDraw> steps = panel_drawing(view);
    // The quit row's power sign, and the link to the second view (a box and its text).
    EXPECT_EQ(steps.size(), 24u + 3 * 3 + 5 * 2 + 1 + 1 + 2);
    std::vector<PanelDraw> update = steps_on(steps, {38, 526, 354, 570});
    ASSERT_EQ(update.size(), 1u);
    EXPECT_EQ(update[0].text, L"⬆   Có bản mới v0.6 — bấm để cập nhật");
    EXPECT_EQ(update[0].size, 16);
    EXPECT_EQ(update[0].align, 0);
    EXPECT_NE(text_step(steps, L"☰   Danh sách game (games.txt)"), nullptr);
    const PanelDraw* memory = text_step(steps, L"RAM 5,1 MB");
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->rect, (PanelRect{270, 622, 364, 662}));
    EXPECT_EQ(memory->colour, COLOUR_ACCENT);

    // Texts of other states are not read.
    view.update = UpdateState::checking;
    update = steps_on(panel_drawing(view), {38, 526, 354, 570});
    ASSERT_EQ(update.size(), 1u);
    EXPECT_EQ(update[0].text, L"⬆   Đang kiểm tra cập nhật...");
}

TEST_F(PanelDrawing, TheForeignWordsRowShowsItsState) {
    for (bool on : {true, false}) {
        PanelView view;
        view.restore_foreign = on;
        std::vector<PanelDraw> steps = panel_drawing(view);
        std::vector<PanelDraw> row = steps_on(steps, {20, 382, 364, 426});
        ASSERT_EQ(row.size(), 1u);
        EXPECT_TRUE(row[0].box);
        EXPECT_EQ(row[0].border, on ? COLOUR_ACCENT : COLOUR_OUTLINE);
        std::vector<PanelDraw> label = steps_on(steps, {38, 382, 278, 426});
        ASSERT_EQ(label.size(), 1u);
        EXPECT_EQ(label[0].text, L"Aa   Giữ nguyên từ tiếng Anh");
        std::vector<PanelDraw> state = steps_on(steps, {282, 382, 350, 426});
        ASSERT_EQ(state.size(), 1u);
        EXPECT_EQ(state[0].text, on ? L"Đang bật" : L"Đang tắt");
        EXPECT_EQ(state[0].colour, on ? COLOUR_ACCENT : COLOUR_MUTED);
        EXPECT_EQ(state[0].align, 2);
    }
    // The other rows stay plain.
    EXPECT_EQ(steps_on(panel_drawing(PanelView{}), {20, 574, 364, 618})[0].border, COLOUR_OUTLINE);
    EXPECT_EQ(panel_command_id(PanelAction::toggle_restore), 1013u);
}

namespace {

std::vector<SettingRowView> setting_rows(int count) {
    std::vector<SettingRowView> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({L"row " + std::to_wstring(i), i % 3 == 2 ? L"" : L"Đang bật", i % 3 == 0, 2000u + i});
    return rows;
}

}  // namespace

// The second view is made from the rows it is given: each row a region that carries its
// own command, a box lit while on, its label, and its value when it has one; the link
// back stands where the way there stood.
TEST_F(PanelHitTest, TheSecondViewIsMadeFromItsRows) {
    PanelView view;
    view.page = 1;
    view.setting_rows = setting_rows(3);
    rebuild_hit_regions(view);
    ASSERT_EQ(hit_regions.size(), 2u + 3);
    EXPECT_EQ(hit_regions[0].action, PanelAction::hide);
    EXPECT_EQ(hit_regions[1].action, PanelAction::back);
    EXPECT_EQ(hit_regions[1].rect, (PanelRect{190, 18, 296, 46}));
    for (int i = 0; i < 3; ++i) {
        const HitRegion& r = hit_regions[2 + i];
        EXPECT_EQ(r.action, PanelAction::setting);
        EXPECT_EQ(r.command, 2000u + i);
        EXPECT_EQ(r.rect, (PanelRect{20, 100 + 44 * i, 364, 140 + 44 * i})) << i;
    }
    const HitRegion* hit = panel_hit_region(100, 100 + 44 + 10);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->command, 2001u);
    EXPECT_EQ(panel_hit_test(100, 100 + 40), PanelAction::none);  // between two rows

    const std::vector<PanelDraw> steps = panel_drawing(view);
    const PanelDraw* back = text_step(steps, L"‹ Quay lại");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->rect, (PanelRect{190, 18, 296, 46}));
    EXPECT_NE(text_step(steps, L"Cài đặt khác"), nullptr);  // the heading
    EXPECT_EQ(text_step(steps, L"Kiểu gõ"), nullptr) << "none of the first view below its header";
    EXPECT_EQ(steps_on(steps, {20, 100, 364, 140})[0].border, COLOUR_ACCENT);
    EXPECT_EQ(steps_on(steps, {20, 144, 364, 184})[0].border, COLOUR_OUTLINE);
    EXPECT_NE(text_step(steps, L"row 2"), nullptr);
    EXPECT_EQ(text_step(steps, L"row 2")->rect.right, 354) << "a row without a value has the whole width";
    EXPECT_EQ(text_step(steps, L"row 1")->rect.right, 214);
}

// However many rows there are, each stands at the pitch of one row, 40 high and 4
// apart: on as few pages as hold them, the pages as full as each other.
TEST(SettingRowPlace, RowsGoOnPagesAtTheirOwnPitch) {
    struct Pages { int count, pages; } pages[] = {{0, 1}, {1, 1}, {12, 1}, {13, 2}, {17, 2}, {24, 2}, {25, 3}, {100, 9}};
    for (const Pages& c : pages) EXPECT_EQ(setting_page_count(c.count), c.pages) << c.count;

    struct Case { int count, index, page, top; } cases[] = {
        {1, 0, 1, 100},        {12, 11, 1, 100 + 11 * 44},
        {13, 6, 1, 100 + 6 * 44}, {13, 7, 2, 100}, {13, 12, 2, 100 + 5 * 44},  // 7 and 6
        {17, 8, 1, 100 + 8 * 44}, {17, 9, 2, 100}, {17, 16, 2, 100 + 7 * 44},  // 9 and 8
        {25, 8, 1, 100 + 8 * 44}, {25, 9, 2, 100}, {25, 17, 3, 100}, {25, 24, 3, 100 + 7 * 44},  // 9, 8, 8
    };
    for (const Case& c : cases) {
        const SettingRowPlace at = setting_row_place(c.index, c.count);
        EXPECT_EQ(at.page, c.page) << c.count << " " << c.index;
        EXPECT_EQ(at.top, c.top) << c.count << " " << c.index;
        EXPECT_EQ(at.height, 40) << c.count << " " << c.index;
    }
    for (int count = 1; count <= 60; ++count) {
        int on_page[8] = {};
        for (int i = 0; i < count; ++i) {
            const SettingRowPlace at = setting_row_place(i, count);
            ASSERT_LE(at.top + at.height, 664) << count << " " << i;
            ASSERT_GE(at.page, 1);
            ASSERT_LE(at.page, setting_page_count(count));
            ++on_page[at.page - 1];
        }
        for (int p = 0; p < setting_page_count(count); ++p)
            EXPECT_LE(on_page[0] - on_page[p], 1) << count << " rows, page " << p + 1;
    }
}

// With more rows than a page holds, the heading says which page it is, "Tiếp ›" and
// "‹ Trước" beside it go to the pages after and before, and only that page's rows are
// drawn and hit; a page past the last shows the last.
TEST_F(PanelHitTest, TheSecondViewsPagesEachHoldTheirRows) {
    PanelView view;
    view.setting_rows = setting_rows(17);
    auto regions = [&](PanelAction action) {
        std::vector<HitRegion> found;
        for (const HitRegion& r : hit_regions)
            if (r.action == action) found.push_back(r);
        return found;
    };
    struct Case { int page, shown; std::vector<unsigned> links; unsigned first_command; size_t rows; } cases[] = {
        {1, 1, {2}, 2000, 9}, {2, 2, {1}, 2009, 8}, {5, 2, {1}, 2009, 8},
    };
    for (const Case& c : cases) {
        view.page = c.page;
        rebuild_hit_regions(view);
        EXPECT_EQ(regions(PanelAction::hide).size(), 1u);
        EXPECT_EQ(regions(PanelAction::back).size(), 1u);
        const std::vector<HitRegion> links = regions(PanelAction::page);
        ASSERT_EQ(links.size(), c.links.size()) << c.page;
        for (size_t i = 0; i < links.size(); ++i) EXPECT_EQ(links[i].command, c.links[i]) << c.page;
        EXPECT_EQ(links[0].rect, (PanelRect{284, 62, 364, 90})) << "on and back at one place";
        const std::vector<HitRegion> rows = regions(PanelAction::setting);
        ASSERT_EQ(rows.size(), c.rows) << c.page;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].command, c.first_command + i) << c.page;
            EXPECT_EQ(rows[i].rect, (PanelRect{20, 100 + 44 * static_cast<int>(i), 364, 140 + 44 * static_cast<int>(i)}));
        }
        const std::vector<PanelDraw> steps = panel_drawing(view);
        const std::wstring heading = c.shown == 1 ? L"Cài đặt khác 1/2" : L"Cài đặt khác 2/2";
        EXPECT_NE(text_step(steps, heading), nullptr) << c.page;
        EXPECT_EQ(text_step(steps, L"Tiếp ›") != nullptr, c.shown == 1) << c.page;
        EXPECT_EQ(text_step(steps, L"‹ Trước") != nullptr, c.shown == 2) << c.page;
        EXPECT_EQ(text_step(steps, L"row 8") != nullptr, c.shown == 1) << c.page;
        EXPECT_EQ(text_step(steps, L"row 9") != nullptr, c.shown == 2) << c.page;
        EXPECT_NE(text_step(steps, L"‹ Quay lại"), nullptr);
    }
    // A click on the link is a click on its region.
    view.page = 1;
    rebuild_hit_regions(view);
    const HitRegion* next = panel_hit_region(300, 70);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->action, PanelAction::page);
    EXPECT_EQ(next->command, 2u);
    EXPECT_EQ(panel_command_id(PanelAction::page), 0u);

    // A page between two has both ways, back to the left of on.
    view.setting_rows = setting_rows(25);
    struct Link { int page; unsigned to; PanelRect rect; };
    const std::vector<Link> three[] = {
        {{1, 2, {284, 62, 364, 90}}},
        {{2, 1, {196, 62, 276, 90}}, {2, 3, {284, 62, 364, 90}}},
        {{3, 2, {284, 62, 364, 90}}},
    };
    for (const std::vector<Link>& page : three) {
        view.page = page[0].page;
        rebuild_hit_regions(view);
        const std::vector<HitRegion> links = regions(PanelAction::page);
        ASSERT_EQ(links.size(), page.size()) << view.page;
        for (size_t i = 0; i < links.size(); ++i) {
            EXPECT_EQ(links[i].command, page[i].to) << view.page;
            EXPECT_EQ(links[i].rect, page[i].rect) << view.page;
        }
        EXPECT_EQ(text_step(panel_drawing(view), L"‹ Trước") != nullptr, view.page > 1) << view.page;
    }

    // One page says no number and offers no link.
    view.setting_rows = setting_rows(12);
    rebuild_hit_regions(view);
    EXPECT_TRUE(regions(PanelAction::page).empty());
    EXPECT_NE(text_step(panel_drawing(view), L"Cài đặt khác"), nullptr);
}

TEST_F(PanelDrawing, TheFooterNamesTheChosenSwitchAndAClickThereStepsIt) {
    struct Case { const wchar_t* label; const wchar_t* footer; };
    const Case cases[] = {
        {L"Ctrl+Shift", L"Ctrl+Shift bật/tắt  ·  Enter mở chat LoL/TFT"},
        {L"Alt+Z", L"Alt+Z bật/tắt  ·  Enter mở chat LoL/TFT"},
        {L"", L"Enter mở chat LoL/TFT"},
    };
    for (const Case& c : cases) {
        PanelView view;
        view.switch_label = c.label;
        const std::vector<PanelDraw> steps = panel_drawing(view);
        const PanelDraw* footer = text_step(steps, c.footer);
        ASSERT_NE(footer, nullptr) << c.footer;
        EXPECT_EQ(footer->rect, (PanelRect{20, 622, 270, 662}));
    }
    EXPECT_EQ(panel_hit_test(30, 640), PanelAction::switch_next);
    EXPECT_EQ(panel_command_id(PanelAction::switch_next), 1266u);
}

namespace {

// The "Bảng mã" row shows the code table of the program in front.
TEST(PanelTexts, CodeTableRowFollowsTheProgramInFront) {
    const struct {
        CodeTable table;
        const wchar_t* shown;
    } cases[] = {{CodeTable::unicode, L"Unicode"}, {CodeTable::tcvn3, L"TCVN3 (ABC)"}, {CodeTable::vni, L"VNI-Windows"}};
    for (const auto& c : cases) {
        PanelView view;
        view.code_table = c.table;
        std::wstring beside_label;
        for (const PanelDraw& draw : panel_drawing(view)) {
            if (!draw.box && draw.rect.top == 212 && draw.rect.left == 200) beside_label = draw.text;
        }
        EXPECT_EQ(beside_label, c.shown);
    }
}

}  // namespace
