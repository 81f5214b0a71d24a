// Cost of one letter in the word buffer, typed key by key as the keyboard hook would.
// "per_key" is the time of one word_on_letter (90n: 90 ns); "allocs_per_key" counts the heap
// allocations it made (tests/bench/allocations.h), measured after one warm-up pass
// so that storage kept from an earlier word of the same length does not count.
// The events_* benchmarks are not timed: they count the synthetic key events (down and
// up records, the filler included) that each typed key costs.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "input/typing.h"
#include "input/hook_logic.h"
#include "input/replacement.h"
#include "input/word_buffer.h"
#include "tests/bench/allocations.h"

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

// The typing state the benchmarks run on, set by each before it runs.
Typing typing;

void type_all(const std::vector<std::wstring>& words) {
    for (const std::wstring& keys : words) {
        word_reset(typing.word);
        for (wchar_t key : keys) benchmark::DoNotOptimize(word_on_letter(typing.word, word_rules(typing), key));
    }
    word_reset(typing.word);
}

// The same into one kept KeyDecision: no new string per key, as a caller that keeps
// its decision between keys would do.
void type_all_kept(const std::vector<std::wstring>& words, KeyDecision& decision) {
    for (const std::wstring& keys : words) {
        word_reset(typing.word);
        for (wchar_t key : keys) {
            word_on_letter(typing.word, word_rules(typing), key, decision);
            benchmark::DoNotOptimize(decision);
        }
    }
    word_reset(typing.word);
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
    typing.settings.typing_vni = vni;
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
    const std::size_t before = allocations_so_far();
    for (auto _ : state) {
        if (kept) {
            type_all_kept(words, decision);
        } else {
            type_all(words);
        }
    }
    report(state, keys, allocations_so_far() - before);
    typing.settings.typing_vni = false;
}

void type_word(benchmark::State& state, const std::wstring& keys, bool vni) {
    typing.settings.typing_vni = vni;
    type_all({keys});
    const std::size_t before = allocations_so_far();
    for (auto _ : state) {
        word_reset(typing.word);
        for (wchar_t key : keys) benchmark::DoNotOptimize(word_on_letter(typing.word, word_rules(typing), key));
    }
    word_reset(typing.word);
    report(state, keys.size(), allocations_so_far() - before);
    typing.settings.typing_vni = false;
}

// A word, then Backspaces: the keys left must give what the field shows.
void backspace(benchmark::State& state, const std::wstring& keys, int backspaces) {
    typing.settings.typing_vni = false;
    for (auto _ : state) {
        word_reset(typing.word);
        for (wchar_t key : keys) benchmark::DoNotOptimize(word_on_letter(typing.word, word_rules(typing), key));
        for (int i = 0; i < backspaces; ++i) word_on_backspace(typing.word, word_rules(typing));
        benchmark::DoNotOptimize(word_keys(typing.word));
    }
    word_reset(typing.word);
}

std::wstring repeated(const std::wstring& part, int times) {
    std::wstring out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

// Synthetic events of each key of each word, outside a game (with the filler). A key
// changes the field from the old composition to the new one; past their common start it
// erases `erased` and types `typed` units. The goal per key: 0 for a key that passes,
// else at most 2 x (erased + typed + the filler) + 2. Counters: mean and max events per
// key, and the keys over the goal.
void events_common_syllables(benchmark::State& state, bool vni) {
    typing.settings = default_settings();
    typing.mode = ModeState{};
    typing.settings.typing_vni = vni;
    const std::vector<std::wstring>& words = vni ? common_words().vni : common_words().telex;
    std::vector<KeyRecord> records;
    HookVerdict verdict;
    double keys = 0, events = 0, most = 0, over = 0;
    for (auto _ : state) {
        for (const std::wstring& word : words) {
            word_reset(typing.word);
            for (std::size_t i = 0; i < word.size(); ++i) {
                const std::wstring old_text = transform_word(word.substr(0, i), word_rules(typing));
                const std::wstring new_text = transform_word(word.substr(0, i + 1), word_rules(typing));
                std::size_t same = 0;
                while (same < old_text.size() && same < new_text.size() && old_text[same] == new_text[same]) ++same;
                const double changed = static_cast<double>(old_text.size() - same + new_text.size() - same);
                word_on_letter(typing.word, word_rules(typing), word[i], verdict.decision);
                double sent = 0;
                if (verdict.decision.action == KeyAction::replace) {
                    replacement_records(verdict, false, records);
                    sent = static_cast<double>(records.size());
                }
                keys += 1;
                events += sent;
                most = std::max(most, sent);
                if (sent > 0 && sent > 2 * (changed + 1) + 2) over += 1;
            }
        }
    }
    word_reset(typing.word);
    state.counters["events_per_key"] = events / keys;
    state.counters["events_per_key_max"] = most;
    state.counters["keys_over_goal"] = over;
    typing.settings = default_settings();
    typing.mode = ModeState{};
}

// Events of a word that cannot be Vietnamese, typed to 64 keys: per key, and per key
// after its 8th (by when each of these has stopped composing).
void events_spam(benchmark::State& state, const std::wstring& keys) {
    typing.settings = default_settings();
    typing.mode = ModeState{};
    std::vector<KeyRecord> records;
    HookVerdict verdict;
    double events = 0, late = 0;
    for (auto _ : state) {
        word_reset(typing.word);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            word_on_letter(typing.word, word_rules(typing), keys[i], verdict.decision);
            if (verdict.decision.action != KeyAction::replace) continue;
            replacement_records(verdict, false, records);
            events += static_cast<double>(records.size());
            if (i >= 8) late += static_cast<double>(records.size());
        }
    }
    word_reset(typing.word);
    const double runs = static_cast<double>(state.iterations());
    state.counters["events_per_key"] = events / runs / static_cast<double>(keys.size());
    state.counters["events_per_key_after_8"] = late / runs / static_cast<double>(keys.size() - 8);
}

}  // namespace

BENCHMARK_CAPTURE(events_common_syllables, telex, false)->Iterations(1);
BENCHMARK_CAPTURE(events_common_syllables, vni, true)->Iterations(1);
BENCHMARK_CAPTURE(events_spam, tos_then_i, std::wstring(L"tos") + std::wstring(61, L'i'))->Iterations(1);
BENCHMARK_CAPTURE(events_spam, aaa, std::wstring(64, L'a'))->Iterations(1);
BENCHMARK_CAPTURE(events_spam, hahaha, repeated(L"ha", 32))->Iterations(1);
BENCHMARK_CAPTURE(events_spam, nguwowif_x8, repeated(L"nguwowif", 8))->Iterations(1);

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
