#include "panel/more_view.h"

#include <array>

#include "base/decimal.h"

namespace {

constexpr int ROWS_TOP = 100;
constexpr int ROWS_BOTTOM = 664;  // the footer's line
constexpr int ROW_PITCH = 44;
constexpr int ROW_GAP = 4;
constexpr int ROW_LEFT = 20;
constexpr int ROW_RIGHT = 364;
constexpr PanelRect HEADING = {ROW_LEFT, 62, 190, 92};
static_assert(ROWS_TOP + SETTING_ROWS_PER_PAGE * ROW_PITCH - ROW_GAP <= ROWS_BOTTOM, "a page's rows fit");

PanelRect rect_of(const RegionSpec& r) { return PanelRect{r.x, r.y, r.x + r.width, r.y + r.height}; }

// A page's links, the one back then the one on; no text where there is no such page.
struct PageLink {
    const RegionSpec* place;
    const wchar_t* text;
    int page;
};
std::array<PageLink, 2> page_links(int page, int pages) {
    const RegionSpec* back = page < pages ? &PREVIOUS_PAGE_LINK : &NEXT_PAGE_LINK;  // the last: where "on" is
    return {{{back, page > 1 ? PREVIOUS_PAGE_TEXT : nullptr, page - 1},
             {&NEXT_PAGE_LINK, page < pages ? NEXT_PAGE_TEXT : nullptr, page + 1}}};
}

}  // namespace

int setting_page_count(int count) {
    return count <= 0 ? 1 : (count + SETTING_ROWS_PER_PAGE - 1) / SETTING_ROWS_PER_PAGE;
}

SettingRowPlace setting_row_place(int index, int count) {
    // Each page holds count / pages rows, and the first count % pages one more.
    const int pages = setting_page_count(count);
    if (count < pages) return SettingRowPlace{1, ROWS_TOP + index * ROW_PITCH, ROW_PITCH - ROW_GAP};  // no rows
    const int small = count / pages, large = small + 1, in_large = (count % pages) * large;
    const int page = index < in_large ? index / large : count % pages + (index - in_large) / small;
    const int slot = index < in_large ? index % large : (index - in_large) % small;
    return SettingRowPlace{1 + page, ROWS_TOP + slot * ROW_PITCH, ROW_PITCH - ROW_GAP};
}

int shown_setting_page(const PanelView& view) {
    const int pages = setting_page_count(static_cast<int>(view.setting_rows.size()));
    return view.page < 1 ? 1 : view.page > pages ? pages : view.page;
}

void add_setting_regions(std::vector<HitRegion>& list, const PanelView& view) {
    const int count = static_cast<int>(view.setting_rows.size());
    const int page = shown_setting_page(view);
    // A page link carries the page it shows.
    for (const PageLink& link : page_links(page, setting_page_count(count))) {
        if (!link.text) continue;
        const RegionSpec& r = *link.place;
        add_hit_region(list, r.x, r.y, r.width, r.height, r.action, static_cast<unsigned>(link.page));
    }
    for (int i = 0; i < count; ++i) {
        const SettingRowPlace at = setting_row_place(i, count);
        if (at.page != page) continue;
        add_hit_region(list, ROW_LEFT, at.top, ROW_RIGHT - ROW_LEFT, at.height, PanelAction::setting,
                       view.setting_rows[i].command);
    }
}

void add_more_view(std::vector<PanelDraw>& steps, const PanelView& view) {
    const PanelRect link = rect_of(PAGE_LINK);
    steps.push_back(panel_box_step(link, 14, COLOUR_SURFACE, COLOUR_OUTLINE));
    steps.push_back(panel_text_step(link, 13, false, COLOUR_TEXT, 1, view.page == 0 ? MORE_LINK_TEXT : BACK_LINK_TEXT));
    if (view.page == 0) return;

    const int count = static_cast<int>(view.setting_rows.size());
    const int pages = setting_page_count(count);
    const int page = shown_setting_page(view);
    std::wstring heading = MORE_VIEW_HEADING;
    if (pages > 1) heading += L" " + decimal(static_cast<unsigned>(page)) + L"/" + decimal(static_cast<unsigned>(pages));
    steps.push_back(panel_text_step(HEADING, 15, true, COLOUR_MUTED, 0, std::move(heading)));
    for (const PageLink& link : page_links(page, pages)) {
        if (!link.text) continue;
        steps.push_back(panel_box_step(rect_of(*link.place), 14, COLOUR_SURFACE, COLOUR_OUTLINE));
        steps.push_back(panel_text_step(rect_of(*link.place), 13, false, COLOUR_TEXT, 1, link.text));
    }
    for (int i = 0; i < count; ++i) {
        const SettingRowView& row = view.setting_rows[i];
        const SettingRowPlace at = setting_row_place(i, count);
        if (at.page != page) continue;
        const PanelRect r{ROW_LEFT, at.top, ROW_RIGHT, at.top + at.height};
        steps.push_back(panel_box_step(r, 12, COLOUR_SURFACE, row.on ? COLOUR_ACCENT : COLOUR_OUTLINE));
        // A choice's value ("Thoáng qua khi đổi") needs more room than a switch's.
        const int words_right = row.value.empty() ? r.right - 10 : r.right - 150;
        steps.push_back(panel_text_step({r.left + 14, r.top, words_right, r.bottom}, 15, false,
                                        row.grayed ? COLOUR_MUTED : COLOUR_TEXT, 0, row.label));
        if (!row.value.empty())
            steps.push_back(panel_text_step({r.right - 146, r.top, r.right - 12, r.bottom}, 13, false,
                                            row.on ? COLOUR_ACCENT : COLOUR_MUTED, 2, row.value));
    }
}
