// The three-card enumeration.
//
// A pass repeats `iterations` times: for every up-card rank (or none) and
// every player rank pattern P1 >= P2 >= P3 (455 of them) the pattern is
// weighted by its card combinations and split into suit patterns (three
// ranks: off-suit, two suited in three ways, all suited; a pair: off-suit or
// the kicker sharing a suit with the pair; trips: one). The player's cards
// take the suits 1..3 of the suit pattern; what the model leaves open (the
// up card's suit, the suits a short rank lacks, the other boxes' cards) is
// drawn at random. Every dealer hand is then counted by rank pattern with
// binomial weights; flushes are counted from the suits still available.
//
// Work is cut into units of 13 player patterns of one iteration and one up
// card, each dealt from a random stream of its own; a unit is one chunk, or,
// when exchanges are valued, one chunk per pattern (see runPass). Each chunk
// owns its work state; what it values is added into the sums in the order
// of the enumeration, so the figures do not depend on the number of threads.
#include "threecard/threecard_solver.h"

#include <algorithm>

#include "driver/computation.h"
#include "common/parallel.h"
#include "platform/runtime.h"
#include "threecard/threecard_situation.h"
#include "common/stream_keys.h"

namespace ps {

using namespace threecard;

ThreeCardSolver::ThreeCardSolver(const ThreeCardSettings& settings) : s_(settings) {
  // One term (rank r, m cards) of an entry's combinations; m = 0 counts 1.
  struct Term {
    int r, m;
  };
  auto entry = [&](int suited, int order, std::array<Term, 3> t, std::array<int, 3> f) {
    DealerEntry e;
    e.order = static_cast<short>(order);
    e.plain = static_cast<std::int8_t>(suited ? 0 : 1);
    e.suited = static_cast<std::int8_t>(suited ? 1 : -1);
    for (int i = 0; i < 3; ++i)
      e.c[i] = static_cast<std::uint8_t>(4 * t[i].r + t[i].m), e.f[i] = static_cast<std::uint8_t>(f[i]);
    return e;
  };
  const int none = kNoSuitSlot;
  auto& closed = closedDealer_.entries;
  for (int a = 2; a <= 14; ++a)
    for (int b = a; b <= 14; ++b)
      for (int c = b; c <= 14; ++c) {
        const int order = values_.order(0, a, b, c);
        if (a == c) {
          closed.push_back(entry(0, order, {{{a, 3}, {0, 0}, {0, 0}}}, {none, none, none}));
        } else if (a == b || b == c) {
          const int pair = b, kicker = a == b ? c : a;
          closed.push_back(entry(0, order, {{{pair, 2}, {kicker, 1}, {0, 0}}}, {none, none, none}));
        } else {
          closed.push_back(entry(0, order, {{{a, 1}, {b, 1}, {c, 1}}}, {a, b, c}));
          closed.push_back(entry(1, values_.order(1, a, b, c), {{{a, 1}, {b, 1}, {c, 1}}}, {a, b, c}));
        }
      }
  indexList(closedDealer_);
  for (int u = 2; u <= 14; ++u) {
    auto& up = upDealer_[u].entries;
    for (int b = 2; b <= 14; ++b)
      for (int c = b; c <= 14; ++c) {
        const int order = values_.order(0, u, b, c);
        if (b == c) {
          up.push_back(entry(0, order, {{{b, 2}, {0, 0}, {0, 0}}}, {none, none, none}));
        } else if (b == u || c == u) {
          up.push_back(entry(0, order, {{{b, 1}, {c, 1}, {0, 0}}}, {none, none, none}));
        } else {
          // The two hidden cards make a flush only in the up card's suit.
          up.push_back(entry(0, order, {{{b, 1}, {c, 1}, {0, 0}}}, {b, c, kUpSuitSlot}));
          up.push_back(entry(1, values_.order(1, u, b, c), {{{b, 1}, {c, 1}, {0, 0}}}, {b, c, kUpSuitSlot}));
        }
      }
    indexList(upDealer_[u]);
  }
  for (int p3 = 2; p3 <= 14; ++p3)
    for (int p2 = p3; p2 <= 14; ++p2)
      for (int p1 = p2; p1 <= 14; ++p1) playerPatterns_.push_back({p1, p2, p3});
}

void ThreeCardSolver::indexList(DealerList& list) const {
  auto& v = list.entries;
  std::stable_sort(v.begin(), v.end(), [](const DealerEntry& x, const DealerEntry& y) { return x.order < y.order; });
  // Orders run up to the number of distinct values (the royal's is the top).
  const int orders = values_.orderOf(1e9) + 2;
  list.firstAtOrder.assign(orders, static_cast<short>(v.size()));
  for (int o = orders - 1, i = static_cast<int>(v.size()); o >= 0; --o) {
    while (i > 0 && v[i - 1].order >= o) --i;
    list.firstAtOrder[o] = static_cast<short>(i);
  }
  list.qualifying = list.firstAtOrder[std::min(values_.orderOf(s_.qualifier), orders - 1)];
}

ThreeCardPlay ThreeCardSolver::evaluateHand(const std::array<int, 3>& ranks,
                                            const std::array<int, 3>& suits) const {
  Random random(1);
  ThreeCardSituation situation(*this, 1, random);
  return situation.evaluateSingle(ranks, suits);
}

ThreeCardPassFigures ThreeCardSolver::runPass(int boxes, int iterations, std::uint64_t seed, int threads,
                                              const ThreeCardPassHooks& hooks) const {
  const std::size_t ups = s_.openDealerCards ? 13 : 1;
  const std::size_t unitsPerIteration = ups * kBlocks;
  const std::size_t units = iterations > 0 ? static_cast<std::size_t>(iterations) * unitsPerIteration : 0;
  const std::uint64_t passSeed = boxCountKey(seed, boxes);

  // Exchanges make a pattern take up to milliseconds, some tenfold others:
  // each pattern is then a chunk of its own, so that the workers finish
  // together (a chunk deals the unit's earlier patterns again, without
  // valuing them, to take its draws from where the unit's stream stands).
  // Without exchanges a pattern takes microseconds: a unit is one chunk, and
  // a short pass goes to few workers (handing it out costs more than it
  // saves).
  const bool exchanges = s_.largestExchange() > 0;
  const int patternsPerChunk = exchanges ? 1 : kPatternsPerUnit;
  const std::size_t chunksPerUnit = kPatternsPerUnit / patternsPerChunk;
  if (!exchanges)
    threads = static_cast<int>(std::min<std::size_t>(std::max(threads, 1), std::max<std::size_t>(1, units / 64)));

  ChunkJob job;
  job.chunkCount = units * chunksPerUnit;
  job.threads = threads;
  job.progress = hooks.progress;
  Accumulators sum, unit;
  runOrderedChunks<PatternResults>(
      job,
      [&](std::size_t chunk, PatternResults& out) {
        out.wholeUnit = chunksPerUnit == 1;
        const std::size_t u = chunk / chunksPerUnit;
        Random random = Random::forChunk(passSeed, u);
        ThreeCardSituation situation(*this, boxes, random);
        const std::size_t rest = u % unitsPerIteration;
        const int up = s_.openDealerCards ? static_cast<int>(rest / kBlocks) + 2 : 0;
        const int begin = static_cast<int>(rest % kBlocks) * kPatternsPerUnit;
        const int first = begin + static_cast<int>(chunk % chunksPerUnit) * patternsPerChunk;
        for (int p = begin; p < first; ++p) situation.evaluatePattern(up, playerPatterns_[p], nullptr);
        for (int p = first; p < first + patternsPerChunk; ++p) situation.evaluatePattern(up, playerPatterns_[p], &out);
      },
      [&](std::size_t chunk, const PatternResults& in) {
        if (hooks.exchangeLine) in.lines.forEach(hooks.exchangeLine);
        if (in.wholeUnit) {
          sum.add(in.sums);
          return;
        }
        for (const VariantResult& v : in.variants) unit.apply(v);
        if ((chunk + 1) % chunksPerUnit == 0) {
          sum.add(unit);
          unit = Accumulators{};
        }
      });

  ThreeCardPassFigures f;
  f.boxes = boxes;
  f.totalWeight = sum.totalWeight;
  f.minimalPlayableValue = sum.minimal;
  const double W = sum.totalWeight;
  if (W <= 0) return f;
  for (int c = 0; c < 8; ++c) f.playerCategoryShare[c] = sum.category[c] / W;
  f.noGameShare = sum.noGameSum / W;
  const double m1 = sum.valueSum / W;
  f.standardDeviation = deviationForBoxes(m1, sum.momentSum / W, boxes);
  for (int k = 0; k < 4; ++k) {
    f.kindOfPlayShare[k] = sum.kindShare[k] / W * 100.0;
    f.kindOfPlayGain[k] = sum.kindGain[k] / W * 100.0;
  }
  f.expectedValue = m1 * 100.0;
  return f;
}

}  // namespace ps
