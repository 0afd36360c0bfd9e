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

}  // namespace
