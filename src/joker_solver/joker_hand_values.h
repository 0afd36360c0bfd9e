#pragma once
// The hand values of the joker game: the HandValue of every five-card rank
// multiset (rank codes 2..14, 15 a joker), with and without a flush, for
// the rank the jokers replace; built once per pass and then only read.
//
// Values (100 x category + detail; int(value / 100) is the HandCategory):
//   no pair            the x-code 0..5 (0 unless the dealer's minimum game
//                      for standing is a pair above "2-2": then the count of
//                      high cards that could still pair up to it), or
//                      ace-king 100 + third card + kickers
//   pair               200 + rank + 0.01 x kicker     two pairs  300 + high pair + 0.01 x low pair
//   three of a kind    400 + rank                     straight   500 + second-highest card
//                      (A-5-4-3-2 and 6-5-4-3-2 are both 505, A-K-Q-J-T 513)
//   flush              600 + highest card             full house 700 + highest card of the hand
//   four of a kind     800 + rank                     straight flush 900 + second-highest card,
//                      913 a royal flush with a joker, 914 the natural one
//   five of a kind     1000
// Every kicker term is multiplied by kickerWeight (0 with the simplified
// algorithm: equal hands of one rank then tie exactly).
//
// A joker completes the rest of the hand by the eight rules of JokerRules
// (a high card to a pair, four to a straight, ...); when the joker also has
// a suit and a rank (the jokers replace cards of one rank), the hand is
// valued a second time with the jokers as cards of that rank, and the
// higher value counts. The flush flag says that the natural cards are all
// of one suit.
//
// Layout: one layer per joker rank 2..14 (only the rank of the settings is
// built, or all thirteen when any card may be the joker), in each a row per
// flush flag, indexed by the multiset index of rank_multiset.h: 13 x 2 x
// 8568 values, 1.8 MB.
#include <vector>

#include "joker_solver/joker_settings.h"
#include "joker_solver/rank_multiset.h"
#include "stud_eval/hand_values.h"

namespace ps {

// The two royal flushes of the joker game, paid apart.
inline constexpr int kRoyalWithJoker = kRoyalFlush;  // made with a joker
inline constexpr int kNaturalRoyal = kRoyalFlush + 1;  // of natural cards

// Everything the hand values depend on.
struct JokerHandRules {
  int kickerWeight = 1;
  int jokerCount = 1;           // 1, 2 or 4
  int jokerCard = 14;           // the rank the jokers replace, 0 any
  int jokerHasSuitAndRank = 1;  // the joker also counts as a card of its rank
  int standingQualifier = 100;  // MinGameCode of standing: the x-codes
  JokerRules rules;
  // The Bet pays without exchange (totals, as the pay table holds them)
  // that decide what four jokers and a natural card make.
  double straightFlushPay = 0, fiveOfAKindPay = 0, royalWithJokerPay = 0;
};

// The rules of a pass's settings with its kicker weight.
JokerHandRules jokerHandRules(const JokerSettings& settings, int kickerWeight);

// The value of five rank codes sorted descending (jokers first), with the
// flush flag, for the joker rank (2..14). The table is filled from this.
// Patterns that cannot be dealt (five equal codes, more jokers than the
// deck holds) are worth 0.
double jokerHandValue(const JokerHandRules& rules, int flush, const int sortedCodes[5], int jokerRank);

// The x-code of a hand without a pair below ace-king, from its five highest
// rank codes (descending, a joker 15): with the dealer's minimum game a
// pair of rank m above deuces, the count of cards of rank m or higher that
// could still pair up to it ("x1" .. "x5"); 0 up to "2-2".
int jokerHighCardCode(int qualifier, const int* descendingCodes);

class JokerHandValues {
 public:
  // Builds the layers the rules ask for (the storage is kept from one
  // build to the next).
  void build(const JokerHandRules& rules);
  const JokerHandRules& rules() const { return rules_; }
  bool hasLayer(int jokerRank) const {
    return rules_.jokerCard == 0 ? jokerRank >= 2 && jokerRank <= 14 : jokerRank == rules_.jokerCard;
  }

  // The row of a flush flag and joker rank, indexed by five-multiset index.
  const double* row(int flush, int jokerRank) const {
    return values_.data() + (static_cast<std::size_t>(layerOf(jokerRank)) * 2 + flush) * kFiveRankMultisets;
  }
  // The value of five codes in any order.
  double value(int flush, const int codes[5], int jokerRank) const {
    return row(flush, jokerRank)[fiveMultisetIndexOf(codes)];
  }

 private:
  int layerOf(int jokerRank) const { return rules_.jokerCard == 0 ? jokerRank - 2 : 0; }
  JokerHandRules rules_;
  std::vector<double> values_;
};

}  // namespace ps
