#pragma once
// Cards, hand categories and hand values of the stud games.
//   CardCode: 10 * rank + suit, rank 2..14, suit 1..4 = s, c, d, h;
//   150..154 stand for jokers.
#include <array>
#include <string>

#include "common/card_names.h"  // cardName

namespace ps {

enum HandCategory : int {
  Empty = 0, AceKing, Pair, TwoPairs, Trips, Straight, Flush, FullHouse, Quads, StraightFlush,
  FiveOfAKind,  // "покер" in the stud games; Royal in hold'em, Omaha and the bonus calculator
  Royal = 10,
};
constexpr int kHandCategories = 11;

}  // namespace ps
