#include "input/field_context.h"

#include <algorithm>
#include <cstring>

#include "input/user_words.h"

namespace {

bool is_letter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
           (c >= 0x1EA0 && c <= 0x1EF9);
}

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

std::wstring_view field_tail(const FieldContext& context) { return {context.tail, context.tail_length}; }

void field_tail_push(FieldContext& context, wchar_t c) { field_tail_push(context, std::wstring_view(&c, 1)); }

void field_tail_push(FieldContext& context, std::wstring_view text) {
    // One move of what stays, one copy of what comes: a few dozen bytes at most.
    if (text.size() > FIELD_TAIL_CAPACITY) text.remove_prefix(text.size() - FIELD_TAIL_CAPACITY);
    const std::size_t keep = std::min<std::size_t>(context.tail_length, FIELD_TAIL_CAPACITY - text.size());
    if (keep != context.tail_length) {
        std::memmove(context.tail, context.tail + context.tail_length - keep, keep * sizeof(wchar_t));
    }
    std::memcpy(context.tail + keep, text.data(), text.size() * sizeof(wchar_t));
    context.tail_length = static_cast<std::uint8_t>(keep + text.size());
}

void field_tail_erase_last(FieldContext& context) {
    if (context.tail_length > 0) --context.tail_length;
}

void field_context_word(FieldContext& context, std::wstring_view text, WordLanguage language) {
    field_tail_push(context, text);
    if (language != WordLanguage::none) context.language = language;
    context.last_case = word_case(text);
    if (context.words < 255) ++context.words;
}

WordCase word_case(std::wstring_view text) {
    std::size_t letters = 0, capitals = 0;
    bool first_capital = false;
    for (wchar_t c : text) {
        bool capital;
        if (c < 0x80) {
            // Most words are ASCII: one range test for a letter, one bit for its case.
            if (static_cast<unsigned>((c | 0x20) - L'a') >= 26u) continue;
            capital = (c & 0x20) == 0;
        } else {
            if (!is_letter(c)) continue;
            capital = fold_word_case(c) != c;
        }
        if (letters == 0) first_capital = capital;
        ++letters;
        capitals += capital;
    }
    // One letter tells no case of a sentence: a heading's Ý, an English A.
    if (letters == 0 || (letters == 1 && capitals == 1)) return WordCase::none;
    if (capitals == 0) return WordCase::lower;
    if (capitals == letters) return WordCase::capitals;
    if (first_capital && capitals == 1) return WordCase::capitalised;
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
