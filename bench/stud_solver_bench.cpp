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

// Whole computations of these settings.
void runComputations(benchmark::State& state, const ps::StudSettings& s) {
  const int threads = threadsOf(state);
  for (auto _ : state) {
    const ps::StudComputationResult r = ps::RunStudComputation(s, 1, threads);
    benchmark::DoNotOptimize(r.figures.expectedValue);
  }
  state.SetLabel(std::to_string(threads) + " threads");
}

void BM_StandardRulesNoExchange(benchmark::State& state) { runComputations(state, pstest::classicStud()); }
BENCHMARK(BM_StandardRulesNoExchange)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Box counts 1 to 3: the set-up of the later ones refills the first's tables.
void BM_StandardRulesThreeBoxCounts(benchmark::State& state) {
  ps::StudSettings s = pstest::classicStud();
  s.boxesFrom = 1;
  s.boxesTo = 3;
  runComputations(state, s);
}
BENCHMARK(BM_StandardRulesThreeBoxCounts)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Classic stud at accuracy 100: the parallel run the efficiency is measured
// on (1-thread time / (threads x all-thread time)).
void BM_ClassicStudAccuracy100(benchmark::State& state) {
  ps::StudSettings s = pstest::classicStud();
  s.accuracy = 100;
  runComputations(state, s);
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

// The standard rules without exchange with another number of open dealer
// cards (argument 1) and dealer cards (argument 2): 0 open and six dealer
// cards is the heaviest call of the evaluator.
void BM_OpenDealerCards(benchmark::State& state) {
  ps::StudSettings s = pstest::classicStud();
  s.openDealerCards = int(state.range(1));
  s.dealerCards = int(state.range(2));
  const int threads = threadsOf(state);
  for (auto _ : state) {
    const ps::StudComputationResult r = ps::RunStudComputation(s, 1, threads);
    benchmark::DoNotOptimize(r.figures.expectedValue);
  }
  state.SetLabel(std::to_string(threads) + " threads");
}
BENCHMARK(BM_OpenDealerCards)
    ->ArgNames({"all", "open", "dealer"})
    ->ArgsProduct({{1, 0}, {0, 2, 3, 4, 5}, {5}})
    ->ArgsProduct({{1, 0}, {0, 1, 2, 3, 4, 5}, {6}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// The standard rules without exchange with one option of the dealer
// (argument 1): 0 the view of four dealer cards (about 6 000 table look-ups
// inside each evaluator call below two pairs), 1 the drawing dealer (no open
// card, "8-8"), 2 a shoe of six decks ("2-2"), 3 the purchase of a game
// after seeing the dealer's hand with a bonus second purchase, 4 six decks
// with two open cards.
void BM_DealerOptions(benchmark::State& state) {
  ps::StudSettings s = pstest::classicStud();
  switch (state.range(1)) {
    case 0: s.viewFourDealerCards = 1; break;
    case 1:
      s.openDealerCards = 0;
      s.dealerDraws = 1;
      s.minGameCode.fill(208);
      break;
    case 2:
    case 4:
      for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 24;
      s.minGameCode.fill(202);
      if (state.range(1) == 4) s.openDealerCards = 2;
      break;
    default:
      s.buyGame = 1;
      s.bonusSecondBuy = 1;
      break;
  }
  const int threads = threadsOf(state);
  for (auto _ : state) {
    const ps::StudComputationResult r = ps::RunStudComputation(s, 1, threads);
    benchmark::DoNotOptimize(r.figures.expectedValue);
  }
  state.SetLabel(std::to_string(threads) + " threads");
}
BENCHMARK(BM_DealerOptions)
    ->ArgNames({"all", "option"})
    ->ArgsProduct({{1, 0}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
