// Exchanges: their value against a card-by-card count, and the choices the
// pruning rule allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "threecard_test.h"

namespace {

using tctest::RefHand;
using tctest::referenceHand;
using tctest::standardPayoff;

// Reference card of a rank 2..14 and a suit 1..4.
int card(int rank, int suit) { return 4 * (rank - 2) + suit - 1; }

// Every hand a < b < c, looked up rather than valued again and again.
const RefHand& hand3(int a, int b, int c) {
  static const std::vector<RefHand> table = [] {
    std::vector<RefHand> t(52 * 52 * 52);
    for (int x = 0; x < 52; ++x)
      for (int y = x + 1; y < 52; ++y)
        for (int z = y + 1; z < 52; ++z) t[(x * 52 + y) * 52 + z] = referenceHand(x, y, z);
    return t;
  }();
  return table[(a * 52 + b) * 52 + c];
}

// The value of playing or folding `hand` against every dealer hand of the
// cards not in `gone`.
double playOrFold(const std::array<int, 3>& hand, std::uint64_t gone) {
  const RefHand p = referenceHand(hand[0], hand[1], hand[2]);
  double sum = 0;
  long n = 0;
  for (int a = 0; a < 52; ++a) {
    if (gone >> a & 1) continue;
    for (int b = a + 1; b < 52; ++b) {
      if (gone >> b & 1) continue;
      for (int c = b + 1; c < 52; ++c) {
        if (gone >> c & 1) continue;
        sum += standardPayoff(p, hand3(a, b, c));
        ++n;
      }
    }
  }
  return std::max(sum / static_cast<double>(n), -1.0);
}

// The value of keeping the cards of `hand` marked in `keep` and drawing the
// others, card by card; the discarded cards do not come back.
double exchangeValue(const std::array<int, 3>& hand, const std::array<bool, 3>& keep) {
  std::uint64_t gone = 0;
  for (int c : hand) gone |= 1ull << c;
  std::vector<int> kept;
  for (int i = 0; i < 3; ++i)
    if (keep[i]) kept.push_back(hand[i]);
  const int k = 3 - static_cast<int>(kept.size());
  double sum = 0;
  long n = 0;
  std::array<int, 3> d{};
  auto value = [&] {
    std::array<int, 3> h{};
    std::uint64_t g = gone;
    for (std::size_t i = 0; i < kept.size(); ++i) h[i] = kept[i];
    for (int i = 0; i < k; ++i) h[kept.size() + i] = d[i], g |= 1ull << d[i];
    sum += playOrFold(h, g);
    ++n;
  };
  for (d[0] = 0; d[0] < 52; ++d[0]) {
    if (gone >> d[0] & 1) continue;
    if (k == 1) { value(); continue; }
    for (d[1] = d[0] + 1; d[1] < 52; ++d[1]) {
      if (gone >> d[1] & 1) continue;
      if (k == 2) { value(); continue; }
      for (d[2] = d[1] + 1; d[2] < 52; ++d[2])
        if (!(gone >> d[2] & 1)) value();
    }
  }
  return sum / static_cast<double>(n);
}

// The standard game with the exchange of `exchangeSize` cards offered.
ps::ThreeCardSettings standardGame(int exchangeSize, double cost, bool pruning) {
  ps::ThreeCardSettings s = tctest::standardGame();
  s.exchangeAvailable[exchangeSize] = 1;
  s.exchangeCost = {0, cost, cost, cost};
  s.exchangePruning = pruning ? 1 : 0;
  return s;
}

struct ExchangeCase {
  std::array<int, 3> ranks;  // P1 >= P2 >= P3
  std::array<int, 3> suits;
  int size;                  // cards exchanged
  int choice;                // size 1: the card exchanged; size 2: the card kept
};

// A cost of -10 antes makes the exchange the play, so the solver's best value
// is the exchange's value plus 10. The solver counts the dealer's flushes
// with one available suit standing for a drawn card's suit (the player's own
// flush chances are counted exactly), so the figures agree to about 1e-3;
// a wrong weight or outcome would miss by far more.
TEST(ExchangeValue, AgreesWithCardByCardCount) {
  const ExchangeCase cases[] = {
      {{14, 9, 3}, {1, 2, 1}, 1, 2},   // the nine goes (pruning allows only it)
      {{13, 12, 5}, {3, 3, 1}, 1, 3},  // suited king-queen keeps both
      {{8, 8, 4}, {1, 2, 1}, 1, 3},    // a pair draws to its kicker's place
      {{11, 7, 2}, {1, 2, 3}, 2, 1},   // keep the jack
      {{9, 5, 2}, {1, 2, 3}, 3, 1},    // all three
  };
  for (const ExchangeCase& c : cases) {
    const ps::ThreeCardSolver solver(standardGame(c.size, -10.0, true));
    const ps::ThreeCardPlay play = solver.evaluateHand(c.ranks, c.suits);
    EXPECT_EQ(play.bestKind, c.size);
    if (c.size < 3) {
      EXPECT_EQ(play.bestChoice, c.choice);
    }
    std::array<int, 3> hand{};
    std::array<bool, 3> keep{};
    for (int i = 0; i < 3; ++i) {
      hand[i] = card(c.ranks[i], c.suits[i]);
      keep[i] = c.size == 1 ? i != c.choice - 1 : c.size == 2 ? i == c.choice - 1 : false;
    }
    EXPECT_NEAR(play.bestValue - 10.0, exchangeValue(hand, keep), 2e-3)
        << c.ranks[0] << "-" << c.ranks[1] << "-" << c.ranks[2] << " size " << c.size;
  }
}

TEST(ExchangeValue, StandingValueIsExact) {
  const ps::ThreeCardSolver solver(standardGame(1, 1.0, true));
  const std::array<int, 3> ranks = {13, 7, 4}, suits = {2, 2, 4};
  const std::array<int, 3> hand = {card(13, 2), card(7, 2), card(4, 4)};
  std::uint64_t gone = 0;
  for (int c : hand) gone |= 1ull << c;
  EXPECT_NEAR(solver.evaluateHand(ranks, suits).standValue, playOrFold(hand, gone), 1e-12);
}

// Made hands under pruning: a flush or better keeps its cards, a pair
// exchanges only its kicker, even when exchanging is paid for.
TEST(ExchangePruning, MadeHandsKeepTheirCards) {
  struct Case {
    std::array<int, 3> ranks, suits;
    int kind, choice;
  } cases[] = {
      {{13, 9, 4}, {1, 1, 1}, 0, 0},    // flush
      {{9, 8, 7}, {1, 2, 3}, 0, 0},     // straight
      {{6, 6, 6}, {1, 2, 3}, 0, 0},     // trips
      {{12, 12, 3}, {1, 2, 1}, 1, 3},   // pair above its kicker
      {{14, 5, 5}, {1, 2, 1}, 1, 1},    // pair below its kicker
  };
  ps::ThreeCardSettings s = standardGame(1, -10.0, true);
  s.exchangeAvailable = {0, 1, 1, 1};
  const ps::ThreeCardSolver solver(s);
  for (const Case& c : cases) {
    const ps::ThreeCardPlay play = solver.evaluateHand(c.ranks, c.suits);
    EXPECT_EQ(play.bestKind, c.kind) << c.ranks[0] << c.ranks[1] << c.ranks[2];
    EXPECT_EQ(play.bestChoice, c.choice) << c.ranks[0] << c.ranks[1] << c.ranks[2];
  }
  // Without pruning a paid exchange is taken whatever the hand.
  s.exchangePruning = 0;
  const ps::ThreeCardSolver free(s);
  EXPECT_GT(free.evaluateHand({13, 9, 4}, {1, 1, 1}).bestKind, 0);
}

TEST(ExchangePruning, SelectionTable) {
  struct Case {
    int k;
    std::array<int, 3> ranks, suits;
    double pv;
    int up, boxes, sel;
  } cases[] = {
      // one card, high cards
      {1, {13, 12, 5}, {1, 1, 2}, 113.1205, 0, 1, 3},   // top two close and suited
      {1, {13, 8, 6}, {1, 2, 2}, 113.0806, 0, 1, 1},    // lower two close and suited
      {1, {14, 9, 3}, {1, 2, 1}, 114.0903, 0, 1, 2},    // ace and a low card suited
      {1, {14, 13, 5}, {1, 2, 3}, 114.1305, 0, 1, 3},   // top two consecutive
      {1, {14, 9, 5}, {1, 2, 3}, 114.0905, 0, 1, 0},    // anything goes
      // one card, made hands
      {1, {9, 9, 4}, {1, 2, 1}, 209.04, 0, 1, 3},
      {1, {9, 4, 4}, {1, 2, 1}, 204.09, 0, 1, 1},
      {1, {9, 5, 2}, {1, 1, 1}, 309.0502, 0, 1, -1},
      // two cards
      {2, {9, 9, 4}, {1, 2, 1}, 209.04, 0, 1, -1},
      {2, {10, 6, 2}, {1, 2, 3}, 110.0602, 10, 1, 0},   // top card pairs the up card
      {2, {10, 6, 2}, {1, 2, 3}, 110.0602, 0, 1, 1},    // one box keeps the top card
      {2, {10, 6, 2}, {1, 2, 3}, 110.0602, 0, 3, 0},
      // three cards
      {3, {10, 6, 2}, {1, 2, 3}, 110.0602, 0, 1, 0},
      {3, {2, 2, 2}, {1, 2, 3}, 502, 0, 1, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ps::ExchangeSelection(c.k, c.ranks, c.suits, c.pv, c.up, c.boxes), c.sel)
        << c.k << ": " << c.ranks[0] << "-" << c.ranks[1] << "-" << c.ranks[2];
}

// A price nobody pays: no exchange is ever taken, standing keeps every tie.
TEST(ExchangeValue, DearExchangeIsNeverTaken) {
  ps::ThreeCardSettings s = standardGame(1, 100.0, false);
  s.exchangeAvailable = {0, 1, 1, 1};
  const ps::ThreeCardPassFigures f = ps::ThreeCardSolver(s).runPass(1, 1, 1, 2);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(f.kindOfPlayShare[k], 0.0);
}

}  // namespace
