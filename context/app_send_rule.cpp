#include "context/app_send_rule.h"

#include <vector>

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The blank-separated words of one line, lower case.
std::vector<std::string> words_of(const std::string& bytes, std::size_t begin, std::size_t end) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = begin; i <= end; ++i) {
        if (i == end || blank(bytes[i])) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += lower(bytes[i]);
        }
    }
    return words;
}

}  // namespace

AppRule app_send_options(const std::string& bytes, const std::wstring& exe) {
    AppRule rule;
    rule.exe = exe;
    std::string name;
    for (wchar_t c : exe) {
        if (c > 0x7F) return rule;  // names outside ASCII match no line here
        name += lower(static_cast<char>(c));
    }
    std::size_t begin = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (begin < bytes.size()) {
        std::size_t end = bytes.find('\n', begin);
        if (end == std::string::npos) end = bytes.size();
        const std::vector<std::string> words = words_of(bytes, begin, end);
        begin = end + 1;
        if (words.empty() || words[0][0] == '#' || words[0] != name) continue;
        AppRule found;  // a later line replaces an earlier one
        found.exe = exe;
        for (std::size_t i = 1; i < words.size(); ++i) {
            const std::string& word = words[i];
            if (word == "send=paste") found.send = SendMode::paste;
            else if (word == "table=tcvn3") found.table = CodeTable::tcvn3;
            else if (word == "table=vni") found.table = CodeTable::vni;
        }
        rule = found;
    }
    return rule;
}
