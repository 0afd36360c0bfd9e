#pragma once
// A slow, plain hold'em hand evaluator for the tests: the best of the 21
// five-card hands of seven cards, each valued on the game's `HandValue`
// scale straight from its definition.
#include <algorithm>
#include <array>
#include <utility>

namespace hetest {

struct Card {
  int rank;  // 2..14
  int suit;  // 1..4
};

// The value of five cards.
inline double fiveCardValue(const std::array<Card, 5>& hand) {
  int count[15] = {};
  bool flush = true;
  for (const Card& c : hand) {
    ++count[c.rank];
    flush = flush && c.suit == hand[0].suit;
  }
  // Ranks ordered by how often they occur, then by rank, highest first:
  // the order in which they decide between two hands of one category.
  std::array<std::pair<int, int>, 5> groups;  // (cards, rank)
  int distinct = 0;
  for (int rank = 2; rank <= 14; ++rank)
    if (count[rank]) groups[distinct++] = {count[rank], rank};
  for (int i = 1; i < distinct; ++i)
    for (int j = i; j > 0 && groups[j - 1] < groups[j]; --j) std::swap(groups[j - 1], groups[j]);
  int r[5] = {};
  for (int i = 0; i < distinct; ++i) r[i] = groups[i].second;

  int straightTop = 0;
  if (distinct == 5) {
    if (r[0] - r[4] == 4) straightTop = r[0];
    if (r[0] == 14 && r[1] == 5) straightTop = 5;  // A-2-3-4-5
  }
  if (straightTop && flush) return straightTop == 14 ? 1000.0 : 900.0 + straightTop;
  const int top = groups[0].first, second = distinct > 1 ? groups[1].first : 0;
  if (top == 4) return 800 + r[0] + r[1] / 100.0;
  if (top == 3 && second == 2) return 700 + r[0] + r[1] / 100.0;
  if (flush) return 600 + r[0] + r[1] / 100.0 + r[2] / 1e4 + r[3] / 1e6 + r[4] / 1e8;
  if (straightTop) return 500 + straightTop;
  if (top == 3) return 400 + r[0] + r[1] / 100.0 + r[2] / 1e4;
  if (top == 2 && second == 2) return 300 + r[0] + r[1] / 100.0 + r[2] / 1e4;
  if (top == 2) return 200 + r[0] + r[1] / 100.0 + r[2] / 1e4 + r[3] / 1e6;
  const double high = r[0] + r[1] / 100.0 + r[2] / 1e4 + r[3] / 1e6 + r[4] / 1e8;
  return r[0] == 14 && r[1] == 13 ? 100 + high : high;
}

// The value of seven cards: the best of their five-card hands.
inline double sevenCardValue(const std::array<Card, 7>& cards) {
  double best = -1;
  for (int skip1 = 0; skip1 < 7; ++skip1)
    for (int skip2 = skip1 + 1; skip2 < 7; ++skip2) {
      std::array<Card, 5> hand;
      int n = 0;
      for (int i = 0; i < 7; ++i)
        if (i != skip1 && i != skip2) hand[n++] = cards[i];
      best = std::max(best, fiveCardValue(hand));
    }
  return best;
}

// Calls f(ranks) for every multiset of seven ranks that can be dealt (no
// rank more than four times), ranks ascending.
template <typename F>
void forEachSevenRanks(F&& f) {
  std::array<int, 7> r;
  for (r[0] = 2; r[0] <= 14; ++r[0])
    for (r[1] = r[0]; r[1] <= 14; ++r[1])
      for (r[2] = r[1]; r[2] <= 14; ++r[2])
        for (r[3] = r[2]; r[3] <= 14; ++r[3])
          for (r[4] = r[3]; r[4] <= 14; ++r[4])
            for (r[5] = r[4]; r[5] <= 14; ++r[5])
              for (r[6] = r[5]; r[6] <= 14; ++r[6]) {
                bool five = false;
                for (int i = 0; i + 4 < 7; ++i) five = five || r[i] == r[i + 4];
                if (!five) f(r);
              }
}

// Seven cards of these ranks (ascending) with suits that make no flush:
// card k takes suit k mod 4, so copies of a rank differ and no suit gets five.
inline std::array<Card, 7> withoutFlush(const std::array<int, 7>& ranks) {
  std::array<Card, 7> cards;
  for (int k = 0; k < 7; ++k) cards[k] = {ranks[k], k % 4 + 1};
  return cards;
}

// Two values of this scale are the same hand when they differ by less than
// the smallest step between two hands (1e-8).
constexpr double kSameHand = 1e-10;

}  // namespace hetest
