// Six-card hands, rule by rule: the value (made hands first, then flushes,
// straights, pairs and high cards), the card to give up where no rule of the
// value names it, and the double-combination pay.
#include "stud_solver/sixth_card.h"

#include <algorithm>
#include <limits>

#include "stud_eval/hand_values.h"

namespace ps {

namespace {

int rankOf(int card) { return card / 10; }
int suitOf(int card) { return card % 10; }

// The six cards and the marks every rule reads.
struct Six {
  const SixCardRules& rules;
  int flushCount, maxSuit;
  const RankCounts& unseen;
  int c[7] = {};       // 1..6, descending CardCode
  int q[7] = {};       // their ranks
  int f[7] = {};       // suit-first order: the cards of maxSuit first
  int d[7] = {};       // one pair: the five different ranks (cards), then the pair's second card
  bool paired[7] = {};
  int pairCount = 0, pairedCount = 0, lowestPairPosition = 0;
  int pairRank = 0;    // one pair: its rank

  int fr(int i) const { return rankOf(f[i]); }
  int dr(int i) const { return rankOf(d[i]); }
  int positionOf(int card) const {
    for (int i = 1; i <= 6; ++i)
      if (c[i] == card) return i;
    return 0;
  }
  int countOf(int rank) const { return static_cast<int>(std::count(q + 1, q + 7, rank)); }
  bool offSuit(int card) const { return suitOf(card) != maxSuit; }
  // The unpaired card whose rank has the fewest unseen cards, the lower card
  // on equal counts; 0 when every card is paired. No bound on the count:
  // with three decks or more a rank may have ten cards or more unseen, and
  // the hand still gives a card up.
  int weakestKicker() const {
    int best = std::numeric_limits<int>::max(), card = 0;
    for (int i = 6; i >= 1; --i)
      if (!paired[i] && unseen[q[i]] < best) {
        best = unseen[q[i]];
        card = c[i];
      }
    return card;
  }
  bool sixInARow() const { return pairCount == 0 && (q[1] - q[6] == 5 || (q[1] == 14 && q[2] == 6)); }
};

void mark(Six& h, const int (&cards)[6]) {
  for (int i = 0; i < 6; ++i) h.c[i + 1] = cards[i];
  std::sort(h.c + 1, h.c + 7, std::greater<int>());
  for (int i = 1; i <= 6; ++i) h.q[i] = rankOf(h.c[i]);
  for (int i = 2; i <= 6; ++i)
    if (h.q[i] == h.q[i - 1]) {
      ++h.pairCount;
      h.paired[i] = h.paired[i - 1] = true;
      if (h.lowestPairPosition == 0) h.lowestPairPosition = i;
    }
  for (int i = 1; i <= 6; ++i) h.pairedCount += h.paired[i] ? 1 : 0;
  // The suited cards to the front, highest first.
  std::copy(h.c, h.c + 7, h.f);
  for (int pos = 1; pos <= 5; ++pos) {
    if (!h.offSuit(h.f[pos])) continue;
    for (int j = pos + 1; j <= 6; ++j)
      if (!h.offSuit(h.f[j])) {
        std::swap(h.f[pos], h.f[j]);
        break;
      }
  }
  if (h.pairCount == 1) {
    h.pairRank = h.q[h.lowestPairPosition];
    int n = 0;
    for (int i = 1; i <= 6; ++i)
      if (i != h.lowestPairPosition) h.d[++n] = h.c[i];
    h.d[6] = h.c[h.lowestPairPosition];
  }
}

// A wrap-around straight (J-Q-K-A-2, Q-K-A-2-3, K-A-2-3-4) among the ranks:
// the card outside it when the hand has exactly one card beside it, or -1.
int wrapOutside(const int* cards, int count) {
  static constexpr int kWraps[3][5] = {{13, 14, 2, 3, 4}, {12, 13, 14, 2, 3}, {11, 12, 13, 14, 2}};
  for (const auto& run : kWraps) {
    int outside = -1, missing = 0;
    bool used[15] = {};
    for (int i = 0; i < count; ++i) {
      const int r = rankOf(cards[i]);
      if (std::find(run, run + 5, r) != run + 5 && !used[r])
        used[r] = true;
      else
        outside = cards[i];
    }
    for (int r : run) missing += used[r] ? 0 : 1;
    if (missing == 0) return outside < 0 ? 0 : outside;
  }
  return -1;
}

// x if it is off the flush suit, then y if it is.
int offSuitOf(const Six& h, int x, int y, int current) {
  if (h.offSuit(x)) current = x;
  if (h.offSuit(y)) current = y;
  return current;
}

// The card to give up from a hand without a pair that is not made.
int giveUpWithoutPair(const Six& h) {
  const int* q = h.q;
  const int* c = h.c;
  if (h.flushCount == 4) {
    int give = std::min(h.f[5], h.f[6]);
    if (q[2] - q[5] == 3 && suitOf(c[6]) != suitOf(c[1])) return offSuitOf(h, c[6], c[1], give);
    if (q[3] - q[6] == 3 && suitOf(c[2]) != suitOf(c[1])) return offSuitOf(h, c[2], c[1], give);
    if (q[2] - q[5] == 4 && suitOf(c[6]) != suitOf(c[1])) return offSuitOf(h, c[6], c[1], give);
    if (q[3] - q[6] == 4 && suitOf(c[2]) != suitOf(c[1])) return offSuitOf(h, c[2], c[1], give);
    if (q[1] == 14 && q[4] < 6 && suitOf(c[3]) != suitOf(c[2])) return offSuitOf(h, c[3], c[2], give);
    return give;
  }
  if (q[1] - q[4] == 3 || q[2] - q[5] == 3) return c[6];
  if (q[3] - q[6] == 3) return c[2];
  if (q[1] - q[5] == 6 && q[2] - q[4] == 2) return c[6];
  if (q[2] - q[6] == 6 && q[3] - q[5] == 2) return c[1];
  if (q[1] - q[4] == 4 || q[2] - q[5] == 4) return c[6];
  if (q[3] - q[6] == 4) return c[2];
  if (q[1] == 14 && q[4] < 6) return c[3];
  int give = c[6];
  if (h.rules.wrapAroundStraight) {
    if (q[3] > 10 && q[6] < 4) give = c[5];
    if (q[2] > 11 && q[5] < 5) give = c[4];
    if (q[1] > 13 && q[4] < 6) give = c[3];
  }
  return give;
}

// The card to give up from one pair that is not made.
int giveUpWithPair(const Six& h) {
  const int pair = h.pairRank;
  const int* q = h.q;
  if (h.flushCount == 4) {
    if (rankOf(h.f[5]) != pair) return h.f[5];
    if (rankOf(h.f[6]) != pair) return h.f[6];
    if (rankOf(h.f[5]) == rankOf(h.f[6]) && h.fr(1) - h.fr(4) < 4) return h.f[6];
  }
  if (h.dr(1) - h.dr(4) == 3 && h.dr(5) != pair) return h.d[5];
  if (h.dr(2) - h.dr(5) == 3 && h.dr(1) != pair) return h.d[1];
  if (h.dr(1) - h.dr(4) == 4 && h.dr(5) != pair) return h.d[5];
  if (h.dr(2) - h.dr(5) == 4 && h.dr(1) != pair) return h.d[1];
  if (h.dr(1) == 14 && h.dr(4) <= 5 && h.dr(2) != pair) return h.d[2];
  int give = h.weakestKicker();
  if (h.dr(1) - h.dr(4) < 5) give = h.d[6];
  if (h.flushCount == 4) give = h.f[6];
  if (h.rules.wrapAroundStraight) {
    if (q[3] > 10 && q[6] < 4) give = h.c[5];
    if (q[2] > 11 && q[5] < 5) give = h.c[4];
    if (q[1] > 13 && q[4] < 6) give = h.c[3];
  }
  return give;
}

// High cards that could still pair up to a pair qualifier above "2-2".
int highCardCount(const Six& h) {
  const int qualifier = h.rules.standingQualifier;
  for (int i = 5; i >= 1; --i)
    if (h.q[i] >= qualifier - 200 && (i == 5 || h.rules.playerCards + 204 - i <= qualifier)) return i;
  return 0;
}

// The value of the hand and the card to give up; `give` starts as the lowest
// card outside a pair.
double value(const Six& h, int& give) {
  const int* q = h.q;
  const int* c = h.c;
  const SixCardRules& r = h.rules;
  const int P = h.pairCount, paired = h.pairedCount;
  auto kicker = [&](double base, int rank, int kickerRank) {
    return rank == r.openRank ? kickerValue(base, r.kickerWeight, kickerRank) : base;
  };
  if (P == 5 || (P == 4 && paired < 6)) return 1000.0 + q[3];
  if (P == 4) {
    give = c[5];
    return q[3] == q[4] ? 800.0 + q[3] : 700.0 + q[1];
  }
  if (P == 3 && paired == 5) {
    for (int i = 1; i <= 6; ++i)
      if (h.countOf(q[i]) == 3) return 700.0 + q[i];
  }
  if (P == 3 && paired == 4) return 800.0 + q[3];
  if (h.flushCount == 6) {
    const auto& f = h.f;
    if (P == 0) {
      if (h.fr(1) - h.fr(5) == 4) return give = f[6], 900.0 + h.fr(2);
      if (h.fr(2) - h.fr(6) == 4) return give = f[1], 900.0 + h.fr(3);
      if (h.fr(1) == 14 && h.fr(3) == 5) return give = f[2], 905.0;
    }
    if (P == 1 && (h.dr(1) - h.dr(5) == 4 || (h.dr(1) == 14 && h.dr(2) == 5))) return give = h.d[6], 900.0 + h.dr(2);
    give = (h.fr(2) - h.fr(6) == 5 && h.fr(1) - h.fr(5) != 5) ? f[1] : f[6];
    return kFlush;
  }
  if (h.flushCount == 5) {
    give = h.f[6];
    int ranks[5];
    for (int i = 0; i < 5; ++i) ranks[i] = h.fr(i + 1);
    const bool different = std::adjacent_find(ranks, ranks + 5) == ranks + 5;
    if (different && (ranks[0] - ranks[4] == 4 || (ranks[0] == 14 && ranks[1] == 5))) return 900.0 + ranks[1];
    return kFlush;
  }
  if (P == 0) {
    if (q[1] - q[5] == 4) return give = c[6], 500.0 + q[2];
    if (q[2] - q[6] == 4) return give = c[1], 500.0 + q[3];
    if (q[1] == 14 && q[3] == 5) return give = c[2], 505.0;
    if (q[2] == 13) {
      if (r.wrapAroundStraight) {
        const int outside = wrapOutside(c + 1, 6);
        if (outside >= 0) return give = outside, 504.0;
      }
      give = giveUpWithoutPair(h);
      switch (r.aceKingRule) {
        case AceKingRule::AlwaysWin: return 113.0;
        case AceKingRule::ByThirdCard: return kicker(100.0 + q[3], q[3], q[4]);
        default: return 100.0;
      }
    }
    give = giveUpWithoutPair(h);
    if (r.standingQualifier < 203) return q[1] == 14 ? q[2] : 0.0;
    return highCardCount(h);
  }
  if (P == 1) {
    if (h.dr(1) - h.dr(5) == 4 || (h.dr(1) == 14 && h.dr(2) == 5)) {
      give = h.d[6];
      // With four cards of the flush suit the pair's suited card stays.
      if (h.flushCount == 4 && !h.offSuit(give)) give = h.c[h.lowestPairPosition - 1];
      return 500.0 + h.dr(2);
    }
    if (r.wrapAroundStraight && wrapOutside(h.d + 1, 5) == 0) return give = h.d[6], 504.0;
    give = giveUpWithPair(h);
    return kicker(200.0 + h.pairRank, h.pairRank, q[1] == h.pairRank ? q[3] : q[1]);
  }
  if (P == 2 && paired == 4) {
    // Two pairs: the higher pair, and the lower pair as the kicker.
    const int high = q[h.lowestPairPosition];
    int low = 0;
    for (int i = h.lowestPairPosition + 1; i <= 6; ++i)
      if (q[i] == q[i - 1]) low = q[i];
    if (h.flushCount == 4 && (h.fr(1) - h.fr(4) < 5 || (h.fr(1) == 14 && h.fr(2) < 6)))
      give = std::min(h.f[5], h.f[6]);
    return kicker(300.0 + high, high, low);
  }
  if (P == 2) {
    if (const int weakest = h.weakestKicker()) give = weakest;
    for (int i = 1; i <= 6; ++i)
      if (h.countOf(q[i]) == 3) return 400.0 + q[i];
  }
  if (P == 3 && paired == 6) {
    give = c[5];
    const int high = q[h.lowestPairPosition];
    return kicker(300.0 + high, high, q[4]);
  }
  return -5.0;
}

int pay(const SixCardRules& r, int first, int second) {
  if (first < 0 || first >= kFirstCombinations || r.doubleCombinationPays == nullptr) return 0;
  return doubleCombinationPay(*r.doubleCombinationPays, first, second);
}

int doublePay(const Six& h, double handValue) {
  const SixCardRules& r = h.rules;
  if (!r.doubleCombinations) return 0;
  const int* q = h.q;
  const int H = static_cast<int>(handValue), category = H / 100, row = category - 2;
  const int P = h.pairCount, F = h.flushCount;
  int result = 0;
  if (P > 0 && category != Straight && F < 5 && q[1] == 14 && std::find(q + 2, q + 6, 13) != q + 6)
    result = pay(r, row, AceKingOnSixCards);
  if ((H == 314 && q[4] == 13) || (category == FullHouse && q[5] == 13)) result = 0;
  if (F >= 5) {
    if (P == 1) result = pay(r, row, SecondPair);
    if (result == 0 && P == 0 && q[1] == 14 && q[2] == 13 && suitOf(h.c[1]) != suitOf(h.c[2]))
      result = pay(r, row, AceKingOnSixCards);
    const bool straight = q[1] - q[5] == 4 || q[2] - q[6] == 4 || (q[1] == 14 && q[3] == 5);
    if (category == Flush && F == 5 && P == 0 && straight) result = pay(r, FirstFlush, SecondStraight);
    if (category == StraightFlush && F == 5 && h.sixInARow()) result = pay(r, FirstStraightFlush, SecondStraight);
    if (F == 6) {
      result = pay(r, row, SecondFlush);
      if (h.sixInARow()) result = pay(r, row, SecondStraightFlush);
    }
  }
  if (category == Straight) {
    if (P == 0 && q[1] == 14 && q[2] == 13 && q[3] == 5) result = pay(r, FirstStraight, AceKingOnSixCards);
    if (P == 1) result = pay(r, FirstStraight, SecondPair);
    if (h.sixInARow()) result = pay(r, FirstStraight, SecondStraight);
  }
  if (P == 3 && h.pairedCount == 6) result = pay(r, FirstTwoPairs, SecondTwoPairs);
  if (P == 4) result = pay(r, row, SecondFullHouse);
  return result;
}

}  // namespace

SixCardHand valueSixCardHand(const int (&cards)[6], int flushCount, int maxSuit, const RankCounts& unseen,
                             const SixCardRules& rules) {
  Six h{rules, flushCount, maxSuit, unseen};
  mark(h, cards);
  int give = 0;
  for (int i = 1; i <= 6; ++i)
    if (!h.paired[i]) give = h.c[i];
  SixCardHand out;
  out.value = value(h, give);
  out.giveUpCard = give;
  out.giveUpPosition = give ? h.positionOf(give) : 0;
  out.doublePay = doublePay(h, out.value);
  out.pairCount = h.pairCount;
  std::copy(h.c, h.c + 7, out.cards.begin());
  return out;
}

}  // namespace ps
