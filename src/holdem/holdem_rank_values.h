#pragma once
// Hand values of seven-card hold'em hands (two hole cards and five board
// cards, the best five of the seven).
//
// A `HandValue` is 100 x category + the ranks that decide between hands of
// one category as descending fractions (/100, /10 000, ...), so comparing
// two values compares the hands and int(value / 100) is the `HandCategory`:
//   high card      R1 + R2/100 + R3/10^4 + R4/10^6 + R5/10^8 (0..99)
//   ace-king high  100 + the same (114.13...)
//   pair           200 + pair + the three kickers
//   two pairs      300 + high pair + low pair/100 + kicker/10^4
//   trips          400 + trips + the two kickers
//   straight       500 + top card (505 is A-2-3-4-5)
//   flush          600 + the five flush cards
//   full house     700 + trips + pair/100
//   four of a kind 800 + quads + kicker/100
//   straight flush 900 + top card (905 the five-high one)
//   royal flush    1000
//
// Unless five of the seven cards share a suit the value depends on the seven
// ranks alone. The solvers compare hands by their order, the number of
// distinct values (of every seven ranks and every flush) below the hand's
// value, a 16-bit `HoldemOrder`: comparing orders compares the values, and
// the value, the category and the dealer's level of an order are looked up.
// `RankPatternValues` holds the order for every seven-rank combination,
// indexed the way the enumerations meet their hands: the two hole ranks and
// the last two board ranks as they come, the first three board ranks as a
// sorted triple numbered by `TripleIndex`:
//   position = (r1-2) + 13 (r2-2) + 169 (t-1) + 76 895 (r6-2) + 999 635 (r7-2),
// 13 x 13 x 455 x 13 x 13 = 12 995 255 orders (26 MB). For one board (t, r6,
// r7) the 169 hole-rank pairs are one contiguous block of 338 bytes, so
// valuing every player and dealer hand against a board touches one block.
// Entries whose seven ranks hold five or more equal ranks cannot be dealt
// (no rank has more than four cards) and hold order 0, of value 0.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "holdem/holdem_payoff.h"

namespace ps {

constexpr int kRankTriples = 455;

// The number, from 1, of the sorted rank triple a <= b <= c in the order
// a = 2..14, b = a..14, c = b..14 with c fastest: (2,2,2) = 1, (2,2,3) = 2,
// ..., (14,14,14) = 455.
int TripleIndex(int a, int b, int c);

// Calls f(ranks, triple) for every sorted board of five ranks b1 <= .. <= b5
// (2..14), b5 fastest (6188 of them), with `TripleIndex` of the first three.
template <typename F>
void ForEachBoardRankPattern(F&& f) {
  std::array<int, 5> b;
  int triple = 0;
  for (b[0] = 2; b[0] <= 14; ++b[0])
    for (b[1] = b[0]; b[1] <= 14; ++b[1])
      for (b[2] = b[1]; b[2] <= 14; ++b[2]) {
        ++triple;
        for (b[3] = b[2]; b[3] <= 14; ++b[3])
          for (b[4] = b[3]; b[4] <= 14; ++b[4]) f(static_cast<const std::array<int, 5>&>(b), triple);
      }
}

// The starting-hand classes in their order: r1 <= r2, off suit before suited.
struct HoleClass {
  int r1, r2;
  bool suited;
};
inline constexpr int kHoleClasses = 169;
inline constexpr std::array<HoleClass, kHoleClasses> kHoleClassList = [] {
  std::array<HoleClass, kHoleClasses> c{};
  int i = 0;
  for (int r1 = 2; r1 <= 14; ++r1)
    for (int r2 = r1; r2 <= 14; ++r2) {
      c[i++] = {r1, r2, false};
      if (r1 != r2) c[i++] = {r1, r2, true};
    }
  return c;
}();

// The value of seven ranks (2..14, any order) without a flush; 0 when five
// or more of them are equal.
double SevenRankValue(const std::array<int, 7>& ranks);

// The value of a flush: `suitRanks` has bit r set for every rank r (2..14)
// of the cards of the suit that holds five or more of the seven cards.
double FlushValue(std::uint32_t suitRanks);

// A hand's order among the values of every seven-card hand.
using HoldemOrder = std::uint16_t;

// The outcome of a showdown from the hands' orders.
inline ShowdownOutcome OutcomeOf(HoldemOrder player, HoldemOrder dealer) {
  return player > dealer ? Win : player < dealer ? Lose : Tie;
}

class RankPatternValues {
 public:
  static constexpr std::size_t kEntries = 13u * 13u * kRankTriples * 13u * 13u;
  static constexpr std::size_t kBoardBlock = 13u * 13u;

  // Lists the orders (the first time), allocates the table (throws
  // std::bad_alloc when it cannot) and fills it with the order of every
  // entry, in parallel chunks on `threads` threads.
  void fill(int threads);
  bool filled() const { return orders_ != nullptr; }
  void release() { orders_.reset(); }

  HoldemOrder order(int r1, int r2, int t, int r6, int r7) const {
    return board(t, r6, r7)[(r1 - 2) + 13 * (r2 - 2)];
  }
  double operator()(int r1, int r2, int t, int r6, int r7) const { return valueOf(order(r1, r2, t, r6, r7)); }
  // The 169 orders of one board, by (r1 - 2) + 13 (r2 - 2).
  const HoldemOrder* board(int t, int r6, int r7) const {
    return orders_.get() + kBoardBlock * (static_cast<std::size_t>(t - 1) +
                                          kRankTriples * (static_cast<std::size_t>(r6 - 2) + 13u * (r7 - 2)));
  }

  // The order of a flush: `suitRanks` as for `FlushValue`.
  HoldemOrder flushOrder(std::uint32_t suitRanks) const { return flushOrders_[(suitRanks >> 2) & 0x1FFFu]; }
  // The value, the `HandCategory` and the dealer's level (`DealerLevel`,
  // holdem_payoff.h) of an order.
  double valueOf(HoldemOrder order) const { return values_[order]; }
  int categoryOf(HoldemOrder order) const { return categories_[order]; }
  int levelOf(HoldemOrder order) const { return levels_[order]; }
  // The lowest order whose value is at least `value` (the number of orders
  // when none is): a dealer qualifies for a threshold when his order is at
  // least this.
  HoldemOrder firstOrderAtLeast(double value) const;
  int orderCount() const { return static_cast<int>(values_.size()); }

 private:
  void listOrders();

  std::unique_ptr<HoldemOrder[]> orders_;
  std::vector<double> values_;                     // by order, ascending
  std::vector<std::uint8_t> categories_, levels_;  // by order
  std::vector<HoldemOrder> flushOrders_;           // by rank bits 2..14 (bit r - 2)
};

}  // namespace ps
