// macros.txt's bytes: every entry read is one the hook can match and type, the table
// is sorted with each abbreviation once, and each entry is found from its keys in
// capitals, expanded to as many code units as it holds.
#include <string>

#include "engine/types.h"
#include "input/shorthand.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool key_char(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9'); }
bool blank(wchar_t c) { return c == L' ' || c == L'\t'; }

void check(const ShorthandFile& file) {
    const std::vector<ShorthandEntry>& entries = file.table.entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ShorthandEntry& e = entries[i];
        FUZZ_CHECK(!e.abbreviation.empty() && e.abbreviation.size() <= WORD_CAPACITY);
        for (wchar_t c : e.abbreviation) FUZZ_CHECK(key_char(c));
        FUZZ_CHECK(!e.expansion.empty() && e.expansion.size() <= 2 * SHORTHAND_EXPANSION_MAX);
        FUZZ_CHECK(!blank(e.expansion.front()) && !blank(e.expansion.back()));
        // A line break comes only from \n in the file.
        for (wchar_t c : e.expansion) FUZZ_CHECK(c == L'\n' || (c >= 0x20 && !(c >= 0x7F && c < 0xA0)));
        if (i > 0) FUZZ_CHECK(entries[i - 1].abbreviation < e.abbreviation);

        std::wstring keys = e.abbreviation;
        for (wchar_t& c : keys) c = c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 0x20) : c;
        FUZZ_CHECK(shorthand_find(file.table, keys) == &e);
        std::wstring out;
        shorthand_cased(e.expansion, keys, out);
        FUZZ_CHECK(out.size() == e.expansion.size());
    }
    for (std::size_t i = 1; i < file.bad_lines.size(); ++i) FUZZ_CHECK(file.bad_lines[i - 1] < file.bad_lines[i]);
    if (!file.bad_lines.empty()) FUZZ_CHECK(file.bad_lines.front() >= 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    check(parse_shorthand(bytes));
    check(parse_shorthand("\xEF\xBB\xBF" + bytes));
    return 0;
}
