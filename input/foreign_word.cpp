#include "input/foreign_word.h"

#include <cstdint>

#include "engine/syllable_rules.h"
#include "input/user_words.h"

namespace {

// Virtual-key ranges (the same values as in winuser.h).
struct KeyRange {
    unsigned first;
    unsigned last;
};

const KeyRange TYPING_KEYS[] = {
    {0x09, 0x09},  // VK_TAB
    {0x0D, 0x0D},  // VK_RETURN
    {0x20, 0x20},  // VK_SPACE
    {0x30, 0x39},  // '0'..'9'
    {0x60, 0x6F},  // VK_NUMPAD0..VK_DIVIDE
    {0xBA, 0xC0},  // VK_OEM_1 (;) .. VK_OEM_3 (`): ; = , - . /
    {0xDB, 0xDF},  // VK_OEM_4 ([) .. VK_OEM_8
    {0xE2, 0xE2},  // VK_OEM_102 (<> on ISO keyboards)
};

}  // namespace

bool key_types_at_word_end(unsigned vk) {
    for (const KeyRange& range : TYPING_KEYS) {
        if (vk >= range.first && vk <= range.last) return true;
    }
    return false;
}

bool is_foreign_word(std::wstring_view keys, std::wstring_view text, const UserWords& words) {
    if (keys.empty() || keys == text) return false;
    switch (user_word_verdict(words, keys, text)) {
    case UserVerdict::keep: return false;
    case UserVerdict::give_back: return true;
    case UserVerdict::none: break;
    }
    // The common case is one lookup: a syllable in use stays, unless its keys are an
    // English word likelier than it. A word without a vowel is an abbreviation (đc, đt).
    if (is_valid_syllable(text)) return is_english_first(keys);
    return holds_vowel(text);
}

namespace {

// A set of ASCII characters as two words of bits, so that a test is one shift.
struct AsciiSet {
    std::uint64_t low = 0, high = 0;
    constexpr explicit AsciiSet(const char* set) {
        for (; *set; ++set) {
            const unsigned c = static_cast<unsigned char>(*set);
            (c < 64 ? low : high) |= std::uint64_t{1} << (c & 63);
        }
    }
    constexpr bool holds(wchar_t c) const {
        const unsigned u = static_cast<unsigned>(c);
        return u < 128 && (((u < 64 ? low : high) >> (u & 63)) & 1);
    }
};

constexpr AsciiSet TECHNICAL_BEFORE("/\\_=@$%{~#&|:-*^");
constexpr AsciiSet TECHNICAL_AFTER("/\\_=@(<{[$");
constexpr AsciiSet MARK_WHEN_DOUBLED("AEOD");
constexpr AsciiSet SENTENCE_END(".!?:\n\t\"'");

bool word_character(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c >= 0xC0;
}

// Right before a word: a path (/usr/bin/tar, C:\tar), an option (--max, -v), an
// identifier or an expression (my_var, a=max, $var, std::max), a file or host name
// (file.tar: a point with no Space after it).
bool technical_before(std::wstring_view tail) {
    if (tail.empty()) return false;
    const wchar_t last = tail.back();
    if (last == L'.') return tail.size() >= 2 && word_character(tail[tail.size() - 2]);
    return TECHNICAL_BEFORE.holds(last);
}

// Right after it: the path or the expression goes on (tar/, max=, conf_dir, max(a)).
// Not a hyphen: Vietnamese writes loanwords with them (Mô-đun).
bool technical_after(wchar_t end) { return TECHNICAL_AFTER.holds(end); }

// The keys of an acronym (URI, DOS, GIF): two to five capitals, none of them a mark
// of Telex (W, a doubled A, E, O or D), which acronyms hardly hold and a word in
// capitals mostly does (NGƯỜI, ĐÂY).
bool acronym_keys(std::wstring_view keys) {
    if (keys.size() < 2 || keys.size() > 5) return false;
    wchar_t before = 0;
    for (wchar_t c : keys) {
        if (c < L'A' || c > L'Z' || c == L'W' || (c == before && MARK_WHEN_DOUBLED.holds(c))) return false;
        before = c;
    }
    return true;
}

// Whether the word opens a sentence: nothing before it in the field but Spaces, or the
// end of a sentence or a line, where a capital says nothing of a name.
bool sentence_start(std::wstring_view tail) {
    while (!tail.empty() && tail.back() == L' ') tail.remove_suffix(1);
    return tail.empty() || SENTENCE_END.holds(tail.back());
}

// Something other than Spaces after the last word: punctuation, a bracket, a quote.
bool after_punctuation(std::wstring_view tail) {
    while (!tail.empty() && tail.back() == L' ') tail.remove_suffix(1);
    return !tail.empty() && !word_character(tail.back());
}

bool capitalised_keys(std::wstring_view keys) {
    if (keys.empty() || keys[0] < L'A' || keys[0] > L'Z') return false;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i] >= L'A' && keys[i] <= L'Z') return false;
    }
    return true;
}

// Two or more letters, all capitals (keys are ASCII).
bool in_capitals(std::wstring_view keys) {
    unsigned capitals = 0;
    for (wchar_t c : keys) {
        if (c >= L'a' && c <= L'z') return false;
        capitals += c >= L'A' && c <= L'Z';
    }
    return capitals >= 2;
}

bool letters_in(std::wstring_view keys) {
    for (wchar_t c : keys) {
        if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')) return true;
    }
    return false;
}

// The text's vowel from its reading, which holds the units of a syllable's length.
bool vowel_in(std::wstring_view text, const WordReading& reading) {
    return text.size() <= SYLLABLE_LENGTH ? syllable_reading_holds_vowel(reading.text) : holds_vowel(text);
}

bool same_units(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

}  // namespace

WordEnd decide_word_end(std::wstring_view keys, std::wstring_view text, const UserWords& words,
                        const FieldContext& context, wchar_t end) {
    return decide_word_end(keys, text, word_reading_of(keys, text), words, context, end);
}

WordEnd decide_word_end_weighed(std::wstring_view keys, std::wstring_view text, const WordReading& reading,
                                const WordLookup& look, const UserWords& words, const FieldContext& context,
                                wchar_t end) {
    constexpr WordEnd KEPT_VIETNAMESE = {false, WordLanguage::vietnamese};
    constexpr WordEnd GIVEN_BACK = {true, WordLanguage::english};
    constexpr WordEnd KEPT_AS_BOTH = {false, WordLanguage::none};
    constexpr WordEnd GIVEN_BACK_AS_BOTH = {true, WordLanguage::none};
    const bool syllable = look.syllable;
    EnglishKeys english = look.english;
    if (same_units(keys, text)) {
        // Typed as itself: English unless both languages spell it (the, an), or it is an
        // acronym (URL, OK), which tells nothing of the sentence around it.
        if (!letters_in(keys) || in_capitals(keys)) return KEPT_AS_BOTH;
        if (english == EnglishKeys::as_typed) return {false, WordLanguage::english};
        return vowel_in(text, reading) && !syllable ? WordEnd{false, WordLanguage::english} : KEPT_AS_BOTH;
    }
    switch (words.empty() ? UserVerdict::none : user_word_verdict(words, keys, text)) {
    case UserVerdict::keep: return KEPT_AS_BOTH;
    case UserVerdict::give_back: return GIVEN_BACK_AS_BOTH;
    case UserVerdict::none: break;
    }
    if (!syllable) {
        if (!vowel_in(text, reading)) return KEPT_VIETNAMESE;
        return word_case(text) == WordCase::capitals ? GIVEN_BACK_AS_BOTH : GIVEN_BACK;  // URL: an acronym
    }
    if (english == EnglishKeys::always_first) return GIVEN_BACK_AS_BOTH;
    if (english == EnglishKeys::as_typed) english = EnglishKeys::none;  // not these keys
    const bool seen = context.words > 0 || context.tail_length > 0;
    // Most syllables are no English word: one lookup, and no look at the context.
    const bool acronym = seen && acronym_keys(keys);
    if (english == EnglishKeys::none && !acronym) return KEPT_VIETNAMESE;
    // Both readings: the word itself tells nothing of the next one.
    if (technical_after(end) || technical_before(field_tail(context))) return GIVEN_BACK_AS_BOTH;
    if (acronym) {
        const WordCase before = field_last_word_case(context);
        if (before == WordCase::lower || before == WordCase::capitalised) {
            return GIVEN_BACK_AS_BOTH;
        }
        if (english == EnglishKeys::none) return KEPT_AS_BOTH;  // a heading's word, a word after a number
    }
    // The words before decide only when nothing but Spaces stands between: after a
    // comma or a point a new clause may be in the other language (mẩu giấy, quest here
    // now). A capital inside a Vietnamese sentence opens a name, most often a foreign one
    // (Nhấn Esc), which the words before tell nothing of.
    const std::wstring_view tail = field_tail(context);
    if (context.language != WordLanguage::none && !after_punctuation(tail)) {
        if (context.language == WordLanguage::english) return GIVEN_BACK_AS_BOTH;
        if (!(capitalised_keys(keys) && !sentence_start(tail))) return KEPT_AS_BOTH;
    }
    // Decided by its keys alone: the language before it no longer holds.
    return {english == EnglishKeys::english_first, WordLanguage::unknown};
}

bool is_foreign_word(std::wstring_view keys, std::wstring_view text, const UserWords& words,
                     const FieldContext& context, wchar_t end) {
    return !keys.empty() && decide_word_end(keys, text, words, context, end).give_back;
}

namespace {

// Without user words, one empty list for every call: `words ? *words : UserWords{}`
// would copy the user's words (two strings) at each word end.
const UserWords& user_words_or_none(const UserWords* words) {
    static const UserWords none;
    return words ? *words : none;
}

}  // namespace

void give_back_keys(std::wstring_view keys, std::wstring_view text, KeyDecision& decision) {
    decision.action = KeyAction::replace;
    decision.backspaces = static_cast<int>(text.size());
    decision.text.assign(keys.begin(), keys.end());
}

bool foreign_word_restore(std::wstring_view keys, std::wstring_view text, const UserWords* words,
                          KeyDecision& decision) {
    if (!is_foreign_word(keys, text, user_words_or_none(words))) return false;
    give_back_keys(keys, text, decision);
    return true;
}
