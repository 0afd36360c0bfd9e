#pragma once
// Omaha hand values. A hand is three hole cards and the five board cards;
// its value is that of the best five cards made of exactly two hole cards
// and exactly three board cards.
//
// A value is the game's HandValue, 100 * category + rank detail, so that
// comparing values compares hands and int(value / 100) is the category
// (0 high card, 1 A-K high, 2 pair, 3 two pairs, 4 trips, 5 straight,
// 6 flush, 7 full house, 8 quads, 9 straight flush, 10 royal = 1000).
//
// The tables, filled once per computation:
// - the value of every five-card rank pattern, suited or not (2 * 13^5
//   doubles, any order of the ranks);
// - the order of every value: the number of distinct five-card values below
//   it (7462 of them), so that the enumeration compares hands as small
//   integers and a category, a payoff or a qualifier is one look-up;
// - the rank table: the best order without a flush of every sorted hole
//   triple with every board, indexed (hole triple, board triple, f, g) with
//   the hole triple fastest. The board triple is the first three board ranks
//   as a sorted triple, f and g the fourth and fifth board ranks in any
//   relation to them. All dealer hands against one board lie in one block
//   of 455 entries (910 bytes), which the enumeration reads in a row.
//   455 * 455 * 13 * 13 entries of 2 bytes: 69,974,450 bytes.
// The rank table is built from the best value of every hole pair with every
// board rank multiset (91 * 6188), so each entry is the larger of three
// look-ups instead of thirty.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "holdem/holdem_rank_values.h"

namespace ps {

// The ranks of a sorted rank triple a <= b <= c, numbered 1..455 by
// `TripleIndex` (holdem_rank_values.h).
struct RankTriple {
  int a, b, c;
};

namespace detail {
constexpr std::array<RankTriple, kRankTriples + 1> makeRankTriples() {
  std::array<RankTriple, kRankTriples + 1> t{};
  int n = 0;
  for (int a = 2; a <= 14; ++a)
    for (int b = a; b <= 14; ++b)
      for (int c = b; c <= 14; ++c) t[++n] = {a, b, c};
  return t;
}
inline constexpr std::array<RankTriple, kRankTriples + 1> kRankTripleTable = makeRankTriples();
}  // namespace detail

// The ranks of triple number 1..455.
inline const RankTriple& RankTripleOf(int tripleIndex) { return detail::kRankTripleTable[tripleIndex]; }

// The value of a five-card hand of ranks r[0..4] (any order), all of one
// suit when `flush`. Five equal ranks have no value (0).
double FiveCardHandValue(bool flush, const std::array<int, 5>& ranks);

using HandOrder = std::uint16_t;

class OmahaHandValues {
 public:
  // Fills every table; the rank table in parallel chunks on `threads`
  // threads. Throws std::bad_alloc when the rank table cannot be had.
  explicit OmahaHandValues(int threads);

  // Bytes of the rank table, and of every table.
  static constexpr std::size_t kRankTableBytes =
      sizeof(HandOrder) * std::size_t{kRankTriples} * kRankTriples * 13 * 13;
  static constexpr std::size_t kTableBytes =
      kRankTableBytes + (sizeof(double) + sizeof(HandOrder)) * 2 * 371293 + sizeof(HandOrder) * 8192;

  // The five-card value table.
  double handValue(bool flush, int r1, int r2, int r3, int r4, int r5) const {
    return fiveCardValues_[fiveCardIndex(flush, r1, r2, r3, r4, r5)];
  }
  HandOrder handOrder(bool flush, int r1, int r2, int r3, int r4, int r5) const {
    return fiveCardOrders_[fiveCardIndex(flush, r1, r2, r3, r4, r5)];
  }
  // The order of a flush of five different ranks given as a mask (bit r - 2).
  HandOrder flushOrder(unsigned rankMask) const { return flushOrders_[rankMask]; }
  // The best flush of two of a hand's hole ranks and three of the board's
  // ranks of one suit (rank masks); 0 when there is none.
  HandOrder bestFlush(unsigned holeRanks, unsigned boardRanks) const;

  // The 455 orders without a flush of every hole triple (index - 1) with one
  // board: board triple number 1..455, fourth and fifth ranks 2..14.
  const HandOrder* block(int boardTriple, int f, int g) const {
    return rankOrders_.get() + blockOffset(boardTriple, f, g);
  }
  HandOrder rankOrder(int holeTriple, int boardTriple, int f, int g) const {
    return block(boardTriple, f, g)[holeTriple - 1];
  }

  // The value of an order, its category, and the number of orders.
  double valueOf(HandOrder order) const { return values_[order]; }
  int categoryOf(HandOrder order) const { return categories_[order]; }
  int orderCount() const { return static_cast<int>(values_.size()); }
  // The lowest order whose value is at least `value` (orderCount() when none).
  int firstOrderAtLeast(double value) const;
  // The order of a value the tables hold.
  HandOrder orderOfValue(double value) const;

 private:
  static std::size_t fiveCardIndex(bool flush, int r1, int r2, int r3, int r4, int r5) {
    return (((((flush ? 13u : 0u) + static_cast<unsigned>(r1 - 2)) * 13 + static_cast<unsigned>(r2 - 2)) * 13 +
             static_cast<unsigned>(r3 - 2)) * 13 + static_cast<unsigned>(r4 - 2)) * 13 +
           static_cast<unsigned>(r5 - 2);
  }
  static std::size_t blockOffset(int boardTriple, int f, int g) {
    return std::size_t{kRankTriples} * (static_cast<std::size_t>(boardTriple - 1) +
                                        std::size_t{kRankTriples} * static_cast<std::size_t>(13 * (g - 2) + (f - 2)));
  }
  void fillFiveCardTables(int threads);
  void fillRankTable(int threads);

  std::vector<double> fiveCardValues_;
  std::vector<HandOrder> fiveCardOrders_;
  std::vector<double> values_;             // by order, ascending
  std::vector<std::uint8_t> categories_;   // by order
  std::vector<HandOrder> flushOrders_;     // by rank mask
  std::unique_ptr<HandOrder[]> rankOrders_;
};

// The hand's cards: 0..2 the hole cards, 3..7 the board; each a card code
// 10 * rank + suit (suits 1..4).
using OmahaCards = std::array<int, 8>;

// The value of one hand: the rank table's entry unless the board holds three
// cards of a suit of which the hand holds two, else the best of every two
// hole and three board cards. `holeTriple` is the number of the sorted hole
// ranks, `boardTriple` that of the first three board ranks, f and g the
// fourth and fifth board ranks.
double EvaluateOmahaHand(const OmahaHandValues& values, const OmahaCards& cards, int holeTriple,
                         int boardTriple, int f, int g);

}  // namespace ps
