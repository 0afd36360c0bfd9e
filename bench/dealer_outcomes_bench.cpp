// One call of the dealer-outcome evaluator for typical final hands (one
// deck, one open dealer card), and the per-box-count table fills.
#include <benchmark/benchmark.h>

#include "stud/core/dealer_outcomes.h"

namespace {

using namespace ps;

struct Call {
  BinomialTable binomial;
  StudSetupTables setup;
  DealerRules rules;
  DealerOutcomeContext context;
  RankCounts counts{};
  CardCounts cards{};
  CategoryPays win{}, noGame{};
  FoldLosses folds{};
  DealerQuery query;

  Call(int open, int qualifier, double handValue) {
    rules.binomial = &binomial;
    rules.setup = &setup;
    rules.insurance = 1;
    rules.insuranceFrom = 400;
    rules.insurancePayout = 0.5;
    context.rules = &rules;
    context.situation.dealerOpenRanks = {open, 0, 0, 0, 0};
    context.situation.dealerOpenSuit = 1;
    for (int r = 2; r <= 14; ++r) counts[r] = 4;
    // The player holds 7-7-A-5-3 (or the like): five cards seen.
    counts[7] -= 2;
    counts[14] -= 1;
    counts[5] -= 1;
    counts[3] -= 1;
    counts[open] -= 1;
    int others = 0;
    for (int r = 2; r <= 14; ++r)
      if (r != open) others += counts[r];
    context.situation.unseenPool = others;
    context.situation.dealerPool = others - 5;  // a second box
    context.situation.openRankPool = counts[open];
    for (int c = 0; c < 11; ++c) {
      win[c] = 2 * (c + 1) + 1;
      noGame[c] = 1;
    }
    query.playerHandValue = handValue;
    query.dealerQualifier = qualifier;
    query.remainingRankCounts = &counts;
    query.remainingCardCounts = &cards;
    query.unseenCount = 9.0;
    query.betSize = 2;
    query.winPays = &win;
    query.royalWinPay = 201.0;
    query.noGamePays = &noGame;
    query.royalNoGamePay = 1.0;
    query.foldLosses = &folds;
  }
};

void evaluate(benchmark::State& state, int open, int qualifier, double handValue) {
  Call call(open, qualifier, handValue);
  for (auto _ : state) {
    const DealerResult r = EvaluateDealerOutcomes(call.context, call.query);
    benchmark::DoNotOptimize(r.status);
    benchmark::DoNotOptimize(r.playExpectedValue);
    benchmark::DoNotOptimize(r.playSecondMoment);
  }
  state.counters["calls/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DealerOutcomes_PairVsAK(benchmark::State& s) { evaluate(s, 9, 100, 207.0); }
void BM_DealerOutcomes_AceKingVsAK(benchmark::State& s) { evaluate(s, 9, 100, 109.05); }
void BM_DealerOutcomes_TripsVsAK(benchmark::State& s) { evaluate(s, 12, 100, 408.0); }
void BM_DealerOutcomes_PairVsAx(benchmark::State& s) { evaluate(s, 9, 6, 207.0); }
void BM_DealerOutcomes_AceHighVsAx_OpenAce(benchmark::State& s) { evaluate(s, 14, 9, 12.0); }
void BM_DealerOutcomes_TwoPairsVsQQ(benchmark::State& s) { evaluate(s, 13, 212, 311.0); }
BENCHMARK(BM_DealerOutcomes_PairVsAK);
BENCHMARK(BM_DealerOutcomes_AceKingVsAK);
BENCHMARK(BM_DealerOutcomes_TripsVsAK);
BENCHMARK(BM_DealerOutcomes_PairVsAx);
BENCHMARK(BM_DealerOutcomes_AceHighVsAx_OpenAce);
BENCHMARK(BM_DealerOutcomes_TwoPairsVsQQ);

// The per-box-count set-up: binomials for one and eight decks, the small
// tables, and the hand-value tables (argument 1: five-card; with the
// four-card table; with the six-card dealer tables; argument 2: threads).
void BM_Setup_BinomialTable(benchmark::State& state) {
  BinomialTable table;
  for (auto _ : state) {
    table.fill(int(state.range(0)));
    benchmark::DoNotOptimize(table(52, 5));
  }
}
BENCHMARK(BM_Setup_BinomialTable)->Arg(52)->Arg(416);

void BM_Setup_SmallTables(benchmark::State& state) {
  StudSetupTables tables;
  for (auto _ : state) {
    tables.fill();
    benchmark::DoNotOptimize(tables.straightWindowCount(14, 14));
  }
}
BENCHMARK(BM_Setup_SmallTables);

HandTableSettings tableVariant(int variant) {
  HandTableSettings settings;
  settings.fourCardTable = variant >= 1;
  settings.dealerCards = variant >= 2 ? 6 : 5;
  return settings;
}

// A later box count: the storage of the first is refilled.
void BM_Setup_HandValueTables(benchmark::State& state) {
  const HandTableSettings settings = tableVariant(int(state.range(0)));
  const int threads = int(state.range(1));
  HandValueTables tables;
  for (auto _ : state) {
    tables.build(settings, threads);
    benchmark::DoNotOptimize(tables.handValue(0, 14, 13, 12, 11, 10, 0));
  }
  state.counters["MB"] = double(HandValueTables::bytesNeeded(settings)) / 1e6;
}
BENCHMARK(BM_Setup_HandValueTables)
    ->ArgsProduct({{0, 1, 2}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same with memory just allocated each time (the first box count).
void BM_Setup_HandValueTablesFresh(benchmark::State& state) {
  const HandTableSettings settings = tableVariant(int(state.range(0)));
  const int threads = int(state.range(1));
  for (auto _ : state) {
    HandValueTables tables;
    tables.build(settings, threads);
    benchmark::DoNotOptimize(tables.handValue(0, 14, 13, 12, 11, 10, 0));
  }
}
BENCHMARK(BM_Setup_HandValueTablesFresh)
    ->ArgsProduct({{0, 2}, {1, 8}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
