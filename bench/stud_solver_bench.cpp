// The stud solver: the per-box-count set-up (table fills), one pass and a
// whole computation of the standard rules without exchange, on one thread
// and on every hardware thread (argument 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

#include "../tests/support/classic_stud.h"
#include "stud_solver/stud_pass.h"
#include "stud_solver/stud_solver.h"

namespace {

int threadsOf(const benchmark::State& state) {
  return state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
}

// The first box count of a computation: the tables go to memory just
// allocated. The process may get back pages it freed a moment ago; a new
// process pays more (time a pokerstrat-script run for that).
void BM_BoxCountSetUp(benchmark::State& state) {
  const ps::StudSettings s = pstest::classicStud();
  const int threads = threadsOf(state);
  auto tables = std::make_unique<ps::StudBoxTables>();
  for (auto _ : state) {
    tables->build(s, 1, threads);
    benchmark::DoNotOptimize(tables->hands.handValue(0, 14, 13, 12, 11, 10, 2));
    tables->hands.release();
  }
  state.SetLabel(std::to_string(threads) + " threads");
}
BENCHMARK(BM_BoxCountSetUp)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A later box count: the tables are refilled in the storage of the first.
void BM_BoxCountSetUpReused(benchmark::State& state) {
  const ps::StudSettings s = pstest::classicStud();
  const int threads = threadsOf(state);
  auto tables = std::make_unique<ps::StudBoxTables>();
  tables->build(s, 1, threads);
  for (auto _ : state) {
    tables->build(s, 2, threads);
    benchmark::DoNotOptimize(tables->hands.handValue(0, 14, 13, 12, 11, 10, 2));
  }
  state.SetLabel(std::to_string(threads) + " threads");
}
BENCHMARK(BM_BoxCountSetUpReused)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StandardRulesNoExchange(benchmark::State& state) {
  const ps::StudSettings s = pstest::classicStud();
  const int threads = threadsOf(state);
  for (auto _ : state) {
    const ps::StudComputationResult r = ps::RunStudComputation(s, 1, threads);
    benchmark::DoNotOptimize(r.figures.expectedValue);
  }
  state.SetLabel(std::to_string(threads) + " threads");
}
BENCHMARK(BM_StandardRulesNoExchange)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Box counts 1 to 3: the set-up of the later ones refills the first's tables.
void BM_StandardRulesThreeBoxCounts(benchmark::State& state) {
  ps::StudSettings s = pstest::classicStud();
  s.boxesFrom = 1;
  s.boxesTo = 3;
  const int threads = threadsOf(state);
  for (auto _ : state) {
    const ps::StudComputationResult r = ps::RunStudComputation(s, 1, threads);
    benchmark::DoNotOptimize(r.figures.expectedValue);
  }
  state.SetLabel(std::to_string(threads) + " threads");
}
BENCHMARK(BM_StandardRulesThreeBoxCounts)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Classic stud at accuracy 100: the parallel run the efficiency is measured
// on (1-thread time / (threads x all-thread time)).
void BM_ClassicStudAccuracy100(benchmark::State& state) {
  ps::StudSettings s = pstest::classicStud();
  s.accuracy = 100;
  const int threads = threadsOf(state);
  for (auto _ : state) {
    const ps::StudComputationResult r = ps::RunStudComputation(s, 1, threads);
    benchmark::DoNotOptimize(r.figures.expectedValue);
  }
  state.SetLabel(std::to_string(threads) + " threads");
}
BENCHMARK(BM_ClassicStudAccuracy100)->Arg(1)->Arg(0)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// One pass over the built tables: the enumeration and its evaluator calls.
void BM_StandardRulesPass(benchmark::State& state) {
  const ps::StudSettings s = pstest::classicStud();
  auto tables = std::make_unique<ps::StudBoxTables>();
  tables->build(s, 1);
  ps::StudPassOptions po;
  po.threads = threadsOf(state);
  for (auto _ : state) {
    const ps::StudPassSums sums = ps::runStudPass(*tables, po);
    benchmark::DoNotOptimize(sums.evSum);
  }
  state.SetLabel(std::to_string(po.threads) + " threads");
}
BENCHMARK(BM_StandardRulesPass)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
