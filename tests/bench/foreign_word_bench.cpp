// What deciding a finished word costs: the syllable check, the word-end rule alone, and
// the whole decision the hook makes at a word end. Reported per finished word (items per
// second, and per_word): 2000 common syllables (what a Vietnamese player types most) and
// a mix of English words and syllables.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/syllable_rules.h"
#include "input/foreign_word.h"
#include "input/hook_logic.h"
#include "input/shorthand.h"
#include "input/typing.h"
#include "input/user_words.h"
#include "input/word_buffer.h"
#include "tests/bench/allocations.h"

namespace {

// English and Vietnamese words, typed as Telex keys.
const char* const WORDS[] = {"push", "windows", "report", "boss", "carry", "feed", "tieengs",
                             "nguwowif", "vieetj", "nhes", "khoong", "dduowcj", "truwowngf",
                             "as", "there", "quas"};

// The keys and what the field shows for them at the word end, of each word, in one block
// as the word buffer holds them (views into `units`, each followed by the room that the
// word buffer's storage has), and the readings the word buffer kept of them as they came.
struct Words {
    std::vector<wchar_t> units;
    struct Word {
        std::size_t keys, key_count, text, text_length;
        WordReading reading;
    };
    std::vector<Word> words;

    std::wstring_view keys(const Word& word) const { return {units.data() + word.keys, word.key_count}; }
    std::wstring_view text(const Word& word) const { return {units.data() + word.text, word.text_length}; }
};

// Each word typed key by key into the word buffer under the default settings, as the
// hook types it: its keys and text are what the hook's word end reads.
Words typed(const std::vector<std::string>& raw) {
    Words out;
    Typing typing;
    KeyDecision decision;
    for (const std::string& keys : raw) {
        word_reset(typing.word);
        for (char key : keys) word_on_letter(typing.word, word_rules(typing), static_cast<wchar_t>(key), decision);
        const std::wstring_view k = word_keys(typing.word), t = word_text(typing.word);
        const std::size_t at = out.units.size();
        const Words::Word word = {at, k.size(), at + k.size() + FIELD_WORD_BLOCK, t.size(), word_reading(typing.word)};
        out.units.insert(out.units.end(), k.begin(), k.end());
        out.units.insert(out.units.end(), FIELD_WORD_BLOCK, L'\0');
        out.units.insert(out.units.end(), t.begin(), t.end());
        out.units.insert(out.units.end(), FIELD_WORD_BLOCK, L'\0');
        out.words.push_back(word);
    }
    return out;
}

const Words& mixed_words() {
    static const Words words = typed(std::vector<std::string>(std::begin(WORDS), std::end(WORDS)));
    return words;
}

// The Telex keys of the 2000 common syllables (first column).
const Words& common_syllables() {
    static const Words words = [] {
        std::vector<std::string> raw;
        std::ifstream in(ZUMIRA_SYLLABLES_TSV);
        std::string line;
        std::getline(in, line);  // header
        while (std::getline(in, line)) raw.push_back(line.substr(0, line.find('\t')));
        return typed(raw);
    }();
    return words;
}

void report(benchmark::State& state, const Words& words, std::size_t allocations) {
    const double count = static_cast<double>(state.iterations()) * static_cast<double>(words.words.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(count));
    state.counters["per_word"] = benchmark::Counter(static_cast<double>(words.words.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
    state.counters["allocs_per_word"] = static_cast<double>(allocations) / count;
}

void run_valid(benchmark::State& state, const Words& words) {
    for (auto _ : state) {
        for (const Words::Word& word : words.words) benchmark::DoNotOptimize(is_valid_syllable(words.text(word)));
    }
    report(state, words, 0);
}

// The word-end rule alone, without context (as at a word's 65th key).
void run_rule(benchmark::State& state, const Words& words) {
    const UserWords none;
    const std::size_t before = allocations_so_far();
    for (auto _ : state) {
        for (const Words::Word& word : words.words) {
            benchmark::DoNotOptimize(is_foreign_word(words.keys(word), words.text(word), none));
        }
    }
    report(state, words, allocations_so_far() - before);
}

// The whole decision at a word end, as the hook makes it (word_end_step, with what the
// word buffer holds at the word end) under the default settings and with the shorthand
// in force without a macros.txt: shorthand, then the word-end rule weighed against the
// field's context, and the context taking the word and the Space that ends it. The
// readings were kept by the word buffer key by key, as part of each key's cost
// (common_syllables/telex of word_buffer_bench.cpp). The words follow one another in one field, as a
// sentence does, so each is weighed against the words before it. One pass first, so
// that the decision's text has its room, as the hook's has after a few words.
void run_decision_in_context(benchmark::State& state, const Words& words, const char* user_words) {
    Typing typing;
    typing.shorthand = parse_shorthand(DEFAULT_MACROS_TEXT).table;
    typing.words = parse_user_words(user_words);
    KeyDecision decision;
    for (const Words::Word& word : words.words) {
        word_end_step(typing, words.keys(word), words.text(word), word.reading, L' ', decision);
    }
    const std::size_t before = allocations_so_far();
    for (auto _ : state) {
        for (const Words::Word& word : words.words) {
            benchmark::DoNotOptimize(
                word_end_step(typing, words.keys(word), words.text(word), word.reading, L' ', decision));
        }
    }
    report(state, words, allocations_so_far() - before);
}

void BM_valid_syllable(benchmark::State& state) { run_valid(state, mixed_words()); }
BENCHMARK(BM_valid_syllable);

void BM_word_end_decision(benchmark::State& state) { run_rule(state, mixed_words()); }
BENCHMARK(BM_word_end_decision);

void BM_word_end_decision_common_syllables(benchmark::State& state) { run_rule(state, common_syllables()); }
BENCHMARK(BM_word_end_decision_common_syllables);

void BM_word_end_decision_in_context(benchmark::State& state) {
    run_decision_in_context(state, mixed_words(), DEFAULT_USER_WORDS_TEXT);
}
BENCHMARK(BM_word_end_decision_in_context);

void BM_word_end_decision_in_context_common_syllables(benchmark::State& state) {
    run_decision_in_context(state, common_syllables(), DEFAULT_USER_WORDS_TEXT);
}
BENCHMARK(BM_word_end_decision_in_context_common_syllables);

// With a words.txt: each word is also looked up in the user's lists, still without an
// allocation (the lists are searched in place).
void BM_word_end_decision_in_context_user_words(benchmark::State& state) {
    run_decision_in_context(state, mixed_words(), "box\nnerf\n!how\n!quest\n");
}
BENCHMARK(BM_word_end_decision_in_context_user_words);

}  // namespace
