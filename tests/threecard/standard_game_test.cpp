// The standard casino game against a brute-force count of every player hand
// and every dealer hand: ante bonus straight 1, trips 4, straight flush 5,
// the dealer qualifies with a queen, no exchange. The published return of
// this game is -3.37% of the ante, played with "Q-6-4 or better".
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "threecard_test.h"

namespace {

using tctest::RefHand;
using tctest::referenceHand;
using tctest::standardGame;
using tctest::standardPayoff;

struct BruteForce {
  double expectedValue = 0;  // fraction of the ante
  std::vector<std::array<int, 4>> played;  // high cards played: ranks and suited flag
  std::vector<std::array<int, 4>> folded;
};

// Every player hand against every dealer hand of the other 49 cards.
BruteForce bruteForce() {
  std::vector<RefHand> hands;
  for (int a = 0; a < 52; ++a)
    for (int b = a + 1; b < 52; ++b)
      for (int c = b + 1; c < 52; ++c) hands.push_back(referenceHand(a, b, c));
  BruteForce out;
  double sum = 0;
  for (const RefHand& p : hands) {
    double play = 0;
    long n = 0;
    for (const RefHand& d : hands) {
      if (d.mask & p.mask) continue;
      ++n;
      play += standardPayoff(p, d);
    }
    play /= static_cast<double>(n);
    sum += std::max(play, -1.0);
    if (p.category == 1) (play > -1 ? out.played : out.folded).push_back({p.r[0], p.r[1], p.r[2], 0});
  }
  out.expectedValue = sum / static_cast<double>(hands.size());
  return out;
}

bool below(const std::array<int, 4>& a, int h, int m, int l) {
  return std::array<int, 3>{a[0], a[1], a[2]} < std::array<int, 3>{h, m, l};
}

TEST(StandardGame, MatchesBruteForceAndPublishedReturn) {
  const BruteForce bf = bruteForce();
  // The published figure: -3.37% of the ante.
  EXPECT_NEAR(bf.expectedValue * 100, -3.37, 0.005);

  const ps::ThreeCardSolver solver(standardGame());
  const ps::ThreeCardPassFigures f = solver.runPass(1, 1, 12345, 4);
  EXPECT_NEAR(f.expectedValue / 100, bf.expectedValue, 1e-12);
  EXPECT_NEAR(f.expectedValue, -3.37, 0.005);
  EXPECT_DOUBLE_EQ(f.totalWeight, 22100.0);

  // Q-6-4 is the lowest high card played, whatever its suits.
  for (const auto& h : bf.played) EXPECT_FALSE(below(h, 12, 6, 4)) << h[0] << h[1] << h[2];
  for (const auto& h : bf.folded) EXPECT_TRUE(below(h, 12, 6, 4)) << h[0] << h[1] << h[2];
}

TEST(StandardGame, QueenSixFourIsTheThreshold) {
  const ps::ThreeCardSolver solver(standardGame());
  for (const std::array<int, 3>& suits : {std::array<int, 3>{1, 2, 3}, {1, 1, 2}, {2, 1, 1}, {1, 2, 1}}) {
    EXPECT_GT(solver.evaluateHand({12, 6, 4}, suits).standValue, -1.0);
    EXPECT_EQ(solver.evaluateHand({12, 6, 3}, suits).standValue, -1.0);
    EXPECT_EQ(solver.evaluateHand({12, 5, 4}, suits).standValue, -1.0);
  }
}

}  // namespace
