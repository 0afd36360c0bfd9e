// The solvers' random numbers: draws strictly inside (0, 1), every index
// reached, chunk streams that depend on the seed and the chunk alone.
#include "common/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

TEST(Random, DrawsLieStrictlyInsideZeroAndOne) {
  ps::Random r(12345);
  double sum = 0, lowest = 1, highest = 0;
  const int n = 2000000;
  for (int i = 0; i < n; ++i) {
    const double u = r.next();
    ASSERT_GT(u, 0.0);
    ASSERT_LT(u, 1.0);
    lowest = std::min(lowest, u);
    highest = std::max(highest, u);
    sum += u;
  }
  EXPECT_NEAR(sum / n, 0.5, 0.001);
  EXPECT_LT(lowest, 1e-5);
  EXPECT_GT(highest, 1 - 1e-5);
}

TEST(Random, BelowCoversEveryIndexAndNoOther) {
  ps::Random r(7);
  std::vector<int> seen(4, 0);
  for (int i = 0; i < 40000; ++i) {
    const int k = r.below(4);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 4);
    ++seen[k];
  }
  for (int count : seen) EXPECT_NEAR(count, 10000, 500);
}

TEST(Random, ChunkStreamsDependOnSeedAndChunkOnly) {
  auto first = [](std::uint64_t seed, std::uint64_t chunk) {
    ps::Random r = ps::Random::forChunk(seed, chunk);
    return r.next();
  };
  EXPECT_EQ(first(1, 0), first(1, 0));
  EXPECT_NE(first(1, 0), first(1, 1));
  EXPECT_NE(first(1, 0), first(2, 0));
  EXPECT_NE(first(0, 1), first(1, 0));
}

// The raw bits, the look-ahead and the conditional step walk the very
// stream next() walks: a loop that takes its draws through them draws what
// next() would have drawn.
TEST(Random, BitsPeekAndConditionalStepFollowNext) {
  ps::Random a(99), b(99);
  for (int i = 0; i < 1000; ++i) {
    switch (i % 4) {
      case 0:
        ASSERT_EQ(ps::Random::unitOf(b.nextBits()), a.next()) << i;
        break;
      case 1: {
        const std::uint64_t peeked = b.peekBits();
        b.advanceIf(false);  // leaves the stream
        ASSERT_EQ(b.peekBits(), peeked);
        b.advanceIf(true);
        ASSERT_EQ(ps::Random::unitOf(peeked), a.next()) << i;
        break;
      }
      default:
        ASSERT_EQ(b.next(), a.next()) << i;
    }
  }
}

// A threshold separates the bits whose draw, scaled, falls below the bound
// from those whose draw reaches it, the product's rounding included: the
// draw (2x + 1) / 2^53 with 3 (2x + 1) = 2^54 - 1 is below 2/3, yet three
// times it rounds (to even) up to 2.
TEST(Random, UnitThresholdSplitsTheDrawsAtTheBound) {
  const std::uint64_t top = std::uint64_t{1} << 52;
  for (double scale : {1.0, 2.0, 3.0, 4.0, 0.7})
    for (double bound : {0.5, 1.0, 2.0, 3.0}) {
      const std::uint64_t t = ps::UnitThreshold(scale, bound);
      ASSERT_LE(t, top);
      if (t > 0) {
        EXPECT_LT(ps::Random::unitOf(t - 1) * scale, bound) << scale << " " << bound;
      }
      if (t < top) {
        EXPECT_GE(ps::Random::unitOf(t) * scale, bound) << scale << " " << bound;
      }
    }
  EXPECT_EQ(ps::UnitThreshold(1.0, 1.0), top);   // every draw lies below 1
  EXPECT_EQ(ps::UnitThreshold(2.0, 1.0), top / 2);
  const std::uint64_t roundsUp = ((std::uint64_t{1} << 54) - 1) / 3 / 2;
  EXPECT_EQ(ps::UnitThreshold(3.0, 2.0), roundsUp);
}

}  // namespace
