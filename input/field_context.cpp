#include "input/field_context.h"

#include <algorithm>
#include <cstring>


namespace {

struct PunctuationKey {
    unsigned vk;
    wchar_t plain;
    wchar_t shifted;
};

// The US layout's punctuation keys (the same values as in winuser.h).
const PunctuationKey PUNCTUATION[] = {
    {0xBA, L';', L':'}, {0xBB, L'=', L'+'}, {0xBC, L',', L'<'}, {0xBD, L'-', L'_'},  {0xBE, L'.', L'>'},
    {0xBF, L'/', L'?'}, {0xC0, L'`', L'~'}, {0xDB, L'[', L'{'}, {0xDC, L'\\', L'|'}, {0xDD, L']', L'}'},
    {0xDE, L'\'', L'"'},
};

const wchar_t SHIFTED_DIGITS[] = L")!@#$%^&*(";
const wchar_t KEYPAD_OPERATORS[] = L"*+,-./";  // VK_MULTIPLY .. VK_DIVIDE

}  // namespace

void field_context_reset(FieldContext& context) { context = FieldContext{}; }

std::wstring_view field_tail(const FieldContext& context) {
    const std::size_t length = std::min<std::size_t>(context.tail_length, FIELD_TAIL_CAPACITY);
    return {context.tail + context.tail_length - length, length};
}

namespace {

constexpr std::size_t TAIL_ROOM = FIELD_TAIL_ROOM;

// The last FIELD_TAIL_CAPACITY units (all that can still be read) to the front, through a
// copy of fixed size since the two places may overlap; returns the new length.
std::size_t keep_last(FieldContext& context) {
    wchar_t kept[FIELD_TAIL_CAPACITY];
    std::memcpy(kept, context.tail + context.tail_length - FIELD_TAIL_CAPACITY, sizeof kept);
    std::memcpy(context.tail, kept, sizeof kept);
    return FIELD_TAIL_CAPACITY;
}

// Makes room for `more` units (at most FIELD_TAIL_CAPACITY) after the tail: when the
// room is full, the last FIELD_TAIL_CAPACITY units move to the front, in one copy of a
// fixed size (all that can still be read once `more` units follow).
std::size_t room_for(FieldContext& context, std::size_t more) {
    std::size_t length = context.tail_length;
    if (length + more > TAIL_ROOM) length = keep_last(context);
    return length;
}

void push_units(FieldContext& context, std::wstring_view text) {
    if (text.size() > FIELD_TAIL_CAPACITY) text.remove_prefix(text.size() - FIELD_TAIL_CAPACITY);
    const std::size_t length = room_for(context, text.size());
    for (std::size_t i = 0; i < text.size(); ++i) context.tail[length + i] = text[i];
    context.tail_length = static_cast<std::uint8_t>(length + text.size());
}

void push_unit(FieldContext& context, wchar_t c) {
    const std::size_t length = room_for(context, 1);
    context.tail[length] = c;
    context.tail_length = static_cast<std::uint8_t>(length + 1);
}

}  // namespace

void field_tail_push(FieldContext& context, wchar_t c) { push_unit(context, c); }

void field_tail_push(FieldContext& context, std::wstring_view text) { push_units(context, text); }

void field_tail_erase_last(FieldContext& context) {
    if (context.tail_length > 0) --context.tail_length;
}

void field_context_word(FieldContext& context, std::wstring_view text, WordLanguage language) {
    push_units(context, text);
    if (language == WordLanguage::unknown) {
        context.language = WordLanguage::none;
    } else if (language != WordLanguage::none) {
        context.language = language;
    }
    if (context.words < 255) ++context.words;
}

namespace {

// A word of fewer than FIELD_TAIL_CAPACITY units (already at `out`, room made) and the
// character after it: a 0 for none goes after the tail and does not count.
void word_joined(FieldContext& context, std::size_t length, std::size_t units, WordLanguage language, wchar_t end) {
    context.tail[length + units] = end;
    context.tail_length = static_cast<std::uint8_t>(length + units + (end != 0));
    context.language = language == WordLanguage::unknown ? WordLanguage::none
                       : language == WordLanguage::none  ? context.language
                                                         : language;
    context.words = static_cast<std::uint8_t>(context.words + (context.words < 255));
}

}  // namespace

void field_context_word(FieldContext& context, std::wstring_view text, WordLanguage language, wchar_t end) {
    if (text.size() >= FIELD_TAIL_CAPACITY) {
        field_context_word(context, text, language);
        if (end != 0) push_unit(context, end);
        return;
    }
    const std::size_t length = room_for(context, text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i) context.tail[length + i] = text[i];
    word_joined(context, length, text.size(), language, end);
}

namespace {

bool letter_of_a_word(wchar_t c) {
    const unsigned u = static_cast<unsigned>(c);
    return static_cast<unsigned>((u | 0x20u) - 'a') < 26u || (u >= 0xC0 && u <= 0x1B0 && u != 0xD7 && u != 0xF7) ||
           (u >= 0x1EA0 && u <= 0x1EF9);
}

}  // namespace

WordCase field_last_word_case(const FieldContext& context) {
    const std::wstring_view tail = field_tail(context);
    std::size_t end = tail.size();
    while (end > 0 && !letter_of_a_word(tail[end - 1])) --end;
    std::size_t start = end;
    while (start > 0 && letter_of_a_word(tail[start - 1])) --start;
    return word_case(tail.substr(start, end - start));
}

WordCase word_case(std::wstring_view text) {
    // Counted without a branch per character: a word's letters are ASCII or in the two
    // ranges of Vietnamese letters, whose capitals have their own places there.
    unsigned letters = 0, capitals = 0, first = 0;
    for (wchar_t c : text) {
        const unsigned u = static_cast<unsigned>(c);
        const bool ascii = static_cast<unsigned>((u | 0x20u) - 'a') < 26u;
        const bool latin1 = u >= 0xC0 && u <= 0xFE && u != 0xD7 && u != 0xF7;
        const bool extended = (u >= 0x100 && u <= 0x1B0) || (u >= 0x1EA0 && u <= 0x1EF9);
        const bool capital = (ascii && !(u & 0x20u)) || (latin1 && u <= 0xDE) ||
                             (extended && (u == 0x1A0 || u == 0x1AF || (u != 0x1B0 && u != 0x1A1 && !(u & 1u))));
        const unsigned letter = ascii || latin1 || extended;
        first |= (letters == 0) & capital;
        letters += letter;
        capitals += letter & capital;
    }
    // One letter tells no case of a sentence: a heading's Ý, an English A.
    if (letters == 0 || (letters == 1 && capitals == 1)) return WordCase::none;
    if (capitals == 0) return WordCase::lower;
    if (capitals == letters) return WordCase::capitals;
    if (first && capitals == 1) return WordCase::capitalised;
    return WordCase::mixed;
}

wchar_t typed_at_word_end(unsigned vk, bool shift) {
    switch (vk) {
    case 0x09: return L'\t';
    case 0x0D: return L'\n';
    case 0x20: return L' ';
    default: break;
    }
    if (vk >= '0' && vk <= '9') return shift ? SHIFTED_DIGITS[vk - '0'] : static_cast<wchar_t>(vk);
    if (vk >= 0x60 && vk <= 0x69) return static_cast<wchar_t>(L'0' + (vk - 0x60));  // the keypad's digits
    if (vk >= 0x6A && vk <= 0x6F) return KEYPAD_OPERATORS[vk - 0x6A];
    for (const PunctuationKey& key : PUNCTUATION) {
        if (key.vk == vk) return shift ? key.shifted : key.plain;
    }
    return 0;
}
