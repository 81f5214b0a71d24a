/*
 * Tests the path from typed keys to Vietnamese text and back. The vowel table and render_syllable
 * are checked first with hand-built syllables, then Telex and VNI keys are parsed and rendered as
 * whole words. The same keys also go one at a time through compose_key and render_word, which work
 * in a WordState of fixed size and must agree with transform_word after each key. retype_text runs
 * the other way, from a text to keys that compose to it, or gives 0 when it finds none.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/host/test_text.h"

namespace {

// Slots written as letters, each followed by a mark sign: ^ circumflex, ( breve,
// + horn, - stroke; a capital letter sets upper.
Syllable syllable_of(const char* spelled, Tone tone) {
    Syllable s;
    for (const char* p = spelled; *p; ++p) {
        const char c = *p;
        // A mark sign changes the slot pushed last, so a spelling must begin with a letter.
        // "tie^ng" gives five slots, with the circumflex on the e.
        if (c == '^' || c == '(' || c == '+' || c == '-') {
            s.slots.back().mark = c == '^' ? Mark::circumflex
                                : c == '(' ? Mark::breve
                                : c == '+' ? Mark::horn
                                           : Mark::stroke;
            continue;
        }
        LetterSlot slot;
        // The letter is stored in lower case and its case in upper, the form vowel_row expects.
        // Other characters, such as 7, are stored as they are.
        slot.upper = c >= 'A' && c <= 'Z';
        slot.letter = static_cast<wchar_t>(slot.upper ? c - 'A' + 'a' : c);
        s.slots.push_back(slot);
    }
    s.tone = tone;
    return s;
}

struct RawCase {
    const char* raw;
    const char* text;
};

void expect_compositions(const std::vector<RawCase>& cases, bool vni) {
    const Convention convention = vni ? Convention::vni : Convention::telex;
    for (const RawCase& c : cases) {
        const std::wstring raw = w(c.raw);
        EXPECT_EQ(utf8(transform_word(raw, convention)), c.text) << (vni ? "VNI " : "Telex ") << c.raw;
        // The text always has one code unit per slot.
        const Syllable parsed = vni ? parse_vni(raw) : parse_telex(raw);
        // Keys that set a tone or a mark add no slot: nuwx is four keys but two slots, n and ư,
        // and renders as the two code units of nữ.
        EXPECT_EQ(render_syllable(parsed).size(), parsed.slots.size()) << c.raw;
    }
}

}  // namespace

// A row holds one letter in six tones, in the order none, acute, grave, hook above, tilde, dot
// below. i and y have a single row whatever the mark, and đ, which takes no tone, repeats itself
// in all six cells.
TEST(VowelTable, RowsFollowLetterAndMark) {
    struct Case { wchar_t letter; Mark mark; bool upper; const char* row; };
    const Case cases[] = {
        {L'a', Mark::none, false, "aáàảãạ"},
        {L'a', Mark::breve, false, "ăắằẳẵặ"},
        {L'a', Mark::circumflex, true, "ÂẤẦẨẪẬ"},
        {L'e', Mark::none, true, "EÉÈẺẼẸ"},
        {L'e', Mark::circumflex, false, "êếềểễệ"},
        {L'i', Mark::horn, false, "iíìỉĩị"},
        {L'i', Mark::none, true, "IÍÌỈĨỊ"},
        {L'o', Mark::circumflex, false, "ôốồổỗộ"},
        {L'o', Mark::horn, true, "ƠỚỜỞỠỢ"},
        {L'o', Mark::none, false, "oóòỏõọ"},
        {L'u', Mark::horn, false, "ưứừửữự"},
        {L'u', Mark::none, true, "UÚÙỦŨỤ"},
        {L'y', Mark::stroke, false, "yýỳỷỹỵ"},
        {L'y', Mark::breve, true, "YÝỲỶỸỴ"},
        {L'd', Mark::stroke, false, "đđđđđđ"},
        {L'd', Mark::stroke, true, "ĐĐĐĐĐĐ"},
    };
    for (const Case& c : cases) {
        const VowelRow* row = vowel_row(c.letter, c.mark, c.upper);
        ASSERT_NE(row, nullptr) << c.row;
        // The length is given because the row is read as six cells, not as a null-terminated
        // string.
        EXPECT_EQ(utf8(std::wstring(row->chars, 6)), c.row);
    }
    struct Missing { wchar_t letter; Mark mark; };
    // A mark the letter cannot carry has no row, and neither does plain d. L'A' is refused even
    // with upper set, because the case belongs in the flag and not in the letter.
    const Missing missing[] = {
        {L'a', Mark::horn}, {L'a', Mark::stroke}, {L'e', Mark::breve}, {L'e', Mark::horn},
        {L'o', Mark::breve}, {L'o', Mark::stroke}, {L'u', Mark::circumflex}, {L'u', Mark::breve},
        {L'd', Mark::none}, {L'd', Mark::horn}, {L'b', Mark::none}, {L'w', Mark::horn}, {L'A', Mark::none},
    };
    for (const Missing& m : missing) {
        EXPECT_EQ(vowel_row(m.letter, m.mark, false), nullptr) << static_cast<char>(m.letter);
        EXPECT_EQ(vowel_row(m.letter, m.mark, true), nullptr) << static_cast<char>(m.letter);
    }
}

// The capital half must be the lower half in capitals, cell by cell; this catches a
// mistyped code point in either half (the two halves are typed independently).
TEST(VowelTable, CapitalRowsMatchLowerRows) {
    const Mark marks[] = {Mark::none, Mark::circumflex, Mark::breve, Mark::horn, Mark::stroke};
    const wchar_t letters[] = {L'a', L'e', L'i', L'o', L'u', L'y', L'd'};
    int rows = 0;
    for (wchar_t letter : letters) {
        for (Mark mark : marks) {
            const VowelRow* lower = vowel_row(letter, mark, false);
            const VowelRow* upper = vowel_row(letter, mark, true);
            // A row present in one case only would escape the comparison below, so both must exist
            // or both be missing.
            ASSERT_EQ(lower == nullptr, upper == nullptr);
            if (!lower) continue;
            ++rows;
            for (int tone = 0; tone < 6; ++tone) {
                const unsigned l = static_cast<unsigned>(lower->chars[tone]);
                const unsigned u = static_cast<unsigned>(upper->chars[tone]);
                // Latin-1 and Latin Extended-A/B pair by 0x20 or by neighbouring code
                // points; the Vietnamese block U+1EA0..U+1EF9 puts the capital first.
                const bool paired = (l >= 0x1EA0 && l <= 0x1EF9) ? u + 1 == l
                                  : (l >= 0xE0 && l <= 0xFE) ? u + 0x20 == l
                                  : l < 0x80 ? u + 0x20 == l
                                             : u + 1 == l;
                // For example á U+00E1 pairs with Á U+00C1, ă U+0103 with Ă U+0102, and ấ U+1EA5
                // with Ấ U+1EA4.
                EXPECT_TRUE(paired) << std::hex << l << " " << u;
            }
        }
    }
    // By letter: a 3, e 2, i 5, o 3, u 2, y 5 and d 1. The count also fails if a lookup starts to
    // answer null in both cases, which the loop skips.
    EXPECT_EQ(rows, 21);  // i and y answer every mark with their one row
}

TEST(VowelTable, OnlyLowerCaseVowelsAreVowels) {
    // The range runs to the end of Latin Extended-B, so it shows that capitals and ready-made
    // letters such as é or ơ are not vowels here; callers must pass the base letter.
    for (wchar_t c = 0; c < 0x250; ++c) {
        const bool expected = c == L'a' || c == L'e' || c == L'i' || c == L'o' || c == L'u' || c == L'y';
        EXPECT_EQ(is_vowel(c), expected) << static_cast<unsigned>(c);
    }
}

TEST(Render, EdgeCases) {
    struct Case { const char* slots; Tone tone; const char* text; };
    // A mark without a row falls back to the plain letter and loses the tone too: a with a horn
    // and an acute gives a, not á. A stray mark on a consonant does no harm to the vowel after it,
    // as bá shows, and a word without a vowel drops its tone.
    const Case cases[] = {
        {"", Tone::acute, ""},
        {"a^", Tone::none, "â"},
        {"bcd", Tone::grave, "bcd"},
        {"d-", Tone::acute, "đ"},
        {"D-", Tone::dot_below, "Đ"},
        {"d^", Tone::none, "d"},
        {"d+", Tone::none, "d"},
        {"a+", Tone::acute, "a"},
        {"A+", Tone::acute, "A"},
        {"b+a", Tone::acute, "bá"},
        {"7", Tone::none, "7"},
        {"w", Tone::none, "w"},
        {"W", Tone::none, "W"},
        {"Ba", Tone::hook_above, "Bả"},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8(render_syllable(syllable_of(c.slots, c.tone))), c.text) << c.slots;
}

// Both styles from the same slots: only oa, oe and uy without a final differ.
TEST(Render, TonePlacementInBothStyles) {
    struct Case { const char* slots; Tone tone; const char* modern; const char* classic; };
    // Where the styles agree, a marked vowel takes the tone (tiếng, uyể), the later one if there
    // are two (người). Three plain vowels take it in the middle (oái, uỳu), and two without a
    // final on the first (hòi, mùa) outside the pairs that differ. In ána a consonant parts the
    // vowels, and the first keeps the tone.
    const Case cases[] = {
        {"hoa", Tone::grave, "hoà", "hòa"},
        {"hoe", Tone::grave, "hoè", "hòe"},
        {"khoe", Tone::hook_above, "khoẻ", "khỏe"},
        {"thuy", Tone::acute, "thuý", "thúy"},
        {"tuy", Tone::dot_below, "tuỵ", "tụy"},
        {"HOA", Tone::grave, "HOÀ", "HÒA"},
        {"Thuy", Tone::tilde, "Thuỹ", "Thũy"},
        {"oa", Tone::acute, "oá", "óa"},
        {"hoan", Tone::grave, "hoàn", "hoàn"},  // a final: on the second vowel in both
        {"toan", Tone::grave, "toàn", "toàn"},
        {"huynh", Tone::grave, "huỳnh", "huỳnh"},
        {"quy", Tone::acute, "quý", "quý"},  // the u of qu is no vowel
        {"qua", Tone::acute, "quá", "quá"},
        {"hoi", Tone::grave, "hòi", "hòi"},
        {"mua", Tone::grave, "mùa", "mùa"},
        {"gia", Tone::grave, "già", "già"},
        {"oai", Tone::acute, "oái", "oái"},
        {"uyu", Tone::grave, "uỳu", "uỳu"},
        {"ana", Tone::acute, "ána", "ána"},
        {"tie^ng", Tone::acute, "tiếng", "tiếng"},
        {"ngu+o+i", Tone::grave, "người", "người"},
        {"uye^", Tone::hook_above, "uyể", "uyể"},
        {"ou", Tone::grave, "òu", "òu"},
        {"i", Tone::tilde, "ĩ", "ĩ"},
        {"bcd", Tone::acute, "bcd", "bcd"},
    };
    for (const Case& c : cases) {
        const Syllable syllable = syllable_of(c.slots, c.tone);
        // Leaving the style out means modern.
        EXPECT_EQ(utf8(render_syllable(syllable)), c.modern) << c.slots;
        EXPECT_EQ(utf8(render_syllable(syllable, ToneStyle::classic)), c.classic) << c.slots;
    }
}

// Key by key, as the word buffer composes, the classic style follows the same keys.
TEST(Render, ClassicStyleKeyByKeyAndAfterALaterTone) {
    // The tone's place is worked out from the whole word, not fixed when its key arrives: hoaf
    // shows hòa, and a following n moves the tone to give hoàn. hoaf and hofa end the same.
    const struct { const char* raw; Convention convention; const char* text; } cases[] = {
        {"hoaf", Convention::telex, "hòa"},  {"hofa", Convention::telex, "hòa"},
        {"hoa2", Convention::vni, "hòa"},    {"thuys", Convention::telex, "thúy"},
        {"khoer", Convention::telex, "khỏe"}, {"hoafn", Convention::telex, "hoàn"},
        {"hoanf", Convention::telex, "hoàn"}, {"quys", Convention::telex, "quý"},
        {"binhf", Convention::telex, "bình"},
    };
    for (const auto& c : cases) {
        const std::wstring raw = w(c.raw);
        EXPECT_EQ(utf8(transform_word(raw, c.convention, ToneStyle::classic)), c.text) << c.raw;
        // The second route to the same text: the state takes one key at a time and never sees the
        // whole string, so a style that only transform_word respected would fail here.
        WordState state;
        word_state_clear(state);
        for (wchar_t key : raw) compose_key(state, key, c.convention);
        // The test takes the length from render_word's return value and does not count on a
        // terminator in the buffer.
        wchar_t text[WORD_CAPACITY];
        EXPECT_EQ(utf8(std::wstring(text, render_word(state, text, ToneStyle::classic))), c.text) << c.raw;
    }
}

// A Backspace can leave either placement in the field; the classic style retypes both,
// the modern one only its own.
TEST(RetypeText, ClassicStyleTakesBothPlacements) {
    struct Case { const char* text; ToneStyle style; const char* keys; };
    const Case cases[] = {
        {"hòa", ToneStyle::classic, "hoaf"},
        {"hoà", ToneStyle::classic, "hoaf"},  // hoàn less its n
        {"thúy", ToneStyle::classic, "thuys"},
        {"hoà", ToneStyle::modern, "hoaf"},
        {"hòa", ToneStyle::modern, ""},       // no keys give it in the modern style
    };
    for (const Case& c : cases) {
        const std::wstring text = w(c.text);
        WordState state;
        wchar_t keys[WORD_CAPACITY];
        const std::size_t count = retype_text(text.data(), text.size(), Convention::telex, state, keys, c.style);
        // A refusal returns 0, which makes the empty string expected for hòa in the modern style.
        EXPECT_EQ(utf8(std::wstring(keys, count)), c.keys) << c.text;
    }
}

// The u of qu and the i of gi belong to the initial when a vowel follows them.
TEST(TonePosition, QuAndGiBelongToTheInitial) {
    // In gì and gìn no vowel follows the i, so it carries the tone itself. The rule needs exactly
    // qu or an initial gi: the u of guaf takes the tone (gùa), as do the i of qis, which has no u,
    // and the i of ngiax, where the word starts with n.
    const std::vector<RawCase> telex = {
        {"quas", "quá"},     {"QUAS", "QUÁ"},   {"quer", "quẻ"},   {"quys", "quý"},
        {"giaf", "già"},     {"GIAF", "GIÀ"},   {"gios", "gió"},   {"giux", "giũ"},
        {"giuwax", "giữa"},  {"gif", "gì"},     {"ginf", "gìn"},   {"gieengs", "giếng"},
        {"nghiax", "nghĩa"}, {"ngiax", "ngĩa"}, {"Quas", "Quá"},   {"qUAS", "qUÁ"},
        {"quaf", "quà"},     {"guaf", "gùa"},   {"qis", "qí"},     {"quoocs", "quốc"},
    };
    expect_compositions(telex, false);
    const std::vector<RawCase> vni = {{"qua1", "quá"}, {"gia2", "già"}, {"gi2", "gì"}};
    expect_compositions(vni, true);
}

// Repeating a key takes its effect back and leaves the key as text: aaa gives aa, ass gives as.
// The next press starts afresh, so aaaa gives aâ and asss gives ás. A different tone key replaces
// the tone (asf gives à), and z removes it but stays a letter when there is none (az).
TEST(Telex, Compositions) {
    // The rows also show how far a key reaches. A tone key may stand between the two a of â (asa
    // gives ấ), but a consonant may not: tienge and dad stay as typed. The first key decides the
    // case, so Dd gives Đ and dD gives đ.
    const std::vector<RawCase> cases = {
        {"", ""},
        {"nuwx", "nữ"},        {"ddoongf", "đồng"},   {"truwowngf", "trường"}, {"nguwowif", "người"},
        {"tieengs", "tiếng"},  {"vieetj", "việt"},    {"giuwax", "giữa"},      {"hoaf", "hoà"},
        {"thuys", "thuý"},     {"quas", "quá"},       {"quys", "quý"},         {"giaf", "già"},
        {"muaf", "mùa"},       {"aa", "â"},           {"aaa", "aa"},           {"aaaa", "aâ"},
        {"asa", "ấ"},          {"aw", "ă"},           {"aww", "aw"},           {"ow", "ơ"},
        {"uw", "ư"},           {"uow", "uơ"},         {"uoww", "uow"},         {"uwo", "ưo"},
        {"uwow", "ươ"},        {"uwoww", "uow"},      {"aaw", "âw"},           {"oow", "ôw"},
        {"ew", "ew"},          {"w", "w"},            {"tw", "tw"},            {"truongw", "truongw"},
        {"tienge", "tienge"},  {"awa", "ăa"},         {"dd", "đ"},             {"ddd", "dd"},
        {"dddd", "dđ"},        {"dad", "dad"},        {"dadd", "dađ"},         {"s", "s"},
        {"sas", "sá"},         {"ass", "as"},         {"asss", "ás"},          {"asf", "à"},
        {"asfs", "á"},         {"asz", "a"},          {"az", "az"},            {"Dd", "Đ"},
        {"dD", "đ"},           {"DDd", "Dd"},         {"Ow", "Ơ"},             {"oW", "ơ"},
        {"UOW", "UƠ"},         {"aSs", "as"},         {"asS", "aS"},           {"NGUWOWIF", "NGƯỜI"},
        {"HOAF", "HOÀ"},
        // Beyond the basic rows: other tones, a tone key pair broken by a letter, undo letters.
        {"asas", "ấ"},         {"Aa", "Â"},           {"aA", "â"},             {"awaw", "ăă"},
        {"ajz", "a"},          {"azz", "azz"},         {"iw", "iw"},            {"yw", "yw"},
        {"awfw", "àw"},        {"ddaay", "đây"},      {"khoer", "khoẻ"},       {"tuyeetj", "tuyệt"},
        {"xin", "xin"},        {"ff", "ff"},          {"affa", "afa"},         {"a1", "a1"},
    };
    expect_compositions(cases, false);
}

// Only tones are taken back by a second press: a11 gives a1, while a66 keeps the mark and adds the
// digit, â6. A mark is not replaced by another either (o67 gives ô7). The 7 must follow its vowel,
// so nguo7i2 gives người but nguoi72 keeps the 7. A digit with nothing to act on is text, and 0
// only acts on a tone already set.
TEST(Vni, Compositions) {
    const std::vector<RawCase> cases = {
        {"", ""},
        {"Vie6t5", "Việt"},     {"D9o6ng2", "Đồng"},  {"tru7o7ng2", "trường"}, {"tu7o7ng2", "tường"},
        {"nguo7i2", "người"},   {"u7o7", "ươ"},       {"uo7", "uơ"},           {"u7o", "ưo"},
        {"nguoi72", "nguoì7"},  {"hoa2", "hoà"},      {"qua1", "quá"},         {"gia2", "già"},
        {"thuy1", "thuý"},      {"a1", "á"},          {"a11", "a1"},           {"a111", "á1"},
        {"a12", "à"},           {"a122", "a2"},       {"a15", "ạ"},            {"a10", "a"},
        {"a0", "a0"},           {"a100", "a0"},       {"1a", "1a"},            {"5", "5"},
        {"a6", "â"},            {"a66", "â6"},        {"u6", "u6"},            {"a16", "ấ"},
        {"a8", "ă"},            {"a88", "ă8"},        {"o8", "o8"},            {"o7", "ơ"},
        {"o77", "ơ7"},          {"o67", "ô7"},        {"o76", "ơ6"},           {"e7", "e7"},
        {"d9", "đ"},            {"d99", "đ9"},        {"D9", "Đ"},             {"a9", "a9"},
        {"dd", "dd"},           {"aw", "aw"},         {"A6", "Â"},             {"U7O7", "ƯƠ"},
        {"as", "as"},           {"a1a1", "áa"},       {"6", "6"},              {"d9a6y", "đây"},
        {"A14", "Ã"},           {"a1b1", "áb"},      {"9d", "9d"},
    };
    expect_compositions(cases, true);
}

// ươ stands only before a letter; at the end of a word the form is uơ, and the u of
// qu never takes the horn of the o.
TEST(Horn, UoTakesBothHornsOnlyBeforeALetter) {
    // Typing nguow shows nguơ, and the i after it gives the u its horn too: ngươi. A tone key is
    // no letter, so thuowr stays thuở. The z depends on its use: in thuowrz it removes the tone
    // and leaves thuơ, but in uowz there is no tone, so it becomes a letter and brings both horns.
    const std::vector<RawCase> telex = {
        {"thuowr", "thuở"}, {"THUOWR", "THUỞ"}, {"thuorw", "thuở"},  {"huow", "huơ"},
        {"khuow", "khuơ"},  {"quow", "quơ"},    {"QUOW", "QUƠ"},     {"quowf", "quờ"},
        {"uow", "uơ"},      {"nguowif", "người"}, {"nguowfi", "người"}, {"truwowngf", "trường"},
        {"ruowuj", "rượu"}, {"uwow", "ươ"},     {"uoww", "uow"},     {"uwoww", "uow"},
        {"nguow", "nguơ"},  {"nguowi", "ngươi"}, {"quowns", "quớn"}, {"quwa", "qưa"},
        {"muowjn", "mượn"}, {"uowz", "ươz"},     {"thuowrz", "thuơ"},
    };
    expect_compositions(telex, false);
    // A digit left over as text does not count as a letter: huo70 gives huơ0 with a plain u,
    // whereas uo7n gives ươn.
    const std::vector<RawCase> vni = {
        {"uo7", "uơ"},     {"thuo73", "thuở"}, {"uo77", "uơ7"},     {"u7o7", "ươ"},
        {"uo7n", "ươn"},   {"quo7", "quơ"},    {"nguo7i2", "người"}, {"huo730", "huơ"}, {"huo70", "huơ0"},
        {"uo71", "uớ"},    {"u7o", "ưo"},
    };
    expect_compositions(vni, true);
}

TEST(TransformWord, FollowsTheConvention) {
    EXPECT_EQ(transform_word(L"dd", Convention::telex), w("đ"));
    EXPECT_EQ(transform_word(L"d9", Convention::telex), L"d9");
    EXPECT_EQ(transform_word(L"dd", Convention::vni), L"dd");
    EXPECT_EQ(transform_word(L"d9", Convention::vni), w("đ"));
}

// Every raw string composes, to one code unit per slot; a single key composes to itself.
TEST(TransformWord, AnyRawStringComposes) {
    // The set mixes vowels, mark and tone keys of both conventions, the q and g of the special
    // initials, a capital, and é, which is not a base letter. The count leaves out the terminating
    // null.
    const wchar_t keys[] = L"aeouwdszfqgi17690A\u00e9";
    const std::size_t count = sizeof(keys) / sizeof(keys[0]) - 1;
    for (bool vni : {false, true}) {
        for (std::size_t n = 0; n < count; ++n) {
            const std::wstring one(1, keys[n]);
            const Syllable s = vni ? parse_vni(one) : parse_telex(one);
            EXPECT_EQ(render_syllable(s), one);
        }
        std::wstring raw(4, L' ');
        // All strings of four keys: 19 to the fourth is 130,321 for each convention.
        for (std::size_t a = 0; a < count; ++a)
            for (std::size_t b = 0; b < count; ++b)
                for (std::size_t c = 0; c < count; ++c)
                    for (std::size_t d = 0; d < count; ++d) {
                        raw[0] = keys[a]; raw[1] = keys[b]; raw[2] = keys[c]; raw[3] = keys[d];
                        const Syllable s = vni ? parse_vni(raw) : parse_telex(raw);
                        // A key adds at most one slot. This bound lets a buffer of WORD_CAPACITY
                        // hold the text of that many keys.
                        ASSERT_LE(s.slots.size(), raw.size());
                        ASSERT_EQ(render_syllable(s).size(), s.slots.size());
                    }
    }
}

// Keys for a text that a Backspace left: every common syllable and every beginning of
// it is retyped to keys that compose to exactly that text, under both conventions.
TEST(RetypeText, GivesKeysForEveryBeginningOfACommonSyllable) {
    std::ifstream in(ZUMIRA_SYLLABLES_TSV);
    std::string line;
    // The first line is read and dropped, so it is not tested or counted as a word.
    std::getline(in, line);
    int words = 0;
    while (std::getline(in, line)) {
        // The word is the field after the last tab. Without a tab, rfind gives npos, and adding 1
        // wraps to 0, which takes the whole line.
        const std::wstring word = w(line.substr(line.rfind('\t') + 1).c_str());
        ++words;
        for (Convention convention : {Convention::telex, Convention::vni}) {
            // Each length is a text that deleting from the end can leave, including forms that are
            // no syllable by themselves, such as the first letters of a word with its tone still
            // to the right or already placed.
            for (std::size_t length = 1; length <= word.size(); ++length) {
                WordState state;
                wchar_t keys[WORD_CAPACITY];
                const std::size_t count = retype_text(word.data(), length, convention, state, keys);
                // Zero means refused. Stopping here names the text itself, where the comparisons
                // below would only show an empty string.
                ASSERT_GT(count, 0u) << utf8(word.substr(0, length));
                const std::wstring raw(keys, count);
                EXPECT_EQ(transform_word(raw, convention), word.substr(0, length)) << utf8(raw);
                wchar_t text[WORD_CAPACITY];
                // retype_text fills the state as well as the keys, and both must stand for the
                // same text.
                EXPECT_EQ(std::wstring(text, render_word(state, text)), word.substr(0, length));
            }
        }
    }
    // Without this count, a file that cannot be opened would leave the loop unentered and the test
    // would pass.
    EXPECT_EQ(words, 2000);
}

// Texts that no keys give are refused rather than retyped to something else.
TEST(RetypeText, RefusesTextsNoKeysGive) {
    struct Case { Convention convention; const char* text; };
    const Case cases[] = {
        {Convention::telex, "aá"},  // two plain vowels at the end take the tone on the first
        {Convention::telex, "áà"},  // one tone per word
        {Convention::vni, "a6"},    // 6 after a is always a mark
        {Convention::telex, "đd"},  // d after đ undoes the stroke
    };
    for (const Case& c : cases) {
        const std::wstring text = w(c.text);
        WordState state;
        wchar_t keys[WORD_CAPACITY];
        EXPECT_EQ(retype_text(text.data(), text.size(), c.convention, state, keys), 0u) << c.text;
    }
    // One more letter than the keys array can hold. Each b needs a key of its own, so the text
    // must be refused before anything is written past the end.
    const std::wstring long_text(WORD_CAPACITY + 1, L'b');
    WordState state;
    wchar_t keys[WORD_CAPACITY];
    EXPECT_EQ(retype_text(long_text.data(), long_text.size(), Convention::telex, state, keys), 0u);
}

// Key by key in fixed storage, any keys give after every key what the whole raw string
// gives; after WORD_CAPACITY keys the word refuses more and stays as it was.
TEST(WordState, ComposesKeyByKeyAsTheWholeRaw) {
    const wchar_t keys[] = L"aeiouyAEOUwWdDsfrxjzSZqgnt0123456789\u00e9\u0110 ";
    const std::size_t count = sizeof(keys) / sizeof(keys[0]) - 1;
    // A fixed seed repeats the same keys on each run, so a failure can be reproduced.
    unsigned seed = 99;
    for (int round = 0; round < 4000; ++round) {
        const Convention convention = round % 2 ? Convention::vni : Convention::telex;
        WordState state;
        std::wstring raw;
        wchar_t text[WORD_CAPACITY];
        // Lengths go round from 1 to WORD_CAPACITY, so the capacity itself is reached many times
        // in the 4000 rounds.
        const std::size_t length = 1 + round % WORD_CAPACITY;
        for (std::size_t n = 0; n < length; ++n) {
            seed = seed * 1103515245u + 12345u;
            // The high bits are used because the low bits of such a generator repeat after a short
            // cycle. The unsigned product may wrap, which is well defined.
            raw.push_back(keys[(seed >> 16) % count]);
            ASSERT_TRUE(compose_key(state, raw.back(), convention));
            // Comparing after each key, not just at the end, catches a state that goes wrong for a
            // while and then recovers, which the user would see on screen.
            ASSERT_EQ(std::wstring(text, render_word(state, text)), transform_word(raw, convention)) << utf8(raw);
        }
        if (length == WORD_CAPACITY) {
            // The limit counts keys, not letters shown: a word with undone marks or tones is full
            // after WORD_CAPACITY keys even if its text is shorter.
            EXPECT_FALSE(compose_key(state, L'a', convention));
            // raw does not hold the refused a, so equality shows that the refusal left the state
            // as it was.
            EXPECT_EQ(std::wstring(text, render_word(state, text)), transform_word(raw, convention));
        }
    }
}
