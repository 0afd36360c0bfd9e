// Omaha hand values: the five-card table, the rank table and the evaluation
// of a hand, against the plain evaluation of omaha_reference.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>

#include "omaha/omaha_values.h"
#include "omaha_reference.h"

namespace {

using ps::OmahaHandValues;

// Values differ by at least 1e-8 (the last kicker's step); arithmetic in
// another order may differ in the last bits.
constexpr double kSameValue = 1e-9;

const OmahaHandValues& tables() {
  static const auto t = std::make_unique<OmahaHandValues>(4);
  return *t;
}

// A card code 10 * rank + suit from a text such as "Ah" (suits s c d h).
int card(const char* text) {
  const std::string ranks = "23456789TJQKA", suits = "scdh";
  return 10 * (static_cast<int>(ranks.find(text[0])) + 2) + static_cast<int>(suits.find(text[1])) + 1;
}

ps::OmahaCards cards(std::array<const char*, 8> texts) {
  ps::OmahaCards c{};
  for (int i = 0; i < 8; ++i) c[i] = card(texts[i]);
  return c;
}

// The number of the sorted triple of three ranks in any order.
int tripleOf(int r1, int r2, int r3) {
  int r[3] = {r1, r2, r3};
  std::sort(r, r + 3);
  return ps::TripleIndex(r[0], r[1], r[2]);
}

double evaluate(const ps::OmahaCards& c) {
  return ps::EvaluateOmahaHand(tables(), c, tripleOf(c[0] / 10, c[1] / 10, c[2] / 10),
                               tripleOf(c[3] / 10, c[4] / 10, c[5] / 10), c[6] / 10, c[7] / 10);
}

TEST(OmahaValues, NamedFiveCardHands) {
  struct Case {
    bool flush;
    std::array<int, 5> ranks;
    double value;
  } cases[] = {
      {false, {13, 13, 5, 5, 2}, 313.0502},   {false, {14, 9, 9, 4, 4}, 309.0414},
      {false, {9, 9, 4, 4, 4}, 704.09},       {false, {4, 9, 4, 9, 4}, 704.09},
      {false, {14, 2, 2, 2, 2}, 802.14},      {true, {14, 13, 12, 11, 10}, 1000.0},
      {false, {10, 11, 12, 13, 14}, 514.0},   {true, {14, 5, 4, 3, 2}, 905.0},
      {false, {2, 3, 4, 5, 14}, 505.0},       {false, {14, 13, 7, 4, 2}, 114.13070402},
      {false, {14, 12, 7, 4, 2}, 14.12070402}, {true, {14, 12, 7, 4, 2}, 614.12070402},
      {true, {13, 12, 11, 10, 9}, 913.0},     {false, {7, 7, 7, 13, 2}, 407.1302},
      {true, {9, 9, 4, 4, 4}, 704.09},
  };
  for (const Case& c : cases) {
    const auto& r = c.ranks;
    EXPECT_NEAR(ps::FiveCardHandValue(c.flush, r), c.value, kSameValue) << c.value;
    EXPECT_NEAR(tables().handValue(c.flush, r[0], r[1], r[2], r[3], r[4]), c.value, kSameValue) << c.value;
  }
}

// Every five-card rank pattern, with and without a flush: the table holds
// the reference value, in every order of the ranks, and the orders number
// the distinct values of the game (7462 as in any five-card poker).
TEST(OmahaValues, FiveCardTableMatchesTheReference) {
  const OmahaHandValues& t = tables();
  ASSERT_EQ(t.orderCount(), 7462);
  for (int flush = 0; flush < 2; ++flush)
    for (int a = 2; a <= 14; ++a)
      for (int b = 2; b <= 14; ++b)
        for (int c = 2; c <= 14; ++c)
          for (int d = 2; d <= 14; ++d)
            for (int e = 2; e <= 14; ++e) {
              if (a == b && b == c && c == d && d == e) continue;
              const std::array<int, 5> r{a, b, c, d, e};
              const bool suited = flush && std::set<int>(r.begin(), r.end()).size() == 5;
              const double expected = omahatest::referenceValue(r, suited);
              const double v = t.handValue(flush, a, b, c, d, e);
              ASSERT_NEAR(v, expected, kSameValue) << a << b << c << d << e << " flush " << flush;
              ASSERT_EQ(t.valueOf(t.handOrder(flush, a, b, c, d, e)), v);
              ASSERT_EQ(t.categoryOf(t.handOrder(flush, a, b, c, d, e)), static_cast<int>(v / 100));
            }
}

// Triple n has the ranks that TripleIndex numbers n.
TEST(OmahaValues, RanksOfEveryTriple) {
  for (int n = 1; n <= ps::kRankTriples; ++n) {
    const ps::RankTriple& t = ps::RankTripleOf(n);
    ASSERT_TRUE(t.a <= t.b && t.b <= t.c) << n;
    ASSERT_EQ(ps::TripleIndex(t.a, t.b, t.c), n);
  }
}

// Every hole triple against random boards (the fourth and fifth rank in any
// relation to the triple): the rank table holds the best value without a
// flush of the thirty hands.
TEST(OmahaValues, RankTableHoldsTheBestHandWithoutFlush) {
  const OmahaHandValues& t = tables();
  std::mt19937 random(7);
  for (int n = 0; n < 1500; ++n) {
    int board[5];
    do {
      for (int& r : board) r = static_cast<int>(random() % 13) + 2;
    } while (std::count(board, board + 5, board[0]) == 5);
    const int boardTriple = tripleOf(board[0], board[1], board[2]);
    // Suits that make no flush: the board's cards and the hole's differ.
    const int boardCards[5] = {10 * board[0] + 1, 10 * board[1] + 2, 10 * board[2] + 3, 10 * board[3] + 4,
                               10 * board[4] + 1};
    for (int hole = 1; hole <= ps::kRankTriples; ++hole) {
      const ps::RankTriple& h = ps::RankTripleOf(hole);
      const int holeCards[3] = {10 * h.a + 2, 10 * h.b + 3, 10 * h.c + 4};
      const double expected = omahatest::referenceOmaha(holeCards, boardCards);
      ASSERT_NEAR(t.valueOf(t.rankOrder(hole, boardTriple, board[3], board[4])), expected, kSameValue)
          << "hole " << hole << " board " << board[0] << " " << board[1] << " " << board[2] << " " << board[3]
          << " " << board[4];
    }
  }
}

TEST(OmahaValues, NamedHands) {
  struct Case {
    std::array<const char*, 8> cards;  // three hole cards, five board cards
    double value;
  } cases[] = {
      // A flush needs two hole cards of the board's suit: one is not enough.
      {{"Ah", "Ks", "2c", "9h", "8h", "3h", "Jd", "4c"}, 114.13110908},
      // Two hole cards of the suit make the flush.
      {{"Ah", "Kh", "2c", "9h", "8h", "3h", "Jd", "4c"}, 614.13090803},
      // The full evaluation weighs the hands without a flush too: nines
      // full of kings beat the ace-high flush.
      {{"As", "Ks", "9h", "9s", "2s", "5s", "9d", "Kc"}, 709.13},
      // Exactly two hole cards: three aces in the hole make a pair.
      {{"Ah", "Ad", "Ac", "Ks", "Qd", "Jh", "7c", "2c"}, 214.131211},
      // Four board cards of one suit and one hole card of it: no flush.
      {{"Qh", "Ts", "3c", "Ah", "Kh", "Jh", "9h", "4s"}, 514.0},
      {{"Qh", "Th", "3c", "Ah", "Kh", "Jh", "9h", "4s"}, 1000.0},
      {{"Qh", "9h", "3c", "Ah", "Kh", "Jh", "Th", "4s"}, 913.0},
      {{"5h", "4h", "9c", "Ah", "2h", "3h", "Th", "Js"}, 905.0},
  };
  for (const Case& c : cases) {
    const ps::OmahaCards hand = cards(c.cards);
    EXPECT_NEAR(evaluate(hand), c.value, kSameValue) << c.cards[0] << c.cards[1] << c.cards[2];
    EXPECT_NEAR(omahatest::referenceOmaha(hand.data(), hand.data() + 3), c.value, kSameValue);
  }
}

// Random deals of eight cards from one deck: twenty thousand in every leg,
// a million in Release.
void expectRandomHandsMatchTheReference(int hands) {
  std::mt19937_64 random(2024);
  std::array<int, 52> deck;
  for (int i = 0; i < 52; ++i) deck[i] = 10 * (i / 4 + 2) + i % 4 + 1;
  for (int n = 0; n < hands; ++n) {
    for (int i = 0; i < 8; ++i) std::swap(deck[i], deck[i + random() % (52 - i)]);
    ps::OmahaCards hand;
    std::copy(deck.begin(), deck.begin() + 8, hand.begin());
    ASSERT_NEAR(evaluate(hand), omahatest::referenceOmaha(hand.data(), hand.data() + 3), kSameValue)
        << "deal " << n;
  }
}

TEST(OmahaValues, RandomHandsMatchTheReference) { expectRandomHandsMatchTheReference(20000); }

TEST(OmahaValuesHeavy, MillionRandomHandsMatchTheReference) { expectRandomHandsMatchTheReference(1000000); }

}  // namespace
