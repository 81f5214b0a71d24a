// words.txt's bytes in both encodings: every listed word is one a line holds, folded,
// and the word-end rule finds each under its own verdict (keep wins when listed twice).
#include <string_view>

#include "input/user_words.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool blank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == 0xFEFF || c == 0xA0; }

void each_word(const std::wstring& list, const UserWords& words, UserVerdict expected) {
    if (list.empty()) return;
    FUZZ_CHECK(list.front() == L'\n' && list.back() == L'\n');
    std::size_t at = 1;
    while (at < list.size()) {
        const std::size_t end = list.find(L'\n', at);
        const std::wstring_view word(list.data() + at, end - at);
        FUZZ_CHECK(!word.empty() && !blank(word.front()) && !blank(word.back()));
        for (wchar_t c : word) FUZZ_CHECK(fold_word_case(c) == c);
        // Words longer than a word the hook keeps are never matched; the rest are.
        if (word.size() <= 64) {
            const UserVerdict found = user_word_verdict(words, word, L"");
            FUZZ_CHECK(found == expected || found == UserVerdict::keep);
        }
        at = end + 1;
    }
}

void check(const std::string& bytes) {
    const UserWords words = parse_user_words(bytes);
    each_word(words.keep, words, UserVerdict::keep);
    each_word(words.give_back, words, UserVerdict::give_back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);
    check(std::string("\xFF\xFE", 2) + bytes);
    return 0;
}
