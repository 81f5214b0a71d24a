// apps.txt's bytes: every rule read names a program as the refresh would look it up
// (lower case, no blank at either end, within one line), once and in order; a chat list
// holds named keys the hook can keep; and reading the rules a line appended for a new
// program gives that program a rule.
#include <algorithm>
#include <cwctype>
#include <string>

#include "context/app_rules.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool blank(wchar_t c) { return c == L' ' || c == L'\t'; }

void check(const AppRulesFile& file) {
    const std::vector<AppRule>& rules = file.rules.rules;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const AppRule& rule = rules[i];
        FUZZ_CHECK(!rule.exe.empty() && rule.exe.size() <= APP_NAME_MAX);
        FUZZ_CHECK(!blank(rule.exe.front()) && !blank(rule.exe.back()) && rule.exe.front() != L'#');
        FUZZ_CHECK(rule.exe.find(L'\n') == std::wstring::npos);
        for (wchar_t c : rule.exe) FUZZ_CHECK(static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))) == c);
        FUZZ_CHECK(rule.chat_keys.size() <= APP_CHAT_KEYS_MAX);
        for (unsigned vk : rule.chat_keys) FUZZ_CHECK(vk != 0 && vk < 0x100);
        if (i > 0) FUZZ_CHECK(rules[i - 1].exe < rule.exe);
        FUZZ_CHECK(find_app_rule(file.rules, rule.exe) == &rule);
        const ChatKeys keys = chat_keys_of(rule.chat_keys);
        for (unsigned vk : rule.chat_keys) FUZZ_CHECK(keys.opens_with(vk));
    }
    FUZZ_CHECK(std::is_sorted(file.bad_lines.begin(), file.bad_lines.end()));
    FUZZ_CHECK(std::adjacent_find(file.bad_lines.begin(), file.bad_lines.end()) == file.bad_lines.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const AppRulesFile file = parse_app_rules(bytes);
    check(file);
    const std::wstring added = L"fuzz added.exe";
    // Half a code unit at the end of a UTF-16 file leaves nowhere to append whole ones.
    const bool utf16_cut = size >= 2 && data[0] == 0xFF && data[1] == 0xFE && size % 2 == 1;
    if (!find_app_rule(file.rules, added) && !utf16_cut) {
        const std::string line = app_rule_append_bytes(bytes, added);
        FUZZ_CHECK(!line.empty());
        const AppRulesFile after = parse_app_rules(bytes + line);
        check(after);
        FUZZ_CHECK(find_app_rule(after.rules, added) != nullptr);
    }
    return 0;
}
