// The joker solver: the hand-value table of a pass, the dealer's count of
// one dealt hand, the simplified algorithm's tables, and whole computations
// of the default rules without and with the exchange, on one thread and on
// every hardware thread (first argument 0).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "../tests/support/joker_standard.h"
#include "driver/computation.h"
#include "joker_solver/joker_dealer.h"
#include "joker_solver/joker_final_hand_tables.h"
#include "joker_solver/joker_hand_values.h"
#include "joker_solver/joker_pass.h"
#include "joker_solver/joker_solver.h"
#include "joker_solver/joker_strategy_files.h"

namespace {

int threadsOf(const benchmark::State& state) {
  return state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
}

void BM_JokerHandValues(benchmark::State& state) {
  ps::JokerHandRules rules;
  rules.jokerCard = static_cast<int>(state.range(0));  // 0: any rank, thirteen layers
  ps::JokerHandValues values;
  for (auto _ : state) {
    values.build(rules);
    benchmark::DoNotOptimize(values.row(0, 14)[0]);
  }
}
BENCHMARK(BM_JokerHandValues)->Arg(14)->Arg(0)->Unit(benchmark::kMillisecond);

// A full deck less five player cards and the open card (argument: the open
// rank, 0 none, 15 the joker). Two decks by turns, so that every count
// counts them all (a count of the same cards as the one before counts only
// the flushes again).
void BM_JokerDealerCount(benchmark::State& state) {
  ps::JokerHandRules rules;
  rules.kickerWeight = 0;
  ps::JokerHandValues values;
  values.build(rules);
  const int open = static_cast<int>(state.range(0));
  int decks[2][16] = {};
  ps::SuitMask suits[16] = {};
  for (int r = 2; r <= 15; ++r) suits[r] = ps::kAllSuits;
  for (int k = 0; k < 2; ++k) {
    int* deck = decks[k];
    for (int r = 2; r <= 14; ++r) deck[r] = 4;
    deck[14] = 3;  // the ace of spades is the joker
    deck[15] = 1;
    for (int r : {9, 9, 7, 4, k == 0 ? 3 : 2}) --deck[r];
    if (open) --deck[open];
  }
  ps::JokerDealerQuery q;
  q.openRank = open;
  q.suits = suits;
  ps::setFlushSuits(q, 2, 1);
  ps::JokerDealerLayout layout;
  layout.build(values, open != 0);
  ps::JokerDealerCounter counter;
  int k = 0;
  for (auto _ : state) {
    q.deck = decks[k ^= 1];
    counter.count(layout, q);
    benchmark::DoNotOptimize(counter.outcome(209, 100, 0).playerWins);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JokerDealerCount)->Arg(13)->Arg(15)->Arg(0)->Unit(benchmark::kMicrosecond);

// "РАСЧЕТ" of the dialog's defaults with the exchange turned off: one
// joker for the ace of spades, one open card, one box, accuracy 1.
void computeRepeatedly(benchmark::State& state, const ps::JokerSettings& s) {
  const int threads = threadsOf(state);
  for (auto _ : state) {
    ps::ComputationRun run(1, threads);
    ps::JokerComputationResult r;
    ps::runPasses([&](ps::ComputationRun& c) { r = ps::ComputeJokerGame(s, c, ps::runJokerPass); }, run);
    benchmark::DoNotOptimize(r.figures.expectedValue);
  }
  state.SetLabel(std::to_string(threads) + " threads");
}

void BM_JokerDefaultsNoExchange(benchmark::State& state) { computeRepeatedly(state, pstest::jokerStandardRules()); }
BENCHMARK(BM_JokerDefaultsNoExchange)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// "РАСЧЕТ" of the dialog's defaults: the exchange of one card offered,
// with the simplified algorithm (second argument 1) or counting the dealer
// anew for every final hand (0).
void BM_JokerDefaults(benchmark::State& state) {
  ps::JokerSettings s = pstest::jokerStandardRules();
  s.exchangeAvailable[ps::Exchange1] = 1;
  s.simplifiedAlgorithm = static_cast<int>(state.range(1));
  computeRepeatedly(state, s);
}
BENCHMARK(BM_JokerDefaults)
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Every kind of play offered (the exchanges of one to five cards and the
// sixth card), the dealer counted anew for every final hand, the exchange
// pruning on: the whole computation, once (argument 1: one thread, 0: all).
ps::JokerSettings everyKindFullRecount() {
  ps::JokerSettings s = pstest::jokerStandardRules();
  for (int k = ps::Exchange1; k <= ps::SixthCard; ++k) s.exchangeAvailable[k] = 1;
  s.simplifiedAlgorithm = 0;
  return s;
}
void BM_JokerEveryKindFullRecount(benchmark::State& state) { computeRepeatedly(state, everyKindFullRecount()); }
BENCHMARK(BM_JokerEveryKindFullRecount)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The same, reduced: the dealer always shows a nine and the player always
// holds a king (second argument 1: only the kinds drawing one or two
// cards, small enough for an instruction count).
void BM_JokerEveryKindFullRecountNine(benchmark::State& state) {
  ps::JokerSettings s = everyKindFullRecount();
  s.dealerFixedCard = 9;
  s.playerFixedCard = 13;
  if (state.range(1) == 1)
    for (int k : {ps::Exchange3, ps::Exchange4, ps::Exchange5}) s.exchangeAvailable[k] = 0;
  computeRepeatedly(state, s);
}
BENCHMARK(BM_JokerEveryKindFullRecountNine)
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The defaults with the exchange of one card and "писать в файл": the kb
// class lines sampled, buffered per chunk and written (in a fresh folder).
void BM_JokerDefaultsWithFiles(benchmark::State& state) {
  ps::JokerSettings s = pstest::jokerStandardRules();
  s.exchangeAvailable[ps::Exchange1] = 1;
  s.writeFiles = 1;
  std::string folder = (std::filesystem::temp_directory_path() / "pokerstrat-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  computeRepeatedly(state, s);
  std::filesystem::current_path(old);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_JokerDefaultsWithFiles)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The simplified algorithm's tables of a pass with every kind of play
// offered (second argument: the joker card, 0 any rank, thirteen layers).
void BM_JokerSimplifiedTables(benchmark::State& state) {
  ps::JokerSettings s = pstest::jokerStandardRules();
  for (int k = ps::Exchange1; k <= ps::SixthCard; ++k) s.exchangeAvailable[k] = 1;
  s.jokerCard = static_cast<int>(state.range(1));
  const int threads = threadsOf(state);
  ps::JokerPassSetup setup;
  setup.build(s, 1);
  ps::JokerHandValues values;
  values.build(ps::jokerHandRules(s, setup.kickerWeight));
  ps::JokerDealerLayout layout;
  layout.build(values, true);
  ps::JokerFinalHandTables tables;
  for (auto _ : state) {
    tables.build(setup, layout, threads);
    benchmark::DoNotOptimize(tables.block(s.jokerCard ? s.jokerCard : 2, 9, 1).at(0, 1, 2, 209).value);
  }
  state.SetLabel(std::to_string(threads) + " threads");
}
BENCHMARK(BM_JokerSimplifiedTables)
    ->Args({1, 14})
    ->Args({0, 14})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One section of the strategy files with every exchange offered, four
// jokers, two boxes and the pair rule (the widest tables: kb 0..7), from
// sums where every cell was reached and pays a little.
void BM_JokerStrategySection(benchmark::State& state) {
  ps::JokerSettings s = pstest::jokerStandardRules();
  for (int kind = ps::Exchange1; kind <= ps::SixthCard; ++kind) s.exchangeAvailable[kind] = 1;
  s.jokerCount = 4;
  s.rules.plusHighCard = 1;
  ps::JokerStrategySums sums;
  sums.allocate(s.jokerCount);
  for (ps::StrategyFamily* f : {&sums.oneCardNoPair, &sums.oneCardPair, &sums.pairExchange, &sums.threeCardNoPair,
                            &sums.fourCardNoPair, &sums.twoCard, &sums.madeHand, &sums.madeFlushStraight}) {
    f->gain.fill(0.04);
    f->weight.fill(1);
    f->share.fill(0.6);
  }
  for (ps::SumArray* weight : {&sums.minimalHandWeight, &sums.fiveCardWeight, &sums.bluffWeight}) weight->fill(1);
  for (ps::SumArray* gain : {&sums.minimalHandGain, &sums.fiveCardGain, &sums.bluffGain}) gain->fill(0.04);
  ps::HandLabelTables labels;
  labels.build(ps::HandLabelTables::Game::Joker);
  const ps::JokerStrategyContext c{s, 2, ps::jokerStrategyKbMax(s, 2), sums, labels};
  std::size_t lines = 0;
  for (auto _ : state) {
    const ps::StrategySection section = ps::jokerStrategySection(c, "ruk=2", true);
    lines = section.main.size() + section.draws.size();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_JokerStrategySection)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
