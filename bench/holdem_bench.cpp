// Hold'em: filling the table of seven-rank values, and the always-bet pass
// of each rule preset (with "быстрый алгоритм", one suit sample per pattern,
// and without it, ten), and the default computation of each preset (the
// always-bet pass and the main enumeration of one box), on one thread and on
// every hardware thread.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <thread>

#include "holdem/holdem_dialog.h"
#include "holdem/holdem_solver.h"
#include "platform/dialog.h"

namespace {

int threadsOf(const benchmark::State& state) {
  return state.range(1) == 0 ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
}

void BM_FillRankPatternValues(benchmark::State& state) {
  const int threads = state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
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

// A rule preset as the dialog gives it (1 casino, 2 ultimate, 3 bonus), the
// first bet made blind or not, with or without "быстрый алгоритм".
ps::HoldemSettings preset(int item, bool fast, bool blindBet = true) {
  ps::Dialog d;
  d.init(ps::holdem::kSettingsDialog);
  ps::PrepareHoldemSettings(d);
  d.userSelect(ps::holdem::kVariant, item);
  d.userCheck(ps::holdem::kBlindBet, blindBet);
  d.userCheck(ps::holdem::kSimplifiedAlgorithm, fast);
  ps::HoldemSettings s;
  const std::string refusal = ps::ReadHoldemSettings(d, s);
  if (!refusal.empty()) std::fprintf(stderr, "%s\n", refusal.c_str());
  return s;
}

// Args: the preset, 1 thread or every thread (0), fast (1) or not (0).
void BM_BlindBetPass(benchmark::State& state) {
  const ps::HoldemSettings s = preset(static_cast<int>(state.range(0)), state.range(2) != 0);
  const int threads = threadsOf(state);
  table();
  for (auto _ : state) benchmark::DoNotOptimize(ps::RunBlindBetPass(s, table(), 7, threads).blindBetValue);
  state.SetLabel(std::to_string(threads) + " threads, " + std::to_string(s.suitSamples()) + " suit samples");
}
BENCHMARK(BM_BlindBetPass)
    ->ArgsProduct({{1, 2, 3}, {1, 0}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Args: the preset, 1 thread or every thread (0).
void BM_PresetComputation(benchmark::State& state) {
  const ps::HoldemSettings s = preset(static_cast<int>(state.range(0)), true, false);
  const int threads = threadsOf(state);
  table();
  double value = 0;
  for (auto _ : state) {
    const ps::BlindBetFigures b = ps::RunBlindBetPass(s, table(), 7, threads);
    const ps::MainEnumerationSums m = ps::RunMainEnumeration(s, table(), 1, 7, threads);
    // The value is shown in the label (which keeps the work from being
    // dropped); DoNotOptimize on a double lvalue can clobber it with GCC.
    value = ps::HoldemFiguresOfPass(s, 1, b, m).shown.expectedValue;
  }
  char label[64];
  std::snprintf(label, sizeof label, "%d threads, MO %.3f %%", threads, value * 100);
  state.SetLabel(label);
}
BENCHMARK(BM_PresetComputation)
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

// Casino hold'em with the exchange of hole cards after the flop offered
// (cost 1 ante each, "оптимизация обменов" on): the always-bet pass and the
// main enumeration of one box. Args: 1 thread or every thread (0); the
// exchanges offered: 1 one card, 2 two cards, 3 both.
void BM_CasinoWithExchanges(benchmark::State& state) {
  ps::HoldemSettings s = preset(1, true, false);
  const int offered = static_cast<int>(state.range(1));
  s.exchangeAvailable = {(offered & 1) != 0, (offered >> 1 & 1) != 0};
  s.exchangeCost = {1, 1};
  const int threads = state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
  table();
  double value = 0;
  for (auto _ : state) {
    const ps::BlindBetFigures b = ps::RunBlindBetPass(s, table(), 7, threads);
    const ps::MainEnumerationSums m = ps::RunMainEnumeration(s, table(), 1, 7, threads);
    value = ps::HoldemFiguresOfPass(s, 1, b, m).shown.expectedValue;
  }
  char label[64];
  std::snprintf(label, sizeof label, "%d threads, MO %.3f %%", threads, value * 100);
  state.SetLabel(label);
}
BENCHMARK(BM_CasinoWithExchanges)
    ->ArgsProduct({{1, 0}, {1, 2, 3}})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
