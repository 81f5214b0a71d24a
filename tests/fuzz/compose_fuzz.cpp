// The word composition on raw keys under both conventions: each key gives at most one
// character, and every character shown is a key's own letter or a Vietnamese letter.
#include <cwctype>
#include <set>

#include "engine/engine.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

const std::set<wchar_t>& vietnamese_letters() {
    static const std::set<wchar_t> letters = [] {
        std::set<wchar_t> all;
        const Mark marks[] = {Mark::none, Mark::circumflex, Mark::breve, Mark::horn, Mark::stroke};
        for (wchar_t letter = L'a'; letter <= L'z'; ++letter) {
            for (Mark mark : marks) {
                for (bool upper : {false, true}) {
                    if (const VowelRow* row = vowel_row(letter, mark, upper)) all.insert(row->chars, row->chars + 6);
                }
            }
        }
        return all;
    }();
    return letters;
}

void composes(const std::wstring& raw, Convention convention) {
    const std::wstring text = transform_word(raw, convention);
    FUZZ_CHECK(text.size() <= raw.size());
    FUZZ_CHECK(transform_word(raw, convention) == text);
    std::set<wchar_t> keys;
    for (wchar_t c : raw) {
        wchar_t lower = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
        keys.insert(c);
        keys.insert(lower);
        keys.insert(static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(lower))));
    }
    for (wchar_t c : text) FUZZ_CHECK(keys.count(c) == 1 || vietnamese_letters().count(c) == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::wstring raw;
    if (data[0] % 2 == 0) {
        // Keys as the hook hands them on: letters of either case, and digits.
        static const wchar_t KEYS[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (std::size_t i = 1; i < size; ++i) raw += KEYS[data[i] % 62];
    } else {
        raw = code_units(data + 1, size - 1);
    }
    composes(raw, Convention::telex);
    composes(raw, Convention::vni);
    return 0;
}
