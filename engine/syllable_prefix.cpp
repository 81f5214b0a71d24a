#include "engine/syllable_prefix.h"

#include <algorithm>
#include <cstdint>

#include "engine/syllable_rules.h"

namespace {

// Letters are packed as pack_syllable packs them: 5 bits each, the first letter
// highest, 0 after the end, MAX_LETTERS letters.
constexpr std::size_t MAX_LETTERS = 7;
constexpr unsigned NOT_A_LETTER = 0;

// The code of a plain letter a to z in pack_syllable's alphabet
// (abcdeghiklmnopqrstuvxyăâêôơưđ); 0 for f, j, w and z, which no syllable has.
constexpr unsigned char PLAIN_CODES[26] = {
    1, 2, 3, 4, 5, 0, 6, 7, 8, 0, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 0, 21, 22, 0,
};
constexpr unsigned CODE_A_BREVE = 23, CODE_A_CIRCUMFLEX = 24, CODE_E_CIRCUMFLEX = 25,
                   CODE_O_CIRCUMFLEX = 26, CODE_O_HORN = 27, CODE_U_HORN = 28, CODE_D_STROKE = 29;

// The code of what a slot shows without its tone.
unsigned slot_code(wchar_t letter, Mark mark) {
    if (letter < L'a' || letter > L'z') return NOT_A_LETTER;
    switch (mark) {
        case Mark::none: return PLAIN_CODES[letter - L'a'];
        case Mark::circumflex:
            if (letter == L'a') return CODE_A_CIRCUMFLEX;
            if (letter == L'e') return CODE_E_CIRCUMFLEX;
            if (letter == L'o') return CODE_O_CIRCUMFLEX;
            break;
        case Mark::breve:
            if (letter == L'a') return CODE_A_BREVE;
            break;
        case Mark::horn:
            if (letter == L'o') return CODE_O_HORN;
            if (letter == L'u') return CODE_U_HORN;
            break;
        case Mark::stroke:
            if (letter == L'd') return CODE_D_STROKE;
            break;
    }
    // i and y show plain under any mark; nothing else takes one.
    return letter == L'i' || letter == L'y' ? PLAIN_CODES[letter - L'a'] : NOT_A_LETTER;
}

unsigned char_code(wchar_t c) {
    if (c >= L'a' && c <= L'z') return PLAIN_CODES[c - L'a'];
    switch (c) {
        case 0x0103: return CODE_A_BREVE;       // ă
        case 0x00E2: return CODE_A_CIRCUMFLEX;  // â
        case 0x00EA: return CODE_E_CIRCUMFLEX;  // ê
        case 0x00F4: return CODE_O_CIRCUMFLEX;  // ô
        case 0x01A1: return CODE_O_HORN;        // ơ
        case 0x01B0: return CODE_U_HORN;        // ư
        case 0x0111: return CODE_D_STROKE;      // đ
        default: return NOT_A_LETTER;
    }
}

// Where the syllables of each first two letters start in the table: entries
// [FIRST_TWO[k], FIRST_TWO[k + 1]) begin with the two codes k >> 5 and k & 31 (0 after
// a one-letter syllable). A search then looks at a few dozen entries, not thousands.
constexpr unsigned TWO_LETTER_SHIFT = 5 * (MAX_LETTERS - 2);
constexpr std::size_t BUCKETS = 32 * 32;

struct FirstTwoIndex {
    std::uint16_t start[BUCKETS + 1];
};

FirstTwoIndex make_first_two_index() {
    FirstTwoIndex index{};
    std::size_t entry = 0;
    for (std::size_t bucket = 0; bucket <= BUCKETS; ++bucket) {
        while (entry < SYLLABLES_IN_USE_COUNT && ((SYLLABLES_IN_USE[entry] >> 8) >> TWO_LETTER_SHIFT) < bucket)
            ++entry;
        index.start[bucket] = static_cast<std::uint16_t>(entry);
    }
    return index;
}

// The table is constant data, so this runs at start-up, before any key.
const FirstTwoIndex FIRST_TWO = make_first_two_index();

// Whether some syllable in use begins with the packed letters (length of them): they
// are its first letters exactly when its packed value lies between theirs and theirs
// with every later letter at its highest.
bool begins_packed(std::uint64_t packed, std::size_t length) {
    const unsigned free_bits = static_cast<unsigned>(5 * (MAX_LETTERS - length));
    const std::uint64_t low = packed << free_bits;
    const std::uint64_t high = low | ((std::uint64_t{1} << free_bits) - 1);
    const std::size_t first = FIRST_TWO.start[low >> TWO_LETTER_SHIFT];
    const std::size_t last = FIRST_TWO.start[(high >> TWO_LETTER_SHIFT) + 1];
    if (length <= 2) return first < last;
    const std::uint64_t* end = SYLLABLES_IN_USE + last;
    const std::uint64_t* found = std::lower_bound(SYLLABLES_IN_USE + first, end, low,
        [](std::uint64_t entry, std::uint64_t wanted) { return (entry >> 8) < wanted; });
    return found != end && (*found >> 8) <= high;
}

// The marks a later key may still give a slot that shows letter: the letter's codes.
std::size_t open_codes(wchar_t letter, unsigned* codes) {
    switch (letter) {
        case L'a': codes[0] = 1; codes[1] = CODE_A_BREVE; codes[2] = CODE_A_CIRCUMFLEX; return 3;
        case L'e': codes[0] = 5; codes[1] = CODE_E_CIRCUMFLEX; return 2;
        case L'o': codes[0] = 13; codes[1] = CODE_O_CIRCUMFLEX; codes[2] = CODE_O_HORN; return 3;
        case L'u': codes[0] = 19; codes[1] = CODE_U_HORN; return 2;
        case L'd': codes[0] = 4; codes[1] = CODE_D_STROKE; return 2;
        default: return 0;
    }
}

}  // namespace

bool begins_syllable_in_use(const wchar_t* toneless, std::size_t length) {
    if (length == 0) return true;
    if (length > MAX_LETTERS) return false;
    std::uint64_t packed = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned code = char_code(toneless[i]);
        if (code == NOT_A_LETTER) return false;
        packed = packed << 5 | code;
    }
    return begins_packed(packed, length);
}

bool word_may_become_syllable(const WordState& word) {
    const std::size_t count = word.slots.size();
    if (count == 0) return true;
    const LetterSlot& last = word.slots[count - 1];
    if (last.letter == L'd' && !word.vowel_seen) return true;
    if (count > MAX_LETTERS) return false;

    // The slots before the open ones, packed once.
    const bool open_u = count >= 2 && last.letter == L'o' && word.slots[count - 2].letter == L'u';
    const std::size_t fixed = count - (open_u ? 2 : 1);
    std::uint64_t packed = 0;
    for (std::size_t i = 0; i < fixed; ++i) {
        const unsigned code = slot_code(word.slots[i].letter, word.slots[i].mark);
        if (code == NOT_A_LETTER) return false;
        packed = packed << 5 | code;
    }
    // The marks shown now first: while the word spells a syllable's start, one search.
    unsigned shown_u = 0;
    if (open_u) {
        shown_u = slot_code(L'u', word.slots[count - 2].mark);
        if (shown_u == NOT_A_LETTER) return false;
    }
    const unsigned shown_last = slot_code(last.letter, last.mark);
    const std::uint64_t base_u = open_u ? (packed << 5 | shown_u) : packed;
    if (shown_last != NOT_A_LETTER && begins_packed(base_u << 5 | shown_last, count)) return true;

    unsigned last_codes[3];
    std::size_t last_count = open_codes(last.letter, last_codes);
    if (last_count == 0) return false;  // its letter is all a later key leaves it
    unsigned u_codes[2] = {shown_u, 0};
    std::size_t u_count = 1;
    if (open_u) u_count = open_codes(L'u', u_codes);
    for (std::size_t u = 0; u < u_count; ++u) {
        const std::uint64_t with_u = open_u ? (packed << 5 | u_codes[u]) : packed;
        for (std::size_t l = 0; l < last_count; ++l) {
            if (begins_packed(with_u << 5 | last_codes[l], count)) return true;
        }
    }
    return false;
}
