// Cost of one letter in the word buffer, typed key by key as the keyboard hook would:
// every key composes the whole word twice. "per_key" is seconds per key.
#include <benchmark/benchmark.h>

#include <string>

#include "context/mode_state.h"
#include "input/word_buffer.h"

namespace {

void type_word(benchmark::State& state, const std::wstring& keys, bool vni) {
    mode.typing_vni = vni;
    for (auto _ : state) {
        word_reset();
        for (wchar_t key : keys) benchmark::DoNotOptimize(word_on_letter(key));
    }
    word_reset();
    mode.typing_vni = false;
    const double count = static_cast<double>(keys.size());
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(keys.size()));
    state.counters["per_key"] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}

std::wstring repeated(const std::wstring& part, int times) {
    std::wstring out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

}  // namespace

BENCHMARK_CAPTURE(type_word, nguwowif, std::wstring(L"nguwowif"), false);
BENCHMARK_CAPTURE(type_word, truwowngf, std::wstring(L"truwowngf"), false);
BENCHMARK_CAPTURE(type_word, ddoongf, std::wstring(L"ddoongf"), false);
// Twelve keys: a long syllable with its tone changed three times.
BENCHMARK_CAPTURE(type_word, nghieengfsxr, std::wstring(L"nghieengfsxr"), false);
BENCHMARK_CAPTURE(type_word, vni_tru7o7ng2, std::wstring(L"tru7o7ng2"), true);
// Sixty-four keys without a break: the cost grows with the square of the length.
BENCHMARK_CAPTURE(type_word, pathological_64, repeated(L"nguwowif", 8), false);
