#include "input/word_buffer.h"

#include <algorithm>

#include "engine/syllable_prefix.h"
#include "engine/syllable_rules.h"
#include "input/foreign_word.h"

namespace {

bool is_digit(wchar_t c) { return c >= L'0' && c <= L'9'; }

Convention convention_of(const WordRules& rules) { return rules.typing_vni ? Convention::vni : Convention::telex; }
ToneStyle style_of(const WordRules& rules) { return rules.classic_tone ? ToneStyle::classic : ToneStyle::modern; }

void clear_word(WordBuffer& word) {
    word.key_count = 0;
    word_state_clear(word.composed);
    word.text_length = 0;
    word.frozen = false;
    word.keys_read = 0;
}

// The readings follow every change of the keys and of the shown text: a key or a unit
// added is read alone, keys cut or replaced are read again, and a new text from the first
// unit that changed.
void add_key(WordBuffer& word, wchar_t ch) {
    word.keys_read = keys_reading_add(word.keys_read, word.key_count, ch);
    word.keys[word.key_count++] = ch;
}

void read_keys_again(WordBuffer& word) { word.keys_read = keys_reading(std::wstring_view(word.keys, word.key_count)); }

void add_unit(WordBuffer& word, wchar_t ch) {
    if (word.text_length < SYLLABLE_LENGTH) {
        word.readings[word.text_length + 1] = syllable_reading_add(word.readings[word.text_length], word.text_length, ch);
    }
    word.text[word.shown][word.text_length++] = ch;
}

void read_text_from(WordBuffer& word, const wchar_t* text, std::size_t from, std::size_t length) {
    const std::size_t last = std::min(length, SYLLABLE_LENGTH);
    for (std::size_t i = from; i < last; ++i) word.readings[i + 1] = syllable_reading_add(word.readings[i], i, text[i]);
}

std::wstring_view shown_text(const WordBuffer& word) { return std::wstring_view(word.text[word.shown], word.text_length); }

std::size_t common_start(const wchar_t* a, std::size_t a_length, const wchar_t* b, std::size_t b_length) {
    const std::size_t limit = std::min(a_length, b_length);
    std::size_t i = 0;
    while (i < limit && a[i] == b[i]) ++i;
    return i;
}

// The longest prefix of the keys that composes to exactly shown, into word; false if none.
bool keep_prefix(WordBuffer& word, const WordRules& rules, const wchar_t* shown, std::size_t length) {
    const ToneStyle style = style_of(rules);
    WordState trial;
    word_state_clear(trial);
    std::size_t best = 0;
    wchar_t text[WORD_CAPACITY];
    for (std::size_t i = 0; i < word.key_count && compose_key(trial, word.keys[i], word.convention, rules.compose); ++i) {
        if (trial.slots.size() > length) break;  // slots never shrink
        if (trial.slots.size() < length) continue;
        if (render_word(trial, text, style) == length && std::equal(shown, shown + length, text)) {
            best = i + 1;
            word.composed = trial;
        }
    }
    if (best == 0) return false;
    word.key_count = best;
    read_keys_again(word);
    return true;
}

// The key after the longest word: a word whose text is not its keys gets them back with
// this key after them, and the word ends with no keys of its own.
void on_key_past_capacity(WordBuffer& word, const WordRules& rules, wchar_t ch, KeyDecision& decision) {
    const std::wstring_view keys(word.keys, word.key_count);
    const std::wstring_view text = shown_text(word);
    // No word of this length is Vietnamese, and a word without a vowel (which the
    // word-end rule keeps as it shows) is no abbreviation either.
    if (rules.restore_foreign && keys != text) {
        if (!foreign_word_restore(keys, text, rules.words, decision)) {
            decision.action = KeyAction::replace;
            decision.backspaces = static_cast<int>(text.size());
            decision.text.assign(keys.begin(), keys.end());
        }
        decision.text.push_back(ch);
        keep_common_start(text, decision);
    }
    clear_word(word);
    word.overflowed = true;
}

// Under VNI a digit goes to the word as a mark or a tone; before any letter it is only a
// digit (10giây, 64bít): the letter after digits begins the word, and they stay as typed.
bool digits_before_letter(const WordBuffer& word, wchar_t ch) {
    if (word.convention != Convention::vni || word.key_count == 0 || !is_digit(word.keys[0])) return false;
    if (is_digit(ch)) return false;
    for (std::size_t i = 1; i < word.key_count; ++i) {
        if (!is_digit(word.keys[i])) return false;
    }
    return true;
}

// Whether next is shown with ch after it but for the place of the tone: the key that
// froze the word moved only the tone (tói + i composing to toíi).
bool only_tone_moved(std::wstring_view shown, wchar_t ch, const wchar_t* next, std::size_t length) {
    if (length != shown.size() + 1) return false;
    Tone before = Tone::none, after = Tone::none;
    for (std::size_t i = 0; i < length; ++i) {
        const SyllableLetter a = syllable_letter(i < shown.size() ? shown[i] : ch);
        const SyllableLetter b = syllable_letter(next[i]);
        if (a.toneless != b.toneless || (a.toneless == 0 && (i < shown.size() ? shown[i] : ch) != next[i])) return false;
        if (a.tone != Tone::none) before = a.tone;
        if (b.tone != Tone::none) after = b.tone;
    }
    return before == after;
}

// The key that froze the word passes as typed, and the field keeps what it showed (tói
// + i, not toíi: the tone stays where it was): the composition goes back to the keys
// before it, as frozen words keep it.
void freeze_as_shown(WordBuffer& word, const WordRules& rules, wchar_t ch) {
    word_state_clear(word.composed);
    for (std::size_t i = 0; i + 1 < word.key_count; ++i)
        compose_key(word.composed, word.keys[i], word.convention, rules.compose);
    add_unit(word, ch);
    word.frozen = true;
}

}  // namespace

std::wstring transform_word(const std::wstring& raw, const WordRules& rules) {
    return transform_word(raw, convention_of(rules), style_of(rules), rules.compose);
}

std::wstring_view word_keys(const WordBuffer& word) { return std::wstring_view(word.keys, word.key_count); }

std::wstring_view word_text(const WordBuffer& word) { return shown_text(word); }

WordReading word_reading(const WordBuffer& word) {
    WordReading reading;
    reading.text = word.readings[std::min(word.text_length, SYLLABLE_LENGTH)];
    reading.keys = word.keys_read;
    return reading;
}

bool word_frozen(const WordBuffer& word) { return word.frozen; }

void word_on_letter(WordBuffer& word, const WordRules& rules, wchar_t ch, KeyDecision& decision) {
    decision.action = KeyAction::pass;
    decision.backspaces = 0;
    decision.text.clear();
    if (word.overflowed) return;
    const Convention convention = convention_of(rules);
    // Under the other convention the keys no longer mean what the field shows: the
    // word starts over from this key.
    if (word.key_count == 0 || word.convention != convention || digits_before_letter(word, ch)) {
        clear_word(word);
        word.convention = convention;
    }
    if (word.key_count == WORD_CAPACITY) {
        on_key_past_capacity(word, rules, ch, decision);
        return;
    }
    add_key(word, ch);
    if (word.frozen) {
        add_unit(word, ch);
        return;
    }
    const std::size_t slots_before = word.composed.slots.size();
    compose_key(word.composed, ch, convention, rules.compose);  // room is certain: keys < WORD_CAPACITY

    // The new text goes to the other half of text; the old one stays for the comparison.
    const wchar_t* old_text = word.text[word.shown];
    wchar_t* next = word.text[1 - word.shown];
    const std::size_t length = render_word(word.composed, next, style_of(rules));
    const std::size_t old_length = word.text_length;
    // A key that adds no slot changes only marks that the test leaves open, or the
    // tone: the answer stays what it was (free marks may change any letter's). The table
    // holds every syllable the rules spell, so with the word-end rule off any of them
    // may still come (a name, a rare or dialect word).
    if (word.composed.slots.size() != slots_before || rules.compose.free_marks) {
        word.frozen = !word_may_become_syllable(word.composed, rules.compose);
        if (word.frozen && only_tone_moved(shown_text(word), ch, next, length)) {
            freeze_as_shown(word, rules, ch);
            return;
        }
    }
    const std::size_t same = common_start(old_text, old_length, next, length);
    read_text_from(word, next, same, length);
    word.shown = 1 - word.shown;
    word.text_length = length;
    if (same == old_length && length == old_length + 1 && next[old_length] == ch) return;
    decision.action = KeyAction::replace;
    decision.backspaces = static_cast<int>(old_length - same);
    decision.text.assign(next + same, length - same);
}

KeyDecision word_on_letter(WordBuffer& word, const WordRules& rules, wchar_t ch) {
    KeyDecision decision;
    word_on_letter(word, rules, ch, decision);
    return decision;
}

void word_on_backspace(WordBuffer& word, const WordRules& rules) {
    if (word.key_count == 0) return;
    if (word.convention != convention_of(rules) || word.text_length <= 1) {
        clear_word(word);
        return;
    }
    // A key that passed a frozen word took one unit of the text, and goes with it.
    if (word.frozen && word.key_count > word.composed.keys) {
        --word.key_count;
        --word.text_length;
        read_keys_again(word);
        return;
    }
    // The Backspace took the last code unit of the text; the keys must give the rest.
    const std::size_t length = word.text_length - 1;
    word.text_length = length;
    const wchar_t* shown = word.text[word.shown];
    if (!keep_prefix(word, rules, shown, length)) {
        wchar_t keys[WORD_CAPACITY];
        const std::size_t count = retype_text(shown, length, word.convention, word.composed, keys, style_of(rules),
                                              rules.compose);
        if (count == 0) {
            clear_word(word);  // no keys give that text: the word ends as it stands
            return;
        }
        std::copy(keys, keys + count, word.keys);
        word.key_count = count;
        read_keys_again(word);
    }
    word.frozen = !word_may_become_syllable(word.composed, rules.compose);
}

void word_on_plain_key(WordBuffer& word, const WordRules& rules, wchar_t ch) {
    if (word.overflowed) return;
    if (word.key_count == WORD_CAPACITY) {
        clear_word(word);
        word.overflowed = true;
        return;
    }
    if (word.key_count == 0) {
        clear_word(word);
        word.convention = convention_of(rules);
        word.frozen = true;  // nothing composes: each key passes and joins the text
    }
    add_key(word, ch);
    add_unit(word, ch);
}

void word_reset(WordBuffer& word) {
    clear_word(word);
    word.overflowed = false;
}

void word_set_keys(WordBuffer& word, const WordRules& rules, std::wstring_view keys) {
    word_reset(word);
    KeyDecision decision;
    for (wchar_t key : keys) word_on_letter(word, rules, key, decision);
}
