// The hand-value table against a direct ranking of every rank triple, and
// the lines of the result files.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "common/card_names.h"
#include "reference_hand.h"
#include "threecard/threecard_files.h"
#include "threecard/threecard_values.h"

namespace {

TEST(HandValues, NamedHands) {
  const ps::ThreeCardValueTable t;
  struct Case {
    int suited, a, b, c;
    double value;
  } cases[] = {
      {1, 14, 13, 12, 700},       {1, 13, 12, 11, 613},     {1, 14, 3, 2, 603},
      {0, 3, 14, 2, 403},         {0, 4, 3, 2, 404},        {1, 14, 13, 11, 314.1311},
      {0, 5, 13, 5, 205.13},      {1, 5, 5, 13, 205.13},    {0, 14, 14, 14, 514},
      {0, 12, 3, 2, 112.0302},    {0, 11, 10, 9, 411},      {0, 11, 10, 8, 111.1008},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(t(c.suited, c.a, c.b, c.c), c.value, 1e-9) << c.a << "-" << c.b << "-" << c.c;
  // The qualifier is built the same way, so Q-3-2 compares equal to it.
  EXPECT_EQ(t(0, 12, 3, 2), ps::HighCardValue(12, 3, 2));
  EXPECT_EQ(ps::HighCardValue(13, 6, 4), t(0, 4, 13, 6));
}

// Every pair of hands (by ranks and flush flag) is ordered by the table as
// the reference ranks them, and the category is the reference's.
TEST(HandValues, OrderMatchesReferenceOverEveryRankTriple) {
  const ps::ThreeCardValueTable t;
  struct Entry {
    double value;
    int key, category;
    bool royal;
  };
  std::vector<Entry> all;
  for (int f = 0; f < 2; ++f)
    for (int a = 2; a <= 14; ++a)
      for (int b = 2; b <= a; ++b)
        for (int c = 2; c <= b; ++c) {
          if (f == 1 && (a == b || b == c)) continue;  // a pair is never suited
          // Reference cards: suit 0 for all when suited, else suits 0, 1, 2.
          const auto h = tctest::referenceHand(4 * (a - 2), 4 * (b - 2) + (f ? 0 : 1), 4 * (c - 2) + (f ? 0 : 2));
          all.push_back({t(f, a, b, c), h.key, h.category, h.royal});
          for (const auto& perm : {std::array<int, 3>{b, a, c}, {c, b, a}, {a, c, b}})
            ASSERT_EQ(t(f, perm[0], perm[1], perm[2]), t(f, a, b, c));
        }
  // Reference categories 1..6 become the table's 1..7 (flush 3, straight 4
  // keep their places; the royal has a category of its own).
  for (const Entry& e : all) {
    const int expected = e.royal ? 7 : e.category == 6 ? 6 : e.category == 5 ? 5 : e.category;
    ASSERT_EQ(ps::ThreeCardCategoryOf(e.value), expected) << e.value;
  }
  for (const Entry& x : all)
    for (const Entry& y : all) ASSERT_EQ(x.value < y.value, x.key < y.key) << x.value << " " << y.value;
}

TEST(HandValues, HighCardRanksRoundTrip) {
  for (int h = 4; h <= 14; ++h)
    for (int m = 3; m < h; ++m)
      for (int l = 2; l < m; ++l) {
        const auto r = ps::RanksOfHighCardValue(ps::HighCardValue(h, m, l));
        ASSERT_EQ(r.h, h);
        ASSERT_EQ(r.m, m);
        ASSERT_EQ(r.l, l);
      }
}

TEST(ThreeCardFiles, ExchangeLines) {
  const std::array<int, 3> cards = {142, 91, 32};  // Ac 9s 3c
  // kind 1, the nine goes; kind 2, the ace stays; kind 3, all three go.
  EXPECT_EQ(ps::FormatExchangeLine(cards, 1, 2, 0, 0.8971, -1.0), " Ac 3c ( 9s)   89.71 -100.00");
  EXPECT_EQ(ps::FormatExchangeLine(cards, 2, 1, 0, -0.5, -0.7512), " Ac ( 9s 3c)  -50.00  -75.12");
  EXPECT_EQ(ps::FormatExchangeLine(cards, 3, 1, 124, -0.25, -1.0), " ( Ac 9s 3c) | Qh  -25.00 -100.00");
  std::array<int, 15> unseen{};
  for (int r = 2; r <= 14; ++r) unseen[r] = r % 5;
  EXPECT_EQ(ps::FormatRemainingRanksLine(unseen), "    2 3 4 0 1 2 3 4 0 1 2 3 4");
  EXPECT_EQ(ps::cardName(154), "jo");
  EXPECT_EQ(ps::cardName(0), "  ");
  EXPECT_EQ(ps::cardName(101), "Ts");
}

TEST(ThreeCardFiles, MinimalCombinationBlock) {
  std::array<double, 13> slots;
  slots.fill(999.0);
  slots[0] = ps::HighCardValue(12, 6, 4);
  using Lines = std::vector<std::string>;
  EXPECT_EQ(ps::MinimalCombinationLines(slots, 0, 12), (Lines{"   Minimal Combination", " Q 6 4"}));

  // With an up card: the up cards 2..J share slot 0; Q, K and A have their
  // own. A slot without a high card (nothing played, or only a pair) is "--".
  slots[1] = ps::HighCardValue(12, 9, 2);
  slots[2] = 999.0;
  slots[3] = 202.05;
  EXPECT_EQ(ps::MinimalCombinationLines(slots, 1, 12),
            (Lines{"   Minimal Combination", "B=2.. J   Q 6 4", "   B= Q   Q 9 2", "   B= K   --", "   B= A   --"}));
  // The lowest qualifier top (4) lists every up card from 4 on.
  EXPECT_EQ(ps::MinimalCombinationLines(slots, 1, 4).size(), 2u + 11u);
}

}  // namespace
