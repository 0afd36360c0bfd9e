// The card a further exchange gives up and the shape of the hand it starts
// from (second_exchange.h).
#include "stud_solver/second_exchange.h"

#include <limits>

#include "stud_eval/cards.h"
#include "stud_shared/kinds_of_play.h"

namespace ps {

namespace {

// Position p has no equal neighbour; positions 1 and 5 are checked on their one inner side only.
bool unpaired(const SortedHand& h, int p) {
  return (p == 1 || h.ranks[p - 1] != h.ranks[p]) && (p == 5 || h.ranks[p + 1] != h.ranks[p]);
}

// The lower card of the lowest pair.
int lowestPairPosition(const SortedHand& h) {
  // The scan runs from the lowest rank up and returns the later position of the pair, 0 when there
  // is none.
  for (int p = 5; p >= 2; --p)
    if (h.ranks[p] == h.ranks[p - 1]) return p;
  return 0;
}

// The unpaired card with the fewest cards of its rank left, the lower one
// on equal counts (positions are scanned from the lowest rank up).
int weakestKicker(const SortedHand& h, const RankCounts& unseen) {
  // The strict comparison keeps the first position met, the lowest rank, on equal counts; 0 when
  // every card is paired.
  int best = 0, fewest = std::numeric_limits<int>::max();
  for (int p = 5; p >= 1; --p)
    if (unpaired(h, p) && unseen[h.ranks[p]] < fewest) {
      fewest = unseen[h.ranks[p]];
      best = p;
    }
  return best;
}

int lastUnpaired(const SortedHand& h) {
  for (int p = 5; p >= 1; --p)
    if (unpaired(h, p)) return p;
  return 0;
}

// The pair with a straight draw around it: its ranks within four, or,
// when straights wrap, Q-K-A-2, K-A-2-3 or A-2-3-4.
bool pairInsideStraightDraw(const SortedHand& h, const GiveUpRules& rules) {
  // With a pair and a spread of three between the extremes, the four distinct ranks are
  // consecutive, as in 9-8-8-7-6.
  if (h.ranks[1] - h.ranks[5] == 3) return true;
  if (!rules.wrapAround) return false;
  // d[1..4] are the four distinct ranks, descending, once the lower pair card is dropped.
  const int drop = lowestPairPosition(h);
  int d[5], n = 1;
  for (int p = 1; p <= 5; ++p)
    if (p != drop) d[n++] = h.ranks[p];
  // For example A-K-Q-Q-2 leaves 14, 13, 12, 2: d[3] is 12 and d[4] is 2, the Q-K-A-2 wrap.
  return (d[3] == 12 && d[4] == 2) || (d[2] == 13 && d[3] == 3) || (d[1] == 14 && d[2] == 4);
}

int noPairCard(const SortedHand& h, const GiveUpRules& rules, int start) {
  const int* r = h.ranks;
  // The order picks the card to drop: four consecutive at the top, then at the bottom, then inside
  // draws, then an ace with three of 5 or lower (giving up position 2).
  if (r[1] - r[4] == 3) return 5;
  if (r[2] - r[5] == 3) return 1;
  if (r[1] - r[4] == 4) return 5;
  if (r[1] == 14 && r[3] <= 5) return 2;
  if (r[2] - r[5] == 4) return 1;
  if (rules.wrapAround) {
    if (r[3] > 10 && r[5] < 4) return 4;
    if (r[2] > 11 && r[4] < 5) return 3;
  }
  // No draw found: position 5 when start is 0 and either pruning is off or the exchange is cheap,
  // otherwise start.
  return start == 0 && (!rules.pruning || rules.cheap) ? 5 : start;
}

}  // namespace

int giveUpCard(const SortedHand& h, const RankCounts& unseen, const GiveUpRules& rules, Random& random) {
  // The sixth card's purchase is chosen before the hand is looked at.
  if (rules.sixthCardAfter) return 6;
  // Without pruning the lowest unpaired card is the default; with it 0, no exchange, unless a rule
  // names a card.
  const int start = rules.pruning ? 0 : lastUnpaired(h);
  if (h.flushCount == 4 && h.category <= Pair) {
    if (rules.firstKind == Exchange5)
      return h.category == Pair ? lowestPairPosition(h) : random.below(5) + 1;
    for (int p = 5; p >= 1; --p)
      if (h.suits[p] != h.maxSuit) return p;
    return start;
  }
  if (h.category == Pair) {
    if (pairInsideStraightDraw(h, rules)) return lowestPairPosition(h);
    return start == 0 && (!rules.pruning || rules.cheap) ? weakestKicker(h, unseen) : start;
  }
  if (h.category == Trips) return weakestKicker(h, unseen);
  if (h.category == TwoPairs) return lastUnpaired(h);
  // Straights and better keep the default.
  if (h.category > Pair) return start;
  return noPairCard(h, rules, start);
}

SecondShape secondShape(const SortedHand& h, int flushCount, int openRank, bool sixthCardOnOffer) {
  const int* r = h.ranks;
  const bool fourFlush = flushCount == 4;
  if (h.category < Pair) {
    if (fourFlush) {
      // Is the card off the suit the one outside five ranks of the others?
      const auto off = [&](int p) { return h.suits[p] != h.maxSuit; };
      if ((r[1] - r[4] <= 4 && off(5)) || (r[2] - r[5] <= 4 && off(1)) || (r[1] == 14 && r[3] <= 5 && off(2)))
        return {FourStraightFlushNoPair, 140};
      return {FourFlushNoPair, 130};
    }
    // A-K-Q-J counts as one way only; with a sixth card offered, a double inside draw such as
    // 10-8-7-6-4 (spread 6, middle spread 2) also counts as two ways.
    if ((r[1] - r[4] == 3 && r[1] < 14) || r[2] - r[5] == 3 ||
        (sixthCardOnOffer && ((r[1] - r[5] == 6 && r[2] - r[4] == 2) ||
                              (r[1] == 14 && r[2] == 7 && r[3] == 5 && r[5] == 3))))
      return {TwoWayStraightNoPair, 120};
    if (r[1] - r[4] <= 4 || r[2] - r[5] == 4 || (r[1] == 14 && r[3] <= 5)) return {OneWayStraightNoPair, 110};
    return {OtherNoPair, 100};
  }
  if (h.category == Pair) {
    const bool straightDraw = r[1] - r[5] <= 4 || (r[1] == 14 && r[2] <= 5) || (r[2] == 14 && r[3] <= 5);
    if (fourFlush) return straightDraw ? SecondShape{FourStraightFlushWithPair, 250} : SecondShape{FourFlushWithPair, 230};
    if (r[1] - r[5] == 3 && r[1] < 14) return {TwoWayStraightWithPair, 220};
    if (straightDraw) return {OneWayStraightWithPair, 210};
    const int pairRank = r[lowestPairPosition(h)];
    if (pairRank < openRank) return {LowPair, 200};
    // A pair of the dealer's open rank gets its own class code, 260, apart from higher pairs at
    // 240.
    return {HighOrEqualPair, pairRank == openRank ? 260 : 240};
  }
  switch (h.category) {
    case TwoPairs: return {TwoPairsShape, 300};
    case Trips: return {TripsShape, 400};
    case Straight: return {StraightShape, 500};
    case Flush: return {FlushShape, 500};
    case FullHouse: return {FullHouseShape, 500};
    case Quads: return {QuadsShape, 500};
    default: return {StraightFlushOrBetterShape, 500};
  }
}

}  // namespace ps
