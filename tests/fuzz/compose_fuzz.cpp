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

// With the options, the word composed key by key renders what the whole string gives,
// and quick consonants add at most a letter or two.
void composes_with_options(const std::wstring& raw, Convention convention, const ComposeOptions& options) {
    const std::wstring text = transform_word(raw, convention, ToneStyle::modern, options);
    FUZZ_CHECK(text.size() <= raw.size() + 2);
    // A quick end (ag: ang) gives one letter more than keys: the storage holds them all
    // up to two keys short of the longest word.
    if (raw.size() > WORD_CAPACITY - 2) return;
    WordState word;
    for (wchar_t c : raw) FUZZ_CHECK(compose_key(word, c, convention, options));
    wchar_t shown[WORD_CAPACITY];
    FUZZ_CHECK(std::wstring(shown, render_word(word, shown)) == text);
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
    const ComposeOptions options{(data[0] & 2) != 0, (data[0] & 4) != 0};
    composes_with_options(raw, Convention::telex, options);
    composes_with_options(raw, Convention::vni, options);
    return 0;
}
