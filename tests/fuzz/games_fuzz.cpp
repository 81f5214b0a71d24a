// games.txt's bytes in both encodings: every name read is one that a line can hold,
// and a name that add_game appends to any file reads back.
#include <cwctype>

#include "context/game_list.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool blank(wchar_t c) { return c == L' ' || c == L'\t'; }

void names_are_lines(const GameSet& names) {
    for (const std::wstring& name : names) {
        FUZZ_CHECK(!name.empty());
        FUZZ_CHECK(name.find(L'\n') == std::wstring::npos);
        FUZZ_CHECK(name[0] != L'#' && !blank(name[0]));
        FUZZ_CHECK(!blank(name.back()) && name.back() != L'\r');
    }
}

// A name that a line holds unchanged: no line break, no comment mark or blank where
// the reader trims or skips.
bool holdable(const std::wstring& name) {
    if (name.empty() || name[0] == L'#' || blank(name[0]) || blank(name.back())) return false;
    return name.find_first_of(L"\r\n") == std::wstring::npos;
}

std::wstring lowered(std::wstring name) {
    for (wchar_t& c : name) c = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
    return name;
}

void appended_reads_back(const std::string& file, const std::wstring& name) {
    if (!holdable(name)) return;
    const std::string head = file.substr(0, 3);
    const std::string tail = file.size() >= 2 ? file.substr(file.size() - 2) : file;
    std::string grown = file;
    // A UTF-16 file of an odd size holds half a code unit at its end; the append starts
    // on the next whole one, as a file written in UTF-16 always has.
    if (grown.size() >= 2 && grown.compare(0, 2, "\xFF\xFE", 2) == 0 && grown.size() % 2 == 1) return;
    grown += game_append_bytes(head, tail, file.size(), name);
    FUZZ_CHECK(parse_game_list(grown).count(lowered(name)) == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string utf16 = std::string("\xFF\xFE", 2) + bytes;
    names_are_lines(parse_game_list(bytes));
    names_are_lines(parse_game_list(utf16));

    // ASCII without a byte-order mark reads as itself.
    bool ascii = true;
    for (unsigned char c : bytes) ascii = ascii && c < 0x80;
    if (ascii) FUZZ_CHECK(decode_games_text(bytes) == std::wstring(bytes.begin(), bytes.end()));

    // The first half of the input is the file, the rest the name as UTF-16 code units.
    const std::size_t cut = size / 2;
    const std::string file(bytes, 0, cut);
    const std::wstring name = code_units(data + cut, size - cut);
    appended_reads_back(file, name);
    appended_reads_back(std::string("\xFF\xFE", 2) + file.substr(0, file.size() & ~std::size_t{1}), name);
    appended_reads_back("\xEF\xBB\xBF" + file, name);
    return 0;
}
