#include "context/app_language.h"

#include "context/game_list.h"

LanguageOutcome language_decide(const std::wstring& name, bool game, const AppRule* rule,
                                const LanguageMemory& memory, bool remember, bool vietnamese,
                                LanguageState& state) {
    LanguageOutcome outcome;
    if (name.empty()) return outcome;
    const bool switched = !state.program.empty() && vietnamese != state.vietnamese;
    const bool arrived = name != state.program;
    state.program = name;
    state.vietnamese = vietnamese;
    const bool remembers = remember && !game;
    if (switched) {
        outcome.remember = remembers;
        if (outcome.remember) outcome.program = name;
        return outcome;
    }
    if (!arrived) return outcome;
    bool wanted = vietnamese;
    if (rule && rule->start != AppStart::keep) {
        wanted = rule->start == AppStart::vietnamese;
    } else if (remembers) {
        const auto it = memory.find(name);
        if (it != memory.end()) wanted = it->second;
    }
    if (wanted != vietnamese) {
        outcome.set = true;
        outcome.vietnamese = wanted;
        state.vietnamese = wanted;
    }
    return outcome;
}

const AppRule* front_app_rule(const AppsState& apps) {
    return apps.front.empty() ? nullptr : find_app_rule(apps.rules, apps.front);
}

PauseReason pause_decide(bool never, unsigned lang, bool cjk_pause) {
    if (never) return PauseReason::never;
    if (!cjk_pause) return PauseReason::none;
    switch (lang & 0x3FF) {
    case LANG_PRIMARY_CHINESE:
        return PauseReason::chinese;
    case LANG_PRIMARY_JAPANESE:
        return PauseReason::japanese;
    case LANG_PRIMARY_KOREAN:
        return PauseReason::korean;
    default:
        return PauseReason::none;
    }
}

std::wstring pause_tip_line(PauseReason reason) {
    switch (reason) {
    case PauseReason::none:
        break;
    case PauseReason::never:
        return L"Chương trình này không gõ tiếng Việt (apps.txt): ZUMIRA tạm nghỉ";
    case PauseReason::chinese:
        return L"Đang dùng bộ gõ tiếng Trung: ZUMIRA tạm nghỉ";
    case PauseReason::japanese:
        return L"Đang dùng bộ gõ tiếng Nhật: ZUMIRA tạm nghỉ";
    case PauseReason::korean:
        return L"Đang dùng bộ gõ tiếng Hàn: ZUMIRA tạm nghỉ";
    }
    return std::wstring();
}

LanguageMemory parse_language_memory(const std::string& bytes) {
    LanguageMemory memory;
    for_each_line(decode_games_text(bytes), [&](unsigned, std::wstring_view line) {
        const std::size_t tab = line.rfind(L'\t');
        if (line.empty() || line[0] == L'#' || tab == std::wstring_view::npos || tab == 0) return;
        const std::wstring_view value = line.substr(tab + 1);
        if (value != L"v" && value != L"e") return;
        memory[std::wstring(line.substr(0, tab))] = value == L"v";
    });
    return memory;
}

std::string language_memory_bytes(const LanguageMemory& memory) {
    std::string bytes = "# ZUMIRA tự ghi tệp này khi remember_language=1: ngôn ngữ chọn lần cuối ở mỗi chương trình.\r\n";
    for (const auto& entry : memory) {
        // game_append_bytes gives the name in UTF-8 with its line end; the value goes before it.
        std::string line = game_append_bytes("", "", 0, entry.first);
        line.insert(line.size() - 2, entry.second ? "\tv" : "\te");
        bytes += line;
    }
    return bytes;
}
