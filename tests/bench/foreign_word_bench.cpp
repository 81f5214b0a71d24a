// What deciding a finished word costs: the syllable check, and the whole word-end
// decision. Reported per finished word (items per second).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/syllable_rules.h"
#include "input/foreign_word.h"

namespace {

// English and Vietnamese words as the field shows them at word end.
const char* const WORDS[] = {"push", "windows", "report", "boss", "carry", "feed", "tieengs",
                             "nguwowif", "vieetj", "nhes", "khoong", "dduowcj", "truwowngf",
                             "as", "there", "quas"};

struct Word {
    std::wstring keys;
    std::wstring text;
};

std::vector<Word> composed_words() {
    std::vector<Word> words;
    for (const char* raw : WORDS) {
        Word word;
        word.keys.assign(raw, raw + std::char_traits<char>::length(raw));
        word.text = transform_word(word.keys, Convention::telex);
        words.push_back(word);
    }
    return words;
}

void BM_valid_syllable(benchmark::State& state) {
    const std::vector<Word> words = composed_words();
    for (auto _ : state) {
        for (const Word& word : words) benchmark::DoNotOptimize(is_valid_syllable(word.text));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words.size()));
}
BENCHMARK(BM_valid_syllable);

// The word-end decision itself, for every word: foreign or not, nothing is allocated.
void BM_word_end_decision(benchmark::State& state) {
    const std::vector<Word> words = composed_words();
    for (auto _ : state) {
        for (const Word& word : words) benchmark::DoNotOptimize(is_foreign_word(word.keys, word.text));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words.size()));
}
BENCHMARK(BM_word_end_decision);

}  // namespace
