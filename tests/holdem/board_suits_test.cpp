// The board's suits drawn at once: every sequence of choices among the free
// cards equally likely, and what it says of the flush suit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

#include "holdem/holdem_board_suits.h"

namespace {

// A board 5 5 9 J K with a hole card of rank 5 (suit 0) and one of rank J
// (suit 1): the first 5 has three free cards, the second two, the J three.
TEST(HoldemBoardSuits, EverySequenceIsDrawnAlikeWithItsFlushSuit) {
  const std::array<int, 5> ranks{5, 5, 9, 11, 13};
  std::array<ps::SuitMask, 15> free;
  free.fill(0xF);
  free[5] = 0xE;
  free[11] = 0xD;
  ps::BoardSuitTables tables;
  const int id = tables.tableOf(ranks, free);
  EXPECT_EQ(tables.tableOf(ranks, free), id);  // one table per layout

  // The same sequences counted here: (flush suit, positions) -> how many.
  std::map<std::pair<int, unsigned>, int> expected;
  int sequences = 0;
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b)
      for (int c = 0; c < 4; ++c)
        for (int d = 0; d < 4; ++d)
          for (int e = 0; e < 4; ++e) {
            if (a == 0 || b == 0 || b == a || d == 1) continue;
            ++sequences;
            const int suit[5] = {a, b, c, d, e};
            int flush = -1;
            unsigned positions = 0;
            for (int s = 0; s < 4; ++s) {
              int n = 0;
              for (int i = 0; i < 5; ++i) n += suit[i] == s;
              if (n >= 3) flush = s;
            }
            for (int i = 0; i < 5; ++i)
              if (suit[i] == flush) positions |= 1u << i;
            ++expected[{flush, positions}];
          }
  ASSERT_EQ(sequences, 3 * 2 * 4 * 3 * 4);

  // Drawing often enough meets every outcome in about its share.
  ps::Random random(3);
  const ps::BoardSuitTables::Table table = tables.table(id);
  std::map<std::pair<int, unsigned>, int> seen;
  const int draws = 200000;
  for (int k = 0; k < draws; ++k) {
    const ps::BoardSuitTables::Outcome o = table.draw(random);
    ++seen[{o.flushSuit(), o.positions()}];
    const int onSuit = o.flushSuit() < 0 ? 0 : __builtin_popcount(o.positions());
    ASSERT_EQ(o.cards(), onSuit);
    // The two 5s took two of the three free ones; the J one of three.
    ASSERT_EQ(__builtin_popcount(o.freeAfter(0)), 1);
    ASSERT_EQ(o.freeAfter(0), o.freeAfter(1));
    ASSERT_EQ(__builtin_popcount(o.freeAfter(3)), 2);
    ASSERT_EQ(__builtin_popcount(o.freeAfter(2)), 3);
  }
  ASSERT_EQ(seen.size(), expected.size());
  for (const auto& [outcome, count] : expected) {
    const double share = static_cast<double>(count) / sequences;
    EXPECT_NEAR(seen[outcome] / static_cast<double>(draws), share, 5 * std::sqrt(share / draws) + 1e-9)
        << outcome.first << " " << outcome.second;
  }
}

}  // namespace
