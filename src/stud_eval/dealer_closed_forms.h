#pragma once
// What the closed-form counts of a five-card dealer with no or two open cards
// share: his straights with their values, the straight sets through the open
// ranks and inside the no-pair classes, and how a counted class of his hands
// is sorted against the player's value. Only the evaluator's own sources
// include this.
#include <algorithm>

#include "stud_eval/dealer_outcomes.h"
#include "stud_eval/dealer_straights.h"

namespace ps::dealer {

// Every straight of the dealer with his value of it: the wheel A-2-3-4-5 at
// 505, the nine ordinary runs 2-6 .. T-A at 500 + their second-highest rank,
// and with "круговой стрит" the three wrap-around runs at 500.
template <typename Visit>
void forEachDealerStraight(bool wrapAround, Visit&& visit) {
  visit(kWheel, 505.0);
  for (int low = 2; low <= 10; ++low) visit(ordinaryRun(low), 503.0 + low);
  if (wrapAround)
    for (const StraightRun& run : kWrapRuns) visit(run, 500.0);
}

// The dealer's open ranks (up to two here) and the cards the player has not
// seen per rank: how many hidden sets complete a straight.
struct OpenRanks {
  int first = 0, second = 0;  // 0: not open
  bool has(int rank) const { return rank == first || rank == second; }
};

// The hidden sets that complete `run` with the open ranks: the product of the
// unseen counts of its other ranks; 0 when an open rank is not in it.
inline double straightSets(const StraightRun& run, const OpenRanks& open, const int* n) {
  if ((open.first != 0 && !runContains(run, open.first)) || (open.second != 0 && !runContains(run, open.second)))
    return 0.0;
  double product = 1;
  for (int r : run.ranks)
    if (!open.has(r)) product *= n[r];
  return product;
}

// The hidden rank that names a no-pair class of a straight's sets: its
// highest rank that is neither open nor an ace or king (ace-king and
// ace-high classes are named by their highest card below the king).
inline int namingRank(const StraightRun& run, const OpenRanks& open) {
  int top = 0;
  for (int r : run.ranks)
    if (!open.has(r) && r != 14 && r != 13) top = std::max(top, r);
  return top;
}

// The straights among the no-pair hands of one class named by rank r: the
// ace-king class (runs through an ace and a king) or the ace-high class
// (the wheel, the only run with an ace and no king).
inline double aceKingStraightSets(int r, const OpenRanks& open, const int* n, bool wrapAround) {
  double sets = 0;
  forEachDealerStraight(wrapAround, [&](const StraightRun& run, double) {
    if (runContains(run, 14) && runContains(run, 13) && namingRank(run, open) == r) sets += straightSets(run, open, n);
  });
  return sets;
}
inline double wheelSetsInAceHigh(int r, const OpenRanks& open, const int* n) {
  return namingRank(kWheel, open) == r ? straightSets(kWheel, open, n) : 0.0;
}

// Sorting counted dealer hands against the player's value P: the qualifying
// weight is held in dealerNoGame until the branch forms the no-game weight
// as the remainder.
struct ClassSorter {
  double playerValue;
  OutcomeProbabilities& weights;

  void qualify(double w) { weights.dealerNoGame += w; }
  // P above: a win; equal: a tie.
  void compare(double dealerValue, double w) {
    if (playerValue > dealerValue)
      weights.playerWins += w;
    else if (playerValue == dealerValue)
      weights.tie += w;
  }
  // Hands the player cannot equal: only a win counts.
  void winOnly(double dealerValue, double w) {
    if (playerValue > dealerValue) weights.playerWins += w;
  }
  // A dealer's ace-king: beaten, it is a win against a low qualifier.
  void compareAceKing(double dealerValue, double w) {
    if (playerValue > dealerValue)
      weights.playerWinsLowQualifier += w;
    else if (playerValue == dealerValue)
      weights.tie += w;
  }
  // A dealer straight flush: only a player value of 900.x ties it.
  void straightFlush(double w) {
    if (static_cast<long>(playerValue) == 900) weights.tie += w;
  }
};

// C(S, j) of a count that need not be whole (the exchange evaluation passes
// the suit's unseen cards less a share per drawn card): the polynomial where
// it is not negative, 0 below j - 1.
inline double suitedSets(double s, int j) {
  if (s <= j - 1) return 0.0;
  double product = 1;
  for (int i = 0; i < j; ++i) product *= (s - i) / (i + 1);
  return product;
}

}  // namespace ps::dealer
