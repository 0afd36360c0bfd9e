// Deriving and writing the tables of one-card exchanges, sixth cards and
// pair hands, of exchanges to a pair and of four cards without a pair, from
// synthetic statistics (a cell reached in every table at a spread of
// indexes), two open dealer cards and every exchange kind available: the
// widest scans (every sum, pair and range of every row, ka and kb).
#include <benchmark/benchmark.h>

#include "../tests/support/classic_stud.h"
#include "stud/core/kinds_of_play.h"
#include "stud_solver/strategy_files.h"
#include "stud_solver/stud_labels.h"

namespace {

ps::StrategyStats syntheticStats() {
  ps::StrategyStats stats;
  ps::StrategyStatsLog log;
  unsigned x = 12345;
  auto next = [&](unsigned n) {
    x = x * 1103515245u + 12345u;
    return static_cast<int>((x >> 8) % n);
  };
  for (int i = 0; i < 200000; ++i) {
    const double gain = (next(200) - 50) * 1e-4;
    const bool chosen = next(3) != 0;
    switch (next(4)) {
      case 0:
        log.add(ps::statKey(ps::StatTable::DrawExchange, 1 + next(2), next(7), next(9), 1 + next(25), next(7), 12 + next(48)),
                gain, 1, chosen);
        break;
      case 1:
        log.add(ps::statKey(ps::StatTable::PairDraw, 1 + next(2), next(9), 1 + next(14), 1 + next(11), next(7), 202 + next(13)),
                gain, 1, chosen);
        break;
      case 2:
        log.add(ps::statKey(ps::StatTable::PairKicker, next(2), 2 + next(2), next(5), 1 + next(11), next(7), 202 + next(13)),
                gain, 1, chosen);
        break;
      default:
        log.add(ps::statKey(ps::StatTable::FourCardExchange, next(4), 2 + next(13), next(7), next(49)), gain, 1, chosen);
    }
  }
  stats.add(log);
  return stats;
}

void BM_DrawAndPairTablesTwoOpenCards(benchmark::State& state) {
  ps::StudSettings s = pstest::classicStud();
  s.openDealerCards = 2;
  for (int kind = ps::Exchange1; kind <= ps::SixthCard; ++kind) s.exchangeAvailable[kind] = 1;
  s.exchangeCost[ps::SixthCard] = s.exchangeCost[ps::Exchange1] + 1;  // both one-card kinds get their tables
  const ps::StrategyStats stats = syntheticStats();
  ps::StudLabelTables labels;
  labels.build();
  const ps::StrategyTableContext c{s, 3, 100, ps::strategyMaxKb(2, 3, 1), stats, labels};
  std::size_t lines = 0;
  for (auto _ : state) {
    ps::StrategySection section;
    ps::writeNoPairMinimalSumTables(c, section);
    ps::writePairDrawTables(c, section);
    ps::writePairExchangeTables(c, section);
    ps::writeFourCardExchangeTables(c, section);
    lines = section.main.size() + section.draws.size();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["cells"] = static_cast<double>(stats.size());
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_DrawAndPairTablesTwoOpenCards)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
