#pragma once
// The value of six cards, when the player has bought a sixth card, on the
// scale of the five-card hand values (joker_hand_values.h): the best
// straight flush, flush, straight or group the six hold, by the joker rules
// when one of them is a joker. Whether the cards make a flush is not read
// from their suits alone: the draw says how many count as suited (a joker
// counts when it may complete a flush) and in which main suit.
#include "joker_solver/joker_hand_values.h"

namespace ps {

// Six card codes (10 x rank + suit, a joker 150) in any order, `suited` of
// them counted in the main suit `mainSuit`. At most one joker: with two or
// more the sixth card is not offered. The caller raises a straight below
// 505 to 505.
double jokerSixCardValue(const JokerHandRules& rules, const int cards[6], int suited, int mainSuit, int jokerRank);

}  // namespace ps
