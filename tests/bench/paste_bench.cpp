// What send=paste and table= add to the keyboard hook's own work for one replacement:
// the verdict in a code table's bytes, and the hand-over of the item to the paste
// sender (the clipboard and the paste itself run on the sender's thread).
#include <benchmark/benchmark.h>

#include <string>

#include "input/paste.h"
#include "input/word_buffer.h"

namespace {

HookVerdict replacing(int backspaces, const wchar_t* text) {
    HookVerdict verdict;
    verdict.swallow = true;
    verdict.decision = {KeyAction::replace, backspaces, text};
    return verdict;
}

void BM_code_table_verdict_vni(benchmark::State& state) {
    const AnsiChars ansi;
    const HookVerdict base = replacing(2, L"\u1EC7t");  // viêt + j: ệt
    HookVerdict verdict = base;
    std::wstring scratch;
    scratch.reserve(64);
    verdict.decision.text.reserve(64);
    for (auto _ : state) {
        verdict.decision.backspaces = base.decision.backspaces;
        verdict.decision.text.assign(base.decision.text);
        code_table_verdict(L"vi\u00EAt", CodeTable::vni, ansi, verdict, scratch);
        benchmark::DoNotOptimize(verdict.decision.backspaces);
    }
}
BENCHMARK(BM_code_table_verdict_vni);

// The hook's push; the pop stands in for the sender so that the ring never fills.
void BM_paste_queue_push(benchmark::State& state) {
    static PasteQueue queue;
    const HookVerdict verdict = replacing(2, L"\u1EC7t");
    for (auto _ : state) {
        queue.push_replacement(verdict);
        queue.pop();
    }
}
BENCHMARK(BM_paste_queue_push);

}  // namespace
