#include "context/macros.h"

#include <algorithm>
#include <string_view>

#include "context/game_list.h"

const char DEFAULT_MACROS_TEXT[] =
    "\xEF\xBB\xBF"
    "# Gõ tắt: từ tắt, Tab hoặc \" = \", chữ thay vào; \\n xuống dòng. Thêm # đầu dòng để bỏ; lưu là có hiệu lực.\r\n"
    "ko = không\r\n"
    "dc = được\r\n"
    "# gg = good game\\ngg\r\n";

namespace {

wchar_t lower_ascii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 0x20) : c; }
bool is_upper_ascii(wchar_t c) { return c >= L'A' && c <= L'Z'; }
bool is_ascii_letter(wchar_t c) { return is_upper_ascii(c) || (c >= L'a' && c <= L'z'); }
bool is_key(wchar_t c) { return is_ascii_letter(c) || (c >= L'0' && c <= L'9'); }

// The range 0x80 to 0x9F is included, so a stray byte there, which decode_games_text passes
// through as one code unit, makes an expansion bad.
bool is_control(wchar_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Characters, a surrogate pair counting once.
std::size_t characters(std::wstring_view text) {
    std::size_t count = 0;
    // The low half of a surrogate pair adds nothing: D83D DE00 counts as one character.
    for (wchar_t c : text) count += (c >= 0xDC00 && c <= 0xDFFF) ? 0 : 1;
    return count;
}

// One line into an entry; false when it cannot be read as one.
bool parse_entry(std::wstring_view line, ShorthandEntry& entry) {
    const std::size_t tab = line.find(L'\t');
    const std::size_t equals = line.find(L" = ");
    const std::size_t split = std::min(tab, equals);
    if (split == std::wstring_view::npos) return false;
    const std::wstring_view abbreviation = trim_blanks(line.substr(0, split));
    const std::wstring_view expansion = trim_blanks(line.substr(split + (split == tab ? 1 : 3)));
    if (abbreviation.empty() || abbreviation.size() > SHORTHAND_ABBREVIATION_MAX || expansion.empty() ||
        characters(expansion) > SHORTHAND_EXPANSION_MAX)
        return false;
    if (!std::all_of(abbreviation.begin(), abbreviation.end(), is_key)) return false;
    if (std::any_of(expansion.begin(), expansion.end(), is_control)) return false;
    entry.abbreviation.assign(abbreviation.begin(), abbreviation.end());
    for (wchar_t& c : entry.abbreviation) c = lower_ascii(c);
    // \n is a line break; any other backslash is itself.
    entry.expansion.clear();
    for (std::size_t i = 0; i < expansion.size(); ++i) {
        const bool line_break = expansion[i] == L'\\' && i + 1 < expansion.size() && expansion[i + 1] == L'n';
        entry.expansion.push_back(line_break ? L'\n' : expansion[i]);
        i += line_break ? 1 : 0;
    }
    return true;
}

}  // namespace

ShorthandFile parse_shorthand(const std::string& bytes) {
    ShorthandFile file;
    const std::wstring text = decode_games_text(bytes);
    std::vector<ShorthandEntry>& entries = file.table.entries;
    for_each_line(text, [&](unsigned number, std::wstring_view line) {
        const std::wstring_view content = trim_blanks(line);
        if (content.empty() || content.front() == L'#') return;
        ShorthandEntry entry;
        if (!parse_entry(line, entry)) {
            file.bad_lines.push_back(number);
            return;
        }
        // Kept sorted as it grows; a later line of the same abbreviation replaces the earlier.
        const auto at = std::lower_bound(entries.begin(), entries.end(), entry.abbreviation,
                                         [](const ShorthandEntry& e, const std::wstring& a) { return e.abbreviation < a; });
        if (at != entries.end() && at->abbreviation == entry.abbreviation) {
            at->expansion = std::move(entry.expansion);
        } else {
            entries.insert(at, std::move(entry));
        }
    });
    for (const ShorthandEntry& entry : entries) {
        const unsigned bit = shorthand_start_bit(entry.abbreviation[0], entry.abbreviation.size());
        file.table.starts[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    }
    return file;
}
