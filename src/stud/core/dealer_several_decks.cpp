// The counting branch for a shoe of several decks (five dealer cards).
//
// With d decks two cards of one rank may share a suit, so a pair, two pairs
// or three of a kind can also be part of a flush. Suits are not enumerated:
//   - no open card: the dealer's five cards are counted by rank pattern from
//     the cards left per rank n(r); straight flushes and flushes are fixed
//     shares of the shoe (40 and 5108 units of d^5 C(P, 5) / C(52d, 5)), a
//     hand of five different ranks is no flush with the share 255/256, and
//     a pair, two pairs and three of a kind carry their flush shares s1, s2,
//     s3 (a flush then, worth 600);
//   - one open card O: the four hidden cards are split by how many match O
//     (j = 0..4), each count made from the player's view of the other ranks
//     (U cards) rescaled to the P cards left for the dealer by
//     C(P, 4 - j) / C(U, 4 - j); flushes are spread evenly over the 495 sets
//     of four other ranks;
//   - two, three or four open cards: the ranks of the hidden cards are
//     enumerated and each dealer hand looked up in the hand-value table, the
//     sets of the open suit split off as flushes;
//   - five open cards: the dealer's hand is known.
// Hands of one class are compared by their leading ranks (equal leading
// ranks tie), the open rank's pair and two pairs by their highest kicker.
// Under the qualifier "x" every dealer hand qualifies: what no class counts
// (no pair, no ace, no straight or flush) is a hand of value 0.
// Every quotient guards its divisor: an empty class weighs 0.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "stud/core/dealer_branches.h"
#include "stud/core/dealer_straights.h"

namespace ps::dealer {

namespace {

// The share of hands of different ranks that are not all of one suit.
constexpr double kNotOneSuit = 255.0 / 256.0;
// C(48, 4) / (C(12, 4) x 256): all four-card sets of a full deck beside one
// open card over the sets of four different ranks.
constexpr double kDistinctRankFlushRatio = 1.53551136;

double power(int base, int exponent) {
  double p = 1;
  for (int i = 0; i < exponent; ++i) p *= base;
  return p;
}

class SeveralDecksCounting {
 public:
  SeveralDecksCounting(const DealerOutcomeContext& context, const DealerQuery& query, double v)
      : rules_(*context.rules),
        at_(context.situation),
        C_(*rules_.binomial),
        v_(v),
        q_(query.dealerQualifier),
        cards_(query.remainingCardCounts),
        wrap_(rules_.wrapAroundStraight != 0),
        h_(rules_.aceKingVersusAceKing != 0 ? 1 : 0),
        s1_(rules_.pairFlushShare),
        s2_(rules_.twoPairsFlushShare),
        s3_(rules_.tripsFlushShare),
        unseen_(at_.unseenPool),
        dealer_(at_.dealerPool),
        openPool_(at_.openRankPool) {
    for (int r = 0; r < 16; ++r) n_[r] = (r >= 2 && r <= 14) ? std::max(0, (*query.remainingRankCounts)[r]) : 0;
  }

  BranchCount noOpenCard();
  BranchCount oneOpenCard();
  BranchCount hiddenRanks(int open);

 private:
  // v against a dealer value: a win, a tie or (nothing) a loss.
  void classify(double x, double value) {
    if (v_ > value)
      w_.playerWins += x;
    else if (v_ == value)
      w_.tie += x;
  }
  // The same against a dealer who qualified below a pair (ace-king).
  void classifyLow(double x, double value) {
    if (v_ > value)
      w_.playerWinsLowQualifier += x;
    else if (v_ == value)
      w_.tie += x;
  }
  double ratio(double num, double den) const { return den > 0 ? num / den : 0.0; }
  // The qualifying weight `qualifying` counted, what is left of `dealerSets`
  // is the dealer's no-game weight (under "x": hands of value 0). Where
  // nearly every hand qualifies, the suit shares can book a little more than
  // all sets: nothing is left then.
  BranchCount weights(double total, double dealerSets, double qualifying) {
    BranchCount count;
    double noGame = std::max(0.0, dealerSets - qualifying);
    if (q_ == kDealerAlwaysQualifies) {
      classify(noGame, 0.0);
      noGame = 0;
    }
    count.outcomes = w_;
    count.outcomes.dealerNoGame = noGame;
    count.total = total;
    count.dealerNoGameWeight = noGame;
    return count;
  }
  static BranchCount noDealerHand() {
    BranchCount count;
    count.dealerHandExists = false;
    return count;
  }

  const DealerRules& rules_;
  const DealerSituation& at_;
  const BinomialTable& C_;
  double v_;
  int q_;
  const CardCounts* cards_;
  bool wrap_;
  int h_;
  double s1_, s2_, s3_;
  int unseen_, dealer_, openPool_;
  int n_[16];
  OutcomeProbabilities w_;  // win, tie and low-qualifier weights
};

// No open card: the dealer's five cards, class by class.
BranchCount SeveralDecksCounting::noOpenCard() {
  // Without an open card the player sees every dealt card (full
  // information): the dealer's pool is the unseen pool.
  assert(dealer_ == unseen_);
  const int U = unseen_;
  const double total = C_(dealer_, 5);
  if (!(total > 0)) return noDealerHand();
  double A = 0;  // qualifying weight
  const double unit = ratio(power(rules_.deckCount, 5) * total, C_(rules_.deckSize, 5));

  A += 40 * unit;
  if (static_cast<long>(v_) == 900) w_.tie += 40 * unit;  // a straight flush ties only 900

  auto straight = [&](const StraightRun& run, double value) {
    double product = 1;
    for (int r : run.ranks) product *= n_[r];
    const double w = kNotOneSuit * product;
    A += w;
    classify(w, value);
    return product;
  };
  straight(kWheel, 505);
  double wraps[3] = {0, 0, 0};
  if (wrap_)
    for (int i = 0; i < 3; ++i) wraps[i] = straight(kWrapRuns[i], 500);
  double broadway = 0;
  for (int low = 2; low <= 10; ++low) broadway = straight(ordinaryRun(low), 503 + low);

  A += 5108 * unit;
  classify(5108 * unit, 600);

  // Sums over every rank: pairs, triples and cards-times-pairs.
  double pairs = 0, triples = 0, countTimesPairs = 0;
  for (int r = 2; r <= 14; ++r) {
    pairs += C_(n_[r], 2);
    triples += C_(n_[r], 3);
    countTimesPairs += n_[r] * C_(n_[r], 2);
  }
  // Running sums over the ranks below r.
  double lower = 0, lowerPairs = 0, lowerTriples = 0, lowerCountTimesPairs = 0;
  for (int r = 2; r <= 14; ++r) {
    const int nr = n_[r];
    const double pr = C_(nr, 2), tr = C_(nr, 3);
    const int others = U - nr;
    // Three other cards with a repeated rank, and a lower pair with an odd card.
    const double repeated = others * (pairs - pr) - (countTimesPairs - nr * pr) + (triples - tr);
    const double lowerPairAndOdd = others * lowerPairs - lowerCountTimesPairs;
    const double threeDifferent = C_(others, 3) - repeated;  // of three other ranks
    const double twoDifferent = C_(others, 2) - pairs + pr;  // of two other ranks

    const double onePair = pr * threeDifferent;
    if (200 + r < q_) {
      A += s1_ * onePair;  // only its flush part qualifies
    } else {
      A += onePair;
      classify((1 - s1_) * onePair, 200 + r);
    }
    classify((threeDifferent * s1_ + lowerPairAndOdd * s2_) * pr + s3_ * tr * twoDifferent, 600);
    const double trips = tr * twoDifferent;
    A += trips;
    classify((1 - s3_) * trips, 400 + r);
    const double fullHouse = (pairs - pr) * tr;
    A += fullHouse;
    classify(fullHouse, 700 + r);
    const double quads = others * C_(nr, 4);
    A += quads;
    classify(quads, 800 + r);
    const double five = C_(nr, 5);
    A += five;
    classify(five, 1000 + r);
    if (r > 2) {
      const double twoPairs = lowerPairAndOdd * pr;
      A += twoPairs;
      classify((1 - s2_) * twoPairs, 300 + r);
    }
    if (q_ - 100 <= r && r > 3 && r < 13) {
      // Ace, king, r and two lower cards of different ranks, less the straights.
      const double straights =
          r == 12 ? broadway + (wrap_ ? wraps[0] + wraps[1] : 0.0) : (r == 4 && wrap_ ? wraps[2] : 0.0);
      const double aceKing =
          kNotOneSuit * (double(n_[14]) * n_[13] * nr * (C_(static_cast<int>(lower), 2) - lowerPairs) - straights);
      A += aceKing;
      classifyLow(aceKing, 100 + r * h_);
    }
    if (q_ <= r && r > 5 && r < 13) {
      // Ace, r and three lower cards of three different ranks.
      const double lowerThree =
          C_(static_cast<int>(lower), 3) - lowerTriples - (lower * lowerPairs - lowerCountTimesPairs);
      const double aceHigh = double(n_[14]) * nr * kNotOneSuit * lowerThree;
      A += aceHigh;
      classify(aceHigh, r);
    }
    lower += nr;
    lowerPairs += pr;
    lowerTriples += tr;
    lowerCountTimesPairs += nr * pr;
  }
  return weights(total, total, A);
}

// One open card O: the four hidden cards by the number j of them of rank O.
BranchCount SeveralDecksCounting::oneOpenCard() {
  const int o = at_.dealerOpenRanks[0];
  const int U = unseen_, K = openPool_;
  const double total = C_(K + dealer_, 4);
  if (!(total > 0)) return noDealerHand();
  n_[o] = 0;  // the open rank enters through K only
  auto patternWeight = [&](int j) { return C_(K, j) * ratio(C_(dealer_, 4 - j), C_(U, 4 - j)); };
  const int kw = rules_.kickerWeight;
  double A = 0;  // qualifying weight of the sets without an open-rank card
  double otherPairs = 0;
  for (int r = 2; r <= 14; ++r) otherPairs += C_(n_[r], 2);

  // j = 0.
  const double w0 = patternWeight(0);
  // Straight flushes through O, and the flush sets of one set of four ranks.
  const double perRankSet =
      ratio(power(rules_.deckCount, 4) * C_(U, 4) * w0, C_(rules_.deckSize - rules_.deckComposition[o], 4));
  const double throughOpen = straightsThroughRank(o);
  A += throughOpen * perRankSet;
  if (v_ > 913)
    w_.playerWins += throughOpen * perRankSet;
  else if (static_cast<long>(v_) == 900)
    w_.tie += throughOpen * perRankSet;

  auto through = [&](const StraightRun& run) { return handsThroughOpenRank(run, n_, o); };
  auto straight = [&](const StraightRun& run, double value) {
    const double h = kNotOneSuit * w0 * through(run);
    A += h;
    classify(h, value);
  };
  if (o < 6 || o == 14) straight(kWheel, 505);
  if (wrap_)
    for (const StraightRun& run : kWrapRuns)
      if (runContains(run, o)) straight(run, 500);
  for (int low = 2; low <= 10; ++low)
    if (low <= o && o <= low + 4) straight(ordinaryRun(low), 503 + low);
  const double flushes = (495 - throughOpen) * perRankSet;
  A += flushes;
  classify(flushes, 600);
  // Of the sets of four different ranks, those not all of the open suit:
  // every set of four ranks holds perRankSet / w0 such sets.
  const double notFlush = 1 - ratio(495 * perRankSet, w0 * C_(U, 4)) * kDistinctRankFlushRatio;
  // A-2-3-4-5 inside the ace-high class at its highest hidden rank below the
  // ace (only a qualifier below 6, "x", lets that class reach it).
  const int wheelTop = o == 5 ? 4 : 5;
  const double wheel = (o <= 5 || o == 14) ? through(kWheel) : 0.0;
  const int partner = at_.aceKingPartnerRank;

  double lower = 0, lowerPairs = 0, lowerTriples = 0, lowerCountTimesPairs = 0;
  for (int r = 2; r <= 14; ++r) {
    if (r == o) continue;
    const int nr = n_[r];
    const double pr = C_(nr, 2), tr = C_(nr, 3);
    const double twoDifferent = C_(U - nr, 2) - otherPairs + pr;  // two cards of two other ranks
    const double onePair = w0 * pr * twoDifferent;
    if (200 + r < q_) {
      A += s1_ * onePair;
    } else {
      A += onePair;
      classify((1 - s1_) * onePair, 200 + r);
    }
    classify((twoDifferent * s1_ + lowerPairs * s2_) * pr * w0 + tr * w0 * s3_ * (U - nr), 600);
    const double trips = tr * w0 * (U - nr);
    A += trips;
    classify((1 - s3_) * trips, 400 + r);
    if (nr > 3) {
      const double quads = C_(nr, 4) * w0;
      A += quads;
      classify(quads, 800 + r);
    }
    if (r > 2) {
      const double twoPairs = w0 * pr * lowerPairs;
      A += twoPairs;
      classify((1 - s2_) * twoPairs, 300 + r);
    }
    const double lowerTwo = C_(static_cast<int>(lower), 2) - lowerPairs;  // two lower cards, different ranks
    if (q_ - 100 <= r || (o < 13 && q_ - 100 <= o)) {
      const double straights = aceKingStraights(r, o, wrap_, through);
      if (o < 13 && r > 2 && r < 13 && r != o) {
        // Ace, king, r and one lower card; the third card is O when r is below it.
        const double aceKing = kNotOneSuit * w0 * (double(n_[14]) * n_[13] * lower * nr - straights);
        A += aceKing;
        classifyLow(aceKing, r < o ? kickerValue(100.0 + h_ * o, h_ * kw, r) : 100.0 + r * h_);
      } else if (o >= 13 && r > 3 && r < 13) {
        const double aceKing = kNotOneSuit * w0 * (lowerTwo * n_[partner] * nr - straights);
        A += aceKing;
        classifyLow(aceKing, 100.0 + r * h_);
      }
    }
    if ((q_ <= r || (o < 13 && q_ <= o)) && r > 3 && r < 13 && o != 13) {
      const double wheelSets = r == wheelTop ? wheel : 0.0;
      if (o < 14) {
        const double aceHigh = w0 * notFlush * (double(n_[14]) * nr * lowerTwo - wheelSets);
        A += aceHigh;
        classify(aceHigh, std::max(r, o));
      } else {
        const double lowerThree =
            C_(static_cast<int>(lower), 3) - lowerTriples - (lower * lowerPairs - lowerCountTimesPairs);
        const double aceHigh = notFlush * w0 * (nr * lowerThree - wheelSets);
        A += aceHigh;
        classify(aceHigh, r);
      }
    }
    lower += nr;
    lowerPairs += pr;
    lowerTriples += tr;
    lowerCountTimesPairs += nr * pr;
  }

  // j = 1: a pair of O (at least).
  if (K >= 1) {
    const double w1 = patternWeight(1);
    lower = lowerPairs = 0;
    for (int r = 2; r <= 14; ++r) {
      if (r == o) continue;
      const int nr = n_[r];
      const double pr = C_(nr, 2);
      const double lowerTwo = C_(static_cast<int>(lower), 2) - lowerPairs;
      if (r > 3) {
        // Pair of O, r the highest kicker, two lower kickers of different ranks.
        const double openPair = (1 - s1_) * w1 * nr * lowerTwo;
        if (200 + o < q_)
          A -= openPair;  // no game
        else
          classify(openPair, kickerValue(200.0 + o, kw, r));
      }
      classify((lowerTwo * s1_ * nr + s2_ * pr * (U - nr)) * w1, 600);
      const double twoPairs = (1 - s2_) * w1 * pr * (U - nr);
      classify(twoPairs, r < o ? kickerValue(300.0 + o, kw, r) : 300.0 + r);
      classify(C_(nr, 3) * w1, 700 + r);
      lower += nr;
      lowerPairs += pr;
    }
  }
  // j = 2, 3, 4: three, four and five of O.
  if (K >= 2) {
    const double w2 = patternWeight(2);
    const double twoOthers = C_(U, 2) - otherPairs;
    classify((1 - s3_) * w2 * twoOthers, 400 + o);
    classify(s3_ * w2 * twoOthers, 600);
    classify(w2 * otherPairs, 700 + o);
  }
  if (K >= 3) classify(patternWeight(3) * U, 800 + o);
  if (K >= 4) classify(patternWeight(4), 1000 + o);
  return weights(total, C_(dealer_, 4), A);
}

// Two, three or four open cards: every multiset of the hidden ranks, its
// sets of the open suit (a flush, when the five ranks are not paired twice)
// split off, each dealer hand valued by the hand-value table.
BranchCount SeveralDecksCounting::hiddenRanks(int open) {
  assert(rules_.handTables != nullptr && cards_ != nullptr);
  const HandValueTables& hands = *rules_.handTables;
  const int hidden = 5 - open;
  const int suit = at_.dealerOpenSuit;
  int ranks[5];
  for (int i = 0; i < open; ++i) ranks[i] = at_.dealerOpenRanks[i];
  auto suited = [&](int r) { return suit >= 1 ? std::max(0, (*cards_)[cardCountIndex(r, suit)]) : 0; };
  double total = 0;
  OutcomeProbabilities& w = w_;
  // The hidden ranks in non-decreasing order, at ranks[open .. 4].
  auto visit = [&](auto&& self, int position, int from) -> void {
    if (position < 5) {
      for (int r = from; r <= 14; ++r) {
        ranks[position] = r;
        self(self, position + 1, r);
      }
      return;
    }
    // Weight: C(n, group size) per group of equal hidden ranks (the flush
    // sets likewise from the open suit's cards); with two open cards the
    // cards of other ranks rescaled to the dealer's pool.
    double sets = 1, flushSets = 1;
    int onOpenRanks = 0;
    for (int i = open; i < 5;) {
      int size = 1;
      while (i + size < 5 && ranks[i + size] == ranks[i]) ++size;
      sets *= C_(n_[ranks[i]], size);
      flushSets *= C_(suited(ranks[i]), size);
      for (int k = 0; k < size; ++k) onOpenRanks += (ranks[i] == ranks[0] || (open >= 2 && ranks[i] == ranks[1]));
      i += size;
    }
    const double scale = open == 2 ? ratio(C_(dealer_, hidden - onOpenRanks), C_(unseen_, hidden - onOpenRanks)) : 1.0;
    const double weight = sets * scale;
    if (!(weight > 0)) return;
    total += weight;
    const int* x = ranks;
    const bool flushPossible = suit >= 1 && hands.rankPattern(x[0], x[1], x[2], x[3], x[4]) <= 2;
    const double flushWeight = flushPossible ? flushSets * scale : 0.0;
    sortByDealerValue(hands.handValue(0, x[0], x[1], x[2], x[3], x[4], x[0]), weight - flushWeight, q_, v_, w);
    if (flushWeight > 0)
      sortByDealerValue(hands.handValue(1, x[0], x[1], x[2], x[3], x[4], x[0]), flushWeight, q_, v_, w);
  };
  visit(visit, open, 2);
  if (!(total > 0)) return noDealerHand();
  BranchCount count;
  count.outcomes = w;
  count.total = total;
  return count;
}

}  // namespace

BranchCount countSeveralDecks(const DealerOutcomeContext& context, const DealerQuery& query, double v) {
  assert(context.rules->binomial != nullptr && query.remainingRankCounts != nullptr);
  const int open = context.rules->openDealerCards;
  if (open >= 5) return countFiveOpenCards(context, query, v);
  SeveralDecksCounting counting(context, query, v);
  if (open <= 0) return counting.noOpenCard();
  if (open == 1) return counting.oneOpenCard();
  return counting.hiddenRanks(open);
}

}  // namespace ps::dealer
