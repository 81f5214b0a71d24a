#include "panel/panel.h"

#include "base/decimal.h"

#include <cwchar>
#include <utility>

#include "base/ids.h"
#include "panel/more_view.h"
#include "panel/scale.h"

std::vector<HitRegion> hit_regions;

// The rows stand 44 high, 4 apart, so that the switch for foreign words fits above the
// game list within the panel's 680 pixels.
const RegionSpec PANEL_REGIONS[14] = {
    {336, 14, 34, 34, PanelAction::hide},
    {20, 66, 76, 42, PanelAction::vietnamese_on},
    {98, 66, 76, 42, PanelAction::english_on},
    {20, 158, 110, 40, PanelAction::telex},
    {138, 158, 110, 40, PanelAction::vni},
    {20, 282, 108, 92, PanelAction::toggle_chat},
    {138, 282, 108, 92, PanelAction::open_apps},
    {256, 282, 108, 92, PanelAction::toggle_autostart},
    {20, 430, 344, 44, PanelAction::open_games},
    {20, 478, 344, 44, PanelAction::language_settings},
    {20, 526, 344, 44, PanelAction::update},
    {20, 574, 344, 44, PanelAction::quit},
    {20, 382, 344, 44, PanelAction::toggle_restore},
    {20, 622, 250, 40, PanelAction::switch_next},
};

void add_hit_region(std::vector<HitRegion>& list, int x, int y, int width, int height, PanelAction action,
                    unsigned command) {
    list.push_back(HitRegion{PanelRect{x, y, x + width, y + height}, action, command});
}

void rebuild_hit_regions(const PanelView& view) {
    std::vector<HitRegion> list;
    if (view.page == 0) {
        for (const RegionSpec& r : PANEL_REGIONS) add_hit_region(list, r.x, r.y, r.width, r.height, r.action);
        add_hit_region(list, PAGE_LINK.x, PAGE_LINK.y, PAGE_LINK.width, PAGE_LINK.height, PanelAction::more);
    } else {
        add_hit_region(list, PANEL_REGIONS[0].x, PANEL_REGIONS[0].y, PANEL_REGIONS[0].width, PANEL_REGIONS[0].height,
                       PanelAction::hide);
        add_hit_region(list, PAGE_LINK.x, PAGE_LINK.y, PAGE_LINK.width, PAGE_LINK.height, PanelAction::back);
        add_setting_regions(list, view);
    }
    hit_regions.swap(list);
}

void rebuild_hit_regions() { rebuild_hit_regions(PanelView{}); }

// Counts n down over the regions with this action, so their order in PANEL_REGIONS matters. For
// open_games, 0 gives the tile at (138, 282) and 1 skips it to give the row at (20, 430).
PanelRect hit_region_rect(PanelAction action, int n) {
    for (const HitRegion& region : hit_regions) {
        if (region.action != action) continue;
        if (n == 0) return region.rect;
        --n;
    }
    return PanelRect{};
}

const HitRegion* panel_hit_region(int x, int y, int dpi) {
    for (const HitRegion& region : hit_regions) {
        const PanelRect r = scale_rect(region.rect, dpi);
        if (r.left <= x && x < r.right && r.top <= y && y < r.bottom) return &region;
    }
    return nullptr;
}

PanelAction panel_hit_test(int x, int y, int dpi) {
    const HitRegion* region = panel_hit_region(x, y, dpi);
    return region ? region->action : PanelAction::none;
}

unsigned panel_command_id(PanelAction action) {
    switch (action) {
    case PanelAction::vietnamese_on: return CMD_VIETNAMESE_ON;
    case PanelAction::english_on: return CMD_ENGLISH_ON;
    case PanelAction::telex: return CMD_TELEX;
    case PanelAction::vni: return CMD_VNI;
    case PanelAction::toggle_chat: return CMD_TOGGLE_CHAT;
    case PanelAction::open_games: return CMD_OPEN_GAMES;
    case PanelAction::open_apps: return CMD_OPEN_APPS;
    case PanelAction::toggle_autostart: return CMD_TOGGLE_AUTOSTART;
    case PanelAction::language_settings: return CMD_LANGUAGE_SETTINGS;
    case PanelAction::update: return CMD_UPDATE;
    case PanelAction::quit: return CMD_QUIT;
    case PanelAction::toggle_restore: return CMD_TOGGLE_RESTORE;
    case PanelAction::switch_next: return CMD_SWITCH_NEXT;
    case PanelAction::none:
    case PanelAction::hide:
    case PanelAction::more:
    case PanelAction::back:
    case PanelAction::page:
    case PanelAction::setting: break;
    }
    return 0;
}

PanelStatus panel_status(bool in_game, bool chatting, bool vietnamese) {
    // The order decides: a game hides the typing language, and chatting counts only inside a game.
    // With chatting set but in_game false, the language alone picks the text and colour.
    if (in_game && chatting) return {L"V · Đang chat", COLOUR_ORANGE};
    if (in_game) return {L"G · Trong game", COLOUR_ACCENT};
    if (vietnamese) return {L"Sẵn sàng", COLOUR_GREEN};
    return {L"Tiếng Anh", COLOUR_MUTED};
}

std::wstring panel_footer_text(const std::wstring& switch_label) {
    const std::wstring chat = L"Enter mở chat LoL/TFT";
    return switch_label.empty() ? chat : switch_label + L" bật/tắt  ·  " + chat;
}

std::wstring update_text(UpdateState state, const std::wstring& latest_version, const std::wstring& error_text) {
    // A wstring, not a literal, because two wide literals cannot be joined with +.
    const std::wstring arrow = L"⬆   ";
    switch (state) {
    case UpdateState::idle:
        return arrow + L"Kiểm tra cập nhật (v" + CURRENT_VERSION + L")";
    case UpdateState::checking:
        return arrow + L"Đang kiểm tra cập nhật...";
    case UpdateState::up_to_date:
        return arrow + L"Đang là bản mới nhất (v" + CURRENT_VERSION + L")";
    case UpdateState::available:
        return arrow + L"Có bản mới v" + latest_version + L" — bấm để cập nhật";
    case UpdateState::downloading:
        return arrow + L"Đang tải bản mới...";
    case UpdateState::failed:
        return arrow + error_text + L" — bấm thử lại";
    }
    // Only a state outside the enum gets here, and shows the bare arrow.
    return arrow;
}

std::size_t update_text_tail(UpdateState state) {
    if (state == UpdateState::failed) return std::wcslen(L" — bấm thử lại");
    if (state == UpdateState::available) return std::wcslen(L" — bấm để cập nhật");
    return 0;
}

int text_lines(int rect_height, int text_height) { return rect_height >= 2 * text_height + 4 ? 2 : 1; }

namespace {

struct Wordings {
    const wchar_t* full;
    int count;
    const wchar_t* shorter[2];
};
// Where a text may not fit in a narrow font, what it may become instead.
const Wordings SHORTER_WORDINGS[] = {
    {L"Unicode dựng sẵn — dán đâu cũng đúng chữ", 2, {L"Unicode dựng sẵn — dán đâu cũng đúng", L"Unicode dựng sẵn"}},
    {L"⚙   Cài đặt ngôn ngữ Windows (giữ ENG)", 1, {L"⚙   Ngôn ngữ Windows (giữ ENG)"}},
    {L"☰   Danh sách game (games.txt)", 1, {L"☰   Danh sách game"}},
    {L"LoL · TFT · game", 1, {L"LoL · TFT"}},
    {L"Phím chuyển chữ đang chọn", 1, {L"Phím chuyển chữ\nđang chọn"}},  // not "chọn" alone
};

}  // namespace

ShorterWordings shorter_wordings(const std::wstring& text) {
    for (const Wordings& w : SHORTER_WORDINGS)
        if (text == w.full) return ShorterWordings{w.shorter, w.count};
    return ShorterWordings{};
}

std::wstring memory_text(std::uint64_t working_set_bytes) {
    // Tenths of a MiB, rounded, in whole numbers: no floating-point formatting.
    const std::uint64_t tenths = (working_set_bytes * 10 + 524288) / 1048576;
    return L"RAM " + decimal(tenths / 10) + L"," + decimal(tenths % 10) + L" MB";
}

namespace {

constexpr PanelFlag ALWAYS = PanelFlag::always;
constexpr bool BOLD = true;
constexpr bool NORMAL = false;
constexpr int LEFT = 0;
constexpr int CENTRE = 1;
constexpr int RIGHT = 2;

// Both actions are none, which makes resolve use the rectangle given here.
constexpr ElementPlace at(int left, int top, int right, int bottom) {
    return {ALWAYS, {left, top, right, bottom}, PanelAction::none, PanelAction::none};
}
// The rectangle stays empty because resolve ignores it once the chosen action names a region.
constexpr ElementPlace region(PanelAction action) { return {ALWAYS, {}, action, action}; }
// Lets one element move between two regions: the language highlight sits on V or on E by the flag.
constexpr ElementPlace region_when(PanelFlag flag, PanelAction on, PanelAction off) { return {flag, {}, on, off}; }
constexpr ElementInk ink(PanelInk i) { return {ALWAYS, i, i}; }
constexpr ElementInk ink_when(PanelFlag flag, PanelInk on, PanelInk off) { return {flag, on, off}; }
constexpr ElementWords words(const wchar_t* text) { return {TextSource::fixed, ALWAYS, text, text}; }
constexpr ElementWords words_when(PanelFlag flag, const wchar_t* on, const wchar_t* off) {
    return {TextSource::fixed, flag, on, off};
}
// The null texts are not read: resolve looks at on and off for the fixed source alone.
constexpr ElementWords from(TextSource source) { return {source, ALWAYS, nullptr, nullptr}; }
constexpr ElementWords NO_WORDS = {TextSource::fixed, ALWAYS, nullptr, nullptr};

// Weight, alignment and words are fillers here, since the box case of panel_drawing does not read
// them.
constexpr PanelElement box(ElementPlace place, int corner, ElementInk fill, ElementInk border) {
    return {ElementKind::box, place, corner, NORMAL, fill, border, LEFT, NO_WORDS};
}
constexpr PanelElement text(ElementPlace place, int height, bool bold, ElementInk colour, int align,
                            ElementWords content) {
    // The height travels in the size field that a box uses for its corner, and the black border is
    // a filler.
    return {ElementKind::text, place, height, bold, colour, ink(PanelInk::black), align, content};
}
// A group carries only its kind. Its place in the table sets when its tiles or rows are drawn, and
// the other fields are fillers.
constexpr PanelElement group(ElementKind kind) {
    return {kind, at(0, 0, 0, 0), 0, NORMAL, ink(PanelInk::black), ink(PanelInk::black), LEFT, NO_WORDS};
}

using A = PanelAction;
using I = PanelInk;
constexpr PanelFlag VIETNAMESE = PanelFlag::vietnamese;
constexpr PanelFlag VNI = PanelFlag::typing_vni;

}  // namespace

const PanelElement PANEL_ELEMENTS[26] = {
    // header: badge, name, version, close mark
    box(at(20, 16, 52, 48), 10, ink(I::accent), ink(I::accent)),
    text(at(20, 16, 52, 48), 22, BOLD, ink(I::black), CENTRE, words(L"Z")),
    text(at(62, 14, 220, 50), 24, BOLD, ink(I::text), LEFT, words(L"ZUMIRA")),
    text(at(250, 18, 330, 46), 16, NORMAL, ink(I::muted), RIGHT, from(TextSource::version)),
    text(region(A::hide), 18, NORMAL, ink(I::muted), CENTRE, words(L"✕")),
    // language switch and status pill
    box(at(20, 66, 176, 108), 12, ink(I::surface), ink(I::outline)),
    box(region_when(VIETNAMESE, A::vietnamese_on, A::english_on), 10, ink(I::accent), ink(I::accent)),
    text(region(A::vietnamese_on), 19, BOLD, ink_when(VIETNAMESE, I::black, I::muted), CENTRE, words(L"V")),
    text(region(A::english_on), 19, BOLD, ink_when(VIETNAMESE, I::muted, I::black), CENTRE, words(L"E")),
    box(at(208, 66, 364, 108), 12, ink(I::surface), ink(I::outline)),
    text(at(208, 66, 364, 108), 16, BOLD, ink(I::status), CENTRE, from(TextSource::status)),
    // typing convention
    text(at(20, 122, 160, 150), 15, BOLD, ink(I::muted), LEFT, words(L"Kiểu gõ")),
    text(at(200, 122, 364, 150), 15, NORMAL, ink(I::muted), RIGHT, words_when(VNI, L"Gõ kiểu VNI", L"Gõ kiểu Telex")),
    box(region(A::telex), 20, ink_when(VNI, I::surface, I::accent), ink(I::outline)),
    box(region(A::vni), 20, ink_when(VNI, I::accent, I::surface), ink(I::outline)),
    text(region(A::telex), 17, BOLD, ink_when(VNI, I::text, I::black), CENTRE, words(L"Telex")),
    text(region(A::vni), 17, BOLD, ink_when(VNI, I::black, I::text), CENTRE, words(L"VNI")),
    text(at(256, 158, 364, 198), 15, NORMAL, ink(I::muted), RIGHT, words_when(VNI, L"nu74 = nữ", L"nuwx = nữ")),
    // encoding
    text(at(20, 212, 160, 240), 15, BOLD, ink(I::muted), LEFT, words(L"Bảng mã")),
    text(at(200, 212, 364, 240), 15, NORMAL, ink(I::muted), RIGHT, from(TextSource::code_table)),
    box(at(20, 244, 364, 272), 10, ink(I::surface), ink(I::outline)),
    text(at(20, 244, 364, 272), 15, NORMAL, ink(I::text), CENTRE, words(L"Unicode dựng sẵn — dán đâu cũng đúng chữ")),
    group(ElementKind::tiles),
    group(ElementKind::rows),
    // footer
    text(region(A::switch_next), 14, NORMAL, ink(I::muted), LEFT, from(TextSource::footer)),
    text(at(270, 622, 364, 662), 14, BOLD, ink(I::accent), RIGHT, from(TextSource::memory)),
};

const PanelTile PANEL_TILES[3] = {
    {PanelAction::toggle_chat, L"Chat trong game", PanelFlag::chat_in_game, L"Đang bật", L"Đang tắt"},
    {PanelAction::open_apps, L"Theo ứng dụng", PanelFlag::always, L"apps.txt", L"apps.txt"},
    {PanelAction::toggle_autostart, L"Khởi động", PanelFlag::autostart, L"Cùng Windows", L"Thủ công"},
};

const PanelRow PANEL_ROWS[5] = {
    {PanelAction::toggle_restore, 0, TextSource::fixed, L"Aa   Giữ nguyên từ tiếng Anh", PanelFlag::restore_foreign,
     L"Đang bật", L"Đang tắt"},
    {PanelAction::open_games, 0, TextSource::fixed, L"☰   Danh sách game (games.txt)"},
    {PanelAction::language_settings, 0, TextSource::fixed, L"⚙   Cài đặt ngôn ngữ Windows (giữ ENG)"},
    {PanelAction::update, 0, TextSource::update, nullptr},
    {PanelAction::quit, 0, TextSource::fixed, L"Thoát ZUMIRA", PanelFlag::always, nullptr, nullptr, true},
};

namespace {

bool flag_holds(PanelFlag flag, const PanelView& view) {
    switch (flag) {
    case PanelFlag::always: return true;
    case PanelFlag::vietnamese: return view.vietnamese;
    case PanelFlag::typing_vni: return view.typing_vni;
    case PanelFlag::chat_in_game: return view.chat_in_game;
    case PanelFlag::autostart: return view.autostart;
    case PanelFlag::restore_foreign: return view.restore_foreign;
    }
    // A value outside the enum counts as always.
    return true;
}

PanelColour colour_of(PanelInk ink, const PanelView& view) {
    switch (ink) {
    case PanelInk::background: return COLOUR_BACKGROUND;
    case PanelInk::surface: return COLOUR_SURFACE;
    case PanelInk::outline: return COLOUR_OUTLINE;
    case PanelInk::accent: return COLOUR_ACCENT;
    case PanelInk::text: return COLOUR_TEXT;
    case PanelInk::muted: return COLOUR_MUTED;
    case PanelInk::green: return COLOUR_GREEN;
    case PanelInk::orange: return COLOUR_ORANGE;
    case PanelInk::black: return COLOUR_BLACK;
    // Asks panel_status again with the same three fields as the status text, so the pill's colour
    // and words agree.
    case PanelInk::status: return panel_status(view.in_game, view.chatting, view.vietnamese).colour;
    }
    return COLOUR_BLACK;
}

PanelColour resolve(const ElementInk& ink, const PanelView& view) {
    return colour_of(flag_holds(ink.flag, view) ? ink.on : ink.off, view);
}

PanelRect resolve(const ElementPlace& place, const PanelView& view) {
    PanelAction action = flag_holds(place.flag, view) ? place.region_on : place.region_off;
    // Takes the first region of the action, so an element cannot be placed on a second one such as
    // the games row. An action with no region gives an all-zero rectangle.
    return action == PanelAction::none ? place.rect : hit_region_rect(action, 0);
}

// The update state is read once, and each text only in the state that owns it.
std::wstring view_update_text(const PanelView& view) {
    return update_text(view.update, view.update == UpdateState::available ? view.latest_version : std::wstring(),
                       view.update == UpdateState::failed ? view.error_text : std::wstring());
}

std::wstring resolve(const ElementWords& words, const PanelView& view) {
    switch (words.source) {
    case TextSource::fixed: {
        const wchar_t* text = flag_holds(words.flag, view) ? words.on : words.off;
        return text ? text : L"";
    }
    case TextSource::version: return CURRENT_VERSION;
    case TextSource::status: return panel_status(view.in_game, view.chatting, view.vietnamese).text;
    case TextSource::update: return view_update_text(view);
    case TextSource::memory: return view.memory_text;
    case TextSource::footer: return panel_footer_text(view.switch_label);
    case TextSource::code_table: return code_table_name(view.code_table);
    }
    return std::wstring();
}

}  // namespace

PanelDraw panel_box_step(PanelRect rect, int corner, PanelColour fill, PanelColour border) {
    PanelDraw step;
    step.box = true;
    step.rect = rect;
    step.size = corner;
    step.colour = fill;
    step.border = border;
    return step;
}

PanelDraw panel_text_step(PanelRect rect, int height, bool bold, PanelColour colour, int align, std::wstring text) {
    PanelDraw step;
    step.rect = rect;
    step.size = height;
    step.bold = bold;
    step.colour = colour;
    step.align = align;
    step.text = std::move(text);
    step.lines = text_lines(rect.bottom - rect.top, height);
    const ShorterWordings shorter = shorter_wordings(step.text);
    step.shorter = shorter.list;
    step.shorter_count = shorter.count;
    return step;
}

namespace {

// The sign's square and the text after it stand where a row's symbol and its words do.
constexpr int POWER_SIGN_SIZE = 14;
constexpr int POWER_TEXT_OFFSET = 28;

void add_tiles(std::vector<PanelDraw>& steps, const PanelView& view) {
    for (const PanelTile& tile : PANEL_TILES) {
        PanelRect r = hit_region_rect(tile.region, 0);
        bool on = flag_holds(tile.on, view);
        steps.push_back(panel_box_step(r, 14, COLOUR_SURFACE, on ? COLOUR_ACCENT : COLOUR_OUTLINE));
        steps.push_back(panel_text_step({r.left + 4, r.top + 12, r.right - 4, r.top + 52}, 16, true,
                                  on ? COLOUR_ACCENT : COLOUR_TEXT, CENTRE, tile.title));
        steps.push_back(panel_text_step({r.left + 4, r.top + 52, r.right - 4, r.bottom - 8}, 13, false, COLOUR_MUTED,
                                  CENTRE, on ? tile.value_on : tile.value_off));
    }
}

void add_rows(std::vector<PanelDraw>& steps, const PanelView& view) {
    for (const PanelRow& row : PANEL_ROWS) {
        PanelRect r = hit_region_rect(row.region, row.n);
        const bool on = row.value_on && flag_holds(row.on, view);
        steps.push_back(panel_box_step(r, 12, COLOUR_SURFACE, on ? COLOUR_ACCENT : COLOUR_OUTLINE));
        std::wstring text = row.source == TextSource::update ? view_update_text(view) : std::wstring(row.text);
        int left = r.left + 18;
        if (row.power_sign) {
            const int top = (r.top + r.bottom - POWER_SIGN_SIZE) / 2;
            PanelDraw sign = panel_text_step({left, top, left + POWER_SIGN_SIZE, top + POWER_SIGN_SIZE}, 16, false,
                                       COLOUR_TEXT, LEFT, std::wstring());
            sign.power_sign = true;
            steps.push_back(std::move(sign));
            left += POWER_TEXT_OFFSET;
        }
        // A switch row's words end before its state.
        const int right = row.value_on ? r.right - 86 : r.right - 10;
        PanelDraw words = panel_text_step({left, r.top, right, r.bottom}, 16, false, COLOUR_TEXT, LEFT, std::move(text));
        if (row.source == TextSource::update) words.keep_tail = update_text_tail(view.update);
        steps.push_back(std::move(words));
        if (row.value_on) {
            steps.push_back(panel_text_step({r.right - 82, r.top, r.right - 14, r.bottom}, 13, false,
                                      on ? COLOUR_ACCENT : COLOUR_MUTED, RIGHT, on ? row.value_on : row.value_off));
        }
    }
}

}  // namespace

std::vector<PanelDraw> panel_drawing(const PanelView& view) {
    std::vector<PanelDraw> steps;
    // The second view shares the first's header (its first five elements).
    const int elements = view.page == 0 ? static_cast<int>(std::size(PANEL_ELEMENTS)) : 5;
    for (int i = 0; i < elements; ++i) {
        const PanelElement& e = PANEL_ELEMENTS[i];
        switch (e.kind) {
        case ElementKind::box:
            steps.push_back(panel_box_step(resolve(e.place, view), e.size, resolve(e.ink, view), resolve(e.border, view)));
            break;
        case ElementKind::text:
            steps.push_back(panel_text_step(resolve(e.place, view), e.size, e.bold, resolve(e.ink, view), e.align,
                                      resolve(e.words, view)));
            break;
        case ElementKind::tiles: add_tiles(steps, view); break;
        case ElementKind::rows: add_rows(steps, view); break;
        }
    }
    add_more_view(steps, view);
    return steps;
}

const wchar_t* code_table_name(CodeTable table) {
    switch (table) {
    case CodeTable::tcvn3: return L"TCVN3 (ABC)";
    case CodeTable::vni: return L"VNI-Windows";
    default: return L"Unicode";
    }
}
