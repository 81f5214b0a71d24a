#include "input/user_words.h"

#include "base/decimal.h"

#include "context/game_list.h"


// UTF-8 (the sources are compiled as UTF-8), CR LF lines.
const char DEFAULT_USER_WORDS_TEXT[] =
    "# ZUMIRA: từ riêng của bạn. Mỗi dòng một từ; dòng bắt đầu bằng # là ghi chú.\r\n"
    "# Một từ viết như gõ (ví dụ: box): luôn trả lại đúng phím đã gõ, không thành bõ.\r\n"
    "# Dấu ! ở đầu (ví dụ: !how): không bao giờ trả lại, giữ chữ tiếng Việt (hơ).\r\n"
    "# Chữ hoa hay thường như nhau; lưu tệp là có hiệu lực, không cần khởi động lại.\r\n";

wchar_t fold_word_case(wchar_t c) {
    if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c + 0x20);
    if (c < 0xC0) return c;
    // Latin-1 capitals lie 0x20 below their letters (but for ×); Latin Extended-A and B
    // up to ư and the Vietnamese block put each capital at the even place before it.
    if (c <= 0xDE) return c == 0xD7 ? c : static_cast<wchar_t>(c + 0x20);
    // Setting the lowest bit turns Đ (0x110) into đ (0x111) and leaves đ alone.
    if ((c >= 0x100 && c <= 0x17F) || (c >= 0x1EA0 && c <= 0x1EF9)) return static_cast<wchar_t>(c | 1);
    // Ư is at an odd place, where setting the bit would change nothing, so these two add one
    // instead.
    if (c == 0x1A0 || c == 0x1AF) return static_cast<wchar_t>(c + 1);  // Ơ Ư
    return c;
}

namespace {

// Up to the longest word the hook keeps: longer words are never listed words.
constexpr std::size_t FOLD_ROOM = 64;

UserVerdict verdict_of(const UserWords& words, std::wstring_view word) {
    // The length check keeps the copy below inside needle, which has two places more for the line
    // feeds.
    if (word.empty() || word.size() > FOLD_ROOM) return UserVerdict::none;
    wchar_t needle[FOLD_ROOM + 2];
    // With a line feed at both ends only a whole word matches: ox is not found in a list that
    // holds box.
    needle[0] = L'\n';
    for (std::size_t i = 0; i < word.size(); ++i) needle[i + 1] = fold_word_case(word[i]);
    needle[word.size() + 1] = L'\n';
    const std::wstring_view line(needle, word.size() + 2);
    if (std::wstring_view(words.keep).find(line) != std::wstring_view::npos) return UserVerdict::keep;
    return std::wstring_view(words.give_back).find(line) != std::wstring_view::npos ? UserVerdict::give_back
                                                                                     : UserVerdict::none;
}

// The carriage return is here for CR LF lines, and 0xFEFF so that a byte order mark does not
// become part of the first word.
bool blank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == 0xFEFF || c == 0xA0; }

}  // namespace

UserVerdict user_word_verdict(const UserWords& words, std::wstring_view keys, std::wstring_view text) {
    if (words.empty()) return UserVerdict::none;
    const UserVerdict by_keys = verdict_of(words, keys);
    const UserVerdict by_text = verdict_of(words, text);
    // A keep found by the keys or the text beats a give_back found by the other.
    if (by_keys == UserVerdict::keep || by_text == UserVerdict::keep) return UserVerdict::keep;
    return by_keys == UserVerdict::give_back || by_text == UserVerdict::give_back ? UserVerdict::give_back
                                                                                   : UserVerdict::none;
}

UserWords parse_user_words(const std::string& bytes) {
    const std::wstring text = decode_games_text(bytes);
    UserWords words;
    std::size_t at = 0;
    // A last line with no line feed is still read; at then becomes size + 1, which ends the loop.
    while (at <= text.size()) {
        std::size_t end = text.find(L'\n', at);
        if (end == std::wstring::npos) end = text.size();
        std::size_t first = at, last = end;
        while (first < last && blank(text[first])) ++first;
        while (last > first && blank(text[last - 1])) --last;
        at = end + 1;
        if (first == last || text[first] == L'#') continue;
        const bool keep = text[first] == L'!';
        if (keep) {
            ++first;
            while (first < last && blank(text[first])) ++first;
            if (first == last) continue;
        }
        std::wstring& list = keep ? words.keep : words.give_back;
        // The opening line feed goes in once per list; after that, the feed that closes one word
        // also opens the next.
        if (list.empty()) list.push_back(L'\n');
        for (std::size_t i = first; i < last; ++i) list.push_back(fold_word_case(text[i]));
        list.push_back(L'\n');
    }
    return words;
}

std::wstring user_words_log_text(unsigned long error) {
    return L"words.txt cannot be read (error " + decimal(error) + L"); the word-end rule goes on without it";
}
