// Writing one section of the strategy files from the statistics of a box
// count: every table family derived and formatted. The statistics are
// synthetic (a cell reached in every table at a spread of indexes), two open
// dealer cards and every exchange kind available: the widest scans.
#include <benchmark/benchmark.h>

#include "../tests/support/classic_stud.h"
#include "stud_shared/kinds_of_play.h"
#include "stud_solver/strategy/strategy_files.h"
#include "stud_solver/stud_labels.h"

namespace {

// Builds the same statistics on every run: a linear congruential generator seeded with 12345
// drives 300,000 cells, each logged once with weight 1 into one log. Within one statKey call the
// order of the next() calls follows the compiler's argument evaluation order, so the exact indexes
// can differ between builds.
ps::StrategyStats syntheticStats() {
  ps::StrategyStats stats;
  ps::StrategyStatsLog log;
  unsigned x = 12345;
  auto next = [&](unsigned n) {
    x = x * 1103515245u + 12345u;
    // Drops the low eight bits before the modulo; the result lies in 0 to n-1.
    return static_cast<int>((x >> 8) % n);
  };
  for (int i = 0; i < 300000; ++i) {
    // Gains run from -0.01 (0 drawn) to 0.0099 (199 drawn).
    const double gain = (next(200) - 100) * 1e-4;
    const bool chosen = next(2) == 1;
    // Draws 0 to 9; case 5 has no label and falls to the default, so MadeDrawHand gets about two
    // draws in ten.
    switch (next(10)) {
      // These cells are always logged as not chosen.
      case 0: log.add(ps::statKey(ps::StatTable::MinCombination, 1 + next(4), next(7), next(216)), gain, 1, false); break;
      case 1: log.add(ps::statKey(ps::StatTable::FiveCardExchange, next(7), next(49)), gain, 1, false); break;
      case 2:
        log.add(ps::statKey(ps::StatTable::TwoCardExchange, next(8), 1 + next(17), next(7), 9 + next(31)), gain, 1, chosen);
        break;
      case 3: {
        // a2 lies in 2..13, and the fourth index a2+1+next(14-a2) in a2+1..14; for a2 = 13,
        // next(1) is 0, which gives 14.
        const int a2 = 2 + next(12);
        log.add(ps::statKey(ps::StatTable::ThreeCardExchange, next(7), next(2), a2 + 1 + next(14 - a2), a2, next(7), next(49)),
                gain, 1, chosen);
        break;
      }
      case 4:
        log.add(ps::statKey(ps::StatTable::MadeHand, next(3), 3 + next(6), next(3), 1 + next(4), next(7), 1 + next(2)), gain,
                1, chosen);
        break;
      case 6:
        log.add(ps::statKey(ps::StatTable::DrawExchange, 1 + next(2), next(7), next(9), 1 + next(25), next(7), 12 + next(48)),
                gain, 1, chosen);
        break;
      case 7:
        log.add(ps::statKey(ps::StatTable::PairDraw, 1 + next(2), next(9), 1 + next(14), 1 + next(11), next(7), 202 + next(13)),
                gain, 1, chosen);
        break;
      case 8:
        log.add(ps::statKey(ps::StatTable::PairKicker, next(2), 2 + next(2), next(5), 1 + next(11), next(7), 202 + next(13)),
                gain, 1, chosen);
        break;
      case 9:
        log.add(ps::statKey(ps::StatTable::FourCardExchange, next(4), 2 + next(13), next(7), next(49)), gain, 1, chosen);
        break;
      default:
        log.add(ps::statKey(ps::StatTable::MadeDrawHand, 1 + next(2), 5 + next(2), 1 + next(3), 1 + next(4), next(7)), gain,
                1, chosen);
    }
  }
  // The whole log is merged in one call after all draws.
  stats.add(log);
  return stats;
}

void BM_StrategySectionTwoOpenCards(benchmark::State& state) {
  ps::StudSettings s = pstest::classicStud();
  s.openDealerCards = 2;
  for (int kind = ps::Exchange1; kind <= ps::SixthCard; ++kind) s.exchangeAvailable[kind] = true;
  s.insurance = true;
  s.buyGame = 1;
  const ps::StrategyStats stats = syntheticStats();
  ps::StudLabelTables labels;
  labels.build();
  // The settings, statistics and labels are prepared outside the timed loop, so only
  // strategySection is measured.
  const ps::StrategyTableContext c{s, 3, 100, ps::strategyMaxKb(2, 3, 1), stats, labels};
  std::size_t lines = 0;
  for (auto _ : state) {
    const ps::StrategySection section = ps::strategySection(c, "ruk=3", true);
    lines = section.main.size() + section.draws.size();
    benchmark::DoNotOptimize(lines);
  }
  // Both counters come from the last iteration's section and the final statistics.
  state.counters["cells"] = static_cast<double>(stats.size());
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_StrategySectionTwoOpenCards)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
