// Six cards are sorted by card code, highest first (a joker first of all),
// and read three ways: P, their ranks; S, the cards of the main suit first
// (highest first, the others after them as they stood); D, with one pair,
// the ranks without the pair's second card. Groups of equal ranks decide
// the rest.
#include "joker_solver/joker_six_cards.h"

#include <algorithm>
#include <functional>

#include "stud_eval/hand_values.h"

namespace ps {

namespace {

struct SixRanks {
  int P[7] = {}, S[7] = {}, D[7] = {};  // 1-based
  int pairs = 0;      // g: equal neighbours
  int grouped = 0;    // u: cards in groups
  int topGroup = 0;   // P(L): the rank of the highest group
  int lowPair = 0;    // the rank of the second group of two or more (two pairs)
  int largest = 0;    // the rank of the largest group (four of a kind, three of a kind)
};

SixRanks readSix(const int* codes, int mainSuit) {
  int c[6];
  std::copy(codes, codes + 6, c);
  std::sort(c, c + 6, std::greater<int>());
  SixRanks r;
  for (int i = 0; i < 6; ++i) r.P[i + 1] = r.S[i + 1] = c[i] / 10;
  bool marked[7] = {};
  for (int i = 6; i >= 2; --i)
    if (r.P[i] == r.P[i - 1]) {
      ++r.pairs;
      marked[i] = marked[i - 1] = true;
      r.topGroup = r.P[i];
    }
  for (int i = 1; i <= 6; ++i) r.grouped += marked[i];
  // Groups from the highest rank down: the second one is the low pair, the
  // biggest (the higher on equal sizes) the four or three of a kind.
  int groupsSeen = 0, largestSize = 0;
  for (int i = 1; i <= 6;) {
    int j = i;
    while (j <= 6 && r.P[j] == r.P[i]) ++j;
    if (j - i >= 2) {
      if (++groupsSeen == 2) r.lowPair = r.P[i];
      if (j - i > largestSize) largestSize = j - i, r.largest = r.P[i];
    }
    i = j;
  }
  int s = 1;
  for (int i = 0; i < 6; ++i)
    if (c[i] != 150 && c[i] % 10 == mainSuit) r.S[s++] = c[i] / 10;
  int d = 1;
  bool skipped = false;
  for (int i = 1; i <= 6; ++i) {
    if (r.pairs == 1 && !skipped && i >= 2 && r.P[i] == r.P[i - 1]) {
      skipped = true;
      continue;
    }
    r.D[d++] = r.P[i];
  }
  return r;
}

// Six natural cards (a joker standing as a card of its rank: `jokerAsCard`,
// whose straight flush up to the ace is the royal with joker, 913).
double naturalSix(const JokerHandRules& h, const SixRanks& r, int suited, bool jokerAsCard) {
  const int kw = h.kickerWeight;
  const int* P = r.P;
  const int* S = r.S;
  const int* D = r.D;
  auto straightFlush = [&](int top, int second) { return top == 14 && !jokerAsCard ? 914.0 : 900.0 + second; };
  if (suited >= 6) {
    if (S[1] - S[5] == 4) return straightFlush(S[1], S[2]);
    if (S[2] - S[6] == 4) return 900 + S[3];
    if (S[1] == 14 && S[3] == 5) return 905;
    return kFlush + kw * S[1];
  }
  if (suited == 5) {
    if (S[1] - S[5] == 4) return straightFlush(S[1], S[2]);
    if (S[1] == 14 && S[2] == 5) return 905;
    return kFlush + kw * S[1];
  }
  if (r.pairs == 0) {
    if (P[1] - P[5] == 4) return 500 + P[2];
    if (P[2] - P[6] == 4) return 500 + P[3];
    if (P[1] == 14 && P[3] == 5) return 505;
  } else if (r.pairs == 1) {
    if (D[1] - D[5] == 4 || (D[1] == 14 && D[2] == 5)) return 500 + D[2];
  }
  switch (r.pairs) {
    case 0:
      if (P[2] == 13) return 100 + P[3] + 0.01 * kw * P[4];  // ace-king
      return jokerHighCardCode(h.standingQualifier, P + 1);
    case 1:
      return 200 + r.topGroup + 0.01 * kw * (r.topGroup != P[1] ? P[1] : P[3]);
    case 2:
      if (r.grouped == 4) return 300 + r.topGroup + 0.01 * kw * r.lowPair;
      return 400 + r.topGroup;
    case 3:
      if (r.grouped == 5) return 700 + r.topGroup;
      if (r.grouped == 4) return 800 + r.largest;
      return 300 + r.topGroup + 0.01 * kw * r.lowPair;  // three pairs: the two highest
    default:
      // Two threes make a full house of the higher; four (or five) of a
      // kind with a pair counts the four, whichever rank is higher.
      if (r.largest != 0 && P[3] == P[4]) return 800 + r.largest;
      return 700 + r.topGroup;
  }
}

// One joker (P1) and five natural cards P2..P6.
double oneJokerSix(const JokerHandRules& h, const SixRanks& r, int suited) {
  const JokerRules& j = h.rules;
  const int kw = h.kickerWeight;
  const int* P = r.P;
  const int* S = r.S;
  const int* D = r.D;
  if (suited >= 6) {
    if (j.plusFourToStraightFlush == 1) {
      if (S[1] - S[4] == 3 && S[1] <= 13) return 900 + S[1];
      if (S[1] - S[4] <= 4) return 899 + S[1];
      if (S[2] - S[5] <= 4) return 900 + S[2];
      if (S[1] == 14 && S[3] <= 5) return 905;
      return kFlush + kw * S[1];
    }
    if (S[1] - S[5] == 4) return 900 + S[2];
    if (S[1] == 14 && S[2] == 5) return 905;
    return kFlush + kw * S[1];
  }
  if (suited == 5) {
    if (j.plusFourToStraightFlush == 1) {
      if (S[1] - S[4] == 3 && S[1] <= 13) return 900 + S[1];
      if (S[1] - S[4] <= 4) return 899 + S[1];
      if (S[1] == 14 && S[2] <= 5) return 905;
    }
    if (j.plusFourToFlush == 1) return kFlush + kw * S[1];
  }
  // Not suited (or four of a suit that make nothing with the joker).
  if (r.pairs == 0) {
    if (j.plusFourToStraight == 1) {
      if (P[2] - P[5] <= 4) return 499 + P[2];
      if (P[3] - P[6] <= 4) return 499 + P[3];
      if (P[2] == 14 && P[4] <= 5) return 505;
    } else {
      if (P[2] - P[6] == 4) return 500 + P[3];
      if (P[2] == 14 && P[3] == 5) return 505;
    }
  } else if (r.pairs == 1 && j.plusFourToStraight == 1) {
    if (D[2] - D[5] <= 4) return 499 + D[2];
    if (D[2] == 14 && D[3] <= 5) return 505;
  }
  switch (r.pairs) {
    case 0:
      if (j.plusHighCard == 1) return 200 + P[2] + 0.01 * kw * P[3];
      if (P[3] == 13) return 100 + P[4] + 0.01 * kw * P[5];  // ace-king
      return jokerHighCardCode(h.standingQualifier, P + 1);
    case 1:
      if (j.plusPair == 2) return 400 + r.topGroup;
      if (j.plusPair == 1) return 300 + P[2] + 0.01 * kw * P[4];
      return 200 + r.topGroup + 0.01 * kw * (r.topGroup == P[2] ? P[4] : P[2]);
    case 2:
      if (r.grouped == 4) return j.plusTwoPairs == 1 ? 700 + r.topGroup : 300 + r.topGroup + 0.01 * kw * r.lowPair;
      if (j.plusTrips == 2) return 800 + r.topGroup;
      if (j.plusTrips == 1) return 700 + r.topGroup;
      return 400 + r.topGroup;
    default:
      // A natural full house: the joker joins the three (four of a kind
      // of their rank) or the hand stays a full house.
      if (r.grouped == 5) return j.plusTrips == 2 ? 800 + r.largest : 700 + r.topGroup;
      return j.plusQuads == 1 ? 1000 : 800 + r.topGroup;
  }
}

int countSuit(const int* codes, int suit) {
  int n = 0;
  for (int i = 0; i < 6; ++i) n += codes[i] != 150 && codes[i] % 10 == suit;
  return n;
}

}  // namespace

double jokerSixCardValue(const JokerHandRules& h, const int cards[6], int suited, int mainSuit, int jokerRank) {
  const SixRanks r = readSix(cards, mainSuit);
  if (r.P[1] != 15) return naturalSix(h, r, suited, false);
  double v = oneJokerSix(h, r, suited);
  if (h.jokerHasSuitAndRank == 1) {
    // The joker as the card of its rank in the first suit.
    int asCard[6];
    for (int i = 0; i < 6; ++i) asCard[i] = cards[i] == 150 ? 10 * jokerRank + 1 : cards[i];
    v = std::max(v, naturalSix(h, readSix(asCard, mainSuit), countSuit(asCard, mainSuit), true));
  }
  return v;
}

}  // namespace ps
