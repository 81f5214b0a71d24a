#pragma once
// The composition engine: the raw keys of one word in, precomposed Vietnamese out.
// Pure functions; no Windows dependency. Strings hold UTF-16 code units, one per
// wchar_t (on Linux each wchar_t simply holds one code unit).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The diacritic a later key has put on a letter.
enum class Mark : std::int32_t { none = 0, circumflex = 1, breve = 2, horn = 3, stroke = 4 };

// The tone of the whole word; its value is also the column of a VowelRow.
enum class Tone : std::int32_t { none = 0, acute = 1, grave = 2, hook_above = 3, tilde = 4, dot_below = 5 };

// One character of the parsed word. A parser only ever changes `mark` after creating it.
struct LetterSlot {
    wchar_t letter = 0;      // the key lower-cased with towlower
    bool upper = false;      // iswupper of the key: shown in capitals
    Mark mark = Mark::none;
};

struct Syllable {
    std::vector<LetterSlot> slots;  // typing order; mark and tone keys add none
    Tone tone = Tone::none;
};

// A letter without tone, then with tones 1 to 5; all precomposed, all in the BMP.
struct VowelRow {
    wchar_t chars[6];
};

// True for the lower-case vowels a, e, i, o, u and y only.
bool is_vowel(wchar_t c);

// The row for letter and mark (capitals when upper), or nullptr when the pair has none.
const VowelRow* vowel_row(wchar_t letter, Mark mark, bool upper);

// Where the tone of oa, oe and uy goes in a syllable without a final: on the second
// vowel (modern: hoà, hoè, thuý) or on the first (classic: hòa, hòe, thúy). Every other
// syllable places it the same way in both (hoàn, quý, khuyên).
enum class ToneStyle { modern, classic };

// Index of the slot that carries the tone, or -1 when no slot holds a vowel.
int tone_position(const std::vector<LetterSlot>& slots, ToneStyle style = ToneStyle::modern);
int tone_position(const LetterSlot* slots, std::size_t count, ToneStyle style = ToneStyle::modern);

// One UTF-16 code unit per slot.
std::wstring render_syllable(const Syllable& syllable, ToneStyle style = ToneStyle::modern);

Syllable parse_telex(const std::wstring& raw);
Syllable parse_vni(const std::wstring& raw);

// The way keys add marks and tones: letters (Telex) or digits (VNI).
enum class Convention { telex, vni };

// How keys compose beyond the rules of the last slot, both off unless the user turns
// them on.
struct ComposeOptions {
    // A mark key (Telex w, a doubling a, e or o, d; VNI 6 to 9) that the last slot does
    // not take marks the earlier letter it belongs to, when that makes a syllable in use
    // (choiw: chơi, chua7: chưa); a Telex w alone or after a consonant gives ư.
    bool free_marks = false;
    // cc, gg, kk, nn, qq, pp, tt at the start give ch, gi, kh, ng, qu, ph, th; g, h, k
    // right after a vowel give ng, nh, ch where that makes a syllable in use (so a word
    // may show one letter more than its keys).
    bool quick_consonants = false;
};

// Composes raw under the given convention. Any keys, of any length.
std::wstring transform_word(const std::wstring& raw, Convention convention, ToneStyle style = ToneStyle::modern);
std::wstring transform_word(const std::wstring& raw, Convention convention, ToneStyle style,
                            const ComposeOptions& options);

// A list with its room inside: no allocation, ever.
template <class T, std::size_t N>
struct FixedList {
    using value_type = T;
    T items[N];
    std::size_t count = 0;

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    T& back() { return items[count - 1]; }
    const T& back() const { return items[count - 1]; }
    T& operator[](std::size_t i) { return items[i]; }
    const T& operator[](std::size_t i) const { return items[i]; }
    void push_back(const T& value) {
        if (count < N) items[count++] = value;
    }
};

// The longest word composed key by key: no Vietnamese word comes near it.
constexpr std::size_t WORD_CAPACITY = 64;

// A word composed one key at a time, in fixed storage: the parser's state after the keys
// so far, so that a further key costs one rule and one rendering instead of a parse of
// the whole word. After the same keys it renders exactly what transform_word gives.
struct WordState {
    FixedList<LetterSlot, WORD_CAPACITY> slots;
    // u slots that hold a horn only because of the o right after them (uow, uo7); the
    // horn shows only while a letter stands after that o.
    FixedList<unsigned char, WORD_CAPACITY> pending_horns;
    Tone tone = Tone::none;
    wchar_t last_tone_key = 0;  // the key before set the tone: a repeat undoes it
    bool vowel_seen = false;
    std::size_t keys = 0;
    std::size_t lone_w = 0;  // 1 + the index of a ư that a lone w made (free marks), or 0
};

// Back to the empty word without touching the storage.
void word_state_clear(WordState& word);

// Adds one key; false (and nothing changes) once the word holds WORD_CAPACITY keys.
bool compose_key(WordState& word, wchar_t key, Convention convention, const ComposeOptions& options = {});

// Writes the word's text to out (room for WORD_CAPACITY code units); returns its length.
std::size_t render_word(const WordState& word, wchar_t* out, ToneStyle style = ToneStyle::modern);

// Keys that give exactly text under the convention, for a text that no longer follows
// from the keys typed (a Backspace took its last character): each character's letter
// and mark keys, the tone key last. On success word holds their composition and keys
// (room for WORD_CAPACITY) the keys, and the result is their count; 0 when no such keys
// were found within WORD_CAPACITY (and for the empty text). Under the classic style a
// text in the modern placement is taken too: a Backspace can leave one (hoàn less its n
// shows hoà), and the next key renders the word in the classic placement again.
std::size_t retype_text(const wchar_t* text, std::size_t length, Convention convention, WordState& word,
                        wchar_t* keys, ToneStyle style = ToneStyle::modern, const ComposeOptions& options = {});

