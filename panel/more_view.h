#pragma once
// The panel's second view, "Cài đặt khác": a row for each setting it is given, on as many
// pages as hold them all at the pitch of a row, with a way to the next page and back
// beside the heading; and the link between the two views at the same place in both, so
// that one click goes there and one comes back.
#include <vector>

#include "panel/panel.h"

// The link: "Cài đặt khác" on the first view, "Quay lại" on the second.
constexpr RegionSpec PAGE_LINK = {190, 18, 106, 28, PanelAction::more};
constexpr const wchar_t* MORE_LINK_TEXT = L"Cài đặt khác";
constexpr const wchar_t* BACK_LINK_TEXT = L"‹ Quay lại";
constexpr const wchar_t* MORE_VIEW_HEADING = L"Cài đặt khác";
// Beside the heading, where there is a page after or before this one. The last page
// has its way back where the others have their way on, so that, as with the views, one
// click goes to the next page and one click on the same place comes back.
constexpr RegionSpec NEXT_PAGE_LINK = {284, 62, 80, 28, PanelAction::page};
constexpr RegionSpec PREVIOUS_PAGE_LINK = {196, 62, 80, 28, PanelAction::page};  // with a next one
constexpr const wchar_t* PREVIOUS_PAGE_TEXT = L"‹ Trước";
constexpr const wchar_t* NEXT_PAGE_TEXT = L"Tiếp ›";

// Rows stand 40 high, 4 apart, from under the heading: twelve fit there. More rows go on
// more pages, as few as hold them, shared out evenly (the first pages hold one more where
// they cannot be even), so that no page is left nearly empty.
constexpr int SETTING_ROWS_PER_PAGE = 12;
int setting_page_count(int count);  // 1 for no rows

// Where row index of count stands: its page (PanelView::page, from 1) and its place there.
struct SettingRowPlace {
    int page;
    int top;
    int height;
};
SettingRowPlace setting_row_place(int index, int count);

// The page of the second view that view shows: its page, within those its rows fill.
int shown_setting_page(const PanelView& view);

// The second view's page links and the regions of the rows on its page.
void add_setting_regions(std::vector<HitRegion>& list, const PanelView& view);
// The link of either view, and on the second the heading, its page links and the rows
// of its page.
void add_more_view(std::vector<PanelDraw>& steps, const PanelView& view);
