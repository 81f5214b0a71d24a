#pragma once
// The settings panel's layout, texts and click areas, free of Windows: what a paint draws
// for a given state, and which action a click hits. panel_win32.cpp draws it with GDI.
#include <cstdint>
#include <string>
#include <vector>

#include "context/app_rules.h"
#include "update/update.h"

constexpr int PANEL_WIDTH = 384;
constexpr int PANEL_HEIGHT = 680;

enum class PanelAction : int {
    none = 0,  // no region: a click there does nothing
    hide = 1,
    vietnamese_on = 2,
    english_on = 3,
    telex = 4,
    vni = 5,
    toggle_chat = 6,
    open_games = 7,
    toggle_autostart = 8,
    language_settings = 9,
    update = 10,
    quit = 11,
    toggle_restore = 12,
    switch_next = 13,  // the footer that names the switch: its next choice
    more = 14,     // the first view's way to the second, "Cài đặt khác"
    back = 15,     // the second view's way back
    setting = 16,  // a row of the second view: its region carries the command
    open_apps = 17,
    page = 18,     // a page link of the second view: its region carries the page
};

// Client pixels; right and bottom are exclusive.
struct PanelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
inline bool operator==(const PanelRect& a, const PanelRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator!=(const PanelRect& a, const PanelRect& b) { return !(a == b); }

struct HitRegion {
    PanelRect rect;
    PanelAction action = PanelAction::none;
    unsigned command = 0;  // setting: the CMD_ id a click sends; page: the page it shows
};

// The regions of the last paint, in order. Empty until the first paint. UI thread only.
extern std::vector<HitRegion> hit_regions;

// One region as the layout adds it: left x, top y, width, height.
struct RegionSpec {
    int x, y, width, height;
    PanelAction action;
};
extern const RegionSpec PANEL_REGIONS[14];

void add_hit_region(std::vector<HitRegion>& list, int x, int y, int width, int height, PanelAction action,
                    unsigned command = 0);
struct PanelView;
// Builds the list of the view's regions afresh (the first view: PANEL_REGIONS and its
// way to the second) and lets it replace hit_regions.
void rebuild_hit_regions(const PanelView& view);
void rebuild_hit_regions();  // the first view's
// The n-th region (from 0) with that action in the list's order; all zero when there is none.
PanelRect hit_region_rect(PanelAction action, int n);
// The first region holding the point, or null; its action, none when no region does.
// The point is in pixels of a display of that DPI, where each region is drawn scaled.
const HitRegion* panel_hit_region(int x, int y, int dpi = 96);
PanelAction panel_hit_test(int x, int y, int dpi = 96);
// The command id (CMD_ of base/ids.h) that the shell carries out for a click on the
// region; 0 for none and for hide, which the panel does itself.
unsigned panel_command_id(PanelAction action);

// Colours, COLORREF values 0x00BBGGRR.
using PanelColour = std::uint32_t;
constexpr PanelColour COLOUR_BACKGROUND = 0x00171717;
constexpr PanelColour COLOUR_SURFACE = 0x00262626;
constexpr PanelColour COLOUR_OUTLINE = 0x00404040;
constexpr PanelColour COLOUR_ACCENT = 0x00F8BD38;
constexpr PanelColour COLOUR_TEXT = 0x00F5F5F5;
constexpr PanelColour COLOUR_MUTED = 0x00A3A3A3;
constexpr PanelColour COLOUR_GREEN = 0x004AA316;
constexpr PanelColour COLOUR_ORANGE = 0x000C58EA;
constexpr PanelColour COLOUR_BLACK = 0x00000000;

// One row of the second view, made from a setting: what it says, the state or choice
// it shows at the right (empty for a row that opens something), whether it is lit,
// and the command a click on it carries out.
struct SettingRowView {
    std::wstring label;
    std::wstring value;
    bool on = false;
    unsigned command = 0;  // 0: the row can do nothing now
    bool grayed = false;   // drawn muted: it can do nothing now
};

// Everything a paint reads from the rest of the program, sampled once per paint.
struct PanelView {
    int page = 0;  // 0 the first view, 1 and on the pages of "Cài đặt khác"
    std::vector<SettingRowView> setting_rows;  // the second view's rows, in order
    bool vietnamese = true;
    bool typing_vni = false;
    bool chat_in_game = true;
    bool restore_foreign = true;
    bool in_game = false;
    bool chatting = false;
    bool autostart = false;
    UpdateState update = UpdateState::idle;
    std::wstring latest_version;  // meaningful in `available`
    std::wstring error_text;      // meaningful in `failed`
    std::wstring memory_text;     // empty when the memory query failed
    std::wstring switch_label = L"Ctrl+Shift";  // the chosen switch; empty for none
    CodeTable code_table = CodeTable::unicode;  // of the program in front (apps.txt's table=)
};

// The "Bảng mã" row's value: "Unicode", "TCVN3 (ABC)" or "VNI-Windows".
const wchar_t* code_table_name(CodeTable table);

struct PanelStatus {
    std::wstring text;
    PanelColour colour;
};
PanelStatus panel_status(bool in_game, bool chatting, bool vietnamese);

// The footer names the chosen switch; a click on it picks the next one.
std::wstring panel_footer_text(const std::wstring& switch_label);

std::wstring update_text(UpdateState state, const std::wstring& latest_version, const std::wstring& error_text);

// "RAM %.1f MB" of the working set in MiB, with a decimal comma.
std::wstring memory_text(std::uint64_t working_set_bytes);

// The element table. A value that depends on the state comes in two forms, the first
// used while its flag holds; `always` holds always.
enum class PanelFlag { always, vietnamese, typing_vni, chat_in_game, autostart, restore_foreign };
enum class PanelInk { background, surface, outline, accent, text, muted, green, orange, black, status };
enum class ElementKind { box, text, tiles, rows };

enum class TextSource { fixed, version, status, update, memory, footer, code_table };

struct ElementPlace {  // a fixed rectangle, or region (action, 0) of the current list
    PanelFlag flag;
    PanelRect rect;
    PanelAction region_on;   // none: the fixed rectangle
    PanelAction region_off;
};
struct ElementInk {
    PanelFlag flag;
    PanelInk on;
    PanelInk off;
};
struct ElementWords {
    TextSource source;
    PanelFlag flag;
    const wchar_t* on;   // fixed texts only
    const wchar_t* off;
};
struct PanelElement {
    ElementKind kind;
    ElementPlace place;
    int size;            // box: the corner; text: the cell height in pixels
    bool bold;
    ElementInk ink;      // box: the fill; text: the colour
    ElementInk border;   // box only
    int align;           // text only: 0 left, 1 centre, 2 right
    ElementWords words;  // text only
};
extern const PanelElement PANEL_ELEMENTS[26];

struct PanelTile {
    PanelAction region;
    const wchar_t* title;
    PanelFlag on;           // lights the tile and picks the value
    const wchar_t* value_on;
    const wchar_t* value_off;
};
extern const PanelTile PANEL_TILES[3];

struct PanelRow {
    PanelAction region;
    int n;                  // which region of that action
    TextSource source;      // fixed or update
    const wchar_t* text;
    // A switch row also shows its state at the right and lights its border while on;
    // value_on is null for a plain row.
    PanelFlag on = PanelFlag::always;
    const wchar_t* value_on = nullptr;
    const wchar_t* value_off = nullptr;
    // The symbol before the text is drawn (the power sign, which few fonts have).
    bool power_sign = false;
};
extern const PanelRow PANEL_ROWS[5];

// One drawing step with everything resolved.
struct PanelDraw {
    bool box = false;       // a fill_box, else a draw_panel_text (or the power sign)
    PanelRect rect;
    int size = 0;           // corner or text height
    bool bold = false;
    PanelColour colour = 0; // fill or text colour
    PanelColour border = 0;
    int align = 0;
    std::wstring text;
    // Texts only: how the text goes into its rectangle (panel/fit.h).
    int lines = 1;                    // 2 where the rectangle holds two lines of it
    const wchar_t* const* shorter = nullptr;  // shorter wordings, tried in order
    int shorter_count = 0;
    std::size_t keep_tail = 0;        // characters at the end that a cut keeps
    bool power_sign = false;          // the power sign in rect, no text
};

// A box step, and a text step with its lines and shorter wordings decided.
PanelDraw panel_box_step(PanelRect rect, int corner, PanelColour fill, PanelColour border);
PanelDraw panel_text_step(PanelRect rect, int height, bool bold, PanelColour colour, int align, std::wstring text);

// How many lines of a text of that height a rectangle that high holds: 1 or 2.
int text_lines(int rect_height, int text_height);
// The shorter wordings of a text, longest first, and their count; none for most texts.
// A wording may hold a line break: it is then drawn on its two lines as given, or not
// at all.
struct ShorterWordings {
    const wchar_t* const* list = nullptr;
    int count = 0;
};
ShorterWordings shorter_wordings(const std::wstring& text);
// The characters at the end of the update row's text that say what a click does.
std::size_t update_text_tail(UpdateState state);
// The elements in drawing order for this state, placed on the current hit_regions
// (rebuild them first).
std::vector<PanelDraw> panel_drawing(const PanelView& view);
