#include "engine/syllable_prefix.h"

#include <algorithm>
#include <cstdint>
#include <vector>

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

// The code of what each letter a to z shows under each mark (none, circumflex, breve,
// horn, stroke) without its tone: i and y show plain under any mark, a pair that no
// key makes has none.
struct SlotCodes {
    unsigned char codes[26][5];
};

constexpr SlotCodes make_slot_codes() {
    SlotCodes table{};
    for (int letter = 0; letter < 26; ++letter) {
        const unsigned char plain = PLAIN_CODES[letter];
        const bool plain_always = letter == 'i' - 'a' || letter == 'y' - 'a';
        for (int mark = 0; mark < 5; ++mark) table.codes[letter][mark] = mark == 0 || plain_always ? plain : 0;
    }
    table.codes['a' - 'a'][1] = CODE_A_CIRCUMFLEX;
    table.codes['e' - 'a'][1] = CODE_E_CIRCUMFLEX;
    table.codes['o' - 'a'][1] = CODE_O_CIRCUMFLEX;
    table.codes['a' - 'a'][2] = CODE_A_BREVE;
    table.codes['o' - 'a'][3] = CODE_O_HORN;
    table.codes['u' - 'a'][3] = CODE_U_HORN;
    table.codes['d' - 'a'][4] = CODE_D_STROKE;
    return table;
}

constexpr SlotCodes SLOT_CODES = make_slot_codes();

unsigned slot_code(wchar_t letter, Mark mark) {
    const unsigned index = static_cast<unsigned>(letter) - L'a';
    const unsigned mark_index = static_cast<unsigned>(mark);
    return index < 26 && mark_index < 5 ? SLOT_CODES.codes[index][mark_index] : NOT_A_LETTER;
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

constexpr unsigned PACKED_BITS = 5 * MAX_LETTERS;

// Every syllable in use, packed and sorted, and where those of each first two letters
// start: entries [first_two[k], first_two[k + 1]) begin with the two codes k >> 5 and
// k & 31 (0 after a one-letter syllable), so a search looks at a few dozen entries.
constexpr unsigned TWO_LETTER_SHIFT = 5 * (MAX_LETTERS - 2);
constexpr std::size_t TWO_LETTER_BUCKETS = 32 * 32;
constexpr std::size_t SYLLABLE_BUCKET_COUNT = std::size_t{1} << SYLLABLE_BUCKET_BITS;

struct SortedSyllables {
    std::vector<std::uint64_t> packed;
    std::uint16_t first_two[TWO_LETTER_BUCKETS + 1] = {};
    bool usable = false;  // every entry went back to a packed syllable
};

SortedSyllables sort_syllables() {
    SortedSyllables table;
    const std::size_t count = SYLLABLE_BUCKETS[SYLLABLE_BUCKET_COUNT];
    table.packed.reserve(count);
    table.usable = true;
    for (std::size_t bucket = 0; bucket < SYLLABLE_BUCKET_COUNT; ++bucket) {
        for (std::size_t i = SYLLABLE_BUCKETS[bucket]; i < SYLLABLE_BUCKETS[bucket + 1]; ++i) {
            const std::uint64_t mixed = std::uint64_t{SYLLABLE_ENTRIES[i] >> 7} << SYLLABLE_BUCKET_BITS | bucket;
            const std::uint64_t packed = unmix_packed(mixed, PACKED_BITS);
            table.usable = table.usable && mix_packed(packed, PACKED_BITS) == mixed;
            table.packed.push_back(packed);
        }
    }
    std::sort(table.packed.begin(), table.packed.end());
    std::size_t entry = 0;
    for (std::size_t bucket = 0; bucket <= TWO_LETTER_BUCKETS; ++bucket) {
        while (entry < table.packed.size() && (table.packed[entry] >> TWO_LETTER_SHIFT) < bucket) ++entry;
        table.first_two[bucket] = static_cast<std::uint16_t>(entry);
    }
    return table;
}

// The generated table is constant data, so this runs at start-up, before any key.
const SortedSyllables SORTED = sort_syllables();

// Whether some syllable in use begins with the packed letters (length of them): they
// are its first letters exactly when its packed value lies between theirs and theirs
// with every later letter at its highest.
bool begins_packed(std::uint64_t packed, std::size_t length) {
    const unsigned free_bits = static_cast<unsigned>(5 * (MAX_LETTERS - length));
    const std::uint64_t low = packed << free_bits;
    const std::uint64_t high = low | ((std::uint64_t{1} << free_bits) - 1);
    const std::size_t first = SORTED.first_two[low >> TWO_LETTER_SHIFT];
    const std::size_t last = SORTED.first_two[(high >> TWO_LETTER_SHIFT) + 1];
    if (length <= 2) return first < last;
    const std::uint64_t* begin = SORTED.packed.data();
    const std::uint64_t* found = std::lower_bound(begin + first, begin + last, low);
    return found != begin + last && *found <= high;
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

// Whether slots[i, count) can follow the packed letters before them in a syllable in
// use, each open slot taking any mark its letter can get: depth first, a dead start cut
// at once, so that a word costs a few searches more than its letters.
// With marks_fixed, a letter with a mark keeps it; otherwise the last letter (and a u
// right before a last o) stays open too, as in word_may_become_syllable.
bool open_slots_begin(const LetterSlot* slots, std::size_t count, std::size_t i, std::uint64_t packed,
                      bool marks_fixed) {
    if (i == count) return true;
    const LetterSlot& slot = slots[i];
    const bool last = i + 1 == count;
    const bool u_before_last_o = i + 2 == count && slot.letter == L'u' && slots[count - 1].letter == L'o';
    unsigned codes[3];
    const bool open = slot.mark == Mark::none || (!marks_fixed && (last || u_before_last_o));
    std::size_t n = open ? open_codes(slot.letter, codes) : 0;
    if (n == 0) {
        codes[0] = slot_code(slot.letter, slot.mark);
        if (codes[0] == NOT_A_LETTER) return false;
        n = 1;
    }
    for (std::size_t c = 0; c < n; ++c) {
        const std::uint64_t next = packed << 5 | codes[c];
        if (begins_packed(next, i + 1) && open_slots_begin(slots, count, i + 1, next, marks_fixed)) return true;
    }
    return false;
}

}  // namespace

const std::vector<std::uint64_t>& syllables_in_use_in_order() { return SORTED.packed; }

bool syllable_starts_known() { return SORTED.usable; }

bool begins_syllable_in_use(const wchar_t* toneless, std::size_t length) {
    if (length == 0 || !SORTED.usable) return true;
    if (length > MAX_LETTERS) return false;
    std::uint64_t packed = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned code = char_code(toneless[i]);
        if (code == NOT_A_LETTER) return false;
        packed = packed << 5 | code;
    }
    return begins_packed(packed, length);
}

bool slots_may_become_syllable(const LetterSlot* slots, std::size_t count, bool vowel_seen, bool free_marks,
                               bool marks_fixed) {
    if (count == 0 || !SORTED.usable) return true;
    if (slots[count - 1].letter == L'd' && !vowel_seen) return true;
    if (count > MAX_LETTERS) return false;
    if (free_marks) return open_slots_begin(slots, count, 0, 0, marks_fixed);
    WordState word;
    std::copy(slots, slots + count, word.slots.items);
    word.slots.count = count;
    word.vowel_seen = vowel_seen;
    return word_may_become_syllable(word);
}

bool word_may_become_syllable(const WordState& word, bool free_marks) {
    if (!free_marks) return word_may_become_syllable(word);
    return slots_may_become_syllable(word.slots.items, word.slots.size(), word.vowel_seen, true, false);
}

bool word_may_become_syllable(const WordState& word) {
    const std::size_t count = word.slots.size();
    if (count == 0 || !SORTED.usable) return true;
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
            if (u_codes[u] == shown_u && last_codes[l] == shown_last) continue;  // tried first
            if (begins_packed(with_u << 5 | last_codes[l], count)) return true;
        }
    }
    return false;
}
