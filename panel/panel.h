#pragma once
// The settings panel's layout, texts and click areas, free of Windows: what a paint draws
// for a given state, and which action a click hits. panel_win32.cpp draws it with GDI.
#include <cstdint>
#include <string>
#include <vector>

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
};

// The regions of the last paint, in order. Empty until the first paint. UI thread only.
extern std::vector<HitRegion> hit_regions;

// One region as the layout adds it: left x, top y, width, height.
struct RegionSpec {
    int x, y, width, height;
    PanelAction action;
};
extern const RegionSpec PANEL_REGIONS[14];

void add_hit_region(std::vector<HitRegion>& list, int x, int y, int width, int height, PanelAction action);
// Builds the list of PANEL_REGIONS afresh and lets it replace hit_regions.
void rebuild_hit_regions();
// The n-th region (from 0) with that action in the list's order; all zero when there is none.
PanelRect hit_region_rect(PanelAction action, int n);
// The action of the first region holding the point; none when no region does.
PanelAction panel_hit_test(int x, int y);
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

// Everything a paint reads from the rest of the program, sampled once per paint.
struct PanelView {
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
};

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
enum class TextSource { fixed, version, status, update, memory, footer };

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
};
extern const PanelRow PANEL_ROWS[5];

// One drawing step with everything resolved.
struct PanelDraw {
    bool box;               // a fill_box, else a draw_panel_text
    PanelRect rect;
    int size;               // corner or text height
    bool bold;
    PanelColour colour;     // fill or text colour
    PanelColour border;
    int align;
    std::wstring text;
};
// The elements in drawing order for this state, placed on the current hit_regions
// (rebuild them first).
std::vector<PanelDraw> panel_drawing(const PanelView& view);
