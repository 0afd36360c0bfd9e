#include "stud_eval/stud_side_tables.h"

namespace ps {

// Pays in antes, rows pair .. royal; columns "А-К на 6 картах", pair, two
// pairs, (trips), straight, flush, full house, (quads), straight flush,
// "А-К на 5 картах"; -1 where the second combination is not paid. The
// trips and quads columns are never set.
const DoubleCombinationPays kDefaultDoubleCombinationPays{{
    //  AK6  pair 2pr  trp str  fl   full qd  sf   AK5
    {{2, -1, -1, 0, -1, -1, -1, 0, -1, 2}},    // pair
    {{2, -1, 4, 0, -1, -1, -1, 0, -1, 2}},     // two pairs
    {{2, -1, -1, 0, -1, -1, -1, 0, -1, 2}},    // trips
    {{2, 8, -1, 0, 8, -1, -1, 0, -1, -1}},     // straight
    {{2, 2, -1, 0, 8, 10, -1, 0, -1, -1}},     // flush
    {{2, -1, -1, 0, -1, -1, 14, 0, -1, -1}},   // full house
    {{2, -1, -1, 0, -1, -1, 14, 0, -1, 2}},    // quads
    {{2, 8, -1, 0, 8, 10, -1, 0, 100, -1}},    // straight flush
    {{-1, 8, -1, 0, 8, 10, -1, 0, 100, -1}},   // royal
}};

// "A10", "2-2", "5-5", "7-7", "8-8", "9-9", "10-10", "J-J", "J-J", "Q-Q".
const MinGameByBet kDefaultMinGameByBet{5, 17, 20, 22, 23, 24, 25, 26, 26, 27};

void StudSideTables::reset() {
  resetDoubleCombinationPays();
  resetMinGameByBet();
  openExchangeThreshold = kDefaultOpenExchangeThreshold;
}

void StudSideTables::resetDoubleCombinationPays() {
  for (int r = 0; r < kFirstCombinations; ++r)
    for (int c = 0; c < kSecondCombinations; ++c)
      if (c != SecondTrips && c != SecondQuads) doubleCombinationPays[r][c] = kDefaultDoubleCombinationPays[r][c];
}

void StudSideTables::resetJokerDoubleCombinationPays() {
  for (int r = 0; r < kFirstCombinations; ++r)
    for (int c = 0; c < kSecondCombinations; ++c)
      if (c != SecondTrips && c != SecondQuads && c != AceKingOnFiveCards)
        doubleCombinationPays[r][c] = kDefaultDoubleCombinationPays[r][c];
}

void StudSideTables::resetMinGameByBet() { minGameByBet = kDefaultMinGameByBet; }

StudSideTables& studSideTables() {
  static StudSideTables tables;
  return tables;
}

}  // namespace ps
