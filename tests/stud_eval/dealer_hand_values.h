#pragma once
// The dealer's hand values as the counting branches that enumerate his hands
// read them, written again card by card for the oracle: a five-card hand by
// the game's rules without kickers, a six-card hand as the best five of its
// six cards (suits aside).
#include <algorithm>
#include <functional>

#include "dealer_oracle.h"

namespace ps::oracle {

// The value of five ranks (any order) by the game's rules, no kickers; the
// no-pair hands below ace-king by the standing qualifier (`qualifier`): with
// a pair qualifier above "2-2" the count of high cards that could still pair
// up to it, else an ace-high hand's second card.
inline double dealerFiveValue(const int (&ranks)[5], bool flush, const Rules& rules, int playerCards = 5) {
  int s[5];
  std::copy(ranks, ranks + 5, s);
  std::sort(s, s + 5, std::greater<int>());
  int count[16] = {};
  for (int r : s) ++count[r];
  int five = 0, four = 0, three = 0, pairs[2] = {0, 0}, pairCount = 0;
  for (int r = 14; r >= 2; --r) {
    if (count[r] == 5) five = r;
    if (count[r] == 4) four = r;
    if (count[r] == 3) three = r;
    if (count[r] == 2) pairs[pairCount++] = r;
  }
  if (five) return 1000 + five;
  if (four) return 800 + four;
  if (three && pairCount) return 700 + three;
  if (three || pairCount) return flush ? 600 : three ? 400 + three : pairCount == 2 ? 300 + pairs[0] : 200 + pairs[0];
  const bool straight = s[0] - s[4] == 4 || (s[0] == 14 && s[1] == 5);
  if (straight) return (flush ? 900 : 500) + s[1];
  if (flush) return 600;
  const bool wrap = rules.wrap && ((s[1] == 13 && s[2] == 4) || (s[2] == 12 && s[3] == 3) || (s[3] == 11 && s[4] == 2));
  if (wrap) return 504;
  if (s[1] == 13) {
    switch (rules.aceKingRule) {
      case AceKingRule::AlwaysWin: return 113;
      case AceKingRule::ByThirdCard: return 100 + s[2];
      default: return 100;
    }
  }
  const int q = rules.qualifier;
  if (q <= 202) return s[0] == 14 ? s[1] : 0;
  for (int k = 5; k >= 1; --k) {
    const bool condition = k == 5 || q >= playerCards + 204 - k;
    if (s[k - 1] >= q - 200 && condition) return k;
  }
  return 0;
}

// A six-card dealer: 600 with five cards of one suit, else his best five
// cards by rank (an ace-high hand worth its second card).
inline double dealerSixValue(const Card* cards, const Rules& rules) {
  int perSuit[5] = {};
  for (int i = 0; i < 6; ++i) ++perSuit[cards[i].suit];
  if (*std::max_element(perSuit + 1, perSuit + 5) >= 5) return 600;
  Rules byRank = rules;
  byRank.qualifier = 100;
  double best = -1;
  for (int left = 0; left < 6; ++left) {
    int five[5], k = 0;
    for (int i = 0; i < 6; ++i)
      if (i != left) five[k++] = cards[i].rank;
    best = std::max(best, dealerFiveValue(five, false, byRank));
  }
  return best;
}

// How a branch that enumerates the dealer's hands sorts one of value d.
inline Outcome sortEnumerated(double d, double v, int qualifier) {
  if (qualifier > d) return Outcome::NoGame;
  if (v > d) return d > 200 ? Outcome::Win : Outcome::LowQualifierWin;
  return v == d ? Outcome::Tie : Outcome::Loss;
}

}  // namespace ps::oracle
