// What deciding a finished word costs: the syllable check, and the whole word-end
// decision. Reported per finished word (items per second): 2000 common syllables (what
// a Vietnamese player types most) and a mix of English words and syllables.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/syllable_rules.h"
#include "input/field_context.h"
#include "input/foreign_word.h"
#include "input/user_words.h"

namespace {

// English and Vietnamese words as the field shows them at word end.
const char* const WORDS[] = {"push", "windows", "report", "boss", "carry", "feed", "tieengs",
                             "nguwowif", "vieetj", "nhes", "khoong", "dduowcj", "truwowngf",
                             "as", "there", "quas"};

struct Word {
    std::wstring keys;
    std::wstring text;
};

Word composed(const std::string& raw) {
    Word word;
    word.keys.assign(raw.begin(), raw.end());
    word.text = transform_word(word.keys, Convention::telex);
    return word;
}

std::vector<Word> mixed_words() {
    std::vector<Word> words;
    for (const char* raw : WORDS) words.push_back(composed(raw));
    return words;
}

// The Telex keys of the 2000 common syllables (first column), composed.
std::vector<Word> common_syllables() {
    std::vector<Word> words;
    std::ifstream in(ZUMIRA_SYLLABLES_TSV);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) words.push_back(composed(line.substr(0, line.find('\t'))));
    return words;
}

void run_valid(benchmark::State& state, const std::vector<Word>& words) {
    for (auto _ : state) {
        for (const Word& word : words) benchmark::DoNotOptimize(is_valid_syllable(word.text));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words.size()));
}

// The word-end decision itself: foreign or not, nothing is allocated.
void run_decision(benchmark::State& state, const std::vector<Word>& words) {
    const UserWords none;
    for (auto _ : state) {
        for (const Word& word : words) benchmark::DoNotOptimize(is_foreign_word(word.keys, word.text, none));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words.size()));
}

// The whole decision with the field's context: a Vietnamese sentence before the word, its
// case and its last characters weighed for the words that read both ways, and what the
// word tells recorded for the next one.
void run_decision_in_context(benchmark::State& state, const std::vector<Word>& words) {
    FieldContext before;
    field_context_word(before, L"rất", WordLanguage::vietnamese);
    field_tail_push(before, L' ');
    const UserWords none;
    for (auto _ : state) {
        for (const Word& word : words) {
            FieldContext context = before;
            const WordEnd end = decide_word_end(word.keys, word.text, none, context, L' ');
            field_context_word(context, end.give_back ? word.keys : word.text, end.language);
            benchmark::DoNotOptimize(context);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words.size()));
}

void BM_valid_syllable(benchmark::State& state) { run_valid(state, mixed_words()); }
BENCHMARK(BM_valid_syllable);

void BM_word_end_decision(benchmark::State& state) { run_decision(state, mixed_words()); }
BENCHMARK(BM_word_end_decision);

void BM_word_end_decision_common_syllables(benchmark::State& state) { run_decision(state, common_syllables()); }
BENCHMARK(BM_word_end_decision_common_syllables);

void BM_word_end_decision_in_context(benchmark::State& state) { run_decision_in_context(state, mixed_words()); }
BENCHMARK(BM_word_end_decision_in_context);

void BM_word_end_decision_in_context_common_syllables(benchmark::State& state) {
    run_decision_in_context(state, common_syllables());
}
BENCHMARK(BM_word_end_decision_in_context_common_syllables);

}  // namespace
