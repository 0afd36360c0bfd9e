#pragma once
// The work state of one chunk of a three-card pass (threecard_situation.cpp):
// the situation being evaluated, the unseen cards and suits, the dealer's
// hands counted against the player's, standing and the exchanges; and what
// a chunk adds to the sums of the pass (threecard_solver.cpp).
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "common/parallel.h"
#include "common/random.h"
#include "threecard/threecard_solver.h"

namespace ps {
namespace threecard {

// Index 0 of the suit masks holds the up card's suit, index 1 no suit.
constexpr int kUpSuitSlot = 0;
constexpr int kNoSuitSlot = 1;

// A unit: 13 player patterns of one iteration and one up card, dealt from
// one random stream.
constexpr int kPatternsPerUnit = 13;
constexpr int kPlayerPatterns = 455;
constexpr int kBlocks = kPlayerPatterns / kPatternsPerUnit;
static_assert(kBlocks * kPatternsPerUnit == kPlayerPatterns);

// What valuing one suit variant of a pattern adds to the sums. The sums
// are formed from these in the order of the enumeration, on the thread that
// runs the pass, whatever thread valued the variant: the same additions in
// the same order on any number of threads.
struct VariantResult {
  double weight = 0;
  double dealerNoGame = 0, dealerHands = 0;  // dealer hands without a game, and all (0: none)
  int minimalSlot = -1;                      // the slot of the lowest hand played, or -1
  double handValue = 0;                      // the dealt hand's value
  int kind = 0;                              // the best play: 0 standing, 1..3 an exchange
  double value = 0, moment = 0, standValue = 0;
  std::array<double, 8> category{};          // with an exchange: the final hands' categories
};

// The sums of one unit (and of the pass once the units are reduced).
struct Accumulators {
  double totalWeight = 0, valueSum = 0, momentSum = 0, noGameSum = 0;
  std::array<double, 8> category{};
  std::array<double, 4> kindShare{}, kindGain{};
  std::array<double, 13> minimal;

  Accumulators() { minimal.fill(999.0); }
  void apply(const VariantResult& v) {
    totalWeight += v.weight;
    if (v.dealerHands > 0) noGameSum += v.weight * v.dealerNoGame / v.dealerHands;
    if (v.minimalSlot >= 0) minimal[v.minimalSlot] = std::min(minimal[v.minimalSlot], v.handValue);
    if (v.kind > 0) {
      kindShare[v.kind] += v.weight;
      kindGain[v.kind] += (v.value - v.standValue) * v.weight;
      for (int c = 0; c < 8; ++c) category[c] += v.weight * v.category[c];
    } else {
      // A folded hand counts with its category too.
      category[ThreeCardCategoryOf(v.handValue)] += v.weight;
    }
    valueSum += v.weight * v.value;
    momentSum += v.weight * v.moment;
  }
  void add(const Accumulators& o) {
    totalWeight += o.totalWeight;
    valueSum += o.valueSum;
    momentSum += o.momentSum;
    noGameSum += o.noGameSum;
    for (int c = 0; c < 8; ++c) category[c] += o.category[c];
    for (int k = 0; k < 4; ++k) kindShare[k] += o.kindShare[k], kindGain[k] += o.kindGain[k];
    for (int j = 0; j < 13; ++j) minimal[j] = std::min(minimal[j], o.minimal[j]);
  }
};

// What a chunk's patterns add, in order, and the lines they write. A chunk
// of a whole unit adds its variants into its own sums at once (the unit's
// sums are formed in the same order); a chunk of one pattern keeps them for
// the calling thread to add into the unit's sums.
struct PatternResults {
  bool wholeUnit = false;
  Accumulators sums;
  std::vector<VariantResult> variants;
  ChunkLines lines;
  void reset() {
    sums = Accumulators{};
    variants.clear();
    lines.clear();
  }
  void record(const VariantResult& v) {
    if (wholeUnit)
      sums.apply(v);
    else
      variants.push_back(v);
  }
};

// Dealer hands counted against one player value, in card combinations.
struct DealerCount {
  long total = 0, noGame = 0, wins = 0, ties = 0;
};

}  // namespace threecard

// The work state of a chunk: the situation being evaluated, the unseen
// cards and suits, and the unit's random stream.
class ThreeCardSituation {
 public:
  using DealerCount = threecard::DealerCount;
  using PatternResults = threecard::PatternResults;

  ThreeCardSituation(const ThreeCardSolver& solver, int boxes, Random& random)
      : solver_(solver), s_(solver.s_), boxes_(boxes), random_(random) {}

  // Every suit pattern of one player rank pattern with up card `up` (0:
  // none), dealt and valued into `out`; with no `out` only dealt, which
  // draws what valuing it would draw.
  void evaluatePattern(int up, const std::array<int, 3>& P, PatternResults* out);

  // One suit pattern with one box, no up card and nothing else dealt; for
  // tests.
  ThreeCardPlay evaluateSingle(const std::array<int, 3>& P, const std::array<int, 3>& suits);

 private:
  struct Outcome {
    double value, moment;
  };
  struct Best {
    double value = 0, moment = 0;
    int kind = 0, choice = 0;
    std::array<double, 8> category{};
  };

  void evaluateVariant(int up, const std::array<int, 3>& P, const std::array<int, 3>& suits,
                       int suited, double weight, const std::array<int, 15>& remaining, PatternResults* out);
  // Values playing or folding the dealt hand; the best play so far. The
  // dealer hands counted are left in `dc`.
  Outcome standing(double pv, int pvOrder, Best& best, DealerCount& dc);
  void exchanges(const std::array<int, 3>& P, const std::array<int, 3>& suits, double pv, Best& best);
  void exchangeChoice(int k, int choice, const std::array<int, 3>& P, const std::array<int, 3>& suits,
                      Best& best);
  // Values one draw (ranks d[0..k-1]) of an exchange; adds to the choice's sums.
  void valueDraw(int k, const int* kept, int keptCount, int flushSuit, const int* d, double& T,
                 double& S1, double& S2, std::array<double, 8>& category);
  // Values one suit variant of a draw (the drawn suits already taken).
  void valueVariant(int k, const int* kept, int keptCount, const int* d, int flag, double weight,
                    double& S1, double& S2, std::array<double, 8>& category);

  // Counts the dealer's hands against a player hand of this value order.
  DealerCount countDealer(int vOrder) const;
  Outcome outcome(int k, double v, const DealerCount& dc) const;
  // A random suit among those rank r still has; marks it taken.
  void drawSuit(int r);
  void dealOtherBoxes();

  const ThreeCardSolver& solver_;
  const ThreeCardSettings& s_;
  const int boxes_;
  Random& random_;

  std::array<int, 15> count_{};         // unseen cards per rank
  std::array<std::uint8_t, 15> avail_{};  // unseen suits per rank, bit s-1
  int unseenLeft_ = 0;
  int up_ = 0, upSuit_ = 0;
};

}  // namespace ps
