// Cost of one letter in the word buffer, typed key by key as the keyboard hook would.
// "per_key" is the time of one word_on_letter (90n: 90 ns); "allocs_per_key" counts the heap
// allocations it made (a counting operator new below), measured after one warm-up pass
// so that storage kept from an earlier word of the same length does not count.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "context/mode_state.h"
#include "input/word_buffer.h"

namespace {
std::size_t allocation_count = 0;
}  // namespace

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    ++allocation_count;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Words {
    std::vector<std::wstring> telex;
    std::vector<std::wstring> vni;
};

// The keys of the list are ASCII; its third column (the word) is not needed here.
const Words& common_words() {
    static const Words words = [] {
        Words out;
        std::ifstream in(ZUMIRA_SYLLABLES_TSV);
        std::string line;
        std::getline(in, line);  // header
        while (std::getline(in, line)) {
            const std::size_t tab1 = line.find('\t');
            const std::size_t tab2 = line.find('\t', tab1 + 1);
            if (tab1 == std::string::npos || tab2 == std::string::npos) continue;
            out.telex.emplace_back(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(tab1));
            out.vni.emplace_back(line.begin() + static_cast<std::ptrdiff_t>(tab1 + 1),
                                 line.begin() + static_cast<std::ptrdiff_t>(tab2));
        }
        return out;
    }();
    return words;
}

void type_all(const std::vector<std::wstring>& words) {
    for (const std::wstring& keys : words) {
        word_reset();
        for (wchar_t key : keys) benchmark::DoNotOptimize(word_on_letter(key));
    }
    word_reset();
}

// The same into one kept KeyDecision: no new string per key, as a caller that keeps
// its decision between keys would do.
void type_all_kept(const std::vector<std::wstring>& words, KeyDecision& decision) {
    for (const std::wstring& keys : words) {
        word_reset();
        for (wchar_t key : keys) {
            word_on_letter(key, decision);
            benchmark::DoNotOptimize(decision);
        }
    }
    word_reset();
}

void report(benchmark::State& state, std::size_t keys_per_pass, std::size_t allocations) {
    const double keys = static_cast<double>(state.iterations()) * static_cast<double>(keys_per_pass);
    state.SetItemsProcessed(static_cast<long long>(keys));
    state.counters["per_key"] = benchmark::Counter(
        static_cast<double>(keys_per_pass),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_key"] = static_cast<double>(allocations) / keys;
}

// The 2000 words of the list, each typed into an empty buffer; kept: into one
// KeyDecision (on Linux a wchar_t is four bytes, so a returned text of more than three
// characters does not fit in the string itself and takes an allocation; on Windows
// seven do).
void common_syllables(benchmark::State& state, bool vni, bool kept) {
    mode.typing_vni = vni;
    const std::vector<std::wstring>& words = vni ? common_words().vni : common_words().telex;
    std::size_t keys = 0;
    for (const std::wstring& word : words) keys += word.size();
    if (keys == 0) {
        state.SkipWithError("no words read from " ZUMIRA_SYLLABLES_TSV);
        return;
    }
    KeyDecision decision;
    if (kept) {
        type_all_kept(words, decision);
    } else {
        type_all(words);
    }
    const std::size_t before = allocation_count;
    for (auto _ : state) {
        if (kept) {
            type_all_kept(words, decision);
        } else {
            type_all(words);
        }
    }
    report(state, keys, allocation_count - before);
    mode.typing_vni = false;
}

void type_word(benchmark::State& state, const std::wstring& keys, bool vni) {
    mode.typing_vni = vni;
    type_all({keys});
    const std::size_t before = allocation_count;
    for (auto _ : state) {
        word_reset();
        for (wchar_t key : keys) benchmark::DoNotOptimize(word_on_letter(key));
    }
    word_reset();
    report(state, keys.size(), allocation_count - before);
    mode.typing_vni = false;
}

// A word, then Backspaces: the keys left must give what the field shows.
void backspace(benchmark::State& state, const std::wstring& keys, int backspaces) {
    mode.typing_vni = false;
    for (auto _ : state) {
        word_reset();
        for (wchar_t key : keys) benchmark::DoNotOptimize(word_on_letter(key));
        for (int i = 0; i < backspaces; ++i) word_on_backspace();
        benchmark::DoNotOptimize(word_keys());
    }
    word_reset();
}

std::wstring repeated(const std::wstring& part, int times) {
    std::wstring out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

}  // namespace

// One iteration types the whole list once; 100 of them, median of five runs.
BENCHMARK_CAPTURE(common_syllables, telex, false, false)->Iterations(100)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(common_syllables, vni, true, false)->Iterations(100)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(common_syllables, telex_kept, false, true)->Iterations(100)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(common_syllables, vni_kept, true, true)->Iterations(100)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(type_word, nguwowif, std::wstring(L"nguwowif"), false);
BENCHMARK_CAPTURE(type_word, vni_tru7o7ng2, std::wstring(L"tru7o7ng2"), true);
// Twelve keys: a long syllable with its tone changed three times.
BENCHMARK_CAPTURE(type_word, nghieengfsxr, std::wstring(L"nghieengfsxr"), false);
// Sixty-four keys without a break: the longest word the buffer composes.
BENCHMARK_CAPTURE(type_word, cap_64, repeated(L"nguwowif", 8), false);
BENCHMARK_CAPTURE(backspace, tieengs_1, std::wstring(L"tieengs"), 1);
BENCHMARK_CAPTURE(backspace, cap_64_3, repeated(L"nguwowif", 8), 3);
// A held key: the keys after the 64th pass untouched.
BENCHMARK_CAPTURE(type_word, held_key_1000, std::wstring(1000, L'w'), false);
