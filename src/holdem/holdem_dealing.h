#pragma once
// The dealing of a hold'em pass (holdem_dealing.cpp): the card combinations
// of a rank pattern, the suit classes of a street card, the turn and river
// cards of a flop situation and the suit cases of a flop. Shared by the
// showdown tallies (holdem_showdown.cpp) and the street decisions
// (holdem_main_enumeration.cpp).
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/random.h"
#include "holdem/holdem_main_enumeration.h"
#include "common/binomial.h"

namespace ps {
namespace holdem {

constexpr SuitMask kAllSuits = 0xF;

// The card combinations of sorted ranks from the cards left of each rank:
// the product of C(count, n) over each run of n equal ranks.
template <std::size_t N>
double rankPatternWeight(const std::array<int, 15>& count, const std::array<int, N>& ranks) {
  double w = 1;
  for (std::size_t i = 0; i < N;) {
    std::size_t n = 1;
    while (i + n < N && ranks[i + n] == ranks[i]) ++n;
    w *= binomial(count[ranks[i]], static_cast<int>(n));
    i += n;
  }
  return w;
}

// The suit that decides the street card's classes and how many cards of it
// count. After the flop: a suit with three of the player's five cards, else
// the flop's most frequent suit (the first of equals) with its flop count.
// After the turn: a suit with four of the six, else the board's most
// frequent suit with its board count.
struct FlushSuit {
  int suit = 0, count = 0;
};
FlushSuit flushSuitOf(HoldemCard h1, HoldemCard h2, const HoldemCard* board, int boardCards, int enough);

// The suit classes of a street card of rank r (`DrawStreetCard`): one card
// of a random free suit carrying the weight of the rank's n cards, or, when
// the flush suit's card of that rank is free and `flush.count` >= 2, that
// card with weight 1 apart and a random card of another suit for the rest.
// `k` scales the weights (0.5 for a river card of the turn card's rank when
// their order does not matter). body(weight, card, cards left).
template <typename Body>
void drawStreetCard(const DeckLeft& before, int r, FlushSuit flush, double k, Random& random, Body&& body) {
  const int n = before.count[r];
  if (n * k <= 0) return;
  DeckLeft after = before;
  after.count[r] = n - 1;
  const SuitMask free = before.free[r];
  if (flush.count >= 2 && (free >> flush.suit & 1)) {
    const double rest = n * k - k;
    if (rest > 0) {
      const int s = PickFreeSuit(static_cast<SuitMask>(free & ~(1u << flush.suit)), random);
      if (s >= 0) {
        after.free[r] = static_cast<SuitMask>(free & ~(1u << s));
        body(rest, HoldemCard{r, s}, after);
      }
    }
    after.free[r] = static_cast<SuitMask>(free & ~(1u << flush.suit));
    body(k, HoldemCard{r, flush.suit}, after);
    return;
  }
  const int s = PickFreeSuit(free, random);
  if (s < 0) return;  // no card of the rank can be dealt: it weighs 0
  after.free[r] = static_cast<SuitMask>(free & ~(1u << s));
  body(n * k, HoldemCard{r, s}, after);
}

// The stream of the river cards under one turn card.
std::uint64_t riverKey(std::uint64_t situationKey, HoldemCard turn);

// Every turn card class of a flop situation: body(weight, card, cards left,
// the flush suit for the river, the key of the river stream).
template <typename Body>
void forEachTurn(const DeckLeft& left, HoldemCard h1, HoldemCard h2, std::array<HoldemCard, 5>& board,
                 std::uint64_t situationKey, Body&& body) {
  Random random(situationKey);
  const FlushSuit flopFlush = flushSuitOf(h1, h2, board.data(), 3, 3);
  for (int t = 2; t <= 14; ++t)
    drawStreetCard(left, t, flopFlush, 1.0, random, [&](double wt, HoldemCard turn, const DeckLeft& afterTurn) {
      board[3] = turn;
      body(wt, afterTurn, flushSuitOf(h1, h2, board.data(), 4, 4), riverKey(situationKey, turn));
    });
}

// Every turn and river card class of a flop situation where their order does
// not matter: a river of the turn card's rank or above, half weight when the
// ranks are equal. body(turn weight, river weight, cards left), with the
// street cards in board[3] and board[4].
template <typename Body>
void forEachTurnAndRiver(const DeckLeft& left, HoldemCard h1, HoldemCard h2, std::array<HoldemCard, 5>& board,
                         std::uint64_t situationKey, Body&& body) {
  forEachTurn(left, h1, h2, board, situationKey,
              [&](double wt, const DeckLeft& afterTurn, FlushSuit turnFlush, std::uint64_t rkey) {
                Random random(rkey);
                const int t = board[3].rank;
                for (int v = t; v <= 14; ++v)
                  drawStreetCard(afterTurn, v, turnFlush, v == t ? 0.5 : 1.0, random,
                                 [&](double wv, HoldemCard river, const DeckLeft& afterRiver) {
                                   board[4] = river;
                                   body(wt, wv, afterRiver);
                                 });
              });
}

// The suit cases of a flop rank pattern f1 <= f2 <= f3. The cases before
// the last count exactly the flops that share suits with the player's
// cards (one representative where several suits are alike); the last takes
// the weight left and a random flop among the configurations they do not
// cover. The player holds (r1, s) and (r2, c) off suit, (r1, s) and (r2, s)
// suited (suits 0 and 1).
constexpr int kOffsuitFlopCases = 10, kSuitedFlopCases = 9;
constexpr int kNoSuit = -1;

struct FlopCase {
  double weight = 0;
  std::array<int, 3> suit{kNoSuit, kNoSuit, kNoSuit};  // the fixed suits
  std::array<SuitMask, 3> random{};                    // else a random suit of these
  bool remainder = false;                              // the last case
};

// Case `k` (1 .. the number of cases) of the flop ranks `f` for the hole
// ranks r1, r2; `remainder` is the weight the earlier cases left.
FlopCase flopCase(int k, const std::array<int, 3>& f, int r1, int r2, bool suited, const DeckLeft& hole,
                  double remainder);
// Deals a case's flop into board[0..2], taking its cards from `left`; false
// when the case cannot be dealt.
bool dealFlopCase(const FlopCase& c, const std::array<int, 3>& f, bool suited, DeckLeft& left, Random& random,
                  std::array<HoldemCard, 5>& board);

}  // namespace holdem
}  // namespace ps
