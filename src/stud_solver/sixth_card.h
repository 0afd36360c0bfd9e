#pragma once
// Six-card hands: the dealt five cards and a bought sixth card. The best
// five count, on the HandValue scale of five-card hands; the rules also name
// the card a further step would give up (exchange one card, return one, ...)
// and the hand's double-combination pay.
#include <array>

#include "stud_eval/cards.h"
#include "stud_eval/dealer_outcomes.h"
#include "stud_eval/hand_tables.h"
#include "stud_eval/stud_side_tables.h"

namespace ps {

// What the six-card rules read beyond the cards.
struct SixCardRules {
  int openRank = 0;                  // the dealer's first open rank (0 = none): the kicker rank
  int kickerWeight = 1;
  int wrapAroundStraight = 0;
  AceKingRule aceKingRule = AceKingRule::ByThirdCard;
  int standingQualifier = 100;       // MinGameCode of NoExchange
  int playerCards = 5;
  int doubleCombinations = 0;
  const DoubleCombinationPays* doubleCombinationPays = nullptr;
};

struct SixCardHand {
  std::array<int, 7> cards{};  // 1..6: the cards by descending CardCode
  double value = -5;           // HandValue; negative when no rule set it
  int giveUpCard = 0;          // the card a further step gives up; 0 = none found
  int giveUpPosition = 0;      // its position 1..6 in `cards`
  int doublePay = 0;           // antes; a cell that pays nothing counts 0
  int pairCount = 0;           // equal neighbours among the six ranks
};

// Values six cards (any order). `flushCount` is the number of cards of
// `maxSuit`, the suit a flush is counted towards (the most frequent suit of
// the dealt cards); `unseen` the unseen cards per rank after the sixth card,
// which decide the weakest kicker.
SixCardHand valueSixCardHand(const int (&cards)[6], int flushCount, int maxSuit, const RankCounts& unseen,
                             const SixCardRules& rules);

}  // namespace ps
