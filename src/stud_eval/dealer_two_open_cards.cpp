// The counting branch for one deck, five dealer cards and two open cards.
//
// The dealer's three hidden cards are never enumerated: each class of his
// hands is counted by a closed formula over the cards the player has not seen
// per rank n(r), in the manner of one open card:
//   - sets without a card of an open rank are counted from the player's view
//     of the other ranks (U cards) and rescaled to the D cards really left by
//     C(D, 3) / C(U, 3); a set with one card of an open rank rescales its two
//     others by C(D, 2) / C(U, 2); the open ranks' own cards count as they are;
//   - with an open pair he holds at least that pair, and its one-pair hands
//     compare by the highest hidden card;
//   - with two ranks open, a flush needs both open cards of one suit: its
//     C(S, 3) hidden sets of that suit are counted in full, the straight
//     flushes among them spread evenly over the C(11, 3) sets of three ranks
//     beside the open ones, and the ace-king and ace-high hands lose the
//     flush share of all sets of three different ranks; a flush is worth
//     600, a straight flush ties only a player's 900.x;
//   - other hands compare by their leading ranks; hands without a pair, an
//     ace, a straight or a flush are no game, whatever the qualifier.
#include <algorithm>
#include <cassert>

#include "stud_eval/dealer_branches.h"
#include "stud_eval/dealer_closed_forms.h"
#include "stud_eval/hand_values.h"

namespace ps::dealer {

namespace {

// C(44, 3) / (C(11, 3) x 4^3): all three-card sets of the eleven ranks beside
// the open ones over the sets of three different ranks (full deck).
constexpr double kThreeRankFlushRatio = 1.25416666;
constexpr double kRankTriples = 165;  // C(11, 3)

class TwoOpenCardsCounting {
 public:
  TwoOpenCardsCounting(const DealerRules& rules, const DealerSituation& situation, const DealerQuery& query,
                       double v, OutcomeProbabilities& weights)
      : C_(*rules.binomial),
        setup_(*rules.setup),
        sort_{v, weights},
        q_(query.dealerQualifier),
        o1_(situation.dealerOpenRanks[0]),
        o2_(situation.dealerOpenRanks[1]),
        partner_(situation.aceKingPartnerRank),
        t_(rules.aceKingVersusAceKing != 0 ? 1 : 0),
        wrap_(rules.wrapAroundStraight != 0),
        unseen_(situation.unseenPool),
        dealer_(situation.dealerPool),
        openPool_(situation.openRankPool) {
    const RankCounts& counts = *query.remainingRankCounts;
    for (int r = 0; r < 16; ++r) n_[r] = (r >= 2 && r <= 14) ? std::max(0, counts[r]) : 0;
    for (int r = 2; r <= 14; ++r)
      if (r != o1_ && r != o2_) otherRankPairs_ += C_(n_[r], 2);
    k3_ = poolRatio(3);
    k2_ = poolRatio(2);
    if (situation.dealerOpenSuit > 0 && o1_ != o2_) flushSets_ = suitedSets(query.unseenCount, 3);
    const double allSets = C_(unseen_, 3);
    nonFlushShare_ = allSets > 0 ? std::clamp(1.0 - flushSets_ / allSets * kThreeRankFlushRatio, 0.0, 1.0) : 1.0;
  }

  double total() const { return C_(openPool_ + dealer_, 3); }

  void countPaired() {
    const int p = o1_;
    const bool pairQualifies = 200 + p >= q_;
    double lower = 0, lowerPairs = 0;
    for (int r = 2; r <= 14; ++r) {
      if (r == p) continue;
      const double pairs = C_(n_[r], 2);
      if (r >= 4) {
        const double w = n_[r] * (C_(lower, 2) - lowerPairs) * k3_;
        if (pairQualifies)
          sort_.compare(kickerValue(200.0 + p, 1, r), w);
        else
          sort_.weights.dealerNoGame += w;
      }
      sort_.compare(300.0 + std::max(p, r), pairs * (unseen_ - n_[r]) * k3_);
      sort_.winOnly(700.0 + r, C_(n_[r], 3) * k3_);
      lower += n_[r];
      lowerPairs += pairs;
    }
    // One hidden card of p beside two of other ranks, then two hidden p's.
    sort_.winOnly(400.0 + p, (C_(unseen_, 2) - otherRankPairs_) * openPool_ * k2_);
    sort_.winOnly(700.0 + p, otherRankPairs_ * openPool_ * k2_);
    sort_.winOnly(800.0 + p, dealer_ * C_(openPool_, 2));
  }

  void countDifferentRanks() {
    const OpenRanks open{o1_, o2_};
    const double perRankSet = k3_ * flushSets_ / kRankTriples;
    const double straightFlushes = setup_.straightWindowCount(o1_, o2_) * perRankSet;
    sort_.qualify(straightFlushes);
    sort_.straightFlush(straightFlushes);
    forEachDealerStraight(wrap_, [&](const StraightRun& run, double value) {
      if (!runContains(run, o1_) || !runContains(run, o2_)) return;
      const double w = straightSets(run, open, n_) * k3_ - perRankSet;
      sort_.qualify(w);
      sort_.compare(value, w);
    });
    const double plainFlushes = k3_ * flushSets_ - straightFlushes;
    sort_.qualify(plainFlushes);
    sort_.compare(kFlush, plainFlushes);
    walkOtherRanks(open);
    countOpenRankCards();
  }

 private:
  double poolRatio(int j) const {
    const double seen = C_(unseen_, j);
    return seen > 0 ? C_(dealer_, j) / seen : 0.0;
  }

  // Hidden sets without a card of an open rank, by their highest rank r.
  void walkOtherRanks(const OpenRanks& open) {
    const bool openAce = o1_ == 14, openKing = o1_ == 13 || o2_ == 13;
    double lower = 0, lowerPairs = 0;
    for (int r = 2; r <= 14; ++r) {
      if (open.has(r)) continue;
      const double pairs = C_(n_[r], 2);
      if (200 + r >= q_) {
        const double w = pairs * (unseen_ - n_[r]) * k3_;
        sort_.qualify(w);
        sort_.compare(200.0 + r, w);
      }
      const double trips = C_(n_[r], 3) * k3_;
      sort_.qualify(trips);
      sort_.winOnly(400.0 + r, trips);
      if (r <= 12) {
        const double noPairLowerTwo = C_(lower, 2) - lowerPairs;
        // Ace-king: the dealer's third card is the larger of r and the open
        // rank below the king, if any.
        double sets = -1, third = r;
        if (o1_ <= 12) {
          sets = double(n_[14]) * n_[13] * n_[r];
          third = std::max(r, o1_);
        } else if (o2_ <= 12) {
          sets = double(n_[partner_]) * n_[r] * lower;
          third = std::max(r, o2_);
        } else if (r >= 4) {
          sets = n_[r] * noPairLowerTwo;
        }
        if (sets >= 0 && third >= q_ - 100) {
          const double w = (sets - aceKingStraightSets(r, open, n_, wrap_)) * k3_ * nonFlushShare_;
          sort_.qualify(w);
          sort_.compareAceKing(100.0 + third * t_, w);
        }
        // Ace-high (an ace, no king): worth its second card.
        if (!openKing) {
          const double aceHigh = openAce ? n_[r] * noPairLowerTwo : double(n_[14]) * n_[r] * lower;
          const int second = std::max(r, openAce ? o2_ : o1_);
          if (second >= q_) {
            const double w = (aceHigh - wheelSetsInAceHigh(r, open, n_)) * k3_ * nonFlushShare_;
            sort_.qualify(w);
            sort_.compare(second, w);
          }
        }
      }
      lower += n_[r];
      lowerPairs += pairs;
    }
  }

  // Hidden sets with one or more cards of the open ranks: they always
  // qualify (they lie outside C(D, 3)) but for the one-pair hands below the
  // qualifier, which are taken off the qualifying weight.
  void countOpenRankCards() {
    const int open[2] = {o1_, o2_};
    for (int o : open) {
      const double oneOfRank = n_[o] * k2_;
      const double pair = (C_(unseen_, 2) - otherRankPairs_) * oneOfRank;
      if (200 + o < q_)
        sort_.weights.dealerNoGame -= pair;
      else
        sort_.compare(200.0 + o, pair);
      for (int r = 2; r <= 14; ++r)
        if (r != o1_ && r != o2_) sort_.compare(300.0 + std::max(r, o), C_(n_[r], 2) * oneOfRank);
      sort_.winOnly(400.0 + o, dealer_ * C_(n_[o], 2));
      sort_.winOnly(800.0 + o, C_(n_[o], 3));
    }
    sort_.compare(300.0 + o1_, double(dealer_) * n_[o1_] * n_[o2_]);
    sort_.winOnly(700.0 + o1_, n_[o2_] * C_(n_[o1_], 2));
    sort_.winOnly(700.0 + o2_, n_[o1_] * C_(n_[o2_], 2));
  }

  const BinomialTable& C_;
  const StudSetupTables& setup_;
  ClassSorter sort_;
  int q_;
  int o1_, o2_;
  int partner_;
  int t_;
  bool wrap_;
  int unseen_, dealer_, openPool_;
  int n_[16];
  double otherRankPairs_ = 0;
  double k3_ = 0, k2_ = 0;
  double flushSets_ = 0;
  double nonFlushShare_ = 1;
};

}  // namespace

BranchCount countTwoOpenCards(const DealerOutcomeContext& context, const DealerQuery& query, double v) {
  const DealerRules& rules = *context.rules;
  const DealerSituation& situation = context.situation;
  assert(rules.binomial != nullptr && rules.setup != nullptr && query.remainingRankCounts != nullptr);
  BranchCount result;
  TwoOpenCardsCounting counting(rules, situation, query, v, result.outcomes);
  result.total = counting.total();
  if (!(result.total > 0)) {
    result.dealerHandExists = false;
    result.outcomes = OutcomeProbabilities{};
    return result;
  }
  if (situation.openRanksPaired) {
    counting.countPaired();
  } else {
    // The qualifying weight of the sets without an open-rank card was held in
    // dealerNoGame; the rest of those sets are the no-game hands.
    counting.countDifferentRanks();
    OutcomeProbabilities& w = result.outcomes;
    w.dealerNoGame = (*rules.binomial)(situation.dealerPool, 3) - w.dealerNoGame;
  }
  return result;
}

}  // namespace ps::dealer
