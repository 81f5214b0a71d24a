#include "engine/engine.h"

#include <cwctype>

#include "engine/parser_shared.h"

namespace {

// Rows in the order of ROW_* below: thirteen lower-case rows, then the same in capitals.
constexpr VowelRow VOWEL_TABLE[26] = {
    {{0x0061, 0x00E1, 0x00E0, 0x1EA3, 0x00E3, 0x1EA1}},  // a
    {{0x0103, 0x1EAF, 0x1EB1, 0x1EB3, 0x1EB5, 0x1EB7}},  // ă
    {{0x00E2, 0x1EA5, 0x1EA7, 0x1EA9, 0x1EAB, 0x1EAD}},  // â
    {{0x0065, 0x00E9, 0x00E8, 0x1EBB, 0x1EBD, 0x1EB9}},  // e
    {{0x00EA, 0x1EBF, 0x1EC1, 0x1EC3, 0x1EC5, 0x1EC7}},  // ê
    {{0x0069, 0x00ED, 0x00EC, 0x1EC9, 0x0129, 0x1ECB}},  // i
    {{0x006F, 0x00F3, 0x00F2, 0x1ECF, 0x00F5, 0x1ECD}},  // o
    {{0x00F4, 0x1ED1, 0x1ED3, 0x1ED5, 0x1ED7, 0x1ED9}},  // ô
    {{0x01A1, 0x1EDB, 0x1EDD, 0x1EDF, 0x1EE1, 0x1EE3}},  // ơ
    {{0x0075, 0x00FA, 0x00F9, 0x1EE7, 0x0169, 0x1EE5}},  // u
    {{0x01B0, 0x1EE9, 0x1EEB, 0x1EED, 0x1EEF, 0x1EF1}},  // ư
    {{0x0079, 0x00FD, 0x1EF3, 0x1EF7, 0x1EF9, 0x1EF5}},  // y
    {{0x0111, 0x0111, 0x0111, 0x0111, 0x0111, 0x0111}},  // đ
    {{0x0041, 0x00C1, 0x00C0, 0x1EA2, 0x00C3, 0x1EA0}},  // A
    {{0x0102, 0x1EAE, 0x1EB0, 0x1EB2, 0x1EB4, 0x1EB6}},  // Ă
    {{0x00C2, 0x1EA4, 0x1EA6, 0x1EA8, 0x1EAA, 0x1EAC}},  // Â
    {{0x0045, 0x00C9, 0x00C8, 0x1EBA, 0x1EBC, 0x1EB8}},  // E
    {{0x00CA, 0x1EBE, 0x1EC0, 0x1EC2, 0x1EC4, 0x1EC6}},  // Ê
    {{0x0049, 0x00CD, 0x00CC, 0x1EC8, 0x0128, 0x1ECA}},  // I
    {{0x004F, 0x00D3, 0x00D2, 0x1ECE, 0x00D5, 0x1ECC}},  // O
    {{0x00D4, 0x1ED0, 0x1ED2, 0x1ED4, 0x1ED6, 0x1ED8}},  // Ô
    {{0x01A0, 0x1EDA, 0x1EDC, 0x1EDE, 0x1EE0, 0x1EE2}},  // Ơ
    {{0x0055, 0x00DA, 0x00D9, 0x1EE6, 0x0168, 0x1EE4}},  // U
    {{0x01AF, 0x1EE8, 0x1EEA, 0x1EEC, 0x1EEE, 0x1EF0}},  // Ư
    {{0x0059, 0x00DD, 0x1EF2, 0x1EF6, 0x1EF8, 0x1EF4}},  // Y
    {{0x0110, 0x0110, 0x0110, 0x0110, 0x0110, 0x0110}},  // Đ
};

constexpr int CAPITAL_ROWS = 13;
constexpr int NO_ROW = -1;
enum : int {
    ROW_A, ROW_A_BREVE, ROW_A_CIRCUMFLEX, ROW_E, ROW_E_CIRCUMFLEX, ROW_I, ROW_O,
    ROW_O_CIRCUMFLEX, ROW_O_HORN, ROW_U, ROW_U_HORN, ROW_Y, ROW_D_STROKE
};

// Rows by mark (none, circumflex, breve, horn, stroke) for each letter a to z: the
// letters with a row are a, d, e, i, o, u and y.
constexpr int ROWS_BY_LETTER[26][5] = {
    {ROW_A, ROW_A_CIRCUMFLEX, ROW_A_BREVE, NO_ROW, NO_ROW},              // a
    {NO_ROW, NO_ROW, NO_ROW, NO_ROW, NO_ROW},                            // b
    {NO_ROW, NO_ROW, NO_ROW, NO_ROW, NO_ROW},                            // c
    {NO_ROW, NO_ROW, NO_ROW, NO_ROW, ROW_D_STROKE},                      // d
    {ROW_E, ROW_E_CIRCUMFLEX, NO_ROW, NO_ROW, NO_ROW},                   // e
    {NO_ROW, NO_ROW, NO_ROW, NO_ROW, NO_ROW},                            // f
    {NO_ROW, NO_ROW, NO_ROW, NO_ROW, NO_ROW},                            // g
    {NO_ROW, NO_ROW, NO_ROW, NO_ROW, NO_ROW},                            // h
    {ROW_I, ROW_I, ROW_I, ROW_I, ROW_I},                                 // i
    {NO_ROW, NO_ROW, NO_ROW, NO_ROW, NO_ROW},                            // j
    {NO_ROW, NO_ROW, NO_ROW, NO_ROW, NO_ROW},                            // k
    {NO_ROW, NO_ROW, NO_ROW, NO_ROW, NO_ROW},                            // l
    {NO_ROW, NO_ROW, NO_ROW, NO_ROW, NO_ROW},                            // m
    {NO_ROW, NO_ROW, NO_ROW, NO_ROW, NO_ROW},                            // n
    {ROW_O, ROW_O_CIRCUMFLEX, NO_ROW, ROW_O_HORN, NO_ROW},               // o
    {NO_ROW, NO_ROW, NO_ROW, NO_ROW, NO_ROW},                            // p
    {NO_ROW, NO_ROW, NO_ROW, NO_ROW, NO_ROW},                            // q
    {NO_ROW, NO_ROW, NO_ROW, NO_ROW, NO_ROW},                            // r
    {NO_ROW, NO_ROW, NO_ROW, NO_ROW, NO_ROW},                            // s
    {NO_ROW, NO_ROW, NO_ROW, NO_ROW, NO_ROW},                            // t
    {ROW_U, NO_ROW, NO_ROW, ROW_U_HORN, NO_ROW},                         // u
    {NO_ROW, NO_ROW, NO_ROW, NO_ROW, NO_ROW},                            // v
    {NO_ROW, NO_ROW, NO_ROW, NO_ROW, NO_ROW},                            // w
    {NO_ROW, NO_ROW, NO_ROW, NO_ROW, NO_ROW},                            // x
    {ROW_Y, ROW_Y, ROW_Y, ROW_Y, ROW_Y},                                 // y
    {NO_ROW, NO_ROW, NO_ROW, NO_ROW, NO_ROW},                            // z
};

// What each letter a to z shows under each mark, in each case, with each tone: the
// vowel table where the pair has a row, the plain letter where it has none. One lookup
// per slot, with no branch on the kind of letter, keeps rendering cheap in the hook.
struct GlyphTable {
    wchar_t chars[26][5][2][6];  // letter - 'a', mark, upper, tone
};

constexpr GlyphTable make_glyph_table() {
    GlyphTable table{};
    for (int letter = 0; letter < 26; ++letter)
        for (int mark = 0; mark < 5; ++mark)
            for (int upper = 0; upper < 2; ++upper)
                for (int tone = 0; tone < 6; ++tone) {
                    const int row = ROWS_BY_LETTER[letter][mark];
                    table.chars[letter][mark][upper][tone] =
                        row != NO_ROW ? VOWEL_TABLE[row + (upper ? CAPITAL_ROWS : 0)].chars[tone]
                                      : static_cast<wchar_t>((upper ? L'A' : L'a') + letter);
                }
    return table;
}

constexpr GlyphTable GLYPHS = make_glyph_table();

// The vowels a, e, i, o, u and y as bits by letter minus 'a'.
const unsigned long VOWEL_BITS = (1ul << 0) | (1ul << 4) | (1ul << 8) | (1ul << 14) | (1ul << 20) | (1ul << 24);

// The u of qu and the i of gi belong to the initial when a vowel follows them
// (quá, già, giếng), but gì and gìn keep the i as their vowel.
bool is_part_of_initial(const LetterSlot* slots, std::size_t count, std::size_t index) {
    if (index != 1 || count < 3 || !is_vowel(slots[2].letter)) return false;
    return (slots[0].letter == L'q' && slots[1].letter == L'u') ||
           (slots[0].letter == L'g' && slots[1].letter == L'i');
}

}  // namespace

bool is_vowel(wchar_t c) {
    return c >= L'a' && c <= L'z' && ((VOWEL_BITS >> (c - L'a')) & 1u) != 0;
}

const VowelRow* vowel_row(wchar_t letter, Mark mark, bool upper) {
    const int mark_index = static_cast<int>(mark);
    if (mark_index < 0 || mark_index > 4 || letter < L'a' || letter > L'z') return nullptr;
    const int row = ROWS_BY_LETTER[letter - L'a'][mark_index];
    if (row == NO_ROW) return nullptr;
    return &VOWEL_TABLE[row + (upper ? CAPITAL_ROWS : 0)];
}

int tone_position(const std::vector<LetterSlot>& slots) { return tone_position(slots.data(), slots.size()); }

int tone_position(const LetterSlot* slots, std::size_t count) {
    // Only the last two vowels and whether any vowel is marked matter, so one pass
    // keeps those instead of collecting every vowel index.
    int last = -1;
    int before_last = -1;
    int last_marked = -1;
    int vowel_count = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!is_vowel(slots[i].letter) || is_part_of_initial(slots, count, i)) continue;
        before_last = last;
        last = static_cast<int>(i);
        ++vowel_count;
        if (slots[i].mark != Mark::none) last_marked = last;
    }
    if (vowel_count == 0) return -1;
    if (last_marked >= 0) return last_marked;  // ươ on ơ, uyê on ê
    if (!is_vowel(slots[count - 1].letter)) return last;
    if (vowel_count == 1) return last;

    const wchar_t first = slots[before_last].letter;
    const wchar_t second = slots[last].letter;
    if (first == L'o') return (second == L'a' || second == L'e') ? last : before_last;  // oà, oè; òi
    if (first == L'u' && second == L'y') return last;                                  // uý
    return before_last;                                                                  // ùa, ài, ìu
}

std::size_t render_slots(const LetterSlot* slots, std::size_t count, Tone tone, wchar_t* out) {
    const int tone_column = static_cast<int>(tone);
    const bool toned = tone_column >= 1 && tone_column <= 5;
    const int position = toned ? tone_position(slots, count) : -1;
    for (std::size_t i = 0; i < count; ++i) {
        const LetterSlot& slot = slots[i];
        const unsigned letter = static_cast<unsigned>(slot.letter) - L'a';
        const unsigned mark = static_cast<unsigned>(slot.mark);
        if (letter < 26 && mark < 5) {
            out[i] = GLYPHS.chars[letter][mark][slot.upper ? 1 : 0][static_cast<int>(i) == position ? tone_column : 0];
        } else if (!slot.upper) {
            out[i] = slot.letter;
        } else {
            out[i] = static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(slot.letter)));
        }
    }
    return count;
}

std::wstring render_syllable(const Syllable& syllable) {
    std::wstring text(syllable.slots.size(), L'\0');
    render_slots(syllable.slots.data(), syllable.slots.size(), syllable.tone, &text[0]);
    return text;
}

std::wstring transform_word(const std::wstring& raw, Convention convention) {
    return render_syllable(convention == Convention::vni ? parse_vni(raw) : parse_telex(raw));
}

void decompose_char(wchar_t c, LetterSlot& slot, Tone& tone) {
    // Letter by letter and mark by mark, so that i and y under any mark come out plain.
    for (int letter = 0; letter < 26; ++letter) {
        for (int mark = 0; mark < 5; ++mark) {
            const int row = ROWS_BY_LETTER[letter][mark];
            if (row == NO_ROW) continue;
            for (int upper = 0; upper < 2; ++upper) {
                const VowelRow& chars = VOWEL_TABLE[row + (upper ? CAPITAL_ROWS : 0)];
                for (int column = 0; column < 6; ++column) {
                    if (chars.chars[column] != c) continue;
                    slot.letter = static_cast<wchar_t>(L'a' + letter);
                    slot.upper = upper != 0;
                    slot.mark = static_cast<Mark>(mark);
                    tone = static_cast<Tone>(row == ROW_D_STROKE ? 0 : column);
                    return;
                }
            }
        }
    }
    slot = slot_for_key(c);
    tone = Tone::none;
}
