/*
 * Names card codes (10 x rank + suit), checking jokers 150..154 first, since rank 15 fails.
 */
#include "common/card_names.h"

namespace ps {

std::string cardName(int code) {
  if (code >= 150 && code <= 154) return "jo";
  const int rank = code / 10, suit = code % 10;
  if (rank < 2 || rank > 14 || suit < 1 || suit > 4) return "  ";
  return std::string{cardRankLetter(rank), suitLetter(suit)};
}

}  // namespace ps
