#include "engine/engine.h"

#include <cwctype>

#include "engine/parser_shared.h"
#include "engine/vowel_table.h"

namespace {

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

int tone_position(const std::vector<LetterSlot>& slots, ToneStyle style) {
    return tone_position(slots.data(), slots.size(), style);
}

int tone_position(const LetterSlot* slots, std::size_t count, ToneStyle style) {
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
    const bool on_second = (first == L'o' && (second == L'a' || second == L'e')) || (first == L'u' && second == L'y');
    if (on_second && style == ToneStyle::modern) return last;  // oà, oè, uý
    return before_last;                                           // òa, òe, úy; òi, ùa, ài, ìu
}

std::size_t render_slots(const LetterSlot* slots, std::size_t count, Tone tone, wchar_t* out, ToneStyle style) {
    const int tone_column = static_cast<int>(tone);
    const bool toned = tone_column >= 1 && tone_column <= 5;
    const int position = toned ? tone_position(slots, count, style) : -1;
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

std::wstring render_syllable(const Syllable& syllable, ToneStyle style) {
    std::wstring text(syllable.slots.size(), L'\0');
    render_slots(syllable.slots.data(), syllable.slots.size(), syllable.tone, &text[0], style);
    return text;
}

std::wstring transform_word(const std::wstring& raw, Convention convention, ToneStyle style) {
    return render_syllable(convention == Convention::vni ? parse_vni(raw) : parse_telex(raw), style);
}

std::wstring transform_word(const std::wstring& raw, Convention convention, ToneStyle style,
                            const ComposeOptions& options) {
    return render_syllable(parse_whole(raw, nullptr, convention, &options), style);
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
