// How long one key-down takes through the keyboard hook's decision, word buffer and
// composition included, and the records of a replacement (the synthetic input itself
// is not sent here).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "input/typing.h"
#include "input/hook_logic.h"
#include "input/replacement.h"
#include "input/word_buffer.h"

namespace {

struct NoModifiers final : ModifierProbe {
    bool command_held() const override { return false; }
    bool shift_held() const override { return false; }
    bool caps_on() const override { return false; }
};
const NoModifiers no_modifiers;

KeyEvent key_down(unsigned vk) {
    KeyEvent event;
    event.vk = vk;
    event.down = true;
    return event;
}

// Puts the word buffer back to raw's state before each key, as the hook found it.
void type_word(Typing& typing, const char* raw) {
    word_reset(typing.word);
    for (const char* c = raw; *c; ++c) word_on_letter(typing.word, word_rules(typing), static_cast<wchar_t>(*c));
}

// The copy that restores the buffer is timed too; BM_restore_only measures it alone.
void run_key(benchmark::State& state, const char* before, unsigned vk, KeyAction expected) {
    Typing typing;
    type_word(typing, before);
    const WordBuffer saved = typing.word;
    const KeyEvent event = key_down(vk);
    for (auto _ : state) {
        typing.word = saved;
        HookVerdict verdict = hook_on_key(event, typing, no_modifiers);
        benchmark::DoNotOptimize(verdict);
        if (verdict.decision.action != expected) state.SkipWithError("unexpected decision");
    }
}

// "tiee" + n: tiên is tiê followed by n, the key passes.
void BM_letter_passes(benchmark::State& state) { run_key(state, "tiee", 'N', KeyAction::pass); }
BENCHMARK(BM_letter_passes);

// "tieeng" + s: tiếng replaces êng of tiêng by ếng.
void BM_letter_replaces(benchmark::State& state) {
    run_key(state, "tieeng", 'S', KeyAction::replace);
}
BENCHMARK(BM_letter_replaces);

// The same key with the records of its replacement built, as the hook hands them to
// its one SendInput call: the filler, 4 Backspaces and the 3 code units of ếng.
void BM_letter_replaces_with_records(benchmark::State& state) {
    Typing typing;
    type_word(typing, "tieeng");
    const WordBuffer saved = typing.word;
    const KeyEvent event = key_down('S');
    std::vector<KeyRecord> records;
    for (auto _ : state) {
        typing.word = saved;
        HookVerdict verdict = hook_on_key(event, typing, no_modifiers);
        replacement_records(verdict, typing.mode.in_game, records);
        benchmark::DoNotOptimize(records.data());
        if (records.size() != 16) state.SkipWithError("unexpected records");
    }
}
BENCHMARK(BM_letter_replaces_with_records);

// The records alone.
void BM_replacement_records(benchmark::State& state) {
    Typing typing;
    type_word(typing, "tieeng");
    const HookVerdict verdict = hook_on_key(key_down('S'), typing, no_modifiers);
    std::vector<KeyRecord> records;
    for (auto _ : state) {
        replacement_records(verdict, typing.mode.in_game, records);
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK(BM_replacement_records);

// The first letter of a word.
void BM_first_letter(benchmark::State& state) { run_key(state, "", 'V', KeyAction::pass); }
BENCHMARK(BM_first_letter);

void BM_restore_only(benchmark::State& state) {
    Typing typing;
    type_word(typing, "tieeng");
    const WordBuffer saved = typing.word;
    for (auto _ : state) {
        typing.word = saved;
        benchmark::DoNotOptimize(typing.word);
    }
}
BENCHMARK(BM_restore_only);

// A key that ends the word, and a key in a game with no chat open.
void BM_space_ends_word(benchmark::State& state) {
    Typing typing;
    const KeyEvent event = key_down(0x20);
    for (auto _ : state) {
        HookVerdict verdict = hook_on_key(event, typing, no_modifiers);
        benchmark::DoNotOptimize(verdict);
    }
}
BENCHMARK(BM_space_ends_word);

void BM_key_in_game(benchmark::State& state) {
    Typing typing;
    typing.mode.in_game = true;
    const KeyEvent event = key_down('W');
    for (auto _ : state) {
        HookVerdict verdict = hook_on_key(event, typing, no_modifiers);
        benchmark::DoNotOptimize(verdict);
    }
}
BENCHMARK(BM_key_in_game);

// A whole sentence typed key by key: "Tieengs Vieetj cos nguwowif", per key-down.
void BM_sentence_per_key(benchmark::State& state) {
    Typing typing;
    const std::string keys = "TIEENGS VIEETJ COS NGUWOWIF ";
    for (auto _ : state) {
        for (char c : keys) {
            HookVerdict verdict = hook_on_key(key_down(static_cast<unsigned char>(c)), typing, no_modifiers);
            benchmark::DoNotOptimize(verdict);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * keys.size()));
}
BENCHMARK(BM_sentence_per_key);

}  // namespace
