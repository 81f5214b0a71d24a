#include "context/app_rules.h"

#include <algorithm>
#include <cwctype>
#include <initializer_list>
#include <utility>
#include <string_view>

#include "context/game_list.h"

const char DEFAULT_APPS_TEXT[] =
    "\xEF\xBB\xBF"
    "# Luật theo ứng dụng: mỗi dòng một chương trình, tên file .exe rồi các tuỳ chọn tên=giá_trị.\r\n"
    "# Lưu tệp là có hiệu lực. Bỏ # đầu dòng để dùng một ví dụ.\r\n"
    "#   chat=PHÍM         phím mở khung chat trong game, cách nhau dấu phẩy:\r\n"
    "#                     enter, t, y, u, slash (/)... Mặc định chat=enter.\r\n"
    "#   start=e | start=v chương trình mở ra bằng tiếng Anh (e) hay tiếng Việt (v);\r\n"
    "#                     vẫn chuyển được bằng Ctrl+Shift.\r\n"
    "#   vietnamese=never  không bao giờ gõ tiếng Việt ở chương trình này.\r\n"
    "#   send=paste        gửi chữ qua bộ nhớ tạm, cho game không nhận chữ gõ vào.\r\n"
    "#   table=tcvn3       chương trình đọc chữ bảng mã TCVN3 (hoặc table=vni).\r\n"
    "cs2.exe               chat=y,u\r\n"
    "javaw.exe             chat=t,slash\r\n"
    "robloxplayerbeta.exe  chat=slash\r\n"
    "# code.exe            start=e\r\n"
    "# genshinimpact.exe   send=paste\r\n"
    "# jx.exe              table=tcvn3 chat=enter\r\n";

namespace {

std::wstring lowered(std::wstring_view text) {
    std::wstring lower(text.begin(), text.end());
    for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return lower;
}

struct NamedKey {
    const wchar_t* name;
    unsigned vk;
};

// Names of the keys other than letters and digits, by their US-layout place.
constexpr NamedKey NAMED_KEYS[] = {
    {L"enter", APP_KEY_ENTER}, {L"tab", 0x09},       {L"space", 0x20},     {L"slash", APP_KEY_SLASH},
    {L"backslash", 0xDC},      {L"grave", 0xC0},     {L"semicolon", 0xBA}, {L"quote", 0xDE},
    {L"comma", 0xBC},          {L"period", 0xBE},    {L"minus", 0xBD},     {L"equals", 0xBB},
};

// chat=KEYS: false when a name is unknown, the list empty or longer than the hook keeps.
bool parse_chat_keys(std::wstring_view value, std::vector<unsigned>& keys) {
    keys.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = value.find(L',', start);
        const std::wstring_view name =
            value.substr(start, comma == std::wstring_view::npos ? std::wstring_view::npos : comma - start);
        const unsigned vk = app_key_for_name(std::wstring(name));
        if (vk == 0) return false;
        if (std::find(keys.begin(), keys.end(), vk) == keys.end()) keys.push_back(vk);
        if (keys.size() > APP_CHAT_KEYS_MAX) return false;
        if (comma == std::wstring_view::npos) return true;
        start = comma + 1;
    }
}

// The value's choice into out; false, out unchanged, for a value none of them names.
template <typename Value>
bool pick(const std::wstring& value, std::initializer_list<std::pair<const wchar_t*, Value>> choices, Value& out) {
    for (const auto& choice : choices) {
        if (value == choice.first) {
            out = choice.second;
            return true;
        }
    }
    return false;
}

// One name=value word into rule; false when it cannot be read.
bool parse_option(std::wstring_view word, AppRule& rule) {
    const std::size_t equals = word.find(L'=');
    if (equals == std::wstring_view::npos) return false;
    const std::wstring name = lowered(word.substr(0, equals));
    const std::wstring value = lowered(word.substr(equals + 1));
    if (name == L"chat") {
        std::vector<unsigned> keys;
        if (!parse_chat_keys(value, keys)) return false;
        // Enter alone is what a game without a rule has.
        if (keys.size() == 1 && keys[0] == APP_KEY_ENTER) keys.clear();
        rule.chat_keys = std::move(keys);
        return true;
    }
    if (name == L"start") {
        return pick(value, {{L"v", AppStart::vietnamese}, {L"e", AppStart::english}}, rule.start);
    }
    if (name == L"vietnamese") return pick(value, {{L"never", true}}, rule.never_vietnamese);
    if (name == L"send") return pick(value, {{L"unicode", SendMode::unicode}, {L"paste", SendMode::paste}}, rule.send);
    if (name == L"table") {
        return pick(value, {{L"unicode", CodeTable::unicode}, {L"tcvn3", CodeTable::tcvn3}, {L"vni", CodeTable::vni}},
                    rule.table);
    }
    return false;
}

// One content line into rule; false when something of it could not be read (rule.exe
// stays empty when the line names no program).
bool parse_line(std::wstring_view line, AppRule& rule) {
    // The words, and where the first one holding '=' starts.
    std::size_t at = 0;
    std::size_t name_end = std::wstring_view::npos;
    std::size_t last_name_char = 0;
    std::vector<std::wstring_view> options;
    while (at < line.size()) {
        while (at < line.size() && is_blank(line[at])) ++at;
        if (at == line.size()) break;
        std::size_t end = at;
        while (end < line.size() && !is_blank(line[end])) ++end;
        const std::wstring_view word = line.substr(at, end - at);
        if (name_end == std::wstring_view::npos && word.find(L'=') != std::wstring_view::npos) name_end = at;
        if (name_end == std::wstring_view::npos) {
            last_name_char = end;
        } else {
            options.push_back(word);
        }
        at = end;
    }
    if (name_end == std::wstring_view::npos) name_end = line.size();
    const std::wstring_view name = line.substr(0, std::min(last_name_char, name_end));
    if (name.empty() || name.size() > APP_NAME_MAX) return false;
    rule.exe = lowered(name);
    bool good = true;
    for (std::wstring_view option : options) good = parse_option(option, rule) && good;
    return good;
}

}  // namespace

unsigned app_key_for_name(const std::wstring& name) {
    const std::wstring lower = lowered(name);
    if (lower.size() == 1) {
        const wchar_t c = lower[0];
        if (c >= L'a' && c <= L'z') return static_cast<unsigned>(c - L'a' + 'A');
        if (c >= L'0' && c <= L'9') return static_cast<unsigned>(c);
    }
    for (const NamedKey& key : NAMED_KEYS) {
        if (lower == key.name) return key.vk;
    }
    return 0;
}

AppRulesFile parse_app_rules(const std::string& bytes) {
    AppRulesFile file;
    const std::wstring text = decode_games_text(bytes);
    std::vector<AppRule>& rules = file.rules.rules;
    for_each_line(text, [&](unsigned number, std::wstring_view line) {
        line = trim_blanks(line, true);
        if (line.empty() || line.front() == L'#') return;
        AppRule rule;
        if (!parse_line(line, rule)) file.bad_lines.push_back(number);
        if (rule.exe.empty()) return;
        // Kept sorted as it grows; a later line of the same program replaces the earlier.
        const auto at = std::lower_bound(rules.begin(), rules.end(), rule.exe,
                                         [](const AppRule& r, const std::wstring& exe) { return r.exe < exe; });
        if (at != rules.end() && at->exe == rule.exe) {
            *at = std::move(rule);
        } else {
            rules.insert(at, std::move(rule));
        }
    });
    return file;
}

const AppRule* find_app_rule(const AppRules& rules, const std::wstring& exe) {
    const auto at = std::lower_bound(rules.rules.begin(), rules.rules.end(), exe,
                                     [](const AppRule& r, const std::wstring& name) { return r.exe < name; });
    return at != rules.rules.end() && at->exe == exe ? &*at : nullptr;
}

std::string app_rule_append_bytes(const std::string& bytes, const std::wstring& exe) {
    const std::wstring name = game_list_name(exe);
    if (name.empty() || find_app_rule(parse_app_rules(bytes).rules, name)) return std::string();
    // An '=' in the name would read back as an option.
    if (name.find(L'=') != std::wstring::npos) return std::string();
    // A UTF-16 file cut in the middle of a code unit: nothing appended would read right.
    if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFF\xFE") == 0 && bytes.size() % 2 == 1) return std::string();
    const std::string head = bytes.substr(0, 3);
    const std::string tail = bytes.size() >= 2 ? bytes.substr(bytes.size() - 2) : bytes;
    return game_append_bytes(head, tail, bytes.size(), name);
}

bool ChatKeys::opens_with(unsigned vk) const {
    if (count == 0) return vk == APP_KEY_ENTER;
    for (unsigned i = 0; i < count; ++i) {
        if (keys[i] == vk) return true;
    }
    return false;
}

ChatKeys chat_keys_of(const std::vector<unsigned>& keys) {
    ChatKeys chat;
    for (unsigned vk : keys) {
        if (chat.count == APP_CHAT_KEYS_MAX) break;
        chat.keys[chat.count++] = vk;
    }
    return chat;
}
