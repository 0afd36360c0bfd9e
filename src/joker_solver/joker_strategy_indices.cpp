/*
 * Derives two indices that the joker strategy sums share. One is the kb column, built from the
 * seen cards of the open rank and the seen jokers as the joker rules count them. The other is the
 * open card's group, 1..3.
 */
#include "joker_solver/joker_strategy_indices.h"

#include "joker_solver/joker_settings.h"
#include "stud_eval/hand_values.h"

namespace ps {

namespace {

// The dealer qualifies with a pair above the open rank.
bool qualifierPairAbove(const JokerSettings& o, int openRank) {
  return o.noExchangeQualifier > kPairOfTwos && o.noExchangeQualifier - 200 > openRank;
}

}  // namespace

int jokerStrategyKb(const JokerSettings& o, int openRank, int seenOpenRank, int jokersSeen, int openCardMayBeJoker) {
  if (openRank == 0) return jokersSeen * o.rules.plusHighCard;
  if (openRank == 15) return seenOpenRank;
  if (o.rules.plusHighCard == 1) {
    if (qualifierPairAbove(o, openRank)) return jokersSeen;
    return seenOpenRank + jokersSeen + openCardMayBeJoker;
  }
  if (openCardMayBeJoker == 0) return seenOpenRank;
  if (o.jokerHasSuitAndRank == 1) return seenOpenRank + jokersSeen;
  return seenOpenRank + openCardMayBeJoker;
}

int jokerDealerCardGroup(const JokerSettings& o, int openRank) {
  if (openRank == 0) return 1;
  if (openRank == 15) return 3;
  if (openRank >= 13 && o.noExchangeQualifier < 200) return 2;
  // noExchangeQualifier - 200 is compared as a rank, so an open rank below that pair's rank falls
  // in group 1.
  if (o.noExchangeQualifier - 200 > openRank) return 1;
  return o.noExchangeQualifier > kPairOfTwos ? 2 : 1;
}

}  // namespace ps
