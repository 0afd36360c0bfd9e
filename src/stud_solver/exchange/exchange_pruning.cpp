/*
 * Decides which candidates of each kind of play the search values for one dealt hand.
 * selectCandidates sends each kind to its own rule function, which returns a CandidateSelection:
 * every candidate (all), none, or a short list of card positions built with pick(). admits() is
 * then asked about each (first, second) pair the kind enumerates. admitsTwoCardCandidate adds a
 * per-pair check for two-card exchanges. Hand positions are 1-based, and a card's suit is its code
 * modulo 10.
 */
#include "stud_solver/exchange/exchange_pruning.h"

#include <algorithm>

namespace ps {

// The first pick turns the selection into a list and drops whatever mode it had. Repeated pairs
// are ignored, and picks beyond the array's capacity are silently lost.
void CandidateSelection::pick(int first, int second) {
  if (mode != Mode::Listed) {
    mode = Mode::Listed;
    count = 0;
  }
  for (int i = 0; i < count; ++i)
    if (picks[i][0] == first && picks[i][1] == second) return;
  if (count < static_cast<int>(picks.size())) picks[count++] = {first, second};
}

bool CandidateSelection::admits(int kind, int first, int second) const {
  if (mode == Mode::All) return true;
  // Five-card exchanges and the sixth card have one candidate, so only All or None decides them; a
  // listed selection never admits them.
  if (mode == Mode::None || kind == Exchange5 || kind == SixthCard) return false;
  // Exchange1 and Exchange4 name their candidate by one position, so only `first` is compared and
  // `second` is ignored.
  const bool onePosition = kind == Exchange1 || kind == Exchange4;
  for (int i = 0; i < count; ++i)
    if (picks[i][0] == first && (onePosition || picks[i][1] == second)) return true;
  return false;
}

bool existsWithFourCards(int kind, int first, int second) {
  switch (kind) {
    case Exchange1: return first == 5;
    case Exchange2: return second == 5;
    case Exchange3: return second != 5;
    case Exchange4: return first != 5;
    default: return true;
  }
}

namespace {

// The dealt hand's ranks and shape as the rules name them.
struct Hand {
  const int* P;  // dealtRanks 1..5
  const int* F;  // pairedFirst 1..5
  double HV;
  int c;         // category int(HV / 100)
  bool noPair;   // no two cards of one rank
};

// The category is the hundreds digit of the hand value, e.g. 245 gives category 2.
Hand handOf(const ExchangeSituation& s) {
  return {s.dealtRanks.data(), s.pairedFirst.data(), s.dealtHandValue, static_cast<int>(s.dealtHandValue / 100),
          s.pairCount == 0};
}

// maxBet / cost: the smaller, the dearer the exchange against the Bet.
double betToCost(const StudSettings& o, int kind) { return double(o.maxBet) / o.exchangeCost[kind]; }

CandidateSelection sixthCard(const ExchangeSituation& s, const StudSettings& o, const Hand& h) {
  CandidateSelection sel;
  // A sixth card is considered only when one-way straight draws are barred, the hand is below
  // category 2 and no single off-suit card exists. Otherwise the default selection is returned
  // unchanged.
  if (!o.noOneWayStraightDraw || h.HV >= 200 || s.offSuitPosition != -1) return sel;
  const int* P = h.P;
  if ((P[1] - P[4] == 3 && P[1] == 14) || P[1] - P[4] == 4 || P[2] - P[5] == 4 || (P[1] == 14 && P[3] <= 5))
    sel = CandidateSelection::none();
  // This is checked after the one-way test, so a two-way draw overrides the none set above.
  const bool twoWay = (P[1] - P[4] == 3 && P[1] <= 13) || P[2] - P[5] == 3 ||
                      (P[1] - P[5] == 6 && P[2] - P[4] == 2 && P[1] - P[2] == 2) ||
                      (P[1] == 14 && P[2] == 7 && P[3] == 5 && P[5] == 3) ||
                      (o.doubleCombinations && o.side.doubleCombinationPays[FirstStraight][SecondStraight] == 8 &&
                       (P[1] - P[5] == 5 || (P[1] == 14 && P[2] <= 6)));
  if (twoWay) sel = CandidateSelection::all();
  return sel;
}

CandidateSelection fiveCards(const ExchangeSituation& s, const StudSettings& o, const Hand& h) {
  const int n = s.openDealerCards;
  const bool dear = betToCost(o, Exchange5) < 3;
  const int q = o.minGameCode[NoExchange];
  const int seen = s.openRankSeen1, b1 = s.b1;
  // With at most two open dealer cards and an expensive exchange (maxBet under three times its
  // cost), a strong hand or one four-suited hand is not thrown entirely.
  if (n <= 2 && dear && (h.HV >= 200 + b1 || h.HV >= 204 || s.offSuitPosition > 0))
    return CandidateSelection::none();
  if (n == 1 && dear &&
      ((b1 >= 8 && b1 <= 12 && seen < 2) || (b1 >= 13 && q > 200) || (b1 < 13 && seen == 3 && q > 200) ||
       (b1 >= 7 && seen == 0)))
    return CandidateSelection::none();
  if (n == 5 && s.openDealerHandValue > 300) return CandidateSelection::none();
  return CandidateSelection::all();
}

CandidateSelection fourCards(const ExchangeSituation& s, const StudSettings& o, int boxes, const Hand& h) {
  CandidateSelection sel;
  const int n = s.openDealerCards;
  // Only hands below category 2 with no off-suit card qualify, and only against a dealer with
  // fewer than five open cards or an open value under 300.
  if (h.HV >= 200 || s.offSuitPosition != -1 || (n == 5 && s.openDealerHandValue >= 300))
    return CandidateSelection::none();
  if (n <= 1 && h.P[1] > s.b1 && boxes == 1 && !o.deucesBeatAnyPair) sel.pick(1, 2);
  return sel;
}

CandidateSelection threeCards(const ExchangeSituation& s, const StudSettings& o, int boxes, const Hand& h) {
  CandidateSelection sel;
  const int n = s.openDealerCards;
  if (h.noPair && s.offSuitPosition == -1) {
    if (n == 5 && s.openDealerHandValue >= 300) return CandidateSelection::none();
    if (o.dealerDraws && n <= 1 && h.P[2] > s.b1 && boxes == 1 && !o.deucesBeatAnyPair) sel.pick(1, 2);
    return sel;
  }
  // With one pair, the three cards thrown are always positions 1 and 2 (a listed pair), keeping
  // pair-first order in mind.
  if (h.c == 2) {
    if (n == 5 && s.openDealerHandValue >= 500) return CandidateSelection::none();
    sel.pick(1, 2);
    return sel;
  }
  return CandidateSelection::none();
}

CandidateSelection twoCards(const ExchangeSituation& s, const StudSettings& o, const Hand& h) {
  CandidateSelection sel;
  // In category 4 only positions 4 and 5 are offered as the two cards to throw.
  if (h.c == 4) {
    sel.pick(4, 5);
    return sel;
  }
  if ((s.offSuitPosition > 0 && h.noPair) || h.HV >= 500 || h.c == 3 ||
      (s.openDealerCards == 5 && s.openDealerHandValue >= 500 && betToCost(o, Exchange2) < 3))
    return CandidateSelection::none();
  return sel;
}

// The straight and flush rules of a five-card hand without a pair, or of a
// flush: the card to throw, 0 when no rule names one.
int oneCardStraightRules(const ExchangeSituation& s, const StudSettings& o, const Hand& h) {
  const int* P = h.P;
  const bool flush = h.c == 6;
  const bool oneWayAllowed = !o.noOneWayStraightDraw || flush;
  // The ranks run highest first. If the top four span three ranks and there is no ace, the draw is
  // open-ended and the fifth card goes; e.g. 10,9,8,7,2 gives 10-7=3, so position 5 is thrown.
  if (P[1] - P[4] == 3 && P[1] <= 13) return 5;
  if (P[2] - P[5] == 3) return 1;
  // One-way draws (gutshots or ace-ended) are offered only when allowed, or when the hand is
  // already a flush.
  if (P[1] - P[4] <= 4) return oneWayAllowed ? 5 : 0;
  if (P[1] == 14 && P[3] <= 5) return oneWayAllowed ? 2 : 0;
  if (P[2] - P[5] == 4) return oneWayAllowed ? 1 : 0;
  int pick = 0;
  // The fallback throws the lowest card; the wrap-around patterns below can replace it with
  // position 4 or 3.
  if (!flush && (s.openDealerCards >= 3 || o.minBet >= 3 * o.exchangeCost[Exchange1] || P[4] > s.b1)) pick = 5;
  if (o.wrapAroundStraight) {
    if (P[3] >= 11 && P[5] <= 3) pick = 4;
    if (P[2] >= 12 && P[4] <= 4) pick = 3;
  }
  return pick;
}

// A pair or three of a kind: the single card whose rank is most used up,
// then the pair's draws.
int oneCardWeakest(const ExchangeSituation& s, const StudSettings& o, const Hand& h) {
  const int* F = h.F;
  // Among the unpaired positions, this picks the one whose rank has the fewest unseen cards; the
  // `<=` sends ties to the later position.
  int pick = s.pairedCardCount + 1;
  for (int pos = s.pairedCardCount + 1; pos <= 5; ++pos)
    if (s.unseenRanks[F[pos]] <= s.unseenRanks[F[pick]]) pick = pos;
  if (h.c != 2) return pick;
  if (o.secondExchangeAvailable[Exchange1]) {
    int perSuit[5] = {};
    for (int pos = 1; pos <= 5; ++pos) ++perSuit[s.dealtCards[pos] % 10];
    const int top = static_cast<int>(std::max_element(perSuit + 1, perSuit + 5) - perSuit);
    auto suitOf = [&](int pos) { return s.dealtCards[pos] % 10; };
    auto narrow = [&](int a, int b, int c) {
      const int hi = std::max({F[a], F[b], F[c]}), lo = std::min({F[a], F[b], F[c]});
      // Three ranks that span under four and stay below an ace count as a narrow straight draw.
      return hi - lo < 4 && hi < 14;
    };
    // With three cards of one suit, including position 1 or 2, the last non-suited position among
    // 3..5 is thrown.
    if (perSuit[top] == 3 && (suitOf(1) == top || suitOf(2) == top)) {
      for (int pos = 3; pos <= 5; ++pos)
        if (suitOf(pos) != top) pick = pos;
    } else if (narrow(2, 3, 4)) {
      pick = 5;
    } else if (narrow(2, 4, 5)) {
      pick = 3;
    }
  }
  if (o.wrapAroundStraight) {
    const int D[5] = {0, F[1], F[3], F[4], F[5]};  // the four ranks, highest first
    int d[5] = {0, D[1], D[2], D[3], D[4]};
    std::sort(d + 1, d + 5, std::greater<int>());
    // These wrap-around patterns throw position 1, a card of the pair itself.
    if ((d[3] == 12 && d[4] == 2) || (d[2] == 13 && d[3] == 3) || (d[1] == 14 && d[2] == 4)) pick = 1;
  }
  return pick;
}

CandidateSelection oneCard(const ExchangeSituation& s, const StudSettings& o, const Hand& h) {
  CandidateSelection sel;
  const int* P = h.P;
  const bool cheap = o.maxBet >= 4 * o.exchangeCost[Exchange1];
  // A four-card hand has only position 5 to fill, unless a banned one-way straight draw makes the
  // hand decline the exchange.
  if (s.playerCards == 4) {
    sel.pick(5);
    if (o.noOneWayStraightDraw && h.noPair &&
        ((P[1] - P[4] == 3 && P[1] == 14) || P[1] - P[4] == 4 || (P[1] == 14 && P[2] <= 5)))
      return CandidateSelection::none();
    return sel;
  }
  if (s.offSuitPosition > 0) {
    // With one pair and a cheap exchange (maxBet at least four times its cost), the default
    // selection is returned with no position picked.
    if (s.pairCount == 1 && cheap) return sel;
    sel.pick(s.offSuitPosition);
    // A straight draw around the four suited cards is valued as well.
    if (h.c < 2)
      if (const int straight = oneCardStraightRules(s, o, h)) sel.pick(straight);
    return sel;
  }
  if (h.c < 2 || h.c == 6) {
    if (const int pick = oneCardStraightRules(s, o, h)) sel.pick(pick);
    return sel;
  }
  if (h.c == 2 && P[1] - P[5] == 3) {
    if (!cheap) sel.pick(1);
    return sel;
  }
  if (h.c == 3 || h.c == 8) {
    sel.pick(5);
    return sel;
  }
  // Only categories 2 and 4 reach here with a pick; other categories return the empty list.
  if (h.c == 4 || h.c == 2) sel.pick(oneCardWeakest(s, o, h));
  return sel;
}

}  // namespace

CandidateSelection selectCandidates(int kind, const ExchangeSituation& s, const StudSettings& o, int boxes) {
  const Hand h = handOf(s);
  switch (kind) {
    case Exchange1: return oneCard(s, o, h);
    case Exchange2: return twoCards(s, o, h);
    case Exchange3: return threeCards(s, o, boxes, h);
    case Exchange4: return fourCards(s, o, boxes, h);
    case Exchange5: return fiveCards(s, o, h);
    case SixthCard: return sixthCard(s, o, h);
    // Kinds outside Exchange1..SixthCard get no candidates.
    default: return CandidateSelection::none();
  }
}

bool admitsTwoCardCandidate(int first, int second, const ExchangeSituation& s, const StudSettings& o, int boxes) {
  const int* F = s.pairedFirst.data();
  // A one-pair hand never throws a card of its pair; F[1] holds the pair's rank.
  if (s.pairCount == 1 && (F[first] == F[1] || F[second] == F[1])) return false;
  // The stricter rule applies only for a single box, at most two open dealer cards, no pair and an
  // expensive exchange. Everything else passes.
  if (!(boxes == 1 && s.openDealerCards <= 2 && s.pairCount == 0 && betToCost(o, Exchange2) < 3)) return true;
  int kept[3], suits[3], n = 0;
  for (int pos = 1; pos <= 5; ++pos)
    if (pos != first && pos != second) {
      kept[n] = F[pos];
      suits[n++] = s.dealtCards[pos] % 10;
    }
  std::sort(kept, kept + 3, std::greater<int>());
  // The three kept cards must hold a straight chance (span at most 4, e.g. 9,7,6, or an ace with
  // two cards of five or lower) or a three-card flush.
  return kept[0] - kept[2] <= 4 || (kept[0] == 14 && kept[1] <= 5) || (suits[0] == suits[1] && suits[1] == suits[2]);
}

}  // namespace ps
