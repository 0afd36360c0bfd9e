// The stud solver: the per-box-count set-up (table fills) and a whole
// computation of the standard rules without exchange, on one thread and on
// every hardware thread.
#include <benchmark/benchmark.h>

#include <thread>

#include "stud_solver/stud_pass.h"
#include "stud_solver/stud_solver.h"

namespace {

ps::StudSettings standardRulesWithoutExchange() {
  ps::StudSettings s;
  s.deckComposition.fill(0);
  for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 4;
  s.minGameCode.fill(100);
  for (int r = 0; r <= 14; ++r) s.foldLossBeforeExchange[r] = s.foldLossAfterExchange[r] = -1;
  const double pays[11] = {1, 1, 1, 2, 3, 4, 5, 7, 20, 50, 20};
  for (auto& stage : s.betPayTable)
    for (int c = 0; c < 11; ++c) stage[c] = pays[c];
  s.royalBetPay.fill(100);
  s.noGamePayTable.fill(1);
  s.royalNoGamePay = 1;
  s.side.reset();
  s.writeFiles = 0;
  return s;
}

void BM_BoxCountSetUp(benchmark::State& state) {
  const ps::StudSettings s = standardRulesWithoutExchange();
  ps::StudBoxTables tables;
  for (auto _ : state) {
    tables.build(s, 1);
    benchmark::DoNotOptimize(tables.hands.handValue(0, 14, 13, 12, 11, 10, 2));
    tables.hands.release();
  }
}
BENCHMARK(BM_BoxCountSetUp)->Unit(benchmark::kMillisecond);

void BM_StandardRulesNoExchange(benchmark::State& state) {
  const ps::StudSettings s = standardRulesWithoutExchange();
  const int threads = state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
  for (auto _ : state) {
    const ps::StudComputationResult r = ps::RunStudComputation(s, 1, threads);
    benchmark::DoNotOptimize(r.figures.expectedValue);
  }
  state.SetLabel(std::to_string(threads) + " threads");
}
BENCHMARK(BM_StandardRulesNoExchange)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// One pass over the built tables: the enumeration and its evaluator calls.
void BM_StandardRulesPass(benchmark::State& state) {
  const ps::StudSettings s = standardRulesWithoutExchange();
  ps::StudBoxTables tables;
  tables.build(s, 1);
  ps::StudPassOptions po;
  po.threads = state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
  for (auto _ : state) {
    const ps::StudPassSums sums = ps::runStudPass(tables, po);
    benchmark::DoNotOptimize(sums.evSum);
  }
  state.SetLabel(std::to_string(po.threads) + " threads");
}
BENCHMARK(BM_StandardRulesPass)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
