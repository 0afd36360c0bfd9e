// One call of the dealer-outcome evaluator for typical final hands (one
// deck: one open dealer card; the other open-card counts and the six-card
// dealer), the one-open-card count made afresh or read from the memo, and
// the per-box-count table fills.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "stud_eval/dealer_outcomes.h"

namespace {

using namespace ps;

// The pays, fold losses and query of one call: Bet 2, win pays 2 (c + 1) + 1,
// every no-game pay 1.
struct Query {
  CategoryPays win{}, noGame{};
  FoldLosses folds{};
  DealerQuery query;

  Query(double handValue, int qualifier, const RankCounts& counts, const CardCounts& cards, double unseenCount) {
    for (int c = 0; c < 11; ++c) {
      win[c] = 2 * (c + 1) + 1;
      noGame[c] = 1;
    }
    query.playerHandValue = handValue;
    query.dealerQualifier = qualifier;
    query.remainingRankCounts = &counts;
    query.remainingCardCounts = &cards;
    query.unseenCount = unseenCount;
    query.betSize = 2;
    query.winPays = &win;
    query.royalWinPay = 201.0;
    query.noGamePays = &noGame;
    query.royalNoGamePay = 1.0;
    query.foldLosses = &folds;
  }
};

struct Call {
  BinomialTable binomial;
  StudSetupTables setup;
  DealerRules rules;
  DealerOutcomeContext context;
  RankCounts counts{};
  CardCounts cards{};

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
    pays = std::make_unique<Query>(handValue, qualifier, counts, cards, 9.0);
  }
  std::unique_ptr<Query> pays;  // points into counts and cards
};

void evaluate(benchmark::State& state, int open, int qualifier, double handValue) {
  Call call(open, qualifier, handValue);
  for (auto _ : state) {
    const DealerResult r = EvaluateDealerOutcomes(call.context, call.pays->query);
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

// The one-open-card count alone, made afresh or read back from a memo that
// holds the deal and the value: what a search saves on a deal it met before.
void countOneOpenCard(benchmark::State& state, bool kept) {
  Call call(9, 100, 207.0);
  const DealerEvaluator evaluator(call.rules);
  DealerCountMemo memo;
  for (auto _ : state) {
    const DealerCount c = evaluator.count(call.context, call.pays->query, kept ? &memo : nullptr);
    benchmark::DoNotOptimize(c.outcomes.playerWins);
    benchmark::DoNotOptimize(c.outcomes.dealerNoGame);
  }
  state.counters["calls/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(countOneOpenCard, Fresh, false);
BENCHMARK_CAPTURE(countOneOpenCard, Kept, true);

// The branches for other open-card counts and the six-card dealer: one call
// with the player holding 7-7-A-5-3 (two pairs against two open cards), the
// open cards as given (first suit of each pair of letters), one box.
class OpenCall {
 public:
  OpenCall(int dealerCards, const char* open, int qualifier, double handValue) {
    const std::string text = open;
    const int m = static_cast<int>(text.size() / 2);
    for (int r = 2; r <= 14; ++r) counts[r] = 4;
    for (int r = 2; r <= 14; ++r)
      for (int su = 1; su <= 4; ++su) cards[cardCountIndex(r, su)] = 1;
    auto take = [&](int rank, int suit) {
      --counts[rank];
      cards[cardCountIndex(rank, suit)] = 0;
    };
    take(7, 1), take(7, 2), take(14, 3), take(5, 4), take(3, 1);
    const std::string ranks = "23456789TJQKA", suits = "scdh";
    int perSuit[5] = {};
    for (int i = 0; i < m; ++i) {
      const int rank = int(ranks.find(text[2 * i])) + 2, suit = int(suits.find(text[2 * i + 1])) + 1;
      take(rank, suit);
      context.situation.dealerOpenRanks[i] = rank;
      ++perSuit[suit];
    }
    std::sort(context.situation.dealerOpenRanks.begin(), context.situation.dealerOpenRanks.begin() + m,
              std::greater<int>());
    const int best = int(std::max_element(perSuit + 1, perSuit + 5) - perSuit);
    context.situation.dominantSuitCount = perSuit[best];
    context.situation.dealerOpenSuit = dealerCards == 6 ? (m - 1 > perSuit[best] ? 0 : best) : (perSuit[best] == m ? best : 0);
    context.situation.openRanksPaired = m == 2 && context.situation.dealerOpenRanks[0] == context.situation.dealerOpenRanks[1];
    const auto& openRanks = context.situation.dealerOpenRanks;
    int openPool = 0, others = 0;
    for (int r = 2; r <= 14; ++r)
      ((m == 1 || m == 2) && (r == openRanks[0] || r == openRanks[1]) ? openPool : others) += counts[r];
    context.situation.openRankPool = openPool;
    context.situation.unseenPool = context.situation.dealerPool = others;
    context.situation.aceKingPartnerRank = openRanks[0] == 13 ? 14 : 13;
    HandTableSettings t;
    t.kickerWeight = 0;
    t.dealerCards = dealerCards;
    t.openDealerCards = m;
    hands.build(t, 4);
    rules.binomial = &binomial;
    rules.setup = &setup;
    rules.handTables = &hands;
    rules.openDealerCards = m;
    rules.dealerCards = dealerCards;
    rules.kickerWeight = 0;
    context.rules = &rules;
    call_ = std::make_unique<Query>(handValue, qualifier, counts, cards, perSuit[best] == m && m > 0 ? 13.0 - m - 1 : 0);
  }
  DealerResult call() const { return EvaluateDealerOutcomes(context, call_->query); }

 private:
  BinomialTable binomial;
  StudSetupTables setup;
  HandValueTables hands;
  DealerRules rules;
  DealerOutcomeContext context;
  RankCounts counts{};
  CardCounts cards{};
  std::unique_ptr<Query> call_;
};

void evaluateOpen(benchmark::State& state, int dealerCards, const char* open, int qualifier, double handValue) {
  const OpenCall call(dealerCards, open, qualifier, handValue);
  for (auto _ : state) {
    const DealerResult r = call.call();
    benchmark::DoNotOptimize(r.playExpectedValue);
    benchmark::DoNotOptimize(r.playSecondMoment);
  }
  state.counters["calls/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(evaluateOpen, FiveCards_TwoOpen_Paired, 5, "9s9d", 100, 307.0);
BENCHMARK_CAPTURE(evaluateOpen, FiveCards_TwoOpen_Suited, 5, "Js9s", 100, 307.0);
BENCHMARK_CAPTURE(evaluateOpen, FiveCards_NoOpen, 5, "", 100, 307.0);
BENCHMARK_CAPTURE(evaluateOpen, FiveCards_ThreeOpen, 5, "Js9s4s", 100, 307.0);
BENCHMARK_CAPTURE(evaluateOpen, FiveCards_FourOpen, 5, "Js9s4s2s", 100, 307.0);
BENCHMARK_CAPTURE(evaluateOpen, FiveCards_FiveOpen, 5, "Js9s4s2sKd", 100, 307.0);
BENCHMARK_CAPTURE(evaluateOpen, SixCards_NoOpen, 6, "", 100, 307.0);
BENCHMARK_CAPTURE(evaluateOpen, SixCards_OneOpen, 6, "Js", 100, 307.0);
BENCHMARK_CAPTURE(evaluateOpen, SixCards_TwoOpen, 6, "Js9d", 100, 307.0);
BENCHMARK_CAPTURE(evaluateOpen, SixCards_ThreeOpen, 6, "Js9s4s", 100, 307.0);
BENCHMARK_CAPTURE(evaluateOpen, SixCards_FourOpen, 6, "Js9s4s2s", 100, 307.0);
BENCHMARK_CAPTURE(evaluateOpen, SixCards_FiveOpen, 6, "Js9s4s2sKd", 100, 307.0);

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
