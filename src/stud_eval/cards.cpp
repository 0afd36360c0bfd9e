/*
 * Names a card code with two letters, rank then suit (143 gives "Ad"); 150..154 give "jo", and any
 * other code outside the ranges gives two spaces.
 */
#include "stud_eval/cards.h"

namespace ps {

std::string cardName(int code) {
  if (code >= 150 && code <= 154) return "jo";
  const int rank = code / 10, suit = code % 10;
  if (rank < 2 || rank > 14 || suit < 1 || suit > 4) return "  ";
  static const char ranks[] = "23456789TJQKA";
  static const char suits[] = "scdh";
  return std::string{ranks[rank - 2], suits[suit - 1]};
}

}  // namespace ps
