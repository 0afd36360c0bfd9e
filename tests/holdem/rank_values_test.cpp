// Seven-card hand values: the rank rule, the flush rule and the table of
// seven-rank values, against the plain best-of-21 evaluator of reference.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "holdem/holdem_common.h"
#include "holdem/holdem_payoff.h"
#include "holdem/holdem_rank_values.h"
#include "reference.h"

namespace {

using hetest::Card;
using hetest::kSameHand;
using hetest::sevenCardValue;

std::string describe(const std::array<Card, 7>& cards) {
  std::string s;
  for (const Card& c : cards) s += std::to_string(c.rank) + "/" + std::to_string(c.suit) + " ";
  return s;
}

// Seven cards of these ranks, in any order, without a flush.
std::array<Card, 7> withoutFlush(std::array<int, 7> ranks) {
  std::sort(ranks.begin(), ranks.end());
  return hetest::withoutFlush(ranks);
}

TEST(HoldemHandValues, TheGamesOwnExamples) {
  struct Case {
    std::array<int, 7> ranks;
    double value;
  } cases[] = {
      {{13, 13, 7, 7, 4, 4, 2}, 313.0704},   {{12, 12, 5, 5, 14, 9, 2}, 312.0514}, {{9, 9, 9, 4, 4, 4, 13}, 709.04},
      {{3, 3, 3, 13, 13, 12, 12}, 703.13},   {{12, 12, 12, 5, 5, 5, 14}, 712.05}, {{2, 2, 2, 2, 14, 14, 13}, 802.14},
      {{5, 5, 5, 5, 9, 9, 9}, 805.09},       {{8, 8, 8, 8, 13, 7, 3}, 808.13},     {{14, 13, 9, 7, 5, 3, 2}, 114.13090705},
      {{12, 11, 9, 7, 5, 3, 2}, 12.11090705}, {{14, 5, 4, 3, 2, 9, 9}, 505},       {{7, 6, 5, 4, 3, 2, 14}, 507},
      {{14, 13, 12, 11, 10, 2, 2}, 514},     {{7, 7, 7, 13, 12, 4, 2}, 407.1312},  {{11, 11, 9, 8, 7, 4, 3}, 211.090807},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ps::SevenRankValue(c.ranks), c.value, kSameHand) << describe(withoutFlush(c.ranks));
    EXPECT_NEAR(sevenCardValue(withoutFlush(c.ranks)), c.value, kSameHand) << "the reference itself";
  }
  struct FlushCase {
    std::array<int, 7> suited;  // ranks of the flush suit; 0 = none
    double value;
  } flushes[] = {
      {{14, 7, 6, 5, 4, 3, 2}, 907}, {{14, 13, 12, 11, 10, 0, 0}, 1000}, {{14, 5, 4, 3, 2, 0, 0}, 905},
      {{13, 12, 11, 10, 9, 8, 0}, 913}, {{14, 12, 9, 7, 4, 3, 0}, 614.12090704},
  };
  for (const FlushCase& c : flushes) {
    std::uint32_t mask = 0;
    for (int r : c.suited)
      if (r) mask |= 1u << r;
    EXPECT_NEAR(ps::FlushValue(mask), c.value, kSameHand) << c.value;
  }
}

// Every multiset of seven ranks that can be dealt (no rank more than four
// times), dealt without a flush.
TEST(HoldemHandValues, EverySevenRankPatternAgreesWithTheReference) {
  int patterns = 0, wrong = 0;
  hetest::forEachSevenRanks([&](const std::array<int, 7>& r) {
    ++patterns;
    const std::array<Card, 7> cards = hetest::withoutFlush(r);
    if (std::abs(ps::SevenRankValue(r) - sevenCardValue(cards)) > kSameHand && ++wrong <= 5)
      ADD_FAILURE() << describe(cards) << ps::SevenRankValue(r) << " against " << sevenCardValue(cards);
  });
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(patterns, 49205);
}

// Every set of five to seven ranks of one suit, with the other cards pairing
// the flush ranks where they can: the flush (or straight flush) decides.
TEST(HoldemHandValues, EveryFlushAgreesWithTheReference) {
  int sets = 0;
  for (std::uint32_t mask = 0; mask < (1u << 13); ++mask) {
    const int n = std::popcount(mask);
    if (n < 5 || n > 7) continue;
    ++sets;
    std::array<Card, 7> cards;
    int k = 0;
    for (int r = 2; r <= 14; ++r)
      if (mask & (1u << (r - 2))) cards[k++] = {r, 1};
    for (int i = 0; k < 7; ++i) cards[k++] = {cards[i].rank, 2 + i};
    const std::uint32_t ranks = mask << 2;
    ASSERT_NEAR(ps::FlushValue(ranks), sevenCardValue(cards), kSameHand) << describe(cards);
  }
  EXPECT_EQ(sets, 1287 + 1716 + 1716);
}

TEST(HoldemHandValues, TripleIndexCountsSortedTriples) {
  EXPECT_EQ(ps::TripleIndex(2, 2, 2), 1);
  EXPECT_EQ(ps::TripleIndex(2, 2, 3), 2);
  EXPECT_EQ(ps::TripleIndex(2, 2, 14), 13);
  EXPECT_EQ(ps::TripleIndex(2, 3, 3), 14);
  EXPECT_EQ(ps::TripleIndex(14, 14, 14), 455);
}

class RankPatternTableTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    table = new ps::RankPatternValues;
    table->fill(4);
  }
  static void TearDownTestSuite() {
    delete table;
    table = nullptr;
  }
  // The table's value of seven cards, as the game looks a hand up: the
  // flush rule when a suit holds five of them, else the entry of the hole
  // ranks, the sorted first three board ranks and the last two.
  static double lookUp(const std::array<Card, 7>& c) {
    std::uint32_t suitRanks[5] = {};
    for (const Card& card : c) suitRanks[card.suit] |= 1u << card.rank;
    for (int s = 1; s <= 4; ++s)
      if (std::popcount(suitRanks[s]) >= 5) return ps::FlushValue(suitRanks[s]);
    std::array<int, 3> flop{c[2].rank, c[3].rank, c[4].rank};
    std::sort(flop.begin(), flop.end());
    return (*table)(c[0].rank, c[1].rank, ps::TripleIndex(flop[0], flop[1], flop[2]), c[5].rank, c[6].rank);
  }
  static void checkRandomHands(int hands, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::array<Card, 52> deck;
    for (int i = 0; i < 52; ++i) deck[i] = {2 + i / 4, 1 + i % 4};
    for (int h = 0; h < hands; ++h) {
      for (int i = 0; i < 7; ++i) std::swap(deck[i], deck[i + random() % (52 - i)]);
      std::array<Card, 7> cards;
      std::copy_n(deck.begin(), 7, cards.begin());
      ASSERT_NEAR(lookUp(cards), sevenCardValue(cards), kSameHand) << describe(cards);
    }
  }
  static ps::RankPatternValues* table;
};
ps::RankPatternValues* RankPatternTableTest::table = nullptr;

// Every slot holds the value of its own seven ranks (0 where five ranks are
// equal): the layout and the fill reach every entry.
TEST_F(RankPatternTableTest, EverySlotHoldsTheValueOfItsRanks) {
  std::size_t slots = 0;
  int t = 0;
  for (int a = 2; a <= 14; ++a)
    for (int b = a; b <= 14; ++b)
      for (int c = b; c <= 14; ++c) {
        ++t;
        for (int r6 = 2; r6 <= 14; ++r6)
          for (int r7 = 2; r7 <= 14; ++r7)
            for (int r2 = 2; r2 <= 14; ++r2)
              for (int r1 = 2; r1 <= 14; ++r1) {
                ++slots;
                const double v = (*table)(r1, r2, t, r6, r7);
                const double expected = ps::SevenRankValue({r1, r2, a, b, c, r6, r7});
                if (v != expected) FAIL() << r1 << " " << r2 << " " << a << b << c << " " << r6 << " " << r7;
              }
      }
  EXPECT_EQ(slots, ps::RankPatternValues::kEntries);
}

TEST_F(RankPatternTableTest, RandomHandsAgreeWithTheReference) { checkRandomHands(50000, 1); }

// The orders number the values in rising order, so comparing orders compares
// hands; each carries its value's category and dealer level, every flush
// has its order, and a minimum game's lowest qualifying order is exact.
TEST_F(RankPatternTableTest, OrdersRankTheValuesWithTheirCategoryAndLevel) {
  const ps::RankPatternValues& t = *table;
  ASSERT_GT(t.orderCount(), 4000);  // 4824 seven-card hand values and the 0 of no hand
  ASSERT_LE(t.orderCount(), 1 << 16);
  EXPECT_EQ(t.valueOf(0), 0.0);
  for (int o = 0; o < t.orderCount(); ++o) {
    const auto order = static_cast<ps::HoldemOrder>(o);
    const double v = t.valueOf(order);
    if (o > 0) {
      ASSERT_LT(t.valueOf(static_cast<ps::HoldemOrder>(o - 1)), v) << o;
    }
    ASSERT_EQ(t.categoryOf(order), static_cast<int>(v / 100.0)) << v;
    ASSERT_EQ(t.levelOf(order), ps::DealerLevel(v)) << v;
  }
  for (std::uint32_t bits = 0; bits < (1u << 13); ++bits) {
    if (std::popcount(bits) < 5) continue;
    ASSERT_EQ(t.valueOf(t.flushOrder(bits << 2)), ps::FlushValue(bits << 2)) << bits;
  }
  for (int item = 1; item <= ps::kMinGameItems; ++item) {
    const double threshold = ps::MinGameThreshold(item);
    const ps::HoldemOrder first = t.firstOrderAtLeast(threshold);
    EXPECT_GE(t.valueOf(first), threshold) << item;
    if (first > 0) {
      EXPECT_LT(t.valueOf(static_cast<ps::HoldemOrder>(first - 1)), threshold) << item;
    }
  }
  EXPECT_EQ(t.firstOrderAtLeast(2000), t.orderCount());
}

class RankPatternTableSlow : public RankPatternTableTest {};

TEST_F(RankPatternTableSlow, AMillionRandomHandsAgreeWithTheReference) { checkRandomHands(1000000, 2); }

}  // namespace
