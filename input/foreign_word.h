#pragma once
// English (or any other foreign) words stay as typed: when a word ends by a key that
// types a character or moves on to the next field or line, a word whose composed text
// differs from its keys and is not a Vietnamese syllable gets its keys back.
#include <string_view>

#include "engine/syllable_rules.h"
#include "input/field_context.h"
#include "input/key_decision.h"
#include "input/user_words.h"

// Keys that end a word by typing a character or moving on: Space, Enter, Tab, digits
// (those that reach the end of a word: all under Telex, Shift+digit under VNI), the
// keypad's digits and operators, and the punctuation keys. Not the arrows, Home, End,
// Esc, CapsLock, the modifiers or the function keys: after those the caret may be
// elsewhere, or nothing was typed.
bool key_types_at_word_end(unsigned vk);

// Whether the word gets its keys back at its end. Nothing to give back when it is empty
// or composed to its own keys; else the user's words (input/user_words.h) decide first;
// else a valid syllable stays unless its keys are an English word likelier than it
// (is_english_first: there, quest), and a text that is no syllable is given back unless it
// holds no vowel (đc, đt: Vietnamese abbreviations). text is what the field shows for
// keys. Allocates nothing.
struct UserWords;
bool is_foreign_word(std::wstring_view keys, std::wstring_view text, const UserWords& words);

// The same decision weighed against what the field showed before the word (context) and
// the character that ends it (end, 0 for none). Only a word whose keys make both a
// syllable in use and an English word (engine/generated/english_first.cpp) or an
// acronym (two to five capitals, no mark of Telex among them) is weighed; every other
// word decides as above:
//   - next to a path, an option or an address (/usr/bin/tar, --max, file.tar, max=) it
//     is English;
//   - in capitals after a word in lower case or capitalised it is an acronym (URI, DOS):
//     given back; after a word in capitals (a heading: CHÚ Ý) it is a word like any;
//   - right after Vietnamese words it composes (hơ, lát for last), save the keys that
//     no Vietnamese typist gives a syllable (there) and a capitalised word inside the
//     sentence (a name: Nhấn Esc); right after English words an English word likely
//     there is given back (of, if, car);
//   - with nothing before it in the field, or after punctuation (mẩu giấy, quest here
//     now), it decides as above, and what the words before said no longer holds.
// Allocates nothing. language: what the word tells of the next one. English when it
// was given back or stays as typed without being a syllable in use (and, file, the),
// Vietnamese when it composed to a syllable that is no English word (or is an
// abbreviation: đc); none when it reads both ways and the words before decided it, is
// a toneless syllable typed as itself (an, con), an acronym typed as itself (URL) or
// holds no letter; unknown when it reads both ways and its keys alone decided it.
struct WordEnd {
    bool give_back;
    WordLanguage language;
};
WordEnd decide_word_end(std::wstring_view keys, std::wstring_view text, const UserWords& words,
                        const FieldContext& context, wchar_t end);
// The same with the readings of keys and text (engine/syllable_rules.h) that the word
// buffer kept as they came (word_reading), so that no character is read again. The
// commonest words decide at the caller (word_end_at_once); decide_word_end_weighed is the
// whole rule with the lookups made.
WordEnd decide_word_end_weighed(std::wstring_view keys, std::wstring_view text, const WordReading& reading,
                                const WordLookup& look, const UserWords& words, const FieldContext& context,
                                wchar_t end);

// The commonest words, which no context changes, decided as decide_word_end_weighed
// would decide them, without a call: decided, and then kept, with the language they
// tell; else the whole rule decides. They are
//   - a syllable in use that its keys composed (so they are not its text), keys that are
//     no English word, no acronym (which starts with a capital) and not the user's:
//     Vietnamese;
//   - keys typed as themselves, the first in lower case: English when English by far
//     (the) or a text with a vowel that is no syllable, else nothing told (an, con).
struct WordEndAtOnce {
    bool decided;
    WordLanguage language;
};
inline WordEndAtOnce word_end_at_once(std::wstring_view keys, std::wstring_view text, const WordReading& reading,
                                      const WordLookup& look, const UserWords& words) {
    if (keys.empty()) return {false, WordLanguage::none};
    const wchar_t first = keys[0];
    if (keys.size() != text.size()) {
        const bool english = look.english != EnglishKeys::none && look.english != EnglishKeys::as_typed;
        return {look.syllable && !english && !(first >= L'A' && first <= L'Z') && words.empty(),
                WordLanguage::vietnamese};
    }
    if (!(first >= L'a' && first <= L'z') || text.size() > SYLLABLE_LENGTH) return {false, WordLanguage::none};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != text[i]) return {false, WordLanguage::none};
    }
    const bool english = look.english == EnglishKeys::as_typed ||
                         (!look.syllable && syllable_reading_holds_vowel(reading.text));
    return {true, english ? WordLanguage::english : WordLanguage::none};
}

inline WordEnd decide_word_end(std::wstring_view keys, std::wstring_view text, const WordReading& reading,
                               const UserWords& words, const FieldContext& context, wchar_t end) {
    const WordLookup look = look_up_word(reading, text.size(), keys.size());
    const WordEndAtOnce at_once = word_end_at_once(keys, text, reading, look, words);
    if (at_once.decided) return {false, at_once.language};
    return decide_word_end_weighed(keys, text, reading, look, words, context, end);
}
bool is_foreign_word(std::wstring_view keys, std::wstring_view text, const UserWords& words,
                     const FieldContext& context, wchar_t end);

// The replacement that gives the keys back (Backspaces over text, then keys), or false
// when the word is not foreign. words: the user's words (null: none).
bool foreign_word_restore(std::wstring_view keys, std::wstring_view text, const UserWords* words,
                          KeyDecision& decision);
// The replacement itself: Backspaces over text, then keys.
void give_back_keys(std::wstring_view keys, std::wstring_view text, KeyDecision& decision);
