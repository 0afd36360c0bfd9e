// Random numbers, chunked parallel runs, flush-to-zero and the clock.
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <vector>

#include "common/parallel.h"
#include "platform/channels.h"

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

TEST(Random, AFixedSeedIsTheComputationSeed) {
  ps::setFixedSeed(99);
  EXPECT_EQ(ps::computationSeed(), 99u);
  ps::setFixedSeed(std::nullopt);
}

// A chunked sampling in the way the solvers do it: each chunk owns its
// stream and its slot, the slots are reduced in chunk order.
double sampledSum(int threads, std::uint64_t seed) {
  const std::size_t chunks = 64;
  std::vector<double> slot(chunks, 0.0);
  ps::runChunks(
      chunks, threads,
      [&](std::size_t chunk) {
        ps::Random r = ps::Random::forChunk(seed, chunk);
        double s = 0;
        for (int i = 0; i < 10000; ++i) s += r.next() * 1e-3 / (1 + i % 7);
        slot[chunk] = s;
      },
      ps::setFlushToZero);
  double total = 0;
  for (double s : slot) total += s;
  return total;
}

TEST(RunChunks, GivesTheSameFiguresOnOneAndOnEightThreads) {
  const double one = sampledSum(1, 2024);
  EXPECT_EQ(sampledSum(8, 2024), one);
  EXPECT_EQ(sampledSum(3, 2024), one);
  EXPECT_NE(sampledSum(8, 2025), one);
}

TEST(RunChunks, RunsEveryChunkOnceAndEachThreadsInitOnce) {
  for (int threads : {1, 2, 8, 100}) {
    SCOPED_TRACE(threads);
    std::vector<std::atomic<int>> runs(37);
    std::atomic<int> inits{0};
    ps::runChunks(
        runs.size(), threads, [&](std::size_t c) { ++runs[c]; }, [&] { ++inits; });
    for (auto& r : runs) EXPECT_EQ(r.load(), 1);
    EXPECT_EQ(inits.load(), std::min<int>(threads, 37));
  }
  ps::runChunks(0, 8, [](std::size_t) { FAIL(); });
}

TEST(RunChunks, RethrowsTheLowestFailingChunksExceptionOnAnyThreadCount) {
  for (int threads : {1, 8}) {
    SCOPED_TRACE(threads);
    std::atomic<int> ran{0};
    try {
      ps::runChunks(200, threads, [&](std::size_t c) {
        ++ran;
        if (c == 150) throw std::runtime_error("chunk 150");
        if (c == 40) throw ps::IoError(".\\kb=1\\13(2pairs).txt", "disk full");
      });
      ADD_FAILURE() << "nothing thrown";
    } catch (const ps::IoError& e) {
      EXPECT_EQ(e.file, ".\\kb=1\\13(2pairs).txt");
    }
    if (threads == 1) {
      EXPECT_EQ(ran.load(), 41) << "chunks after a failure are skipped";
    }
  }
}

// The window program's hook: the calling thread keeps its windows painted
// while the workers take every chunk; a hook set on another thread is not
// this thread's, so here the caller works as usual.
TEST(RunChunks, TheThreadThatSetAWaitHookWaitsInItAndTakesNoChunk) {
  const double plain = sampledSum(2, 7);
  for (bool ownHook : {true, false}) {
    SCOPED_TRACE(ownHook);
    std::atomic<int> hookCalls{0};
    auto hook = [&] { ++hookCalls; };
    if (ownHook) ps::setChunkWaitHook(hook);
    else std::thread([&] { ps::setChunkWaitHook(hook); }).join();
    const auto caller = std::this_thread::get_id();
    std::atomic<int> onCaller{0};
    ps::runChunks(6, 2, [&](std::size_t) {
      if (std::this_thread::get_id() == caller) ++onCaller;
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    });
    EXPECT_EQ(sampledSum(2, 7), plain) << "the same figures with the hook";
    if (ownHook) {
      EXPECT_EQ(onCaller.load(), 0);
      EXPECT_GE(hookCalls.load(), 1);
    } else {
      EXPECT_GT(onCaller.load(), 0);
      EXPECT_EQ(hookCalls.load(), 0);
    }
    ps::setChunkWaitHook({});
  }
}

TEST(FlushToZero, TinyResultsBecomeZero) {
#if defined(__x86_64__) || defined(__i386__) || defined(__aarch64__)
  double result = 1;
  std::thread t([&] {
    ps::setFlushToZero();
    volatile double tiny = 1e-300;
    result = tiny * 1e-10;
  });
  t.join();
  EXPECT_EQ(result, 0.0);
#else
  GTEST_SKIP();
#endif
}

TEST(WallClock, MovesForwardInSeconds) {
  const double a = ps::wallClockSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const double b = ps::wallClockSeconds();
  EXPECT_GT(a, 1.6e9);  // after 2020
  EXPECT_GE(b - a, 0.015);
  EXPECT_LT(b - a, 5.0);
}

}  // namespace
