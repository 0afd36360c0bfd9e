#pragma once
// The oracle of the branches that count a dealer's hidden cards from one
// deck (no, two to five open cards; the six-card dealer): the unseen cards
// as a list, every set of hidden cards dealt from it with its chance to be
// left when other boxes took cards unseen, the evaluator with the hand-value
// tables these branches read, and the dealer's hand values written again card
// by card (a five-card hand by the game's rules without kickers, a six-card
// hand as the best five of its six cards, suits aside).
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dealer_oracle.h"

namespace ps::oracle {

inline std::string nameOf(const Card& c) {
  return std::string(1, "0123456789TJQKA"[c.rank]) + "?scdh"[c.suit];
}

// One deck less the player's cards, the open cards and the cards `seen`
// (other boxes shown to the player).
inline Table oneDeck(const std::string& player, const std::string& open, const std::string& seen = "") {
  return makeTable(1, cards(player), cards(open), cards(seen));
}

// The unseen cards one by one.
inline std::vector<Card> unseenCards(const Table& t) {
  std::vector<Card> list;
  for (int rank = 14; rank >= 2; --rank)
    for (int suit = 1; suit <= 4; ++suit)
      for (int k = 0; k < t.cardCounts[cardCountIndex(rank, suit)]; ++k) list.push_back({rank, suit});
  return list;
}

// Calls visit(hidden, count) for every set of `hidden` cards of `unseen`.
inline void forEachHiddenSet(const std::vector<Card>& unseen, int hidden,
                             const std::function<void(const Card*, int)>& visit) {
  const int n = int(unseen.size());
  if (hidden > n) return;
  std::vector<int> index(hidden);
  for (int i = 0; i < hidden; ++i) index[i] = i;
  Card set[6];
  while (true) {
    for (int i = 0; i < hidden; ++i) set[i] = unseen[index[i]];
    visit(set, hidden);
    int i = hidden - 1;
    while (i >= 0 && index[i] == n - hidden + i) --i;
    if (i < 0) return;
    ++index[i];
    for (int j = i + 1; j < hidden; ++j) index[j] = index[j - 1] + 1;
  }
}

// The chance that a set of hidden cards is still there when other boxes took
// (unseenPool - dealerPool) of the cards not of an open rank at random:
// C(dealerPool, j) / C(unseenPool, j) for its j such cards.
inline double presentShare(const Table& t, const Card* hidden, int count) {
  if (t.dealerPool < 0) return 1.0;
  int others = 0;
  for (int i = 0; i < count; ++i)
    others += std::none_of(t.open.begin(), t.open.end(), [&](const Card& o) { return o.rank == hidden[i].rank; });
  static const BinomialTable binomial;
  return binomial(t.dealerPool, others) / binomial(t.unseenPool, others);
}

// The largest difference of the five outcomes, to report how much of a
// tolerance is used.
inline double largestOutcomeDifference(const Evaluation& got, const Expected& x) {
  return std::max({std::abs(got.outcomes.dealerNoGame - x.outcomes.dealerNoGame),
                   std::abs(got.outcomes.playerWins - x.outcomes.playerWins),
                   std::abs(got.outcomes.playerLoses - x.outcomes.playerLoses),
                   std::abs(got.outcomes.tie - x.outcomes.tie),
                   std::abs(got.outcomes.playerWinsLowQualifier - x.outcomes.playerWinsLowQualifier)});
}

// The evaluator with the hand-value tables built as the solver builds them
// for the rules and the number of open cards of each call (no kickers).
class TableEvaluator {
 public:
  Evaluation run(const Table& t, double v, const Rules& r) {
    HandTableSettings s;
    s.kickerWeight = 0;
    s.aceKingRule = r.aceKingRule;
    s.wrapAroundStraight = r.wrap;
    s.standingQualifier = r.qualifier;
    s.dealerCards = r.dealerCards;
    s.openDealerCards = int(t.open.size());
    const bool same = built_ && s.aceKingRule == built_->aceKingRule && s.wrapAroundStraight == built_->wrapAroundStraight &&
                      s.standingQualifier == built_->standingQualifier && s.dealerCards == built_->dealerCards &&
                      s.openDealerCards == built_->openDealerCards;
    if (!same) {
      hands_.build(s, 4);
      built_ = s;
      evaluator.useHandTables(&hands_);
    }
    return evaluator.run(t, v, r, 0);
  }
  Evaluator evaluator;

 private:
  HandValueTables hands_;
  std::optional<HandTableSettings> built_;
};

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
