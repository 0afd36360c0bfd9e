#pragma once
// Pieces both Omaha enumerations share: card combinations of rank patterns,
// random picks and suits, the hands' rank triples, the showdown outcome and
// the sums of a chunk.
#include <array>
#include <cstdint>
#include <vector>

#include "common/binomial.h"
#include "common/random.h"
#include "holdem/holdem_control_variate.h"
#include "omaha/omaha_solver.h"
#include "omaha/omaha_values.h"

namespace ps::omaha_detail {

using Counts = std::array<int, 15>;  // [2..14]: cards of a rank left

inline unsigned rankBit(int rank) { return 1u << (rank - 2); }
inline unsigned suitBit(int suit) { return 1u << (suit - 1); }

// The card combinations of a sorted group of ranks from `counts` (a run of
// m equal ranks r counts C(counts[r], m)); the group is then taken out.
template <std::size_t N>
double takeGroup(Counts& counts, const std::array<int, N>& ranks) {
  double w = 1;
  for (std::size_t i = 0; i < N;) {
    std::size_t j = i;
    while (j < N && ranks[j] == ranks[i]) ++j;
    w *= oneRankCombinations(counts[ranks[i]], static_cast<int>(j - i));
    i = j;
  }
  for (int r : ranks) --counts[r];
  return w;
}

// Suits in a 4-bit suit mask (a table: the baseline instruction set has no
// population count).
constexpr int kSuitsIn[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
// Whether a rank mask holds two ranks or more.
inline bool twoOrMore(unsigned mask) { return (mask & (mask - 1)) != 0; }

// A hand's rank triple as the enumeration needs it: its distinct ranks with
// their cards, and its card combinations as the product of three factors
// C(counts[r], m), each looked up as 4 * r + m in a table of the counts
// left (index 0 holds 1 and pads a triple with fewer distinct ranks).
// Past the distinct ranks, rank, cards and bit are 0.
struct TripleShape {
  std::uint8_t factor[3];
  std::uint8_t rank[3], cards[3];
  int distinct;
  unsigned bit[3];  // rankBit of each distinct rank
};
const std::array<TripleShape, kRankTriples>& tripleShapes();

using FactorTable = std::array<int, 60>;
inline void fillFactors(const Counts& counts, FactorTable& table) {
  table.fill(0);
  table[0] = 1;
  for (int r = 2; r <= 14; ++r)
    for (int m = 0; m < 4; ++m) table[4 * r + m] = static_cast<int>(oneRankCombinations(counts[r], m));
}
inline int tripleWeight(const FactorTable& table, const TripleShape& t) {
  return table[t.factor[0]] * table[t.factor[1]] * table[t.factor[2]];
}

// Uniform picks among n <= 1024 choices, three from one random number: of
// its 52 bits as an integer k, a pick among n is the top part of k * n, and
// what is left below it is again uniform and independent of the pick.
class RandomPicks {
 public:
  // A new draw (Random::nextBits()) for the next three picks.
  void load(std::uint64_t drawBits) { bits_ = drawBits; }
  int below(int n) {
    const std::uint64_t x = bits_ * static_cast<std::uint64_t>(n);
    bits_ = x & (kScale - 1);
    return static_cast<int>(x >> kBits);
  }

 private:
  static constexpr int kBits = 52;
  static constexpr std::uint64_t kScale = std::uint64_t{1} << kBits;
  std::uint64_t bits_ = 0;
};

// A random suit among those of the 4-bit mask `free` (not empty).
int randomSuit(unsigned free, Random& random);

// A rank with `cards` cards that draws their suits among `suits` suits left,
// one of them the flush suit, holds a card of that suit with the chance
// cards / suits: when random.next() * suits < cards, that is when
// random.nextBits() is below suitDrawBounds()[4 * suits + cards] (suits
// 1..4, cards 1..3).
const std::array<std::uint64_t, 20>& suitDrawBounds();

// The ranks of a triple that hold a card of the board's flush suit when
// each of its distinct ranks r draws its cards' suits among the suits it
// has left: `freeSuits(r)` is their number when the flush suit is one of
// them, else 0. m cards of a rank then hold that suit with the chance
// m / (suits left). Once the board has three cards of one suit, that is the
// only question a flush asks of the hole cards; ranks draw independently.
// With `onlyFlush` the drawing stops (and gives 0) as soon as fewer than
// two ranks can hold the suit: for the last hand drawn, when nothing but
// its flush depends on the draw.
// `bounds` is suitDrawBounds() (above).
template <class FreeSuits>
unsigned suitedRanks(const TripleShape& t, FreeSuits freeSuits, const std::array<std::uint64_t, 20>& bounds,
                     Random& random, bool onlyFlush) {
  unsigned ranks = 0;
  int suited = 0;
  for (int i = 0; i < t.distinct; ++i) {
    if (onlyFlush && suited + (t.distinct - i) < 2) return 0;
    const int k = freeSuits(t.rank[i]);
    if (k > 0 && random.nextBits() < bounds[4 * k + t.cards[i]]) ranks |= t.bit[i], ++suited;
  }
  return ranks;
}

// suitedRanks for the last hand drawn (onlyFlush) with the suits left of
// each rank looked up: `freeSuits[r]` as there, for r 0..14 (0 past the
// triple's distinct ranks).
inline unsigned suitedRanksOnlyFlush(const TripleShape& t, const std::uint8_t* freeSuits,
                                     const std::array<std::uint64_t, 20>& bounds, Random& random) {
  // Without a branch: whether a rank draws depends on the draws before it,
  // which no branch predicts. A rank draws when the suits it has left hold
  // the flush suit and the hand can still hold two ranks of that suit
  // (bounds[4 * 0 + cards] is 0: a rank without the suit never holds it).
  auto draw = [&](int i, bool can) -> unsigned {
    const int k = freeSuits[t.rank[i]];
    const bool take = can & (k != 0);
    const bool hit = random.peekBits() < bounds[4 * k + t.cards[i]];
    random.advanceIf(take);
    return t.bit[i] & (0u - static_cast<unsigned>(take & hit));
  };
  const unsigned first = draw(0, t.distinct >= 2);
  const unsigned second = draw(1, (t.distinct == 3) | (first != 0));
  return first | second | draw(2, (first | second) != 0);
}

// The outcome of a showdown from the hands' orders: against a qualifying
// dealer the hold'em outcome (Lose, Tie, Win), else kNoGame.
constexpr int kNoGame = kOutcomes;
constexpr int kOutcomesWithNoGame = kOutcomes + 1;
inline int showdownOutcome(HandOrder player, HandOrder dealer, HandOrder qualifying) {
  return dealer >= qualifying ? (dealer <= player) + (dealer < player) : kNoGame;
}

// The sums of one chunk of each pass, and of the pass once reduced.
struct BlindSums {
  double total = 0;
  std::array<std::array<double, kOutcomesWithNoGame>, kHandCategories> byOutcome{};  // [player's category][outcome]
  // The same for the squares of the deals' weights: Σ w² by the outcome.
  std::array<std::array<double, kOutcomesWithNoGame>, kHandCategories> squaredByOutcome{};
  std::array<double, kHandCategories> dealer{};  // by the dealer's category
  void add(const BlindSums& o);
};
struct FlopSums {
  double total = 0, valueSum = 0, momentSum = 0, foldShare = 0;
  ControlVariateSums betAndChoice;  // every situation's weight, betting value and value chosen
  void add(const FlopSums& o);
};

// The work of one chunk: the player's rank triple number 1..455.
void runBlindChunk(const OmahaSolver& solver, int playerTriple, Random& random, BlindSums& sums);
void runFlopChunk(const OmahaSolver& solver, int boxes, int playerTriple, Random& random, FlopSums& sums);
OmahaBetValue betValueOf(const OmahaSolver& solver, const std::array<int, 6>& cards, const std::vector<int>& gone,
                         Random& random);

}  // namespace ps::omaha_detail
