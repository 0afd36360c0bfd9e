// The rules, in the order in which they are tried: the first that applies
// decides, unless it says that a later test may widen it.
#include "joker_solver/joker_pruning.h"

#include "stud_eval/hand_values.h"

namespace ps {

namespace {

using Filter = JokerCandidateFilter;

// all() keeps every candidate and none() drops every one. at() keeps one position, or with a
// second argument one pair of positions.
Filter all() { return {}; }
Filter none() { return {Filter::None, 0, 0}; }
Filter at(int first, int second = 0) { return {Filter::One, first, second}; }

// What the rules derive from the hand.
struct Reading {
  const JokerPruningHand& h;
  int c = 0;       // the category of V
  int p = 0;       // adjacent equal ranks among R1..R5, jokers included
  int scarcest = 0;  // the single card whose rank has the fewest cards left (the later on ties), 0 none
  explicit Reading(const JokerPruningHand& hand) : h(hand) {
    // The category is the value's hundreds, so V = 214 gives c = 2.
    c = static_cast<int>(h.value / 100);
    // For example, 9,9,9,5,2 gives p = 2, and so does 15,8,8,4,4.
    for (int i = 2; i <= 5; ++i) p += h.R[i] == h.R[i - 1];
    int own[16] = {};
    for (int i = 1; i <= 5; ++i) ++own[h.rankAt[i]];
    int fewest = 1 << 30;
    for (int i = 1; i <= 5; ++i) {
      const int rank = h.rankAt[i];
      // Jokers and ranks held more than once are skipped. The <= lets a later single with an equal
      // count of cards left replace an earlier one.
      if (rank == 15 || own[rank] > 1) continue;
      if (h.dealerDeck[rank] <= fewest) fewest = h.dealerDeck[rank], scarcest = i;
    }
  }
  int d(int i, int j) const { return h.R[i] - h.R[j]; }
  Filter scarcestSingle() const { return scarcest ? at(scarcest) : none(); }
};

Filter oneCard(const Reading& x, const JokerRules& rules, double cost) {
  const JokerPruningHand& h = x.h;
  const double V = h.value;
  const int c = x.c, p = x.p;
  const bool joker = h.R[1] == 15;
  // With a four-flush, the off-suit card is the candidate below a flush value. One equal pair of
  // neighbours widens this to every candidate when a joker is held or the Bet is at least four
  // times the cost.
  if (h.offPosition) {
    Filter f = none();
    if (V < kFlush) f = at(h.offPosition);
    if (p == 1) {
      if (joker || h.bet >= 4 * cost) f = all();
    } else if (joker && V < 500 && p == 0 && rules.plusFourToStraight == 1 && (x.d(2, 4) <= 3 || x.d(3, 5) <= 3)) {
      f = all();
    }
    return f;
  }
  // Exactly one joker is held here, at position 1, since jokerPreselection lets two or more
  // through before any rule.
  if (joker) {
    if ((V < 500 || c == 6) && p == 0) {
      if (x.d(2, 5) <= 4) return at(1);
      if (x.d(2, 4) <= 3) return at(5);
      if (x.d(2, 4) == 4 && h.R[2] == 14 && c == 6) return at(5);
      if (x.d(3, 5) <= 3) return at(2);
      if (x.d(2, 4) == 4) return at(5);
      if (x.d(3, 5) == 4) return at(2);
      if (h.R[2] == 14) return h.R[4] <= 5 ? at(3) : at(5);
      return at(5);
    }
    if (p == 1) {
      if (x.d(2, 5) <= 4 || (h.R[2] == 14 && h.R[3] <= 5)) return all();
      return rules.plusTrips > 0 || h.bet >= 3 * cost ? x.scarcestSingle() : none();
    }
    if (p == 2 && rules.plusQuads == 1) return at(5);
    return none();
  }
  // This is the no-joker case with a value below 200 or category 6. For example, R = 9,8,7,6,2 has
  // d(1,4) = 3, so only position 5, the single 2, is kept.
  if (V < 200 || c == 6) {
    if (x.d(1, 4) == 3) return at(5);
    if (x.d(2, 5) == 3) return at(1);
    if (x.d(1, 4) == 4) return at(5);
    if (h.R[1] == 14 && h.R[3] <= 5) return at(2);
    if (x.d(2, 5) == 4) return at(1);
    if (V >= 200) return none();
    // Only values below 200 reach here. The lowest card stays the candidate only with the Bet at
    // least three times the cost, or with R4 above the dealer's open rank.
    if (h.bet >= 3 * cost || h.R[4] > h.openRank) return at(5);
    return none();
  }
  switch (c) {
    case 2:
      // The joker game has no wrap-around straight.
      if (x.d(1, 5) == 3) return h.bet >= 4 * cost ? all() : at(1);
      return x.scarcestSingle();
    case 3:
    case 8:
      return at(5);
    case 4:
      return x.scarcestSingle();
    default:
      return none();
  }
}

Filter twoCards(const Reading& x) {
  const double V = x.h.value;
  if (x.c == 4) return at(4, 5);
  if (x.h.offPosition && V < 200) return none();
  if (V > 500) return none();
  if (x.c == 3 && x.h.R[1] != 15) return none();
  return all();
}

Filter threeCards(const Reading& x) {
  const bool fourFlush = x.h.offPosition != 0;
  if (x.h.value < 200) return fourFlush ? none() : all();
  if (x.c == 2) return x.p == 0 && !fourFlush ? all() : at(1, 2);
  return none();
}

Filter fourCards(const Reading& x, const JokerRules& rules) {
  const JokerPruningHand& h = x.h;
  if (h.R[1] == 15 && rules.plusHighCard > 0 && x.p == 0) return at(1);
  // Below 200 and without a four-flush, a single box and a top rank above the open card keep only
  // position 1; otherwise every candidate stays.
  if (h.value < 200 && !h.offPosition) return h.R[1] > h.openRank && h.boxes == 1 ? at(1) : all();
  return none();
}

Filter fiveCards(const Reading& x, double cost) {
  const JokerPruningHand& h = x.h;
  const bool cheap = h.bet < 3 * cost;  // the Bet below three times the cost
  if (h.value >= kPairOfAces || h.offPosition || (cheap && h.value >= 204)) return none();
  // A cheap Bet against an open J, Q, K, A or joker drops every candidate when exactly three cards
  // of that rank are left for the dealer.
  if (cheap && h.openRank >= 11 && h.openRank <= 15 && h.dealerDeck[h.openRank] == 3) return none();
  return all();
}

}  // namespace

bool JokerCandidateFilter::passes(int kind, int i1, int i2) const {
  switch (reach) {
    case All: return true;
    case None: return false;
    default:
      // A single position matches only kinds 1 and 4, and a pair only kinds 2 and 3. A One filter
      // fails every other kind.
      if (second == 0) return (kind == 1 || kind == 4) && i1 == first;
      return (kind == 2 || kind == 3) && i1 == first && i2 == second;
  }
}

JokerCandidateFilter jokerPreselection(const JokerPruningHand& h, const JokerRules& rules, int kind, double cost) {
  // R lists jokers first, so a joker at R2 means at least two jokers, and no rule narrows the
  // candidates.
  if (h.R[2] == 15) return all();  // two or more jokers
  const Reading x(h);
  switch (kind) {
    case 1: return oneCard(x, rules, cost);
    case 2: return twoCards(x);
    case 3: return threeCards(x);
    case 4: return fourCards(x, rules);
    case 5: return fiveCards(x, cost);
    default: return all();
  }
}

bool jokerCandidateAllowed(const JokerPruningHand& h, int kind, double cost, int i1, int i2) {
  int p = 0;
  for (int i = 2; i <= 5; ++i) p += h.R[i] == h.R[i - 1];
  const bool cheap = h.bet < 3 * cost;
  const int B = h.openRank;
  switch (kind) {
    case 2:
      // A card of the first group is never thrown.
      return !(p == 1 && (h.rankAt[i1] == h.rankAt[1] || h.rankAt[i2] == h.rankAt[1]));
    case 3:
      // With a cheap Bet, no equal neighbours and a non-joker first card, a second card not above
      // the open rank passes only against an open rank of 13 or more.
      if (cheap && h.rankAt[i1] != 15 && p == 0 && h.rankAt[i2] <= B) return B >= 13;
      return true;
    case 4:
      // Kind 4 applies the same test to the rank of the first card.
      if (cheap && h.rankAt[i1] != 15 && p == 0 && h.rankAt[i1] <= B) return B >= 13;
      return true;
    default:
      return true;
  }
}

}  // namespace ps
