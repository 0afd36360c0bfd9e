// Hold'em: filling the table of seven-rank values, and one always-bet pass
// of each rule preset, on one thread and on every hardware thread.
#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "common/parallel.h"
#include "holdem/holdem_blind_bet_pass.h"
#include "platform/runtime.h"

namespace {

int threadsOf(const benchmark::State& state) {
  return state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
}

void BM_FillRankPatternValues(benchmark::State& state) {
  const int threads = threadsOf(state);
  ps::RankPatternValues table;
  for (auto _ : state) table.fill(threads);
  state.SetLabel(std::to_string(threads) + " threads");
}
BENCHMARK(BM_FillRankPatternValues)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

const ps::RankPatternValues& table() {
  static ps::RankPatternValues t;
  if (!t.filled()) t.fill(static_cast<int>(std::thread::hardware_concurrency()));
  return t;
}

void runPass(benchmark::State& state, const ps::HoldemSettings& s) {
  const int threads = threadsOf(state);
  const ps::HoldemPayoff payoff(s.payoff);
  const ps::BlindBetPass pass(s, table(), payoff);
  for (auto _ : state) {
    std::vector<ps::BlindBetPass::Sums> sums(pass.chunkCount());
    ps::runChunks(
        sums.size(), threads,
        [&](std::size_t chunk) {
          ps::Random random = ps::Random::forChunk(7, chunk);
          pass.runChunk(chunk, random, sums[chunk]);
        },
        ps::setFlushToZero);
    ps::BlindBetPass::Sums total;
    for (const auto& s : sums) total.add(s);
    benchmark::DoNotOptimize(pass.figures(total).blindBetValue);
  }
  state.SetLabel(std::to_string(threads) + " threads, " + std::to_string(pass.samples()) + " samples");
}

ps::HoldemSettings casino(bool fast) {
  ps::HoldemSettings s = ps::DefaultHoldemSettings();
  s.blindBet = 1;
  s.simplifiedAlgorithm = fast ? 1 : 0;
  return s;
}

void BM_BlindBetPassCasinoFast(benchmark::State& state) { runPass(state, casino(true)); }
BENCHMARK(BM_BlindBetPassCasinoFast)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BlindBetPassCasino(benchmark::State& state) { runPass(state, casino(false)); }
BENCHMARK(BM_BlindBetPassCasino)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
