// The counting branch for one deck and five dealer cards with no open card
// (the dealer does not draw), or three, four or five open cards.
//
// No open card: the dealer's five hidden cards are counted class by class by
// closed formulas over the cards the player has not seen per rank n(r). Suits are taken as independent: flushes and
// straight flushes are the fixed shares 5108 and 40 of the 2598960 hands of a
// deck, and straights and the ace-king and ace-high hands keep the 255/256 of
// their sets that are not of one suit. Every class compares by its leading
// rank only; hands below ace-high are no game, whatever the qualifier.
//
// Three or four open cards: the one or two hidden ranks are enumerated and
// each five-rank hand looked up; the one combination that completes a flush
// of the open cards' common suit is valued as a flush. Five open cards: the
// hand is known (dealer_five_open_cards.cpp).
#include <cassert>

#include "stud_eval/dealer_branches.h"
#include "stud_eval/dealer_closed_forms.h"
#include "stud_eval/hand_values.h"

namespace ps::dealer {

namespace {

constexpr double kFiveCardHands = 2598960;      // C(52, 5)
constexpr double kDeckFlushes = 5108;           // flushes of a deck that are not straight flushes
constexpr double kDeckStraightFlushes = 40;
constexpr double kNotOneSuit = 255.0 / 256.0;   // five different ranks, not all of one suit

BranchCount countNoOpenCard(const DealerRules& rules, const DealerSituation& situation, const DealerQuery& query,
                            double v) {
  const BinomialTable& C = *rules.binomial;
  const int q = query.dealerQualifier;
  const int t = rules.aceKingVersusAceKing != 0 ? 1 : 0;
  const bool wrap = rules.wrapAroundStraight != 0;
  // The player is shown every other box's cards; only cards dealt beside
  // one box unseen (additional cards) leave fewer cards D for the dealer than
  // the player's U, and then the sets counted from his view are rescaled by
  // C(D, 5) / C(U, 5), so that they total C(D, 5) like the dealer's sets.
  const int U = situation.unseenPool, D = situation.dealerPool;
  BranchCount result;
  result.total = C(D, 5);
  if (!(result.total > 0) || !(C(U, 5) > 0)) {
    result.dealerHandExists = false;
    return result;
  }
  const double poolRatio = result.total / C(U, 5);
  int n[16] = {};
  double pairs[16] = {}, triples[16] = {};
  double allPairs = 0;
  for (int r = 2; r <= 14; ++r) {
    n[r] = std::max(0, (*query.remainingRankCounts)[r]);
    pairs[r] = C(n[r], 2);
    triples[r] = C(n[r], 3);
    allPairs += pairs[r];
  }
  ClassSorter sort{v, result.outcomes};
  const double share = result.total / kFiveCardHands;

  sort.qualify(kDeckStraightFlushes * share);
  sort.straightFlush(kDeckStraightFlushes * share);
  const OpenRanks none;
  forEachDealerStraight(wrap, [&](const StraightRun& run, double value) {
    const double w = straightSets(run, none, n) * kNotOneSuit * poolRatio;
    sort.qualify(w);
    sort.compare(value, w);
  });
  sort.qualify(kDeckFlushes * share);
  sort.compare(kFlush, kDeckFlushes * share);

  double lower = 0, lowerPairs = 0, lowerTriples = 0;
  for (int r = 2; r <= 14; ++r) {
    // Sets of other ranks that hold a repeated rank: three cards (any of
    // them), and two cards paired below r.
    double repeatedThree = 0, pairedBelow = 0, pairedBelowWithLower = 0;
    for (int s = 2; s <= 14; ++s) {
      if (s == r) continue;
      repeatedThree += pairs[s] * (U - n[r] - n[s]) + triples[s];
      if (s < r) {
        pairedBelow += pairs[s] * (U - n[r] - n[s]);
        pairedBelowWithLower += pairs[s] * (lower - n[s]);
      }
    }
    if (200 + r >= q) {
      const double w = pairs[r] * (C(U - n[r], 3) - repeatedThree) * poolRatio;
      sort.qualify(w);
      sort.compare(200.0 + r, w);
    }
    const double othersPaired = allPairs - pairs[r];
    const double trips = triples[r] * (C(U - n[r], 2) - othersPaired) * poolRatio;
    const double fullHouse = triples[r] * othersPaired * poolRatio;
    const double quads = C(n[r], 4) * (U - n[r]) * poolRatio;
    const double fives = C(n[r], 5) * poolRatio;  // a deck with more than four cards of a rank
    const double twoPairs = r > 2 ? pairedBelow * pairs[r] * poolRatio : 0.0;
    sort.qualify(trips + fullHouse + quads + fives + twoPairs);
    sort.compare(400.0 + r, trips);
    sort.compare(700.0 + r, fullHouse);
    sort.compare(800.0 + r, quads);
    sort.compare(1000.0 + r, fives);
    sort.compare(300.0 + r, twoPairs);
    if (r >= 4 && r <= 12 && r >= q - 100) {
      const double sets = double(n[14]) * n[13] * n[r] * (C(lower, 2) - lowerPairs);
      const double w = (sets - aceKingStraightSets(r, none, n, wrap)) * kNotOneSuit * poolRatio;
      sort.qualify(w);
      sort.compareAceKing(100.0 + r * t, w);
    }
    if (r >= 6 && r <= 12 && r >= q) {
      const double w =
          double(n[14]) * n[r] * kNotOneSuit * (C(lower, 3) - lowerTriples - pairedBelowWithLower) * poolRatio;
      sort.qualify(w);
      sort.compare(r, w);
    }
    lowerTriples += triples[r];
    lowerPairs += pairs[r];
    lower += n[r];
  }
  result.outcomes.dealerNoGame = result.total - result.outcomes.dealerNoGame;
  return result;
}

// Whether the card of `rank` in the open cards' common suit is unseen.
bool suitedUnseen(const DealerSituation& situation, const DealerQuery& query, int rank) {
  return situation.dealerOpenSuit != 0 &&
         (*query.remainingCardCounts)[cardCountIndex(rank, situation.dealerOpenSuit)] >= 1;
}

// Three or four open cards: the hidden ranks a <= b (one hidden card: b only).
BranchCount countHiddenRanks(const DealerRules& rules, const DealerSituation& situation, const DealerQuery& query,
                             double v) {
  assert(rules.handTables != nullptr && query.remainingCardCounts != nullptr);
  const HandValueTables& hands = *rules.handTables;
  const BinomialTable& C = *rules.binomial;
  const RankCounts& n = *query.remainingRankCounts;
  const int q = query.dealerQualifier;
  const int* open = situation.dealerOpenRanks.data();
  const bool twoHidden = rules.openDealerCards == 3;
  BranchCount result;
  auto sortHand = [&](int a, int b, double w) {
    int r[5] = {open[0], open[1], open[2], twoHidden ? a : open[3], b};
    const bool flushPossible = hands.rankPattern(r[0], r[1], r[2], r[3], r[4]) == 0 && suitedUnseen(situation, query, b) &&
                               (!twoHidden || suitedUnseen(situation, query, a));
    result.total += w;
    const double plain = hands.handValue(0, r[0], r[1], r[2], r[3], r[4], r[0]);
    if (!flushPossible) {
      sortByDealerValue(plain, w, q, v, result.outcomes);
      return;
    }
    sortByDealerValue(plain, w - 1, q, v, result.outcomes);
    sortByDealerValue(hands.handValue(1, r[0], r[1], r[2], r[3], r[4], r[0]), 1, q, v, result.outcomes);
  };
  for (int a = twoHidden ? 2 : 0; a <= (twoHidden ? 14 : 0); ++a)
    for (int b = twoHidden ? a : 2; b <= 14; ++b) {
      const double w = !twoHidden ? std::max(0, n[b]) : a < b ? double(std::max(0, n[a])) * std::max(0, n[b]) : C(n[a], 2);
      if (w > 0) sortHand(a, b, w);
    }
  if (!(result.total > 0)) result.dealerHandExists = false;
  return result;
}

}  // namespace

BranchCount countOtherOpenCounts(const DealerOutcomeContext& context, const DealerQuery& query, double v) {
  const DealerRules& rules = *context.rules;
  assert(rules.binomial != nullptr && query.remainingRankCounts != nullptr);
  switch (rules.openDealerCards) {
    case 0: return countNoOpenCard(rules, context.situation, query, v);
    case 5: return countFiveOpenCards(context, query, v);
    default: return countHiddenRanks(rules, context.situation, query, v);
  }
}

}  // namespace ps::dealer
