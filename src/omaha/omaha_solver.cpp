/*
 * Turns the settings into the tables both Omaha passes read, then runs those passes as chunks, one
 * per player rank triple. The constructor fills in the qualifying order, the showdown results by
 * category and outcome, and one board suit table per layout of repeated ranks. In run, each chunk
 * sums into its own slot, the slots are added in chunk order, and the totals are divided by their
 * weight into means, moments and shares. tripleShapes, suitDrawBounds and randomSuit serve the
 * chunk routines.
 */
#include "omaha/omaha_solver.h"

#include <algorithm>

#include "common/stream_keys.h"
#include "holdem/holdem_common.h"
#include "omaha/omaha_pass_tools.h"

namespace ps {

namespace omaha_detail {

// Built once, on the first call. Equal ranks of a triple arrive next to each other, so a repeat
// adds a card to the last distinct rank: (5, 5, 9) gives distinct 2, rank {5, 9}, cards {2, 1},
// factor {22, 37}, and factor[2] stays 0, the padding index.
const std::array<TripleShape, kRankTriples>& tripleShapes() {
  static const auto table = [] {
    std::array<TripleShape, kRankTriples> shapes{};
    for (int n = 1; n <= kRankTriples; ++n) {
      const RankTriple& x = RankTripleOf(n);
      TripleShape& t = shapes[n - 1];
      for (int r : {x.a, x.b, x.c}) {
        if (t.distinct > 0 && t.rank[t.distinct - 1] == r) {
          ++t.cards[t.distinct - 1];
          continue;
        }
        t.rank[t.distinct] = static_cast<std::uint8_t>(r);
        t.cards[t.distinct++] = 1;
      }
      for (int i = 0; i < t.distinct; ++i) {
        t.factor[i] = static_cast<std::uint8_t>(4 * t.rank[i] + t.cards[i]);
        t.bit[i] = rankBit(t.rank[i]);
      }
    }
    return shapes;
  }();
  return table;
}

// Only the indices 4 * suits + cards with suits 1..4 and cards 1..3 are set. Every other entry
// stays 0, so no draw is ever below it. Two suits left and one card is index 9.
const std::array<std::uint64_t, 20>& suitDrawBounds() {
  static const auto table = [] {
    std::array<std::uint64_t, 20> bounds{};
    for (int suits = 1; suits <= 4; ++suits)
      for (int cards = 1; cards <= 3; ++cards) bounds[4 * suits + cards] = UnitThreshold(suits, cards);
    return bounds;
  }();
  return table;
}

// Returns the pick-th set bit, counting up from suit 1. With free 0b1010 and pick 1, suit 2 uses
// up the pick and suit 4 is returned. The mask must not be empty.
int randomSuit(unsigned free, Random& random) {
  int pick = random.below(kSuitsIn[free]);
  for (int s = 1;; ++s)
    if ((free & suitBit(s)) && pick-- == 0) return s;
}

}  // namespace omaha_detail

using namespace omaha_detail;

int OmahaSettings::deckTotal() const {
  int n = 0;
  for (int r = 2; r <= 14; ++r) n += deckComposition[r];
  return n;
}

// 11 is the player's and the dealer's three hole cards each plus five board cards. With the flop
// decision each other box takes three more, so 4 boxes deal 20.
int OmahaSettings::cardsDealt(int boxes) const { return 11 + (blindBet ? 0 : 3 * (boxes - 1)); }

OmahaSettings DefaultOmahaSettings() {
  OmahaSettings s;
  for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 4;
  PayoffRules& p = s.payoff;
  p.betPays.fill(1.0);
  p.antePaysGame = {1, 1, 1, 1, 1, 1, 2, 2, 10, 50, 100};
  p.antePaysNoGame = p.antePaysGame;
  p.betThreshold = p.anteThreshold = MinGameThreshold(8);  // "7-7"
  return s;
}

OmahaSolver::OmahaSolver(const OmahaSettings& settings, const OmahaHandValues& values)
    : s_(settings), values_(values) {
  qualifyingOrder_ = static_cast<HandOrder>(values_.firstOrderAtLeast(s_.payoff.betThreshold));
  // The outcomes against a qualifying dealer are those of a dealer with two
  // pairs or better; a dealer who does not qualify is below every minimum
  // game but "x", which every dealer meets.
  const HoldemPayoff payoff(s_.payoff);
  for (int c = 0; c < kHandCategories; ++c) {
    for (int o = 0; o < kOutcomes; ++o) results_[c][o] = payoff(c, kHighestLevel, o, s_.bet);
    results_[c][kNoGame] = payoff(c, 0, Win, s_.bet);
  }
  std::array<SuitMask, 15> everyFree;
  everyFree.fill(0xF);
  // A clear bit i moves position i + 1 up one rank, and a set bit repeats the rank. Layout 0b0101
  // builds {2, 2, 3, 3, 4}, whose repeats() is 0b0101 again, so boardSuits finds a table by the
  // board's pattern of equal neighbours alone.
  for (unsigned layout = 0; layout < 15; ++layout) {  // 15: five of one rank
    std::array<int, 5> board{2, 2, 2, 2, 2};
    for (int i = 0; i < 4; ++i) board[i + 1] = board[i] + (layout >> i & 1u ? 0 : 1);
    boardSuitTable_[layout] = boardSuits_.tableOf(board, everyFree);
  }
}

OmahaPassFigures OmahaSolver::run(bool blind, bool flop, int boxes, std::uint64_t seed, int threads,
                                  const OmahaPassHooks& hooks) const {
  // Each pass has streams of its own, and the flop decision one per box count.
  const std::uint64_t blindSeed = taggedKey(seed, kOmahaBlindPassTag);
  // The always-bet seed does not depend on the box count, so its figures come out the same for any
  // count; the flop-decision stream changes with each count.
  const std::uint64_t flopSeed = boxCountKey(seed, boxes);
  struct Slot {
    BlindSums blind;
    FlopSums flop;
  };
  BlindSums blindSum;
  FlopSums flopSum;
  ChunkJob job;
  job.chunkCount = kRankTriples;
  job.threads = threads;
  job.progress = hooks.progress;
  // Each chunk restarts its streams from the chunk index and the slots are summed in chunk order,
  // so the floating-point totals do not depend on the thread count.
  runOrderedChunks<Slot>(
      job,
      [&](std::size_t chunk, Slot& slot) {
        const int player = static_cast<int>(chunk) + 1;
        if (blind) {
          Random random = Random::forChunk(blindSeed, chunk);
          runBlindChunk(*this, player, random, slot.blind);
        }
        if (flop) {
          Random random = Random::forChunk(flopSeed, chunk);
          runFlopChunk(*this, boxes, player, random, slot.flop);
        }
      },
      [&](std::size_t chunk, const Slot& slot) {
        // The triple (a, a, a) starts the triples of a new first rank a.
        const RankTriple& t = RankTripleOf(static_cast<int>(chunk) + 1);
        if (hooks.firstRank && t.a == t.c) hooks.firstRank(t.a);
        blindSum.add(slot.blind);
        flopSum.add(slot.flop);
      });

  OmahaPassFigures f;
  // byOutcome holds the deals' weight per category and outcome, so value is Σ w·x / Σ w over the
  // results table. The squared-weight sums give WeightedMeanVariance the sampling variance of that
  // mean. With no weight, every figure stays 0.
  if (blindSum.total > 0) {
    OmahaBlindFigures& b = f.blind;
    b.totalWeight = blindSum.total;
    double noGame = 0, squaredWeight = 0, squaredValue = 0, squaredMoment = 0;
    for (int c = 0; c < kHandCategories; ++c) {
      noGame += blindSum.byOutcome[c][kNoGame];
      for (int o = 0; o < kOutcomesWithNoGame; ++o) {
        const double x = results(c)[o];
        b.value += blindSum.byOutcome[c][o] * x;
        b.moment += blindSum.byOutcome[c][o] * x * x;
        squaredWeight += blindSum.squaredByOutcome[c][o];
        squaredValue += blindSum.squaredByOutcome[c][o] * x;
        squaredMoment += blindSum.squaredByOutcome[c][o] * x * x;
      }
      b.dealerCategoryShare[c] = blindSum.dealer[c] / blindSum.total;
    }
    b.value /= blindSum.total;
    b.moment /= blindSum.total;
    b.noGameShare = noGame / blindSum.total;
    b.meanVariance = WeightedMeanVariance(blindSum.total, squaredWeight, squaredValue, squaredMoment, b.value);
  }
  if (flopSum.total > 0) {
    OmahaFlopFigures& p = f.flop;
    p.totalWeight = flopSum.total;
    p.foldShare = flopSum.foldShare / flopSum.total;
    p.value = flopSum.valueSum / flopSum.total;
    p.moment = flopSum.momentSum / flopSum.total;
    p.betAndChoice = flopSum.betAndChoice;
  }
  return f;
}

OmahaBetValue OmahaSolver::betValue(const std::array<int, 6>& cards, const std::vector<int>& gone,
                                    std::uint64_t seed) const {
  Random random(seed);
  return betValueOf(*this, cards, gone, random);
}

}  // namespace ps
