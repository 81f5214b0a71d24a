#pragma once
// What the field of the word showed before it: a few bytes per field that the word-end
// rule weighs (input/foreign_word.h) and auto-capitals read. It follows the word's
// field: whatever ends the word without typing into the field (another field or window,
// a click, a shortcut, an arrow key) resets it, since the caret may stand elsewhere.
// Fixed size, no allocation; written on the UI thread (the hook's) only.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The language of a decided word. none: it tells nothing (a number, a toneless word
// that both languages spell as typed: an, con), and the language before it goes on;
// unknown: it was decided without the words before it (after a comma, a name), and
// the language before it no longer holds.
enum class WordLanguage : std::uint8_t { none, vietnamese, english, unknown };

// The case of a word's letters. capitals: two or more letters, all capitals (CHÚ, URI);
// capitalised: a first capital and more letters, the rest lower case; none: no letter, or
// one capital alone (Ý, A), which tells nothing.
enum class WordCase : std::uint8_t { none, lower, capitalised, capitals, mixed };

constexpr std::size_t FIELD_TAIL_CAPACITY = 16, FIELD_TAIL_ROOM = 4 * FIELD_TAIL_CAPACITY;

struct FieldContext {
    // The last characters that reached the field before the word being typed, newest
    // last: the finished words as they were left and the characters between them. Room
    // for four times the tail, so that a word joins it with one short copy; the last
    // FIELD_TAIL_CAPACITY units move to the front only when the room is full, once in
    // some ten words. Read it through field_tail.
    wchar_t tail[FIELD_TAIL_ROOM] = {};
    std::uint8_t tail_length = 0;
    WordLanguage language = WordLanguage::none;  // of the last word that told one
    std::uint8_t words = 0;                      // words decided since the reset, at most 255
};

void field_context_reset(FieldContext& context);

// The tail, oldest first: at most FIELD_TAIL_CAPACITY characters, fewer after a reset.
std::wstring_view field_tail(const FieldContext& context);

// Characters reached the field after the tail (the oldest fall off the front).
void field_tail_push(FieldContext& context, wchar_t c);
void field_tail_push(FieldContext& context, std::wstring_view text);

// A Backspace outside a word took the tail's last character (nothing when it is empty:
// the field held more than the tail knows, and what is left is unknown).
void field_tail_erase_last(FieldContext& context);

// A word was decided: text is what the field shows for it now, language what it told.
// Its text joins the tail; with end, the character after it too (0: none).
void field_context_word(FieldContext& context, std::wstring_view text, WordLanguage language);
void field_context_word(FieldContext& context, std::wstring_view text, WordLanguage language, wchar_t end);
// The same for a text whose storage holds at least FIELD_WORD_BLOCK units from its start,
// as the word buffer's keys and text do: a shorter text joins the tail in one copy of that
// fixed size, without a loop.
constexpr std::size_t FIELD_WORD_BLOCK = 8;
inline void field_context_buffered_word(FieldContext& context, std::wstring_view text, WordLanguage language,
                                        wchar_t end);

WordCase word_case(std::wstring_view text);

// The case of the last word the tail shows (its last run of letters), read only when a
// decision needs it: none when the tail holds no letter.
WordCase field_last_word_case(const FieldContext& context);

// The character a key that ends a word types on the US layout (Shift as given): Space,
// Tab, Enter (a line feed), digits and punctuation; 0 for others. The context needs
// only the kind of character, so another layout costs little (its '/' may differ).
wchar_t typed_at_word_end(unsigned vk, bool shift);

// field_context_buffered_word here, so that the word end joins a word without a call.
inline void field_context_buffered_word(FieldContext& context, std::wstring_view text, WordLanguage language,
                                        wchar_t end) {
    static_assert(FIELD_TAIL_CAPACITY + FIELD_WORD_BLOCK + 1 <= FIELD_TAIL_ROOM, "the room holds the block and the end");
    if (text.size() >= FIELD_WORD_BLOCK) {
        field_context_word(context, text, language, end);
        return;
    }
    // The last FIELD_TAIL_CAPACITY units move to the front when the block and the end no
    // longer fit after the tail. The two places may overlap: through a copy.
    std::size_t length = context.tail_length;
    if (length + FIELD_WORD_BLOCK + 1 > FIELD_TAIL_ROOM) {
        wchar_t kept[FIELD_TAIL_CAPACITY];
        std::memcpy(kept, context.tail + length - FIELD_TAIL_CAPACITY, sizeof kept);
        std::memcpy(context.tail, kept, sizeof kept);
        length = FIELD_TAIL_CAPACITY;
    }
    std::memcpy(context.tail + length, text.data(), FIELD_WORD_BLOCK * sizeof(wchar_t));
    // The character after the word: a 0 for none goes after the tail and does not count.
    context.tail[length + text.size()] = end;
    context.tail_length = static_cast<std::uint8_t>(length + text.size() + (end != 0));
    context.language = language == WordLanguage::unknown ? WordLanguage::none
                       : language == WordLanguage::none  ? context.language
                                                         : language;
    context.words = static_cast<std::uint8_t>(context.words + (context.words < 255));
}
