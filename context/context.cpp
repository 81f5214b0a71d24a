#include "context/context.h"

#include <cwctype>

#include "context/game_list.h"

const wchar_t LAYOUT_WARNING_TITLE[] = L"Windows đang để bàn phím VIE";
const wchar_t LAYOUT_WARNING_TEXT[] =
    L"Hãy chuyển sang ENG (Win+Space) hoặc gỡ bàn phím tiếng Việt trong Cài đặt, nếu không "
    L"sẽ loạn chữ như EVKey + VIE. ZUMIRA tự gõ tiếng Việt rồi.";

HookPolicy hook_policy(bool in_game, bool chat_in_game, bool vietnamese) {
    HookPolicy policy;
    if (in_game) {
        policy.keyboard = chat_in_game;
        policy.mouse = false;
    } else {
        policy.keyboard = true;
        policy.mouse = vietnamese;
    }
    return policy;
}

std::wstring lower_case(const std::wstring& text) {
    std::wstring lower = text;
    for (wchar_t& unit : lower) unit = static_cast<wchar_t>(std::towlower(unit));
    return lower;
}

std::wstring exe_name_from_path(const std::wstring& path) {
    const std::size_t cut = path.find_last_of(L"\\/");
    return lower_case(cut == std::wstring::npos ? path : path.substr(cut + 1));
}

bool title_is_game(const std::wstring& title) {
    const std::wstring lower = lower_case(title);
    return lower.find(L"league of legends") != std::wstring::npos ||
           lower.find(L"valorant") != std::wstring::npos;
}

RefreshOutcome refresh_decide(const ForegroundSample& sample, const GameSet& games, ModeState& flags,
                              std::wstring& last_exe, bool& warned) {
    RefreshOutcome outcome;
    if (sample.kind != ForegroundKind::other) return outcome;

    bool game;
    if (!sample.name.empty()) {
        // The panel in front names our own process; it is never the game to add.
        if (sample.name != OWN_EXE_NAME) last_exe = sample.name;
        game = games.count(sample.name) != 0;
    } else {
        game = title_is_game(sample.title);
    }

    if (game != flags.in_game) {
        flags.in_game = game;
        flags.chatting = false;
        outcome.reset_word = true;
        outcome.trim_working_set = game;
    }

    // One balloon each time the layout in front becomes Vietnamese.
    if (sample.lang == LANG_VIETNAMESE_LAYOUT) {
        if (!warned) {
            warned = true;
            outcome.layout_balloon = true;
        }
    } else {
        warned = false;
    }
    return outcome;
}

// With a fast period of 2000, quiet ticks raise quiet_ms to 2000, 4000, 6000, 8000 and 10000; the
// fifth returns 6000. Once at the limit it stops growing, so a long rest cannot overflow it.
unsigned refresh_pace(RefreshPace& pace, bool input_since, bool keep_fast, unsigned fast_period_ms) {
    if (input_since || keep_fast) {
        pace.quiet_ms = 0;
    } else if (pace.quiet_ms < REFRESH_IDLE_AFTER_MS) {
        // The time added is the period that has just run out; before the timer's first setting
        // that is taken to be the fast one.
        pace.quiet_ms += pace.period_ms ? pace.period_ms : fast_period_ms;
    }
    pace.period_ms = pace.quiet_ms >= REFRESH_IDLE_AFTER_MS ? REFRESH_IDLE_PERIOD_MS : fast_period_ms;
    return pace.period_ms;
}
