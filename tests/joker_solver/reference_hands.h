#pragma once
// Card-level references for the joker game's tests: cards with suits, the
// poker category of five natural cards by the plain rules, and the best
// category a fully wild joker can make (it becomes whatever card helps
// most, even a copy of a card already held).
#include <algorithm>
#include <array>
#include <vector>

namespace jokerref {

struct Card {
  int rank;  // 2..14, 15 the joker
  int suit;  // 1..4, 0 for the joker
};

inline std::vector<Card> naturalDeck() {
  std::vector<Card> deck;
  for (int rank = 2; rank <= 14; ++rank)
    for (int suit = 1; suit <= 4; ++suit) deck.push_back({rank, suit});
  return deck;
}

// Categories as the game numbers them: 0 nothing, 1 ace-king, 2 pair,
// 3 two pairs, 4 three of a kind, 5 straight, 6 flush, 7 full house,
// 8 four of a kind, 9 straight flush (royal included), 10 five of a kind.
inline int naturalCategory(const Card* c) {
  int count[15] = {};
  bool flush = true;
  for (int i = 0; i < 5; ++i) {
    ++count[c[i].rank];
    if (c[i].suit != c[0].suit) flush = false;
  }
  int most = 0, pairs = 0, distinct = 0, high = 0, low = 15;
  for (int r = 2; r <= 14; ++r) {
    if (count[r] == 0) continue;
    ++distinct;
    most = std::max(most, count[r]);
    pairs += count[r] == 2;
    high = std::max(high, r);
    low = std::min(low, r);
  }
  if (most == 5) return 10;
  if (most == 4) return 8;
  if (most == 3) return pairs == 1 ? 7 : 4;
  if (pairs == 2) return 3;
  if (pairs == 1) return 2;
  const bool wheel = count[14] && count[2] && count[3] && count[4] && count[5];
  const bool straight = (distinct == 5 && high - low == 4) || wheel;
  if (straight && flush) return 9;
  if (flush) return 6;
  if (straight) return 5;
  if (count[14] && count[13]) return 1;
  return 0;
}

// The category of five cards of which any may be the joker (rank 15): the
// best the joker can stand for.
inline int wildCategory(const Card* c) {
  int joker = -1;
  for (int i = 0; i < 5; ++i)
    if (c[i].rank == 15) joker = i;
  if (joker < 0) return naturalCategory(c);
  Card h[5] = {c[0], c[1], c[2], c[3], c[4]};
  int best = 0;
  for (int rank = 2; rank <= 14; ++rank)
    for (int suit = 1; suit <= 4; ++suit) {
      h[joker] = {rank, suit};
      best = std::max(best, naturalCategory(h));
    }
  return best;
}

// The rank codes of five cards, descending (the joker 15 first), and
// whether their natural cards are all of one suit.
inline void codesOf(const Card* c, int codes[5], int& flush) {
  int suit = 0;
  flush = 1;
  for (int i = 0; i < 5; ++i) {
    codes[i] = c[i].rank;
    if (c[i].rank == 15) continue;
    if (suit == 0) suit = c[i].suit;
    if (c[i].suit != suit) flush = 0;
  }
  std::sort(codes, codes + 5, [](int a, int b) { return a > b; });
}

// Calls f(cards) for every set of five of the given cards.
template <typename F>
void forEachFive(const std::vector<Card>& deck, F&& f) {
  const int n = static_cast<int>(deck.size());
  Card h[5];
  for (int a = 0; a < n; ++a) {
    h[0] = deck[a];
    for (int b = a + 1; b < n; ++b) {
      h[1] = deck[b];
      for (int c = b + 1; c < n; ++c) {
        h[2] = deck[c];
        for (int d = c + 1; d < n; ++d) {
          h[3] = deck[d];
          for (int e = d + 1; e < n; ++e) {
            h[4] = deck[e];
            f(static_cast<const Card*>(h));
          }
        }
      }
    }
  }
}

}  // namespace jokerref
