#pragma once
// The panel's second view, "Cài đặt khác": a row for each setting it is given, laid out
// in the room under its heading whatever their number, and the link between the two
// views at the same place in both, so that one click goes there and one comes back.
#include <vector>

#include "panel/panel.h"

// The link: "Cài đặt khác" on the first view, "Quay lại" on the second.
constexpr RegionSpec PAGE_LINK = {190, 18, 106, 28, PanelAction::more};
constexpr const wchar_t* MORE_LINK_TEXT = L"Cài đặt khác";
constexpr const wchar_t* BACK_LINK_TEXT = L"‹ Quay lại";
constexpr const wchar_t* MORE_VIEW_HEADING = L"Cài đặt khác";

// Where row index of count stands: rows 40 high, 4 apart, from under the heading;
// with more rows than that room holds, each gets an equal share of it.
struct SettingRowPlace {
    int top;
    int height;
};
SettingRowPlace setting_row_place(int index, int count);

void add_setting_regions(std::vector<HitRegion>& list, const std::vector<SettingRowView>& rows);
// The link of either view, and on the second the heading and its rows.
void add_more_view(std::vector<PanelDraw>& steps, const PanelView& view);
