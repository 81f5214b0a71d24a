// The panel and the tray icon at the display's DPI. Wine takes the DPI from the
// registry (HKCU\Control Panel\Desktop, LogPixels) when a process starts, so
// tests/win/panel_dpi.sh runs this once per DPI with ZUMIRA_TEST_DPI naming it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/app_win32.h"
#include "base/dpi_win32.h"
#include "input/hooks_win32.h"
#include "panel/more_view.h"
#include "panel/panel_win32.h"
#include "panel/scale.h"
#include "shell/control_window_win32.h"
#include "shell/menu.h"
#include "update/update.h"
#include "shell/tray_win32.h"
#include "tests/win/canvas.h"
#include "tests/win/temp_folder.h"
#include "tests/win/test_app.h"

namespace {

int wanted_dpi() {
    const char* text = std::getenv("ZUMIRA_TEST_DPI");
    return text ? std::atoi(text) : 0;
}

std::string utf8(const std::wstring& text) {
    std::string out(static_cast<std::size_t>(text.size() * 3 + 1), '\0');
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0],
                                      static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    for (char& c : out)
        if (c == '\n') c = '|';
    return out;
}

HWND make_window(const wchar_t* class_name, WNDPROC procedure, DWORD ex_style) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = class_name;
    RegisterClassW(&wc);
    return CreateWindowExW(ex_style, class_name, L"ZUMIRA", WS_POPUP, 0, 0, PANEL_WIDTH, PANEL_HEIGHT, nullptr,
                           nullptr, wc.hInstance, nullptr);
}

class PanelAtDpi : public AppFolderTest {
protected:
    TestApp test_app;
    int dpi = 0;
    void SetUp() override {
        dpi = wanted_dpi();
        if (dpi == 0) GTEST_SKIP() << "run by tests/win/panel_dpi.sh at each DPI";
        AppFolderTest::SetUp();
    }
};

// What a view draws must fit the box it is drawn in: width and lines as measured in
// its own font, and nothing cut. Prints what the fitting changed, for a person to read.
void expect_every_text_fits(HDC dc, const PanelView& view, const char* view_name, int dpi) {
    int texts = 0;
    for (const PanelDraw& step : panel_drawing(view)) {
        if (step.box || step.power_sign || step.text.empty()) continue;
        ++texts;
        ScopedSelect font(dc, panel_fonts.get(scale_px(step.size, dpi), step.bold));
        const PanelTextLayout layout = layout_panel_text(dc, step, dpi);
        const int box_width = layout.box.right - layout.box.left, box_height = layout.box.bottom - layout.box.top;
        const std::string text = utf8(step.text), shown = utf8(layout.fit.whole());
        EXPECT_LE(layout.widest, box_width) << view_name << ": " << text;
        EXPECT_LE(layout.fit.lines() * layout.line_height, box_height) << view_name << ": " << text;
        EXPECT_FALSE(layout.fit.cut) << view_name << ": " << text << " drawn as " << shown;
        if (layout.fit.wording != 0 || layout.fit.lines() == 2 || layout.fit.cut)
            std::printf("%d dpi, %s: \"%s\" drawn as \"%s\"\n", dpi, view_name, text.c_str(),
                        utf8(layout.fit.lines() == 1 ? layout.fit.first
                                                     : layout.fit.first + L"\n" + layout.fit.second).c_str());
    }
    EXPECT_GT(texts, 10) << view_name;
}

}  // namespace

TEST_F(PanelAtDpi, TheSystemReportsTheDpiOfTheRun) {
    EXPECT_EQ(window_dpi(nullptr), dpi);
}

TEST_F(PanelAtDpi, TheTrayShowsThePanelAtItsScaledSize) {
    control_window = make_window(L"ZUMIRAWndDpi", control_window_proc, 0);
    panel_window = make_window(L"ZUMIRAPanelDpi", panel_window_proc, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    ASSERT_NE(panel_window, nullptr);
    Sleep(350);  // past the guard against reopening (none has hidden it yet)
    toggle_panel_from_tray();
    RECT at = {};
    GetWindowRect(panel_window, &at);
    EXPECT_EQ(at.right - at.left, scale_px(PANEL_WIDTH, dpi));
    EXPECT_EQ(at.bottom - at.top, scale_px(PANEL_HEIGHT, dpi));
    RECT work = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(at.right, work.right - scale_px(16, dpi));
    EXPECT_GE(at.top, work.top);

    // A click lands on the region drawn under it: the VNI button at its scaled place.
    UpdateWindow(panel_window);
    SendMessageW(panel_window, WM_LBUTTONUP, 0, MAKELPARAM(scale_px(193, dpi), scale_px(178, dpi)));
    EXPECT_TRUE(app().settings.typing_vni);

    DestroyWindow(panel_window);
    panel_window = nullptr;
    DestroyWindow(control_window);
    control_window = nullptr;
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {}
    remove_hooks();
}

TEST_F(PanelAtDpi, EveryTextFitsAsDrawnInEachState) {
    struct View { const char* name; PanelView view; };
    View views[7];
    views[0].name = "default";
    views[0].view.memory_text = L"RAM 12,3 MB";
    views[1].name = "english-vni-in-game-update-failed";
    views[1].view.vietnamese = false;
    views[1].view.typing_vni = true;
    views[1].view.in_game = true;
    views[1].view.chat_in_game = false;
    views[1].view.restore_foreign = false;
    views[1].view.update = UpdateState::failed;
    views[1].view.error_text = CHECK_FAILED_TEXT;
    views[1].view.memory_text = L"RAM 128,5 MB";
    views[2].name = "update-available";
    views[2].view.autostart = true;
    views[2].view.update = UpdateState::available;
    views[2].view.latest_version = L"10.12.3";
    views[3].name = "more";
    views[3].view.page = 1;
    MenuInputs inputs;
    inputs.last_foreground_exe = L"fortniteclient-win64-shipping.exe";
    views[3].view.setting_rows = panel_setting_rows(inputs);
    // Every failure the update row can tell keeps its "bấm thử lại".
    views[4].name = "download-failed";
    views[4].view.update = UpdateState::failed;
    views[4].view.error_text = DOWNLOAD_FAILED_TEXT;
    views[5].name = "update-refused";
    views[5].view.update = UpdateState::failed;
    views[5].view.error_text = UNSIGNED_TEXT;
    // The second view with the longest value of each choice.
    views[6].name = "more-choices";
    views[6].view.page = 1;
    inputs.settings.switch_key = 2;  // none
    inputs.settings.indicator = 1;   // always
    inputs.settings.convert_key = 2;  // ctrl+shift+f10
    views[6].view.setting_rows = panel_setting_rows(inputs);
    // Each page of the second view.
    struct Shown { std::string name; PanelView view; };
    std::vector<Shown> all;
    for (const View& v : views) {
        const int pages = v.view.page == 0 ? 1 : setting_page_count(static_cast<int>(v.view.setting_rows.size()));
        for (int page = 1; page <= pages; ++page) {
            all.push_back(Shown{page == 1 ? v.name : std::string(v.name) + "-" + std::to_string(page), v.view});
            if (v.view.page != 0) all.back().view.page = page;
        }
    }
    EXPECT_GT(all.size(), std::size(views)) << "the second view takes more than one page";
    for (const Shown& v : all) {
        Canvas canvas(scale_px(PANEL_WIDTH, dpi), scale_px(PANEL_HEIGHT, dpi));
        paint_panel_dc(canvas.dc, v.view, dpi);
        expect_every_text_fits(canvas.dc, v.view, v.name.c_str(), dpi);
        if (v.view.update == UpdateState::failed) {
            const std::wstring row = update_text(v.view.update, L"", v.view.error_text);
            PanelDraw step;
            for (const PanelDraw& s : panel_drawing(v.view))
                if (s.text == row) step = s;
            ASSERT_EQ(step.text, row) << v.name;
            ScopedSelect font(canvas.dc, panel_fonts.get(scale_px(step.size, dpi), step.bold));
            const std::wstring shown = layout_panel_text(canvas.dc, step, dpi).fit.whole();
            EXPECT_EQ(shown.substr(shown.size() - 11), L"bấm thử lại") << v.name;
        }
        const std::string file = "panel_" + std::to_string(dpi) + "_" + v.name + ".bmp";
        canvas.save(file.c_str());
        // The corners stay the background, the panel's full size is painted.
        EXPECT_EQ(canvas.at(canvas.width - 1, canvas.height - 1), COLOUR_BACKGROUND);
    }
    panel_fonts.clear();
}

TEST_F(PanelAtDpi, TrayIconsHaveTheShellsSize) {
    control_window = make_window(L"ZUMIRAWndIcon", control_window_proc, 0);
    for (ScopedIcon& icon : tray_icon_cache) icon.reset();
    last_tray_key.clear();
    tray_notify = [](DWORD, PNOTIFYICONDATAW) -> BOOL { return TRUE; };
    add_tray_icon();
    update_tray_icon(false, false, true);
    const int wanted = GetSystemMetricsForDpi(SM_CXSMICON, static_cast<UINT>(dpi));
    for (HICON icon : {tray_startup_icon.get(), tray_data.hIcon}) {
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        ScopedBitmap colour(info.hbmColor), mask(info.hbmMask);
        BITMAP bitmap = {};
        GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, wanted);
        EXPECT_EQ(bitmap.bmHeight, wanted);
    }
    tray_notify = Shell_NotifyIconW;
    DestroyWindow(control_window);
    control_window = nullptr;
}

// Windows scales the program's pixels as a bitmap unless its manifest says that it
// follows each display's DPI itself.
TEST(Manifest, SaysThatTheProgramFollowsEachDisplaysDpi) {
    const std::wstring exe = L"Z:" ZUMIRA_EXE_PATH;
    struct Module {
        HMODULE handle;
        ~Module() { if (handle) FreeLibrary(handle); }
    } module{LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)};
    ASSERT_NE(module.handle, nullptr) << GetLastError();
    HRSRC found = FindResourceW(module.handle, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr);
    const char* text = static_cast<const char*>(LockResource(LoadResource(module.handle, found)));
    const std::string manifest(text, SizeofResource(module.handle, found));
    EXPECT_NE(manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                            "PerMonitorV2, PerMonitor</dpiAwareness>"),
              std::string::npos);
    EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos);
}
