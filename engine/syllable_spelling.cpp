#include "engine/syllable_rules.h"

// The spelling rules as data: initials, rhymes and what may follow what. A file of its
// own, so that a program that only looks syllables up (the table holds only what these
// rules spell) carries none of it.
#include <algorithm>
#include <cstddef>

namespace {

// What may follow an initial.
enum InitialRule : std::uint8_t {
    FREE = 0,
    NO_FRONT = 1,    // never before i, e, ê, y (c, ng: k and ngh are written there)
    FRONT_ONLY = 2,  // only before i, e, ê (gh, ngh) or also y (k)
    NO_GLIDE = 4,    // no rhyme with a glide o or u (c, k, gh, ngh, gi: qu takes those)
    G_RULE = 8,      // g: never before e, ê, y (gh); before i it stands for gi (gì, giếng)
    GI_RULE = 16,    // gi: never before i or y (gi + i is written gi)
    QU_RULE = 32,    // qu: its own rhymes (the glide is the u of qu)
};

struct Initial {
    const wchar_t* text;
    std::uint8_t rule;
    const wchar_t* front;  // FRONT_ONLY: the letters that may follow
};

// Longest first where one is the start of another (ngh, ng, n), so that the first match
// that leaves a rhyme is tried first; every match is tried all the same.
const Initial INITIALS[] = {
    {L"ngh", FRONT_ONLY | NO_GLIDE, L"ieê"},
    {L"ch", FREE, nullptr}, {L"gh", FRONT_ONLY | NO_GLIDE, L"ieê"}, {L"gi", GI_RULE | NO_GLIDE, nullptr},
    {L"kh", FREE, nullptr}, {L"ng", NO_FRONT, nullptr}, {L"nh", FREE, nullptr},
    {L"ph", FREE, nullptr}, {L"qu", QU_RULE, nullptr}, {L"th", FREE, nullptr},
    {L"tr", FREE, nullptr},
    {L"b", FREE, nullptr}, {L"c", NO_FRONT | NO_GLIDE, nullptr}, {L"d", FREE, nullptr},
    {L"đ", FREE, nullptr}, {L"g", G_RULE, nullptr}, {L"h", FREE, nullptr},
    {L"k", FRONT_ONLY | NO_GLIDE, L"ieêy"}, {L"l", FREE, nullptr}, {L"m", FREE, nullptr},
    {L"n", FREE, nullptr}, {L"p", FREE, nullptr}, {L"r", FREE, nullptr}, {L"s", FREE, nullptr},
    {L"t", FREE, nullptr}, {L"v", FREE, nullptr}, {L"x", FREE, nullptr},
    {L"", FREE, nullptr},
};

enum RhymeKind : std::uint8_t {
    PLAIN,
    GLIDE,          // a glide o or u before the vowel (oa, oăn, uê, uyên)
    NEEDS_INITIAL,  // iê after an initial; with none it is written yê
    NO_INITIAL,     // yê with no initial (yêu, yên)
};

struct Rhyme {
    const wchar_t* text;
    RhymeKind kind;
};

// Sorted by code unit, for the binary search.
constexpr Rhyme RHYMES[] = {
    {L"a", PLAIN}, {L"ac", PLAIN}, {L"ach", PLAIN}, {L"ai", PLAIN}, {L"am", PLAIN},
    {L"an", PLAIN}, {L"ang", PLAIN}, {L"anh", PLAIN}, {L"ao", PLAIN}, {L"ap", PLAIN},
    {L"at", PLAIN}, {L"au", PLAIN}, {L"ay", PLAIN}, {L"e", PLAIN}, {L"ec", PLAIN},
    {L"em", PLAIN}, {L"en", PLAIN}, {L"eng", PLAIN}, {L"eo", PLAIN}, {L"ep", PLAIN},
    {L"et", PLAIN}, {L"i", PLAIN}, {L"ia", PLAIN}, {L"ich", PLAIN}, {L"im", PLAIN},
    {L"in", PLAIN}, {L"inh", PLAIN}, {L"ip", PLAIN}, {L"it", PLAIN}, {L"iu", PLAIN},
    {L"iêc", NEEDS_INITIAL}, {L"iêm", NEEDS_INITIAL}, {L"iên", NEEDS_INITIAL},
    {L"iêng", NEEDS_INITIAL}, {L"iêp", NEEDS_INITIAL}, {L"iêt", NEEDS_INITIAL},
    {L"iêu", NEEDS_INITIAL}, {L"o", PLAIN}, {L"oa", GLIDE}, {L"oac", GLIDE}, {L"oach", GLIDE},
    {L"oai", GLIDE}, {L"oam", GLIDE}, {L"oan", GLIDE}, {L"oang", GLIDE}, {L"oanh", GLIDE},
    {L"oao", GLIDE}, {L"oap", GLIDE}, {L"oat", GLIDE}, {L"oay", GLIDE}, {L"oc", PLAIN},
    {L"oe", GLIDE}, {L"oen", GLIDE}, {L"oeo", GLIDE}, {L"oet", GLIDE}, {L"oi", PLAIN},
    {L"om", PLAIN}, {L"on", PLAIN}, {L"ong", PLAIN}, {L"ooc", PLAIN}, {L"oong", PLAIN},
    {L"op", PLAIN}, {L"ot", PLAIN}, {L"oăc", GLIDE}, {L"oăm", GLIDE}, {L"oăn", GLIDE},
    {L"oăng", GLIDE}, {L"oăp", GLIDE}, {L"oăt", GLIDE}, {L"u", PLAIN}, {L"ua", PLAIN}, {L"uc", PLAIN},
    {L"ui", PLAIN}, {L"um", PLAIN}, {L"un", PLAIN}, {L"ung", PLAIN}, {L"up", PLAIN},
    {L"ut", PLAIN}, {L"uy", GLIDE}, {L"uya", GLIDE}, {L"uych", GLIDE}, {L"uynh", GLIDE}, {L"uyp", GLIDE},
    {L"uyt", GLIDE}, {L"uyu", GLIDE}, {L"uyên", GLIDE}, {L"uyêt", GLIDE}, {L"uân", GLIDE},
    {L"uâng", GLIDE}, {L"uât", GLIDE}, {L"uây", GLIDE}, {L"uê", GLIDE}, {L"uêch", GLIDE},
    {L"uênh", GLIDE}, {L"uôc", PLAIN}, {L"uôi", PLAIN}, {L"uôm", PLAIN}, {L"uôn", PLAIN},
    {L"uông", PLAIN}, {L"uôt", PLAIN}, {L"uơ", GLIDE}, {L"y", PLAIN}, {L"yêm", NO_INITIAL},
    {L"yên", NO_INITIAL}, {L"yêng", NO_INITIAL}, {L"yêt", NO_INITIAL}, {L"yêu", NO_INITIAL},
    {L"âc", PLAIN}, {L"âm", PLAIN}, {L"ân", PLAIN}, {L"âng", PLAIN}, {L"âp", PLAIN},
    {L"ât", PLAIN}, {L"âu", PLAIN}, {L"ây", PLAIN}, {L"ê", PLAIN}, {L"êch", PLAIN},
    {L"êm", PLAIN}, {L"ên", PLAIN}, {L"ênh", PLAIN}, {L"êp", PLAIN}, {L"êt", PLAIN},
    {L"êu", PLAIN}, {L"ô", PLAIN}, {L"ôc", PLAIN}, {L"ôi", PLAIN}, {L"ôm", PLAIN},
    {L"ôn", PLAIN}, {L"ông", PLAIN}, {L"ôp", PLAIN}, {L"ôt", PLAIN}, {L"ăc", PLAIN},
    {L"ăm", PLAIN}, {L"ăn", PLAIN}, {L"ăng", PLAIN}, {L"ăp", PLAIN}, {L"ăt", PLAIN},
    {L"ơ", PLAIN}, {L"ơi", PLAIN}, {L"ơm", PLAIN}, {L"ơn", PLAIN}, {L"ơp", PLAIN},
    {L"ơt", PLAIN}, {L"ư", PLAIN}, {L"ưa", PLAIN}, {L"ưc", PLAIN}, {L"ưi", PLAIN},
    {L"ưm", PLAIN}, {L"ưn", PLAIN}, {L"ưng", PLAIN}, {L"ưt", PLAIN}, {L"ưu", PLAIN},
    {L"ươc", PLAIN}, {L"ươi", PLAIN}, {L"ươm", PLAIN}, {L"ươn", PLAIN}, {L"ương", PLAIN},
    {L"ươp", PLAIN}, {L"ươt", PLAIN}, {L"ươu", PLAIN},
};

// What follows qu, whose u is the glide: qua for oa, que for oe, quân for uân, quy for uy.
// Sorted by code unit.
constexpr const wchar_t* QU_RHYMES[] = {
    L"a", L"ac", L"ach", L"ai", L"an", L"ang", L"anh", L"ao", L"at", L"au", L"ay", L"e",
    L"en", L"eo", L"et", L"i", L"it", L"o", L"oang", L"oăt", L"y", L"ych", L"ynh", L"yt",
    L"yên", L"yêt", L"âc", L"ân", L"âng", L"ât", L"ây", L"ê", L"êch", L"ên", L"ênh", L"êt",
    L"êu", L"ôc", L"ăc", L"ăm", L"ăn", L"ăng", L"ăp", L"ăt", L"ơ",
};

template <typename T, std::size_t N, typename Key>
constexpr bool sorted(const T (&table)[N], Key key) {
    for (std::size_t i = 1; i < N; ++i) {
        if (!(std::wstring_view(key(table[i - 1])) < std::wstring_view(key(table[i])))) return false;
    }
    return true;
}
static_assert(sorted(RHYMES, [](const Rhyme& r) { return r.text; }), "RHYMES must be sorted by code unit");
static_assert(sorted(QU_RHYMES, [](const wchar_t* r) { return r; }), "QU_RHYMES must be sorted by code unit");

const Rhyme* find_rhyme(std::wstring_view text) {
    const Rhyme* end = RHYMES + sizeof(RHYMES) / sizeof(RHYMES[0]);
    const Rhyme* found = std::lower_bound(RHYMES, end, text,
        [](const Rhyme& rhyme, std::wstring_view key) { return std::wstring_view(rhyme.text) < key; });
    return found != end && std::wstring_view(found->text) == text ? found : nullptr;
}

bool is_qu_rhyme(std::wstring_view text) {
    const wchar_t* const* end = QU_RHYMES + sizeof(QU_RHYMES) / sizeof(QU_RHYMES[0]);
    const wchar_t* const* found = std::lower_bound(QU_RHYMES, end, text,
        [](const wchar_t* rhyme, std::wstring_view key) { return std::wstring_view(rhyme) < key; });
    return found != end && std::wstring_view(*found) == text;
}

bool one_of(wchar_t c, const wchar_t* letters) {
    for (; *letters; ++letters) {
        if (*letters == c) return true;
    }
    return false;
}

bool rhyme_follows(const Initial& initial, std::wstring_view rhyme) {
    if (rhyme.empty()) return false;
    if (initial.rule & QU_RULE) return is_qu_rhyme(rhyme);
    const Rhyme* found = find_rhyme(rhyme);
    if (!found) return false;
    const bool no_initial = initial.text[0] == 0;
    if (found->kind == NEEDS_INITIAL && no_initial) return false;
    if (found->kind == NO_INITIAL && !no_initial) return false;
    if (found->kind == GLIDE && (initial.rule & NO_GLIDE)) return false;
    const wchar_t first = rhyme[0];
    if ((initial.rule & NO_FRONT) && one_of(first, L"ieêy")) return false;
    if ((initial.rule & FRONT_ONLY) && !one_of(first, initial.front)) return false;
    if ((initial.rule & G_RULE) && one_of(first, L"eêy")) return false;
    if ((initial.rule & GI_RULE) && one_of(first, L"iy")) return false;
    return true;
}

// A rhyme closed by p, t, c or ch takes only the acute or the dot below.
bool tone_fits(std::wstring_view rhyme, Tone tone) {
    const wchar_t last = rhyme.back();
    const bool checked = last == L'p' || last == L't' || last == L'c' ||
                         (last == L'h' && rhyme.size() >= 2 && rhyme[rhyme.size() - 2] == L'c');
    return !checked || tone == Tone::acute || tone == Tone::dot_below;
}

// Lower case, without the tone mark, and the tone; false for a letter that is not
// Vietnamese, a second tone mark, or a word longer than any syllable.
bool decode_letters(std::wstring_view text, SyllableParts& parts) {
    parts = SyllableParts{};
    if (text.empty() || text.size() > sizeof(parts.letters) / sizeof(parts.letters[0])) return false;
    for (wchar_t c : text) {
        const SyllableLetter letter = syllable_letter(c);
        if (letter.toneless == 0) return false;
        if (letter.tone != Tone::none) {
            if (parts.tone != Tone::none) return false;
            parts.tone = letter.tone;
        }
        parts.letters[parts.length++] = letter.toneless;
    }
    return true;
}

bool split_by_rules(SyllableParts& parts) {
    const std::wstring_view letters = parts.toneless();
    for (const Initial& initial : INITIALS) {
        const std::wstring_view start(initial.text);
        if (letters.substr(0, start.size()) != start) continue;
        const std::wstring_view rhyme = letters.substr(start.size());
        if (!rhyme_follows(initial, rhyme) || !tone_fits(rhyme, parts.tone)) continue;
        parts.initial_length = start.size();
        return true;
    }
    return false;
}

}  // namespace

bool parse_syllable(std::wstring_view text, SyllableParts& parts) {
    return decode_letters(text, parts) && split_by_rules(parts);
}

