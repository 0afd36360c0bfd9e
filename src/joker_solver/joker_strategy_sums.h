#pragma once
// The sums of one pass from which the joker solver derives its strategy
// tables: per family a Gain sum (weight x (value of the play - standing
// value), antes), a Weight sum and, for most families, a Share sum (weight
// of the situations whose best kind of play is the family's), and the code
// arrays the table writers fill from them. Every Weight element starts at
// 1e-12, so that a cell no situation reached averages to 0; the kb columns
// run to the number of jokers + 3, so the extents are set per pass.
//
// Index ranges, first index fastest (kb = 0..J+3 with J jokers):
//   minimalHand      row 1..15, kb, hand code 0..215
//   minimalHandCode  row 1..15, boxes 1..9, kb                      (999)
//   oneCardNoPair    kind 1..2, draw class 0..6, ka1 0..J+9, open-card row
//                    1..14, kb, rank sum 12..60
//   oneCardNoPairCode ka1 0..J+9, open-card row 1..14, kb           (100)
//   oneCardPair      kind 1..2, c 0..J+9, pair 200..214, kb, draw row 1..24,
//                    dealer group 1..5
//   oneCardPairLimit c 0..J+9, kb, draw row 1..24, dealer group 1..5
//   pairExchange     cards 2..3, match code 0..J+4, pair 200..214, kb,
//                    dealer group 1..5
//   pairLimit        match code 0..J+4, kb, dealer group 1..5
//   threeCardNoPair  ka1 0..J+6, suited 0..1, two ranks 1..15 each, kb,
//                    open rank 0..15 (codes without the open rank)
//   fourCardNoPair   ka1 0..J+3, rank 1..15, kb, open rank 0..15 (codes
//                    without the open rank)
//   twoCard          draw type 0..7, dealer-card relation 1..10, kb, kept
//                    rank sum 9..40 (code without the sum)
//   fiveCard         kb, open rank 0..15; its code: field 0..3, kb
//   madeHand         kind 0..2, class 3..8, ka1 0..J+4, dealer group 1..3,
//                    kb, top-rank class 1..2 (code: ka1, dealer group, kb)
//   madeFlushStraight kind 1..2, category 5..6, draw class 1..3, dealer
//                    group 1..4, kb (code: dealer group, kb)
//   bluff            row 1..2, kb, ka 0..40
// Start values: Gain and Share 0, Weight 1e-12, codes 0 except where given.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "common/indexed_array.h"
#include "common/sums_log.h"

namespace ps {

using SumArray = IndexedArray<double>;
using CodeArray = IndexedArray<int>;

struct StrategyFamily {
  SumArray gain, weight, share;
};

// The four code arrays of the three- and four-card tables without a pair.
struct NoPairCodes {
  CodeArray rangeTop, rangeBottom, kingAceCode, jokerCode;
};

// The families of sums a situation adds to, as the chunks' logs name them.
enum class JokerSumFamily : int {
  MinimalHand, Bluff, FiveCard, OneCardNoPair, MadeFlushStraight, TwoCard,
  ThreeCardNoPair, FourCardNoPair, MadeHand, PairExchange, OneCardPair,
};

struct JokerStrategySums {
  SumArray minimalHandGain, minimalHandWeight;
  CodeArray minimalHandCode;
  StrategyFamily oneCardNoPair;
  CodeArray oneCardNoPairCode;
  StrategyFamily oneCardPair;
  CodeArray oneCardPairLimit;
  StrategyFamily pairExchange;
  CodeArray pairLimit;
  StrategyFamily threeCardNoPair;
  NoPairCodes threeCardCodes;
  StrategyFamily fourCardNoPair;
  NoPairCodes fourCardCodes;
  StrategyFamily twoCard;
  CodeArray twoCardCode;
  SumArray fiveCardGain, fiveCardWeight;
  CodeArray fiveCardCode;
  StrategyFamily madeHand;
  CodeArray madeHandCode;
  StrategyFamily madeFlushStraight;
  CodeArray madeFlushStraightCode;
  SumArray bluffGain, bluffWeight;

  // The key of a family's cell in a chunk's log (the family's indexes in
  // the order of its arrays above), or nothing when an index lies outside
  // the family's table: such a situation adds nothing.
  template <class... I>
  std::optional<std::uint64_t> cellKey(JokerSumFamily family, I... index) const {
    const std::ptrdiff_t place = weights(family).find(index...);
    if (place < 0) return std::nullopt;
    return (static_cast<std::uint64_t>(family) << 56) | static_cast<std::uint64_t>(place);
  }
  // Adds a chunk's log in its order: gain and weight to the cell, and the
  // weight to the share where the kind was chosen (families with a share).
  void add(const SumsLog& log);

  // Sizes every array for `jokerCount` jokers with its start values, in
  // the storage of an earlier allocation when the sizes match (std::bad_alloc
  // when the memory cannot be had).
  void allocate(int jokerCount);
  void release();
  std::size_t bytes() const;
  // The memory allocate() asks for.
  static std::size_t bytesNeeded(int jokerCount);

 private:
  const SumArray& weights(JokerSumFamily family) const;
};

}  // namespace ps
