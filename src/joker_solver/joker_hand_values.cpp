#include "joker_solver/joker_hand_values.h"

#include <algorithm>
#include <functional>

#include "stud_eval/cards.h"

namespace ps {

int jokerHighCardCode(int qualifier, const int* p) {
  if (qualifier <= kPairOfTwos) return 0;
  const int m = qualifier - 200;
  int x = 0;
  if (m <= p[0]) x = qualifier >= 208 ? 1 : 0;
  if (m <= p[1] && qualifier >= 207) x = 2;
  if (m <= p[2] && qualifier >= 206) x = 3;
  if (m <= p[3] && qualifier >= 205) x = 4;
  if (m <= p[4]) x = 5;
  return x;
}

JokerHandRules jokerHandRules(const JokerSettings& s, int kickerWeight) {
  JokerHandRules h;
  h.kickerWeight = kickerWeight;
  h.jokerCount = s.jokerCount;
  h.jokerCard = s.jokerCard;
  h.jokerHasSuitAndRank = s.jokerHasSuitAndRank;
  h.standingQualifier = s.noExchangeQualifier;
  h.rules = s.rules;
  h.straightFlushPay = s.betPayNoExchange[StraightFlush];
  h.fiveOfAKindPay = s.betPayNoExchange[FiveOfAKind];
  h.royalWithJokerPay = s.betPayNoExchange[joker::PayRoyalWithJoker];
  return h;
}

namespace {

// Five natural ranks, sorted descending. `jokerAsCard`: the hand holds
// jokers standing as cards of their rank, which make a royal flush "with
// joker" (913), and five equal ranks a full house of that rank.
double naturalValue(const JokerHandRules& h, bool flush, const int* p, bool jokerAsCard) {
  const int kw = h.kickerWeight;
  int pairs = 0, grouped = 0, first = -1, last = -1;
  bool marked[5] = {};
  for (int i = 4; i >= 1; --i)
    if (p[i] == p[i - 1]) {
      ++pairs;
      marked[i] = marked[i - 1] = true;
    }
  for (int i = 0; i < 5; ++i)
    if (marked[i]) {
      ++grouped;
      if (first < 0) first = i;
      last = i;
    }
  switch (pairs) {
    case 0: {
      const bool straight = p[0] - p[4] == 4;
      const bool wheel = p[0] == 14 && p[1] == 5;
      if (straight && flush) return p[0] == 14 && !jokerAsCard ? 914 : 900 + p[1];
      if (wheel && flush) return 905;
      if (flush) return kFlush + p[0] * kw;
      if (straight) return 500 + p[1];
      if (wheel) return 505;
      if (p[0] == 14 && p[1] == 13) return 100 + p[2] + kw * (p[3] / 100.0 + p[4] / 10000.0);
      return jokerHighCardCode(h.standingQualifier, p);
    }
    case 1: {
      int kicker = 0;
      for (int i = 0; i < 5; ++i)
        if (!marked[i]) {
          kicker = p[i];
          break;
        }
      return 200 + p[first] + 0.01 * kicker * kw;
    }
    case 2:
      if (grouped == 4) return 300 + p[first] + 0.01 * p[last] * kw;
      return 400 + p[first];
    case 3:
      // A full house counts its highest card, whether of the three or the pair.
      if (grouped == 5) return 700 + p[0];
      return 800 + p[first];
    default:
      return 700 + p[0];  // five equal ranks: jokers standing as cards of the rank
  }
}

// One joker beside four natural ranks n[0..3], sorted descending.
double oneJokerValue(const JokerHandRules& h, bool flush, const int* p) {
  const JokerRules& r = h.rules;
  const int kw = h.kickerWeight;
  const int* n = p + 1;
  const bool p01 = n[0] == n[1], p12 = n[1] == n[2], p23 = n[2] == n[3];
  const int naturalPairs = p01 + p12 + p23;
  if (naturalPairs == 0) {
    const bool toStraightFlush = r.plusFourToStraightFlush == 1 && flush;
    if (toStraightFlush && n[0] - n[3] == 3 && n[0] <= 13) return 900 + n[0];  // the joker tops it
    if (toStraightFlush && n[0] - n[3] <= 4) return 899 + n[0];  // fills a gap (or the ten below A-K-Q-J)
    if (toStraightFlush && n[0] == 14 && n[1] <= 5) return 905;
    if (r.plusFourToFlush == 1 && flush) return kFlush + n[0] * kw;
    if (r.plusFourToStraight == 1 && (n[0] - n[3] <= 4 || (n[0] == 14 && n[1] <= 5))) return 500 + n[1];
    if (r.plusHighCard == 1) return 200 + n[0] + 0.01 * n[1] * kw;
    if (n[0] == 14 && n[1] == 13) return 100 + n[2] + 0.01 * n[3] * kw;
    return jokerHighCardCode(h.standingQualifier, p);
  }
  if (naturalPairs == 1) {
    const int pair = p01 ? n[0] : p12 ? n[1] : n[2];
    if (r.plusPair == 2) return 400 + pair;
    if (r.plusPair == 1) return 300 + n[0] + 0.01 * n[2] * kw;
    const int kicker = p01 ? n[2] : n[0];
    return 200 + pair + 0.01 * kicker * kw;
  }
  if (naturalPairs == 2) {
    if (p01 && p23) {  // two pairs
      if (r.plusTwoPairs == 1) return 700 + n[0];
      return 300 + n[0] + 0.01 * n[2] * kw;
    }
    const int trips = n[1];
    if (r.plusTrips == 2) return 800 + trips;
    if (r.plusTrips == 1) return 700 + trips;
    return 400 + trips;
  }
  return r.plusQuads == 1 ? 1000 : 800 + n[0];
}

// Two jokers beside three natural ranks a >= b >= c.
double twoJokerValue(const JokerHandRules& h, bool flush, const int* p) {
  const JokerRules& r = h.rules;
  const int a = p[2], b = p[3], c = p[4];
  if (a == c) return 1000;                  // three of a kind
  if (a == b || b == c) return 800 + b;     // a pair: four of a kind
  if (r.plusFourToStraightFlush == 1 && flush) {
    if (a - c == 2 && a <= 12) return 901 + a;
    if (a - c <= 3 && a <= 13) return 900 + a;
    if (a - c <= 4) return 899 + a;
    if (a == 14 && b <= 5) return 905;
  }
  if (r.plusFourToFlush == 1 && flush) return kFlush + a * h.kickerWeight;
  if (r.plusFourToStraight == 1 && (a - c <= 4 || (a == 14 && b <= 5))) return 500 + b;
  return 400 + a;
}

// Three jokers beside two natural ranks a >= c.
double threeJokerValue(const JokerHandRules& h, bool flush, const int* p) {
  const int a = p[3], c = p[4];
  if (a == c) return 1000;
  if (h.rules.plusFourToStraightFlush == 1 && flush) {
    if (a - c == 1 && a <= 11) return 902 + a;
    if (a - c <= 2 && a <= 12) return 901 + a;
    if (a - c <= 3 && a <= 13) return 900 + a;
    if (a - c <= 4) return 899 + a;
    if (a == 14 && c <= 5) return 905;
  }
  return 800 + a;
}

// Four jokers and one natural rank a: five of a kind, or the best straight
// flush through a when that pays more. The straight flush is never a
// natural royal: with a jack, queen or king it is K-Q-J-T-9 (912), with an
// ace A-5-4-3-2 (905); a royal with joker (913) only when that pays more.
double fourJokerValue(const JokerHandRules& h, const int* p) {
  const int a = p[4];
  double v = 1000;
  if (h.straightFlushPay > h.fiveOfAKindPay) v = a <= 10 ? 903 + a : a == 14 ? 905 : 912;
  if (h.royalWithJokerPay > h.fiveOfAKindPay && a >= 10) v = kRoyalWithJoker;
  return v;
}

}  // namespace

double jokerHandValue(const JokerHandRules& h, int flush, const int* p, int jokerRank) {
  if (p[0] == p[4]) return 0;  // five equal codes
  int jokers = 0;
  while (jokers < 5 && p[jokers] == kJokerCode) ++jokers;
  if (jokers > h.jokerCount) return 0;
  const bool f = flush != 0;
  double v;
  switch (jokers) {
    case 0: v = naturalValue(h, f, p, false); break;
    case 1: v = oneJokerValue(h, f, p); break;
    case 2: v = twoJokerValue(h, f, p); break;
    case 3: v = threeJokerValue(h, f, p); break;
    default: v = fourJokerValue(h, p); break;
  }
  if (jokers > 0 && h.jokerHasSuitAndRank == 1) {
    int asCards[5];
    for (int i = 0; i < 5; ++i) asCards[i] = p[i] == kJokerCode ? jokerRank : p[i];
    std::sort(asCards, asCards + 5, std::greater<int>());
    v = std::max(v, naturalValue(h, f, asCards, true));
  }
  if (static_cast<int>(v / 100) == 5) v = std::max(v, 505.0);
  return v;
}

void JokerHandValues::build(const JokerHandRules& rules) {
  rules_ = rules;
  const int layers = rules.jokerCard == 0 ? 13 : 1;
  values_.assign(static_cast<std::size_t>(layers) * 2 * kFiveRankMultisets, 0.0);
  const auto& multisets = fiveMultisets();
  for (int jokerRank = 2; jokerRank <= 14; ++jokerRank) {
    if (!hasLayer(jokerRank)) continue;
    for (int flush = 0; flush <= 1; ++flush) {
      double* out = values_.data() + (static_cast<std::size_t>(layerOf(jokerRank)) * 2 + flush) * kFiveRankMultisets;
      for (int i = 0; i < kFiveRankMultisets; ++i) {
        const int p[5] = {multisets[i].codes[0], multisets[i].codes[1], multisets[i].codes[2],
                          multisets[i].codes[3], multisets[i].codes[4]};
        out[i] = jokerHandValue(rules, flush, p, jokerRank);
      }
    }
  }
}

}  // namespace ps
