// The computation's seed and the clock.
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(ComputationSeed, AFixedSeedIsTheComputationSeed) {
  ps::setFixedSeed(99);
  EXPECT_EQ(ps::computationSeed(), 99u);
  ps::setFixedSeed(std::nullopt);
}

TEST(WallClock, MovesForwardInSeconds) {
  const double a = ps::wallClockSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const double b = ps::wallClockSeconds();
  EXPECT_GT(a, 1.6e9);  // after 2020
  EXPECT_GE(b - a, 0.015);
  EXPECT_LT(b - a, 60.0);  // a bound only a broken clock reaches, on any load
}

}  // namespace
