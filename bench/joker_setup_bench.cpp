// The joker solver's pass set-up: the pass's constants and purchase shares,
// and the strategy sums sized for one, two and four jokers with their start
// values, for the first pass of a computation (fresh memory) and for a later
// one (refilled in the storage of the first). It runs on the calling thread.
#include <benchmark/benchmark.h>

#include <memory>

#include "joker_solver/joker_pass_setup.h"
#include "joker_solver/joker_strategy_sums.h"

namespace {

ps::JokerSettings settingsWith(int jokers) {
  ps::JokerSettings s;
  for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 4;
  s.jokerCount = jokers;
  return s;
}

void setUpPass(benchmark::State& state, bool fresh) {
  const ps::JokerSettings s = settingsWith(static_cast<int>(state.range(0)));
  auto setup = std::make_unique<ps::JokerPassSetup>();
  ps::JokerStrategySums sums;
  for (auto _ : state) {
    setup->build(s, 1);
    sums.allocate(s.jokerCount);
    benchmark::DoNotOptimize(sums.oneCardNoPair.weight.values().data());
    if (fresh) sums.release();
  }
  state.SetLabel(std::to_string(ps::JokerStrategySums::bytesNeeded(s.jokerCount) / 1048576) + " MB of sums");
}

void BM_JokerFirstPassSetUp(benchmark::State& state) { setUpPass(state, true); }
BENCHMARK(BM_JokerFirstPassSetUp)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JokerLaterPassSetUp(benchmark::State& state) { setUpPass(state, false); }
BENCHMARK(BM_JokerLaterPassSetUp)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
