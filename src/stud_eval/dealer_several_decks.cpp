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

#include "stud_eval/dealer_branches.h"
#include "stud_eval/dealer_closed_forms.h"
#include "stud_eval/hand_values.h"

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

// Running sums over the ranks below the one being counted.
struct LowerRanks {
  double cards = 0, pairs = 0, triples = 0, cardsTimesPairs = 0;
  // Sets of two, and of three, lower cards of different ranks.
  double twoDifferent(const BinomialTable& C) const { return C(static_cast<int>(cards), 2) - pairs; }
  double threeDifferent(const BinomialTable& C) const {
    return C(static_cast<int>(cards), 3) - triples - (cards * pairs - cardsTimesPairs);
  }
  void add(int n, double pairsOfRank, double triplesOfRank) {
    cards += n;
    pairs += pairsOfRank;
    triples += triplesOfRank;
    cardsTimesPairs += n * pairsOfRank;
  }
};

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
  double ratio(double num, double den) const { return den > 0 ? num / den : 0.0; }
  // The qualifying weight counted (held in w_.dealerNoGame), what is left of
  // `dealerSets` is the dealer's no-game weight (under "x": hands of value
  // 0). Where nearly every hand qualifies, the suit shares can book a little
  // more than all sets: nothing is left then.
  BranchCount weights(double total, double dealerSets) {
    BranchCount count;
    double noGame = std::max(0.0, dealerSets - w_.dealerNoGame);
    if (q_ == kDealerAlwaysQualifies) {
      sort_.compare(0.0, noGame);
      noGame = 0;
    }
    count.outcomes = w_;
    count.outcomes.dealerNoGame = noGame;
    count.total = total;
    count.dealerNoGameWeight = noGame;
    return count;
  }
  // A class of qualifying hands compared at `value`.
  void counted(double value, double w) {
    sort_.qualify(w);
    sort_.compare(value, w);
  }
  // A pair of r: it qualifies, or only its share `s1_` that is a flush does.
  void pairOf(int r, double w) {
    if (200 + r < q_) {
      sort_.qualify(s1_ * w);
    } else {
      sort_.qualify(w);
      sort_.compare(200 + r, (1 - s1_) * w);
    }
  }
  // A class whose share `flushShare` is a flush (counted at 600 apart).
  void partlyFlush(double value, double w, double flushShare) {
    sort_.qualify(w);
    sort_.compare(value, (1 - flushShare) * w);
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
  OutcomeProbabilities w_;  // the qualifying weight (in dealerNoGame), win, tie and low-qualifier weights
  ClassSorter sort_{v_, w_};
};

// No open card: the dealer's five cards, class by class.
BranchCount SeveralDecksCounting::noOpenCard() {
  // The classes are counted from the player's view (U cards); cards dealt
  // unseen beside the box (additional cards) leave fewer (P) for the dealer,
  // so the counts are rescaled by C(P, 5) / C(U, 5).
  const int U = unseen_;
  const double total = C_(dealer_, 5);
  if (!(total > 0) || !(C_(U, 5) > 0)) return noDealerHand();
  const double m = total / C_(U, 5);
  const double unit = ratio(power(rules_.deckCount, 5) * total, C_(rules_.deckSize, 5));

  sort_.qualify(40 * unit);
  sort_.straightFlush(40 * unit);
  forEachDealerStraight(wrap_, [&](const StraightRun& run, double value) {
    counted(value, kNotOneSuit * m * straightSets(run, OpenRanks{}, n_));
  });
  counted(kFlush, 5108 * unit);

  // Sums over every rank: pairs, triples and cards-times-pairs.
  double pairs = 0, triples = 0, countTimesPairs = 0;
  for (int r = 2; r <= 14; ++r) {
    pairs += C_(n_[r], 2);
    triples += C_(n_[r], 3);
    countTimesPairs += n_[r] * C_(n_[r], 2);
  }
  LowerRanks lower;
  for (int r = 2; r <= 14; ++r) {
    const int nr = n_[r];
    const double pr = C_(nr, 2), tr = C_(nr, 3);
    const int others = U - nr;
    // Three other cards with a repeated rank, and a lower pair with an odd card.
    const double repeated = others * (pairs - pr) - (countTimesPairs - nr * pr) + (triples - tr);
    const double lowerPairAndOdd = others * lower.pairs - lower.cardsTimesPairs;
    const double threeDifferent = C_(others, 3) - repeated;  // of three other ranks
    const double twoDifferent = C_(others, 2) - pairs + pr;  // of two other ranks

    pairOf(r, m * pr * threeDifferent);
    sort_.compare(kFlush, m * ((threeDifferent * s1_ + lowerPairAndOdd * s2_) * pr + s3_ * tr * twoDifferent));
    partlyFlush(400 + r, m * tr * twoDifferent, s3_);
    counted(700 + r, m * (pairs - pr) * tr);
    counted(800 + r, m * others * C_(nr, 4));
    counted(1000 + r, m * C_(nr, 5));
    if (r > 2) partlyFlush(300 + r, m * lowerPairAndOdd * pr, s2_);
    if (q_ - 100 <= r && r > 3 && r < 13) {
      // Ace, king, r and two lower cards of different ranks, less the straights.
      const double straights = aceKingStraightSets(r, OpenRanks{}, n_, wrap_);
      const double aceKing = kNotOneSuit * m * (double(n_[14]) * n_[13] * nr * lower.twoDifferent(C_) - straights);
      sort_.qualify(aceKing);
      sort_.compareAceKing(100 + r * h_, aceKing);
    }
    // Ace, r and three lower cards of three different ranks.
    if (q_ <= r && r > 5 && r < 13) counted(r, m * double(n_[14]) * nr * kNotOneSuit * lower.threeDifferent(C_));
    lower.add(nr, pr, tr);
  }
  return weights(total, total);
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
  double otherPairs = 0;
  for (int r = 2; r <= 14; ++r) otherPairs += C_(n_[r], 2);

  // j = 0.
  const double w0 = patternWeight(0);
  // Straight flushes through O, and the flush sets of one set of four ranks.
  const double perRankSet =
      ratio(power(rules_.deckCount, 4) * C_(U, 4) * w0, C_(rules_.deckSize - rules_.deckComposition[o], 4));
  const double throughOpen = straightsThroughRank(o);
  sort_.qualify(throughOpen * perRankSet);
  sort_.winOnly(kRoyalFlush, throughOpen * perRankSet);  // only five of a kind beats it
  sort_.straightFlush(throughOpen * perRankSet);

  const OpenRanks up{o, 0};
  forEachDealerStraight(wrap_, [&](const StraightRun& run, double value) {
    counted(value, kNotOneSuit * w0 * straightSets(run, up, n_));  // 0 for a run without O
  });
  counted(kFlush, (495 - throughOpen) * perRankSet);
  // Of the sets of four different ranks, those not all of the open suit:
  // every set of four ranks holds perRankSet / w0 such sets.
  const double notFlush = 1 - ratio(495 * perRankSet, w0 * C_(U, 4)) * kDistinctRankFlushRatio;
  const int partner = at_.aceKingPartnerRank;

  LowerRanks lower;  // below r, O left out
  for (int r = 2; r <= 14; ++r) {
    if (r == o) continue;
    const int nr = n_[r];
    const double pr = C_(nr, 2), tr = C_(nr, 3);
    const double twoDifferent = C_(U - nr, 2) - otherPairs + pr;  // two cards of two other ranks
    pairOf(r, w0 * pr * twoDifferent);
    sort_.compare(kFlush, (twoDifferent * s1_ + lower.pairs * s2_) * pr * w0 + tr * w0 * s3_ * (U - nr));
    partlyFlush(400 + r, tr * w0 * (U - nr), s3_);
    if (nr > 3) counted(800 + r, C_(nr, 4) * w0);
    if (r > 2) partlyFlush(300 + r, w0 * pr * lower.pairs, s2_);
    const double lowerTwo = lower.twoDifferent(C_);
    if (q_ - 100 <= r || (o < 13 && q_ - 100 <= o)) {
      const double straights = aceKingStraightSets(r, up, n_, wrap_);
      if (o < 13 && r > 2 && r < 13 && r != o) {
        // Ace, king, r and one lower card; the third card is O when r is below it.
        const double aceKing = kNotOneSuit * w0 * (double(n_[14]) * n_[13] * lower.cards * nr - straights);
        sort_.qualify(aceKing);
        sort_.compareAceKing(r < o ? kickerValue(100.0 + h_ * o, h_ * kw, r) : 100.0 + r * h_, aceKing);
      } else if (o >= 13 && r > 3 && r < 13) {
        const double aceKing = kNotOneSuit * w0 * (lowerTwo * n_[partner] * nr - straights);
        sort_.qualify(aceKing);
        sort_.compareAceKing(100.0 + r * h_, aceKing);
      }
    }
    if ((q_ <= r || (o < 13 && q_ <= o)) && r > 3 && r < 13 && o != 13) {
      // A-2-3-4-5 inside the class (only "x" lets it reach a second card of 5).
      const double wheelSets = wheelSetsInAceHigh(r, up, n_);
      if (o < 14)
        counted(std::max(r, o), w0 * notFlush * (double(n_[14]) * nr * lowerTwo - wheelSets));
      else
        counted(r, notFlush * w0 * (nr * lower.threeDifferent(C_) - wheelSets));
    }
    lower.add(nr, pr, tr);
  }

  // j = 1: a pair of O (at least).
  if (K >= 1) {
    const double w1 = patternWeight(1);
    lower = LowerRanks{};
    for (int r = 2; r <= 14; ++r) {
      if (r == o) continue;
      const int nr = n_[r];
      const double pr = C_(nr, 2);
      const double lowerTwo = lower.twoDifferent(C_);
      if (r > 3) {
        // Pair of O, r the highest kicker, two lower kickers of different ranks.
        const double openPair = (1 - s1_) * w1 * nr * lowerTwo;
        if (200 + o < q_)
          sort_.qualify(-openPair);  // no game
        else
          sort_.compare(kickerValue(200.0 + o, kw, r), openPair);
      }
      sort_.compare(kFlush, (lowerTwo * s1_ * nr + s2_ * pr * (U - nr)) * w1);
      const double twoPairs = (1 - s2_) * w1 * pr * (U - nr);
      sort_.compare(r < o ? kickerValue(300.0 + o, kw, r) : 300.0 + r, twoPairs);
      sort_.compare(700 + r, C_(nr, 3) * w1);
      lower.add(nr, pr, 0);
    }
  }
  // j = 2, 3, 4: three, four and five of O.
  if (K >= 2) {
    const double w2 = patternWeight(2);
    const double twoOthers = C_(U, 2) - otherPairs;
    sort_.compare(400 + o, (1 - s3_) * w2 * twoOthers);
    sort_.compare(kFlush, s3_ * w2 * twoOthers);
    sort_.compare(700 + o, w2 * otherPairs);
  }
  if (K >= 3) sort_.compare(800 + o, patternWeight(3) * U);
  if (K >= 4) sort_.compare(1000 + o, patternWeight(4));
  return weights(total, C_(dealer_, 4));
}

// Two, three or four open cards: every multiset of the hidden ranks, its
// sets of the open suit (a flush, when the five ranks are not paired twice)
// split off, each dealer hand valued by the hand-value table.
BranchCount SeveralDecksCounting::hiddenRanks(int open) {
  assert(rules_.handTables != nullptr && cards_ != nullptr);
  const HandValueTables& hands = *rules_.handTables;
  const int hidden = 5 - open;
  const int suit = at_.dealerOpenSuit;
  // Per rank, looked up once: C(cards left, k) and C(cards left of the open
  // suit, k) for k hidden cards of the rank; whether the rank is open.
  double sets[4][15], suitedSets[4][15];
  bool openRank[15] = {};
  for (int i = 0; i < open; ++i) openRank[at_.dealerOpenRanks[i]] = true;
  for (int r = 2; r <= 14; ++r) {
    const int suited = suit >= 1 ? std::max(0, (*cards_)[cardCountIndex(r, suit)]) : 0;
    for (int k = 0; k <= 3; ++k) {
      sets[k][r] = C_(n_[r], k);
      suitedSets[k][r] = C_(suited, k);
    }
  }
  // With two open cards the hidden cards of the other ranks are rescaled
  // to the dealer's pool: C(P, j) / C(U, j) for j such cards.
  double scale[4];
  for (int j = 0; j <= 3; ++j) scale[j] = open == 2 ? ratio(C_(dealer_, j), C_(unseen_, j)) : 1.0;
  int ranks[5];
  for (int i = 0; i < open; ++i) ranks[i] = at_.dealerOpenRanks[i];
  double total = 0;
  // The hidden ranks at ranks[open .. 4], non-decreasing.
  auto add = [&]() {
    double all = 1, flushes = 1;
    int others = 0;
    for (int i = open; i < 5;) {
      const int r = ranks[i];
      int size = 1;
      while (i + size < 5 && ranks[i + size] == r) ++size;
      all *= sets[size][r];
      flushes *= suitedSets[size][r];
      others += openRank[r] ? 0 : size;
      i += size;
    }
    const double weight = all * scale[others];
    if (!(weight > 0)) return;
    total += weight;
    const int* x = ranks;
    const double flushWeight = suit >= 1 && hands.rankPattern(x[0], x[1], x[2], x[3], x[4]) <= 2
                                   ? flushes * scale[others] : 0.0;
    sortByDealerValue(hands.handValue(0, x[0], x[1], x[2], x[3], x[4], x[0]), weight - flushWeight, q_, v_, w_);
    if (flushWeight > 0)
      sortByDealerValue(hands.handValue(1, x[0], x[1], x[2], x[3], x[4], x[0]), flushWeight, q_, v_, w_);
  };
  int& a = ranks[open];
  for (a = 2; a <= 14; ++a) {
    if (hidden == 1) {
      add();
      continue;
    }
    int& b = ranks[open + 1];
    for (b = a; b <= 14; ++b) {
      if (hidden == 2) {
        add();
        continue;
      }
      int& c = ranks[open + 2];
      for (c = b; c <= 14; ++c) add();
    }
  }
  if (!(total > 0)) return noDealerHand();
  BranchCount count;
  count.outcomes = w_;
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
