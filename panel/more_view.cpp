#include "panel/more_view.h"

namespace {

constexpr int ROWS_TOP = 100;
constexpr int ROWS_BOTTOM = 664;
constexpr int ROW_PITCH = 44;
constexpr int ROW_GAP = 4;
constexpr int ROW_LEFT = 20;
constexpr int ROW_RIGHT = 364;

}  // namespace

SettingRowPlace setting_row_place(int index, int count) {
    int pitch = ROW_PITCH;
    if (count > 0 && count * pitch > ROWS_BOTTOM - ROWS_TOP) pitch = (ROWS_BOTTOM - ROWS_TOP) / count;
    return SettingRowPlace{ROWS_TOP + index * pitch, pitch - ROW_GAP};
}

void add_setting_regions(std::vector<HitRegion>& list, const std::vector<SettingRowView>& rows) {
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i) {
        const SettingRowPlace at = setting_row_place(i, count);
        add_hit_region(list, ROW_LEFT, at.top, ROW_RIGHT - ROW_LEFT, at.height, PanelAction::setting, rows[i].command);
    }
}

void add_more_view(std::vector<PanelDraw>& steps, const PanelView& view) {
    const PanelRect link{PAGE_LINK.x, PAGE_LINK.y, PAGE_LINK.x + PAGE_LINK.width, PAGE_LINK.y + PAGE_LINK.height};
    steps.push_back(panel_box_step(link, 14, COLOUR_SURFACE, COLOUR_OUTLINE));
    steps.push_back(panel_text_step(link, 13, false, COLOUR_TEXT, 1, view.page == 0 ? MORE_LINK_TEXT : BACK_LINK_TEXT));
    if (view.page == 0) return;

    steps.push_back(panel_text_step({ROW_LEFT, 62, ROW_RIGHT, 92}, 15, true, COLOUR_MUTED, 0, MORE_VIEW_HEADING));
    const int count = static_cast<int>(view.setting_rows.size());
    for (int i = 0; i < count; ++i) {
        const SettingRowView& row = view.setting_rows[i];
        const SettingRowPlace at = setting_row_place(i, count);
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
