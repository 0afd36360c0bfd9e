// The stud solver with exchanges: the settings dialog's defaults (the
// one-card exchange, pruned) at Bet 2, at Bet 1 to 2 and 1 to 10, with and
// without "упрощенный алгоритм", every kind of play with and without
// pruning, the defaults on two boxes that switch any cards ("любых карт",
// double ante after a switch), "покер 5,6,7" (also with two exchanged and
// one returned in place of the seventh card),
// the defaults with a second exchange (with and without "упрощенный
// алгоритм"), and with the sixth card, its second exchange and a third
// (every kind without pruning and the six-card third stage also with the
// dealer's open card and a player's card fixed: slices a profile can
// afford), on one thread and on every hardware thread (argument 0). Counters: the
// situations valued, the evaluator calls per situation and the time per
// evaluator call (the whole pass's time over its calls, on one thread).
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "../tests/support/classic_stud.h"
#include "stud_solver/stud_solver.h"

namespace {

int threadsOf(const benchmark::State& state) {
  return state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
}

ps::StudSettings everyKind(int pruning) {
  ps::StudSettings s = pstest::studDefaults();
  for (int k = ps::Exchange1; k <= ps::SixthCard; ++k) s.exchangeAvailable[k] = 1;
  s.exchangePruning = pruning;
  return s;
}

void run(benchmark::State& state, const ps::StudSettings& s) {
  const int threads = threadsOf(state);
  double calls = 0, situations = 0, seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const ps::StudComputationResult r = ps::RunStudComputation(s, 1, threads);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(r.figures.expectedValue);
    calls += static_cast<double>(r.figures.tables.evaluatorCalls);
    situations += static_cast<double>(r.figures.tables.situations);
  }
  state.counters["situations"] = situations / state.iterations();
  state.counters["calls/situation"] = calls / situations;
  // Thread-seconds over calls: on one thread the cost of a call with the
  // exchange's own work around it.
  state.counters["ns/call"] = seconds * threads * 1e9 / calls;
  state.SetLabel(std::to_string(threads) + " threads");
}

void BM_Defaults(benchmark::State& state) { run(state, pstest::studDefaults()); }
BENCHMARK(BM_Defaults)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The defaults at a Bet range: "Mininum Bet" 1 and "Maximum Bet" 2 or 10
// (argument 1). The dealer's hands are counted once per qualifier and only
// priced per Bet, so the wider range should cost little more.
void BM_DefaultsBetRange(benchmark::State& state) {
  ps::StudSettings s = pstest::studDefaults();
  s.minBet = 1;
  s.maxBet = static_cast<int>(state.range(1));
  run(state, s);
}
BENCHMARK(BM_DefaultsBetRange)
    ->ArgNames({"all", "maxBet"})
    ->ArgsProduct({{1, 0}, {2, 10}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_DefaultsSimplified(benchmark::State& state) {
  ps::StudSettings s = pstest::studDefaults();
  s.simplifiedAlgorithm = 1;
  run(state, s);
}
BENCHMARK(BM_DefaultsSimplified)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DefaultsSwitchingAnyCards(benchmark::State& state) {
  ps::StudSettings s = pstest::studDefaults();
  s.boxesFrom = s.boxesTo = 2;
  s.switchMode = 2;
  s.anteAfterSwitch = -1;
  run(state, s);
}
BENCHMARK(BM_DefaultsSwitchingAnyCards)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_EveryKindPruned(benchmark::State& state) { run(state, everyKind(1)); }
BENCHMARK(BM_EveryKindPruned)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_EveryKindUnpruned(benchmark::State& state) { run(state, everyKind(0)); }
BENCHMARK(BM_EveryKindUnpruned)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The same with the dealer's open card and a card of the player's fixed (a
// nine each): a slice of the whole that a profile or a quick comparison
// can afford.
void BM_EveryKindUnprunedNines(benchmark::State& state) {
  ps::StudSettings s = everyKind(0);
  s.dealerFixedCard = s.playerFixedCard = 9;
  run(state, s);
}
BENCHMARK(BM_EveryKindUnprunedNines)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// "покер 5,6,7" as the rule standard sets it: four player cards, Bet 4, the
// fifth card by a one-card exchange, the sixth bought as the second exchange
// and a seventh as the third (two antes).
ps::StudSettings poker567(int afterSixthCard) {
  ps::StudSettings s = pstest::studDefaults();
  s.playerCards = 4;
  s.minBet = s.maxBet = 4;
  s.secondExchangeAvailable[ps::Exchange1] = 1;
  s.exchangeAvailable[ps::ThirdExchange] = 1;
  s.exchangeCost[ps::ThirdExchange] = 2;
  s.sixthCardAfterExchange1 = 1;
  s.afterSixthCard = afterSixthCard;
  return s;
}

void BM_Poker567(benchmark::State& state) { run(state, poker567(ps::SeventhCard)); }
BENCHMARK(BM_Poker567)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The same with the dealer's open card and a card of the player's fixed (a
// nine each): a slice for a profile.
void BM_Poker567Nines(benchmark::State& state) {
  ps::StudSettings s = poker567(ps::SeventhCard);
  s.dealerFixedCard = s.playerFixedCard = 9;
  run(state, s);
}
BENCHMARK(BM_Poker567Nines)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The defaults with a second exchange after the one-card exchange, valued
// by the evaluator or read from the tables of "упрощенный алгоритм".
ps::StudSettings defaultsSecondExchange(int simplified) {
  ps::StudSettings s = pstest::studDefaults();
  s.secondExchangeAvailable[ps::Exchange1] = 1;
  s.simplifiedAlgorithm = simplified;
  return s;
}

void BM_DefaultsSecondExchange(benchmark::State& state) { run(state, defaultsSecondExchange(0)); }
BENCHMARK(BM_DefaultsSecondExchange)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_DefaultsSecondExchangeSimplified(benchmark::State& state) { run(state, defaultsSecondExchange(1)); }
BENCHMARK(BM_DefaultsSecondExchangeSimplified)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// "покер 5,6,7" with two exchanged and one returned as the third stage in
// place of the seventh card: the card the six-card rules give up is set
// aside and one of the other five exchanged.
void BM_Poker567SetAside(benchmark::State& state) { run(state, poker567(ps::ExchangeTwoReturnOne)); }
BENCHMARK(BM_Poker567SetAside)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The defaults with the sixth card bought as well, a second exchange after
// it ("обмен 1-й" or "обмен 2-х(обратно 1)") and the third exchange after
// that.
void BM_SixthCardThenThirdExchange(benchmark::State& state, int afterSixthCard) {
  ps::StudSettings s = pstest::studDefaults();
  s.exchangeAvailable[ps::SixthCard] = 1;
  s.secondExchangeAvailable[ps::SixthCard] = 1;
  s.exchangeAvailable[ps::ThirdExchange] = 1;
  s.afterSixthCard = afterSixthCard;
  run(state, s);
}
BENCHMARK_CAPTURE(BM_SixthCardThenThirdExchange, oneExchanged, ps::ExchangeOneAfterSixth)
    ->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_SixthCardThenThirdExchange, twoExchangedOneReturned, ps::ExchangeTwoReturnOne)
    ->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The six-card third stage (the sixth card bought first, a card of the six
// exchanged, then the third exchange) with the dealer's open card and a
// card of the player's fixed (a nine each).
void BM_SixCardThirdStageNines(benchmark::State& state) {
  ps::StudSettings s = pstest::studDefaults();
  s.exchangeAvailable[ps::SixthCard] = 1;
  s.secondExchangeAvailable[ps::SixthCard] = 1;
  s.exchangeAvailable[ps::ThirdExchange] = 1;
  s.afterSixthCard = ps::ExchangeOneAfterSixth;
  s.dealerFixedCard = s.playerFixedCard = 9;
  run(state, s);
}
BENCHMARK(BM_SixCardThirdStageNines)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
