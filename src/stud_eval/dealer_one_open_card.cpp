// The counting branch for one deck, five dealer cards and one open card.
//
// One open card O: the dealer's four hidden cards are never enumerated. Each
// dealer hand class is counted by a closed formula over the cards the player
// has not seen per rank n(r), with k = 0..3 hidden cards of the open rank:
//   - counts are made from the player's view of the other ranks (U cards)
//     and rescaled to the D cards really left by C(D, j) / C(U, j);
//   - suits are taken as independent: the C(S, 4) hidden sets of the open
//     suit are spread evenly over the 495 sets of four ranks beside O, each
//     straight through O giving up that share to a straight flush (a wrap-
//     around one to a flush), and the ace-king and ace-high hands losing the
//     flush share of all four-rank sets; a dealer flush is worth 600 with no
//     kickers, so two flushes tie;
//   - hands of one class are compared by their leading ranks only (a pair by
//     its rank, the open rank's pair by its highest kicker, two pairs by the
//     higher pair, ...), equal leading ranks being a tie.
// A class without cards weighs 0: every quotient guards its divisor.
#include <algorithm>
#include <cassert>

#include "stud_eval/dealer_branches.h"
#include "stud_eval/dealer_straights.h"
#include "stud_eval/hand_values.h"

namespace ps::dealer {

namespace {

// C(48, 4) / (C(12, 4) x 256): all four-card sets of a full deck beside one
// open card over the sets of four different ranks.
constexpr double kDistinctRankFlushRatio = 1.53551136;

// Weights of dealer hands sorted into the outcomes while counting.
struct Weights {
  double qualifying = 0;  // qualifying sets without an open-rank card, less non-qualifying ones with one
  double win = 0;
  double tie = 0;
  double lowQualifierWin = 0;
};

class OneOpenCardCounting {
 public:
  OneOpenCardCounting(const DealerRules& rules, const DealerSituation& situation, double v, int q,
                      const RankCounts& counts, double unseenCount)
      : C_(*rules.binomial),
        v_(v),
        q_(q),
        open_(situation.dealerOpenRanks[0]),
        kickerWeight_(rules.kickerWeight),
        a_(rules.aceKingVersusAceKing != 0 ? 1 : 0),
        wrap_(rules.wrapAroundStraight != 0),
        unseen_(situation.unseenPool),
        dealer_(situation.dealerPool),
        openPool_(situation.openRankPool) {
    for (int r = 0; r < 16; ++r) {
      n_[r] = (r >= 2 && r <= 14 && r != open_) ? std::max(0, counts[r]) : 0;
      pairs_[r] = C_(n_[r], 2);
      triples_[r] = C_(n_[r], 3);
    }
    for (int r = 2; r <= 14; ++r) otherRankPairs_ += pairs_[r];
    flushHands_ = unseenCount >= 4
                      ? unseenCount * (unseenCount - 1) * (unseenCount - 2) * (unseenCount - 3) / 24
                      : 0.0;
    const double allSets = C_(unseen_, 4);
    nonFlushShare_ =
        allSets > 0 ? std::clamp(1.0 - flushHands_ / allSets * kDistinctRankFlushRatio, 0.0, 1.0) : 1.0;
  }

  // Counts every dealer hand; returns false when no dealer hand exists.
  bool count(Weights& w, double& total, double& dealerSets) {
    total = C_(dealer_ + openPool_, 4);
    if (!(total > 0)) return false;
    const double w0 = patternWeight(0);
    dealerSets = C_(dealer_, 4);
    countStraightsAndFlushes(w0, w);
    walkWithoutOpenRank(w0, w);
    if (openPool_ >= 1) walkOneOpenRank(patternWeight(1), w);
    if (openPool_ >= 2) {
      const double w2 = patternWeight(2);
      winOnly((C_(unseen_, 2) - otherRankPairs()) * w2, 400 + open_, w);
      winOnly(otherRankPairs() * w2, 700 + open_, w);
    }
    if (openPool_ >= 3) winOnly(unseen_ * patternWeight(3), 800 + open_, w);
    if (q_ == kDealerAlwaysQualifies) {
      // Every remaining hand (no pair, no ace, no straight or flush) is a
      // qualified dealer hand of value 0.
      compare(dealerSets - w.qualifying, 0.0, w);
      w.qualifying = dealerSets;
    }
    return true;
  }

 private:
  double poolRatio(int j) const {
    const double seen = C_(unseen_, j);
    return seen > 0 ? C_(dealer_, j) / seen : 0.0;
  }
  double patternWeight(int k) const { return C_(openPool_, k) * poolRatio(4 - k); }

  double otherRankPairs() const { return otherRankPairs_; }

  // The hidden sets that complete a run with the open card.
  double straightHands(const StraightRun& run) const { return handsThroughOpenRank(run, n_, open_); }

  void compare(double amount, double dealerValue, Weights& w) const {
    if (v_ > dealerValue)
      w.win += amount;
    else if (v_ == dealerValue)
      w.tie += amount;
  }
  void compareAceKing(double amount, double dealerValue, Weights& w) const {
    if (v_ > dealerValue)
      w.lowQualifierWin += amount;
    else if (v_ == dealerValue)
      w.tie += amount;
  }
  void winOnly(double amount, double dealerValue, Weights& w) const {
    if (v_ > dealerValue) w.win += amount;
  }

  void countStraightsAndFlushes(double m, Weights& w) const {
    const double flushes = m * flushHands_;
    const double perRankSet = flushes / 495;
    const double straightFlushes = straightsThroughRank(open_) * perRankSet;
    w.qualifying += straightFlushes;
    if (static_cast<long>(v_) == 900) w.tie += straightFlushes;  // a dealer straight flush ties only 900
    auto straight = [&](const StraightRun& run, double dealerValue) {
      const double h = m * straightHands(run) - perRankSet;
      w.qualifying += h;
      compare(h, dealerValue, w);
    };
    if (open_ <= 5 || open_ == 14) straight(kWheel, 505);
    if (wrap_) {
      for (const StraightRun& run : kWrapRuns)
        if (runContains(run, open_)) straight(run, 500);
    }
    for (int low = 2; low <= 10; ++low) {
      if (low <= open_ && open_ <= low + 4) straight(ordinaryRun(low), 503 + low);
    }
    const double plainFlushes = flushes - straightFlushes;
    w.qualifying += plainFlushes;
    compare(plainFlushes, kFlush, w);
  }

  // The ace-king sets of the class at r that are straights.
  double aceKingStraights(int r) const {
    return dealer::aceKingStraights(r, open_, wrap_, [this](const StraightRun& run) { return straightHands(run); });
  }

  // The wheel's sets inside the ace-high class at r (only the "x" qualifier
  // lets an ace-high hand with a 5 qualify; the wheel is a straight).
  double wheelInAceHigh(int r) const {
    if (q_ != kDealerAlwaysQualifies || !(open_ <= 5 || open_ == 14)) return 0.0;
    const int top = open_ == 5 ? 4 : 5;
    return r == top ? straightHands(kWheel) : 0.0;
  }

  void walkWithoutOpenRank(double m, Weights& w) const {
    const int o = open_;
    const double pairsOfOthers = otherRankPairs();
    const int partner = o == 13 ? 14 : 13;
    double lower = 0, lowerPairs = 0, lowerTriples = 0, lowerPairsTimesCount = 0;
    for (int r = 2; r <= 14; ++r) {
      if (r == o) continue;
      const int nr = n_[r];
      const double pairs = pairs_[r];
      if (q_ <= 200 + r) {
        const double onePair = m * pairs * (C_(unseen_ - nr, 2) - pairsOfOthers + pairs);
        w.qualifying += onePair;
        compare(onePair, 200 + r, w);
      }
      const double twoPairs = m * pairs * lowerPairs;
      w.qualifying += twoPairs;
      compare(twoPairs, 300 + r, w);
      const double trips = m * triples_[r] * (unseen_ - nr);
      w.qualifying += trips;
      winOnly(trips, 400 + r, w);
      const double quads = m * C_(nr, 4);
      w.qualifying += quads;
      winOnly(quads, 800 + r, w);

      if (o <= 12 && r >= 3 && r <= 12) {
        const int third = std::max(r, o);
        if (third >= q_ - 100) {
          const double sets =
              m * nonFlushShare_ * (double(n_[14]) * n_[13] * nr * lower - aceKingStraights(r));
          w.qualifying += sets;
          const double value = r < o ? kickerValue(100.0 + a_ * o, a_ * kickerWeight_, r) : 100.0 + a_ * r;
          compareAceKing(sets, value, w);
        }
      } else if (o >= 13 && r >= 4 && r <= 12 && r >= q_ - 100) {
        const double sets =
            m * nonFlushShare_ * (double(n_[partner]) * nr * (C_(lower, 2) - lowerPairs) - aceKingStraights(r));
        w.qualifying += sets;
        compareAceKing(sets, 100.0 + a_ * r, w);
      }

      if (r >= 4 && r <= 12) {
        if (o <= 12) {
          const int second = std::max(r, o);
          if (second >= q_) {
            const double sets =
                m * nonFlushShare_ * (double(n_[14]) * nr * (C_(lower, 2) - lowerPairs) - wheelInAceHigh(r));
            w.qualifying += sets;
            compare(sets, second, w);
          }
        } else if (o == 14 && r >= q_) {
          const double threeDifferent =
              C_(lower, 3) - lowerTriples - (lower * lowerPairs - lowerPairsTimesCount);
          const double sets = m * nonFlushShare_ * (nr * threeDifferent - wheelInAceHigh(r));
          w.qualifying += sets;
          compare(sets, r, w);
        }
      }
      lower += nr;
      lowerPairs += pairs;
      lowerTriples += triples_[r];
      lowerPairsTimesCount += pairs * nr;
    }
  }

  // Hidden sets with exactly one card of the open rank.
  void walkOneOpenRank(double w1, Weights& w) const {
    const int o = open_;
    const bool pairQualifies = q_ <= 200 + o;
    if (pairQualifies && v_ < 200) return;  // every such hand qualifies and beats the player
    double lower = 0, lowerPairs = 0;
    for (int r = 2; r <= 14; ++r) {
      if (r == o) continue;
      const int nr = n_[r];
      if (r >= 4) {
        const double onePair = nr * (C_(lower, 2) - lowerPairs) * w1;
        if (!pairQualifies)
          w.qualifying -= onePair;
        else
          compare(onePair, kickerValue(200.0 + o, kickerWeight_, r), w);
      }
      const double twoPairs = pairs_[r] * (unseen_ - nr) * w1;
      compare(twoPairs, r < o ? kickerValue(300.0 + o, kickerWeight_, r) : 300.0 + r, w);
      winOnly(triples_[r] * w1, 700 + r, w);
      lower += nr;
      lowerPairs += pairs_[r];
    }
  }

  const BinomialTable& C_;
  double v_;
  int q_;
  int open_;
  int kickerWeight_;
  int a_;
  bool wrap_;
  int unseen_, dealer_, openPool_;
  int n_[16];
  // C(n(r), 2) and C(n(r), 3) of every rank, and their pair sum, looked up
  // once per evaluation: the walks read them several times.
  double pairs_[16];
  double triples_[16];
  double otherRankPairs_ = 0;
  double flushHands_ = 0;
  double nonFlushShare_ = 1;
};

// A tie is split evenly between a win and a loss, except a tie of straights
// (a push) and, with a qualifier from ace-king to "2-2", a tie of no-pair
// hands and, under "всегда ничья", a tie of ace-kings.
bool splitsTie(int category, int qualifier, int aceKingVersusAceKing) {
  const bool aceKingQualifier = qualifier >= 100 && qualifier <= kPairOfTwos;
  if (aceKingQualifier && category == 0) return false;
  if (aceKingQualifier && category == 1) return aceKingVersusAceKing != 0;
  return category != 5;
}

}  // namespace

bool comparesWithNoDealerHand(double v, int qualifier) { return v < 100 && qualifier > 14; }

BranchCount countBelowEveryDealerHand(const BranchCount& sameDeal, double v, int qualifier,
                                      int aceKingVersusAceKing) {
  BranchCount result;
  if (!sameDeal.dealerHandExists) {
    result.dealerHandExists = false;
    return result;
  }
  // Nothing is added to the wins, the ties or the low-qualifier wins: each
  // stays 0, and the rest is normalised as a count of its own does it.
  const double total = sameDeal.total;
  const double none = 0;
  OutcomeProbabilities& out = result.outcomes;
  result.form = BranchCount::Form::Probabilities;
  result.total = total;
  out.dealerNoGame = sameDeal.outcomes.dealerNoGame;
  out.tie = none / total;
  out.playerWins = none / total;
  out.playerWinsLowQualifier = none / total;
  out.playerLoses = 1 - out.dealerNoGame - out.playerWins - out.playerWinsLowQualifier - out.tie;
  result.splitTie = splitsTie(std::clamp(static_cast<int>(v / 100), 0, 10), qualifier, aceKingVersusAceKing);
  return result;
}

BranchCount countOneOpenCard(const DealerOutcomeContext& context, const DealerQuery& query, double v) {
  const DealerRules& rules = *context.rules;
  assert(rules.binomial != nullptr && query.remainingRankCounts != nullptr);
  BranchCount result;
  Weights weights;
  double total = 0, dealerSets = 0;
  OneOpenCardCounting counting(rules, context.situation, v, query.dealerQualifier, *query.remainingRankCounts,
                               query.unseenCount);
  if (!counting.count(weights, total, dealerSets)) {
    result.dealerHandExists = false;
    return result;
  }
  // The branch's own normalisation: the sets without an open-rank card that
  // do not qualify are the dealer's no-game hands.
  OutcomeProbabilities& out = result.outcomes;
  result.form = BranchCount::Form::Probabilities;
  result.total = total;
  out.dealerNoGame = (dealerSets - weights.qualifying) / total;
  out.tie = weights.tie / total;
  out.playerWins = weights.win / total;
  out.playerWinsLowQualifier = weights.lowQualifierWin / total;
  out.playerLoses = 1 - out.dealerNoGame - out.playerWins - out.playerWinsLowQualifier - out.tie;
  result.splitTie = splitsTie(std::clamp(static_cast<int>(v / 100), 0, 10), query.dealerQualifier,
                              rules.aceKingVersusAceKing);
  return result;
}

}  // namespace ps::dealer
