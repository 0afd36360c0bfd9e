#pragma once
// The further exchanges after the first one: once the first exchange has
// dealt its new cards, the player may give up one more card (the second
// exchange) and, after a one-card exchange or the sixth card, one more after
// that (the third). The card to give up is not searched for: fixed rules
// name it from the hand's shape (giveUpCard); the statistics of the second
// exchange are kept by the shape of the hand it is made from (secondShape).
//
// The exchange search (further_exchange.cpp) calls these for each final
// five-card hand of a first exchange.
#include <array>

#include "common/random.h"
#include "stud_eval/dealer_outcomes.h"
#include "stud_shared/kinds_of_play.h"
#include "stud_shared/pass_results.h"

namespace ps {

// A five-card hand after an exchange, sorted by descending rank.
struct SortedHand {
  int ranks[6] = {};  // 1..5 non-increasing
  int suits[6] = {};  // 1..5, suit of the card at the same position
  int flushCount = 0; // cards of maxSuit
  int maxSuit = 0;
  int category = 0;   // HandCategory of the hand
};

// What the rules of the further exchange depend on besides the hand.
struct GiveUpRules {
  int firstKind = 0;            // StudKind of the first exchange
  bool pruning = true;          // "оптимизация обменов"
  bool wrapAround = false;      // straights may wrap past the ace
  bool cheap = true;            // the largest Bet is at least three times the exchange's cost
  bool sixthCardAfter = false;  // the second stage is the purchase of a sixth card
};

// The position 1..5 of the card the further exchange gives up, 0 for none,
// 6 when the second stage buys a sixth card. `unseen` counts the cards of
// each rank the player has not seen (the weakest kicker is the one with the
// fewest left, the lower on equal counts); `random` is the candidate's
// stream (a five-card exchange's four to a flush without a pair gives up a
// random card: its suits are nominal).
int giveUpCard(const SortedHand& hand, const RankCounts& unseen, const GiveUpRules& rules, Random& random);

// The shape of the hand a second exchange is made from, and the class code
// of its second-stage file. `flushCount` is the flush count without the card
// given up; `openRank` the dealer's first open rank; `sixthCardOnOffer`
// counts two inside straight draws as two ways.
struct SecondShape {
  HandShape shape;
  int classCode;
};
SecondShape secondShape(const SortedHand& hand, int flushCount, int openRank, bool sixthCardOnOffer);

// The cards a further exchange draws from, after the previous stage's new
// cards are gone.
struct FurtherDraw {
  const RankCounts* unseenRanks = nullptr;  // cards the player has not seen, by rank
  const CardCounts* unseenSuits = nullptr;  // the same by card
  const CardCounts* drawSuits = nullptr;    // Exchange2..4: the suits left for the random draws
  int poolA = 0, poolB = 0;                 // cards outside the dealer's open ranks: really left, as known
  int b1 = 0, b2 = 0;                       // the dealer's first two open ranks (0 = not open)
  int firstKind = 0;                        // StudKind of the first exchange
  bool thirdAvailable = false;              // a third exchange may follow
  bool firstTookFlush = false;              // Exchange1/SixthCard: the first new card took the flush suit
  int firstNewRank = 0;                     // ... and its rank
  double cost = 0;                          // of the further exchange, in antes
};

// The hand a further exchange makes, with what it leaves unseen, handed to
// the valuer of the final hand (dealer, Bet sizes, fold).
struct FurtherHand {
  SortedHand hand;           // category not set: the valuer's table gives it
  RankCounts unseenAfter{};  // unseen after the new card
  int openRankNew = 0;       // 1 when the new card has a dealer's open rank
  int newRank = 0;           // the new card's rank
  int newFlushSuit = 0;      // its suit when it took the flush suit, else 0 (its suit is nominal)
};

struct FurtherValue {
  double ev = 0, m2 = 0;     // net of the cost
  double weightSum = 0;
  CategoryRow category{};    // weighted, not divided
  bool valued = false;       // false: no card could be dealt
};

// A new card of rank `r`: whether its rank is one of the dealer's open
// ranks (`openRank` 1 or 0), the chance that a card of another rank is not
// among the other boxes' cards the player does not know (`ratio`), and its
// weight: its cards left times that chance.
struct NewCardWeight {
  int openRank = 0;
  double ratio = 0, weight = 0;
};
inline NewCardWeight newCardWeight(const FurtherDraw& draw, int r) {
  NewCardWeight w;
  w.openRank = (r == draw.b1 || r == draw.b2) ? 1 : 0;
  w.ratio = w.openRank ? 1.0 : (draw.poolB > 0 ? static_cast<double>(draw.poolA) / draw.poolB : 0.0);
  w.weight = (*draw.unseenRanks)[r] * w.ratio;
  return w;
}

// The weighted sums turned into the mean and second moment net of `cost`.
inline void finishFurtherValue(FurtherValue& sums, double cost) {
  if (!(sums.weightSum > 0)) return;
  sums.valued = true;
  const double mean = sums.ev / sums.weightSum - cost;
  sums.m2 = sums.m2 / sums.weightSum - 2 * cost * mean - cost * cost;
  sums.ev = mean;
}

// The value of giving up the card at `position` (1..5) of `hand` and drawing
// one: every rank the new card can have, weighted by its cards left and the
// chance that they are not in the other boxes, the new card off the flush
// suit and, where it can be, in it. `valueHand(const FurtherHand&, double
// weight, FurtherValue& sums)` values the hand and adds weight x value and
// weight x second moment (and, where it keeps them there, the category's
// weight) to the sums.
template <typename ValueHand>
FurtherValue valueFurtherExchange(const SortedHand& hand, int position, const FurtherDraw& draw,
                                  ValueHand&& valueHand) {
  FurtherValue sums;
  const int given = hand.suits[position];
  const int flushCount = hand.flushCount - (given == hand.maxSuit ? 1 : 0);
  const int flushSuit = flushCount >= 4 - (draw.thirdAvailable ? 1 : 0) ? hand.maxSuit : 0;
  const bool fiveNew = draw.firstKind == Exchange5;  // its suits are nominal
  const bool oneNew = draw.firstKind == Exchange1 || draw.firstKind == SixthCard;
  const RankCounts& unseen = *draw.unseenRanks;
  FurtherHand next;
  for (int r = 2; r <= 14; ++r) {
    const auto [d, ratio, weight] = newCardWeight(draw, r);
    sums.weightSum += weight;
    if (!(weight > 0)) continue;
    const int suited = flushSuit > 0 ? (*draw.unseenSuits)[cardCountIndex(r, flushSuit)] : 0;
    int alternatives = 1;
    if (fiveNew) {
      alternatives = flushSuit > 0 ? 2 : 1;
      for (int p = 1; p <= 5; ++p)
        if (p != position && hand.ranks[p] == r) alternatives = 1;
    } else if (flushSuit > 0 && suited > 0) {
      if (oneNew)
        alternatives = draw.firstTookFlush && r == draw.firstNewRank ? 1 : 2;
      else
        alternatives = (draw.drawSuits && (*draw.drawSuits)[cardCountIndex(r, flushSuit)] == 0) ? 1 : 2;
    }
    next.unseenAfter = unseen;
    --next.unseenAfter[r];
    next.openRankNew = d;
    next.newRank = r;
    for (int a = 1; a <= alternatives; ++a) {
      double w;
      if (alternatives == 1)
        w = weight;
      else if (fiveNew)
        w = a == 1 ? weight * 0.75 : weight * 0.25;
      else
        w = a == 1 ? weight - suited * ratio : suited * ratio;
      // The new card in place of the one given up, the hand sorted again.
      SortedHand& h = next.hand;
      h = hand;
      const int suit = a == 2 ? flushSuit : (flushSuit > 0 ? flushSuit % 4 + 1 : (hand.maxSuit == 1 ? 2 : 1));
      int p = position;
      while (p > 1 && h.ranks[p - 1] < r) h.ranks[p] = h.ranks[p - 1], h.suits[p] = h.suits[p - 1], --p;
      while (p < 5 && h.ranks[p + 1] > r) h.ranks[p] = h.ranks[p + 1], h.suits[p] = h.suits[p + 1], ++p;
      h.ranks[p] = r;
      h.suits[p] = suit;
      h.flushCount = flushCount + (a == 2 ? 1 : 0);
      h.maxSuit = flushSuit > 0 ? flushSuit : hand.maxSuit;
      next.newFlushSuit = a == 2 ? flushSuit : 0;
      valueHand(static_cast<const FurtherHand&>(next), w, sums);
    }
  }
  finishFurtherValue(sums, draw.cost);
  return sums;
}

}  // namespace ps
