// The automation's "prefs" answer for stores of many keys: listing them (PrefStore::ToJson) and
// writing the answer's text. Linear in the keys; a linear fit (and how well it fits) is printed at the end.
#include "engine/storage/PrefStore.h"

#include <string>

#include <benchmark/benchmark.h>

namespace {

void BM_PrefsAnswer(benchmark::State& state) {
    Engine::PrefStore store;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) store.SetInt("key" + std::to_string(i), i);
    for (auto _ : state) {
        std::string text = store.ToJson().dump();
        benchmark::DoNotOptimize(text);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_PrefsAnswer)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 19)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
