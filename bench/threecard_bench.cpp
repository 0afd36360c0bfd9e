// Three-card poker: the default computation of the settings dialog (one box,
// no up card, no exchange, accuracy 1), the same with every exchange offered
// (pruned and not), with an up card, and the dealer enumeration behind every
// value, on one thread and on every hardware thread.
#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "threecard/threecard_solver.h"

namespace {

int threadsOf(const benchmark::State& state) {
  return state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
}

void runPasses(benchmark::State& state, const ps::ThreeCardSettings& s) {
  const ps::ThreeCardSolver solver(s);
  const int threads = threadsOf(state);
  for (auto _ : state) {
    const ps::ThreeCardPassFigures f = solver.runPass(1, 1, 12345, threads);
    benchmark::DoNotOptimize(f.expectedValue);
  }
  state.SetLabel(std::to_string(threads) + " threads");
}

// What "РАСЧЕТ" computes with the dialog's defaults.
void BM_DefaultComputation(benchmark::State& state) { runPasses(state, ps::DefaultThreeCardSettings()); }
BENCHMARK(BM_DefaultComputation)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

ps::ThreeCardSettings everyExchange(bool pruning, int open) {
  ps::ThreeCardSettings s = ps::DefaultThreeCardSettings();
  s.exchangeAvailable = {0, 1, 1, 1};
  s.exchangePruning = pruning ? 1 : 0;
  s.openDealerCards = open;
  return s;
}

void BM_EveryExchangePruned(benchmark::State& state) { runPasses(state, everyExchange(true, 0)); }
BENCHMARK(BM_EveryExchangePruned)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EveryExchangeUnpruned(benchmark::State& state) { runPasses(state, everyExchange(false, 0)); }
BENCHMARK(BM_EveryExchangeUnpruned)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EveryExchangeUpCard(benchmark::State& state) { runPasses(state, everyExchange(true, 1)); }
BENCHMARK(BM_EveryExchangeUpCard)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// One hand's standing and three-card exchange: about 900 dealer
// enumerations of 455 hand patterns each.
void BM_HandWithThreeCardExchange(benchmark::State& state) {
  ps::ThreeCardSettings s = ps::DefaultThreeCardSettings();
  s.exchangeAvailable = {0, 0, 0, 1};
  const ps::ThreeCardSolver solver(s);
  for (auto _ : state) benchmark::DoNotOptimize(solver.evaluateHand({9, 5, 2}, {1, 2, 3}).bestValue);
}
BENCHMARK(BM_HandWithThreeCardExchange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
