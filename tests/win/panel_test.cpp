#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "base/ids.h"
#include "tests/win/test_app.h"
#include "input/hooks_win32.h"
#include "input/word_buffer.h"
#include "panel/panel_win32.h"
#include "settings/settings.h"

#include "base/app_win32.h"
#include "shell/control_window_win32.h"
#include "base/scoped_win32.h"
#include "tests/win/canvas.h"
#include "tests/win/temp_folder.h"

namespace {

// The digits come in COLORREF order, blue first: RGB(255, 0, 0) prints as 0000ff.
std::string hex(COLORREF c) {
    char text[16];
    std::snprintf(text, sizeof(text), "%06lx", static_cast<unsigned long>(c));
    return text;
}

::testing::AssertionResult pixel_is(const Canvas& canvas, int x, int y, COLORREF colour) {
    // Reads the pixel once and reports its place with both colours, which a plain comparison of
    // two numbers would not show.
    COLORREF found = canvas.at(x, y);
    if (found == colour) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << hex(found) << ", not " << hex(colour);
}

// Points that only a box's fill covers, away from every letter.
constexpr int V_HALF_X = 26, E_HALF_X = 104, SWITCH_Y = 87;
constexpr int TELEX_X = 26, VNI_X = 144, BUTTON_Y = 178;

}  // namespace

TEST(PanelPaint, DefaultStateVietnameseTelexChatOn) {
    Canvas canvas;
    PanelView view;
    view.memory_text = L"RAM 5,1 MB";
    paint_panel_dc(canvas.dc, view);
    canvas.save("panel_default.bmp");

    EXPECT_TRUE(pixel_is(canvas, 2, 2, COLOUR_BACKGROUND));
    EXPECT_TRUE(pixel_is(canvas, 381, 677, COLOUR_BACKGROUND));
    EXPECT_TRUE(pixel_is(canvas, 10, 400, COLOUR_BACKGROUND));
    EXPECT_TRUE(pixel_is(canvas, 190, 87, COLOUR_BACKGROUND));  // between the switch and the pill
    EXPECT_TRUE(pixel_is(canvas, 24, 20, COLOUR_ACCENT));       // the header badge

    EXPECT_TRUE(pixel_is(canvas, V_HALF_X, SWITCH_Y, COLOUR_ACCENT));
    EXPECT_TRUE(pixel_is(canvas, E_HALF_X, SWITCH_Y, COLOUR_SURFACE));
    EXPECT_TRUE(pixel_is(canvas, TELEX_X, BUTTON_Y, COLOUR_ACCENT));
    EXPECT_TRUE(pixel_is(canvas, VNI_X, BUTTON_Y, COLOUR_SURFACE));
    EXPECT_GT(canvas.count(COLOUR_BLACK, {20, 66, 96, 108}), 20);  // the black V on the accent half

    EXPECT_TRUE(pixel_is(canvas, 74, 282, COLOUR_ACCENT));   // chat tile, top border
    EXPECT_TRUE(pixel_is(canvas, 74, 300, COLOUR_SURFACE));
    EXPECT_TRUE(pixel_is(canvas, 192, 282, COLOUR_ACCENT));  // rules-per-program tile, always on
    EXPECT_TRUE(pixel_is(canvas, 310, 282, COLOUR_OUTLINE)); // autostart off
    EXPECT_TRUE(pixel_is(canvas, 20, 452, COLOUR_OUTLINE));  // a row's left border
    EXPECT_TRUE(pixel_is(canvas, 25, 452, COLOUR_SURFACE));
    EXPECT_TRUE(pixel_is(canvas, 20, 404, COLOUR_ACCENT));   // the foreign-word switch, on
    EXPECT_GT(canvas.count(COLOUR_ACCENT, {254, 382, 350, 426}), 20);  // "Đang bật"

    EXPECT_GT(canvas.count(COLOUR_GREEN, {208, 66, 364, 108}), 20);   // "Sẵn sàng"
    EXPECT_GT(canvas.count(COLOUR_ACCENT, {270, 622, 364, 662}), 20); // memory text
    EXPECT_EQ(hit_regions.size(), 15u);  // the 14 of the layout and the link to the second view
}

TEST(PanelPaint, EnglishVniChatOffAutostartOn) {
    Canvas canvas;
    PanelView view;
    // The opposite of the defaults in each switch, so the same points as in the test before must
    // now show the other colour.
    view.vietnamese = false;
    view.typing_vni = true;
    view.chat_in_game = false;
    view.autostart = true;
    view.restore_foreign = false;
    view.update = UpdateState::available;
    view.latest_version = L"0.6";
    paint_panel_dc(canvas.dc, view);
    canvas.save("panel_english_vni.bmp");
    EXPECT_TRUE(pixel_is(canvas, 20, 404, COLOUR_OUTLINE));  // the foreign-word switch, off
    // The rectangle of the state word must hold no accent pixel at all, so a word drawn in the
    // wrong colour fails even if the muted count below passes.
    EXPECT_EQ(canvas.count(COLOUR_ACCENT, {254, 382, 350, 426}), 0);
    EXPECT_GT(canvas.count(COLOUR_MUTED, {254, 382, 350, 426}), 20);  // "Đang tắt"

    EXPECT_TRUE(pixel_is(canvas, 2, 2, COLOUR_BACKGROUND));
    EXPECT_TRUE(pixel_is(canvas, V_HALF_X, SWITCH_Y, COLOUR_SURFACE));
    EXPECT_TRUE(pixel_is(canvas, E_HALF_X, SWITCH_Y, COLOUR_ACCENT));
    EXPECT_GT(canvas.count(COLOUR_BLACK, {98, 66, 174, 108}), 20);
    EXPECT_TRUE(pixel_is(canvas, TELEX_X, BUTTON_Y, COLOUR_SURFACE));
    EXPECT_TRUE(pixel_is(canvas, VNI_X, BUTTON_Y, COLOUR_ACCENT));
    EXPECT_TRUE(pixel_is(canvas, 74, 282, COLOUR_OUTLINE));
    EXPECT_TRUE(pixel_is(canvas, 192, 282, COLOUR_ACCENT));
    EXPECT_TRUE(pixel_is(canvas, 310, 282, COLOUR_ACCENT));
    EXPECT_GT(canvas.count(COLOUR_MUTED, {208, 66, 364, 108}), 20);  // "Tiếng Anh"
    EXPECT_EQ(canvas.count(COLOUR_GREEN, {208, 66, 364, 108}), 0);
}

TEST(PanelPaint, StatusPillInGame) {
    // One in-game state: whether the player is chatting, the colour the pill must then show, and
    // the picture's file name, which also labels a failure.
    struct Case { bool chatting; COLORREF colour; const char* file; };
    const Case cases[] = {
        {true, COLOUR_ORANGE, "panel_chatting.bmp"},
        {false, COLOUR_ACCENT, "panel_in_game.bmp"},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        PanelView view;
        view.vietnamese = false;  // the game decides the pill, whatever the language
        view.in_game = true;
        view.chatting = c.chatting;
        view.update = UpdateState::failed;
        view.error_text = L"Không kết nối được máy chủ cập nhật, hãy kiểm tra mạng";
        paint_panel_dc(canvas.dc, view);
        canvas.save(c.file);
        // One pixel in on each side from the pill's rectangle {208, 66, 364, 108} used above, so a
        // one-pixel edge in the same colour cannot make up the count.
        EXPECT_GT(canvas.count(c.colour, {209, 67, 363, 107}), 20) << c.file;
        // A long update text stays inside its row.
        EXPECT_EQ(canvas.count(COLOUR_TEXT, {354, 527, 364, 569}), 0) << c.file;
    }
}

// The reference the end-to-end bench compares the shown panel's update row with.
TEST(PanelPaint, UpdateAvailable) {
    Canvas canvas;
    PanelView view;
    view.update = UpdateState::available;
    view.latest_version = L"0.6";
    paint_panel_dc(canvas.dc, view);
    canvas.save("panel_update_available.bmp");
    EXPECT_GT(canvas.count(COLOUR_TEXT, {38, 526, 354, 570}), 100);
}

// The reference for a refused update: the refusal fits its row.
TEST(PanelPaint, UpdateRefused) {
    Canvas canvas;
    PanelView view;
    view.update = UpdateState::failed;
    view.error_text = UNSIGNED_TEXT;
    paint_panel_dc(canvas.dc, view);
    canvas.save("panel_update_refused.bmp");
    EXPECT_GT(canvas.count(COLOUR_TEXT, {38, 504, 354, 552}), 100);
    // The ten columns from 354 to 363, just right of the text area counted above, must hold no
    // text pixel, or the refusal has run over its row.
    EXPECT_EQ(canvas.count(COLOUR_TEXT, {354, 505, 364, 551}), 0);
}

// Every letter the panel writes has a glyph in its font (a missing one draws as a box).
TEST(PanelPaint, FontHoldsEveryLetterOfThePanel) {
    std::wstring letters;
    PanelView views[2];
    views[1].vietnamese = false;
    views[1].typing_vni = true;
    views[1].chat_in_game = false;
    views[1].autostart = true;
    views[1].in_game = true;
    views[1].update = UpdateState::up_to_date;
    // Nothing has been painted in this test, so the regions are built directly before
    // panel_drawing is asked for its steps.
    rebuild_hit_regions();
    for (const PanelView& view : views)
        for (const PanelDraw& step : panel_drawing(view)) letters += step.text;
    // Neither view is in these two states, so their texts are added here; both are called with
    // empty version and error texts.
    for (UpdateState state : {UpdateState::checking, UpdateState::downloading})
        letters += update_text(state, L"", L"");
    std::wstring checked;
    // Keeps one of each character from U+0020 to U+1FFF, which takes in Vietnamese letters such as
    // Đ (U+0110) and ế (U+1EBF). Control characters and symbols from U+2000 up are left out.
    for (wchar_t ch : letters)
        if (ch >= 0x20 && ch < 0x2000 && checked.find(ch) == std::wstring::npos) checked += ch;
    // Without this an empty or nearly empty list of letters would pass the glyph check below.
    ASSERT_GT(checked.size(), 40u);

    ScopedMemoryDc dc(CreateCompatibleDC(nullptr));
    ScopedFont font(CreateFontW(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, 0, L"Segoe UI"));
    ScopedSelect selected(dc.get(), font.get());
    std::vector<WORD> glyphs(checked.size());
    // The flag makes a missing glyph come back as 0xFFFF; without it the font's default glyph
    // would be returned and the gap would not show. The result is the number of characters
    // converted, or GDI_ERROR.
    DWORD n = GetGlyphIndicesW(dc.get(), checked.c_str(), static_cast<int>(checked.size()), glyphs.data(),
                               GGI_MARK_NONEXISTING_GLYPHS);
    ASSERT_EQ(n, checked.size());
    for (size_t i = 0; i < checked.size(); ++i)
        EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph for U+" << std::hex << static_cast<unsigned>(checked[i]);
}

TEST(PanelPaint, MemoryTextOfThisProcess) {
    std::wstring text = panel_memory_text();
    // "RAM 5,1 MB" is exactly 10 characters, the shortest form with one digit on each side of the
    // comma. It also keeps the substr calls below within the text.
    ASSERT_GE(text.size(), 10u);
    EXPECT_EQ(text.substr(0, 4), L"RAM ");
    EXPECT_EQ(text.substr(text.size() - 3), L" MB");
    EXPECT_EQ(text.find(L'.'), std::wstring::npos);
    EXPECT_NE(text.find(L','), std::wstring::npos);
}

namespace {

// Makes a hidden popup of the panel's size. The class stays registered after its window is
// destroyed, so from the second test on RegisterClassW fails and the window is made from the first
// registration.
HWND make_window(const wchar_t* class_name, WNDPROC procedure) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = class_name;
    RegisterClassW(&wc);
    return CreateWindowExW(WS_EX_TOOLWINDOW, class_name, L"ZUMIRA", WS_POPUP, 0, 0, PANEL_WIDTH, PANEL_HEIGHT,
                           nullptr, nullptr, wc.hInstance, nullptr);
}

// Packs x into the low word and y into the high word, as a mouse message carries them.
LPARAM point(int x, int y) { return MAKELPARAM(x, y); }

// A panel window of this procedure, the control window that carries out its commands,
// no hit regions before its first paint, and AppDirectory (where its commands save the
// settings) in a fresh folder.
struct PanelWindowTest : AppFolderTest {
    TestApp test_app;

    HWND window = nullptr;
    void SetUp() override {
        AppFolderTest::SetUp();
        control_window = make_window(L"ZUMIRAWndTest", control_window_proc);
        ASSERT_NE(control_window, nullptr);
        window = make_window(L"ZUMIRAPanelTest", panel_window_proc);
        ASSERT_NE(window, nullptr);
        panel_window = window;
        hit_regions.clear();
    }
    void TearDown() override {
        DestroyWindow(window);
        panel_window = nullptr;
        if (IsWindow(control_window)) DestroyWindow(control_window);
        control_window = nullptr;
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {}  // the WM_QUIT of its destruction
        remove_hooks();  // whatever the refreshes installed
        hit_regions.clear();
        AppFolderTest::TearDown();
    }
    void paint_once() {
        Canvas canvas;
        paint_panel_dc(canvas.dc, panel_view_now());
    }
};

}  // namespace

// Each height and weight has one font, made at the first paint that needs it; later
// paints draw the same pixels with the same fonts, and the window takes them along.
TEST_F(PanelWindowTest, FontsAreMadeOncePerSizeAndGoWithTheWindow) {
    // Drops the fonts earlier tests left in the shared cache, which would otherwise be added to
    // the sizes counted below.
    panel_fonts.clear();
    PanelView views[2];
    views[1].vietnamese = false;
    views[1].in_game = true;
    views[1].update = UpdateState::available;
    views[1].latest_version = L"0.6";
    rebuild_hit_regions();
    // The distinct pairs of height and weight that the text steps of both views use, in the order
    // they first appear. Boxes need no font.
    std::vector<std::pair<int, bool>> sizes;
    for (const PanelView& view : views)
        for (const PanelDraw& step : panel_drawing(view))
            if (!step.box && std::find(sizes.begin(), sizes.end(), std::make_pair(step.size, step.bold)) == sizes.end())
                sizes.push_back({step.size, step.bold});
    ASSERT_GT(sizes.size(), 5u);

    Canvas first;
    paint_panel_dc(first.dc, views[0]);
    std::vector<HFONT> fonts;
    // Asking for each pair returns the font the first paint made, or makes the ones that only the
    // second view needs. The equal sizes below then show that the paint made no font outside this
    // list.
    for (const auto& size : sizes) fonts.push_back(panel_fonts.get(size.first, size.second));
    EXPECT_EQ(panel_fonts.size(), sizes.size());
    for (HFONT font : fonts) EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));

    Canvas later;
    // Paints views 0, 1, 0. The last one must be view 0 again, since the canvas is compared with
    // the first paint of that view.
    for (int paint = 0; paint < 3; ++paint) paint_panel_dc(later.dc, views[paint % 2]);
    EXPECT_EQ(panel_fonts.size(), sizes.size()) << "no font is made twice";
    for (size_t i = 0; i < sizes.size(); ++i) EXPECT_EQ(panel_fonts.get(sizes[i].first, sizes[i].second), fonts[i]);
    GdiFlush();
    EXPECT_TRUE(std::equal(first.bits, first.bits + PANEL_WIDTH * PANEL_HEIGHT, later.bits))
        << "the kept fonts draw what new ones drew";

    DestroyWindow(window);
    // Keeps TearDown from using the handle of a window that is already gone.
    window = nullptr;
    EXPECT_EQ(panel_fonts.size(), 0u);
    for (HFONT font : fonts) EXPECT_EQ(GetObjectType(font), 0u) << "deleted with the window";
}

TEST_F(PanelWindowTest, ClickBeforeFirstPaintDoesNothing) {
    word_set_keys(app().typing.word, word_rules(app().typing), L"aa");
    SendMessageW(window, WM_LBUTTONUP, 0, point(110, 80));  // "E"
    EXPECT_TRUE(app().settings.vietnamese);
    EXPECT_EQ(word_keys(app().typing.word), L"aa");
}

TEST_F(PanelWindowTest, ClicksSetFlagsAndResetTheWord) {
    paint_once();
    struct Case { int x, y; bool vietnamese, typing_vni, chat_in_game; };
    const Case cases[] = {
        {110, 80, false, false, true},   // E
        {50, 80, true, false, true},     // V
        {50, 80, true, false, true},     // V again: no change, word reset all the same
        {200, 170, true, true, true},    // VNI
        {60, 170, true, false, true},    // Telex
        {70, 330, true, false, false},   // chat tile
        {70, 330, true, false, true},
        {97, 80, true, false, true},     // the gap between V and E
    };
    for (const Case& c : cases) {
        word_set_keys(app().typing.word, word_rules(app().typing), L"vie");
        app().typing.mode.chatting = true;
        SendMessageW(window, WM_LBUTTONUP, 0, point(c.x, c.y));
        EXPECT_EQ(app().settings.vietnamese, c.vietnamese) << c.x << "," << c.y;
        EXPECT_EQ(app().settings.typing_vni, c.typing_vni) << c.x << "," << c.y;
        EXPECT_EQ(app().settings.chat_in_game, c.chat_in_game) << c.x << "," << c.y;
        bool hit = !(c.x == 97);
        EXPECT_EQ(word_keys(app().typing.word).empty(), hit) << c.x << "," << c.y;
        if (c.x == 70) {
            EXPECT_FALSE(app().typing.mode.chatting);
        }
    }
}

TEST_F(PanelWindowTest, EraseIsSuppressedAndLosingActivationHides) {
    EXPECT_EQ(SendMessageW(window, WM_ERASEBKGND, 0, 0), 1);
    ShowWindow(window, SW_SHOWNA);
    ASSERT_TRUE(IsWindowVisible(window));
    DWORD before = GetTickCount();
    EXPECT_EQ(SendMessageW(window, WM_ACTIVATE, WA_INACTIVE, 0), 0);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_LT(panel_hidden_at() - before, 1000u);
}

TEST_F(PanelWindowTest, CloseMarkHidesAndQuitDestroysTheControlWindow) {
    paint_once();
    ShowWindow(window, SW_SHOWNA);
    DWORD before = GetTickCount();
    SendMessageW(window, WM_LBUTTONUP, 0, point(350, 30));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_LT(panel_hidden_at() - before, 1000u);

    SendMessageW(window, WM_LBUTTONUP, 0, point(100, 580));
    EXPECT_FALSE(IsWindow(control_window));
}

TEST_F(PanelWindowTest, UpdateRowStartsNothingWhileBusy) {
    paint_once();
    for (UpdateState busy : {UpdateState::checking, UpdateState::downloading}) {
        set_update_state(busy);
        SendMessageW(window, WM_LBUTTONUP, 0, point(100, 520));
        EXPECT_EQ(update_state, busy);
    }
    // The update state outlives the fixture, so it is put back for the tests that follow.
    set_update_state(UpdateState::idle);
}

// One click on "Cài đặt khác" shows the second view, whose rows act through the command
// set as the menu's items do; one click on the same place comes back; hiding returns
// to the first view.
TEST_F(PanelWindowTest, TheSecondViewIsOneClickAwayAndItsRowsAct) {
    paint_once();
    SendMessageW(window, WM_LBUTTONUP, 0, point(240, 30));  // "Cài đặt khác"
    ASSERT_EQ(panel_page, 1);
    paint_once();
    EXPECT_EQ(hit_region_rect(PanelAction::back, 0), (PanelRect{190, 18, 296, 46}));
    const PanelView view = panel_view_now();
    ASSERT_GE(view.setting_rows.size(), 4u);
    int classic = -1;
    for (size_t i = 0; i < view.setting_rows.size(); ++i)
        if (view.setting_rows[i].command == CMD_TOGGLE_CLASSIC_TONE) classic = static_cast<int>(i);
    ASSERT_GE(classic, 0);
    const PanelRect row = hit_region_rect(PanelAction::setting, classic);
    const bool before = app().settings.classic_tone;
    SendMessageW(window, WM_LBUTTONUP, 0, point(row.left + 10, row.top + 10));
    EXPECT_NE(app().settings.classic_tone, before);
    EXPECT_EQ(panel_page, 1) << "a row keeps the view";

    Canvas canvas;
    paint_panel_dc(canvas.dc, panel_view_now());
    canvas.save("panel_more.bmp");
    EXPECT_TRUE(pixel_is(canvas, row.left, row.top + 20, app().settings.classic_tone ? COLOUR_ACCENT : COLOUR_OUTLINE));

    SendMessageW(window, WM_LBUTTONUP, 0, point(240, 30));  // "Quay lại"
    EXPECT_EQ(panel_page, 0);
    paint_once();  // as the repaint after the click does
    SendMessageW(window, WM_LBUTTONUP, 0, point(240, 30));
    ASSERT_EQ(panel_page, 1);
    SendMessageW(window, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(panel_page, 0);
}

// "Tiếp ›" shows the rows the first page has no room for and "‹ Trước" the first page
// again; a row there acts as the others do: the text tool's key steps to its next
// hotkey, saved to config.ini and registered at once.
TEST_F(PanelWindowTest, TheSecondViewsNextPageHoldsTheTextToolsKey) {
    paint_once();
    SendMessageW(window, WM_LBUTTONUP, 0, point(240, 30));  // "Cài đặt khác"
    paint_once();
    const PanelRect next = hit_region_rect(PanelAction::page, 0);
    ASSERT_NE(next, PanelRect{});
    SendMessageW(window, WM_LBUTTONUP, 0, point(next.left + 10, next.top + 10));
    ASSERT_EQ(panel_page, 2);
    paint_once();
    PanelRect row{};
    for (const HitRegion& r : hit_regions)
        if (r.command == CMD_CONVERT_KEY_CTRL_SHIFT_F9) row = r.rect;
    ASSERT_NE(row, PanelRect{}) << "the text tool's key on the second page";
    SendMessageW(window, WM_LBUTTONUP, 0, point(row.left + 10, row.top + 10));
    EXPECT_EQ(app().settings.convert_key, 1);
    EXPECT_EQ(load_settings().convert_key, 1);
    EXPECT_FALSE(RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_SHIFT, VK_F9)) << "ZUMIRA holds Ctrl+Shift+F9";
    EXPECT_EQ(panel_page, 2) << "a row keeps the page";

    paint_once();
    const PanelRect previous = hit_region_rect(PanelAction::page, 0);
    ASSERT_NE(previous, PanelRect{});
    SendMessageW(window, WM_LBUTTONUP, 0, point(previous.left + 10, previous.top + 10));
    EXPECT_EQ(panel_page, 1);
    set_setting(&Settings::convert_key, static_cast<std::uint8_t>(0));  // the hotkey goes
    EXPECT_TRUE(RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_SHIFT, VK_F9));
    UnregisterHotKey(nullptr, 1);
}

// Moved to a display of another scale, the panel takes the size of that DPI where the
// system suggests, drops the fonts of the old one and paints again.
TEST_F(PanelWindowTest, ADpiChangeResizesAndDropsTheOldFonts) {
    paint_once();
    ASSERT_GT(panel_fonts.size(), 0u);
    RECT suggested = {100, 50, 100 + 500, 50 + 900};
    EXPECT_EQ(SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested)), 0);
    RECT now = {};
    GetWindowRect(window, &now);
    EXPECT_EQ(now.left, 100);
    EXPECT_EQ(now.top, 50);
    EXPECT_EQ(now.right - now.left, 576);
    EXPECT_EQ(now.bottom - now.top, 1020);
    EXPECT_EQ(panel_fonts.size(), 0u);
}
