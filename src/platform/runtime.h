#pragma once
// Clock, random numbers, floating-point mode and worker threads.
#include <cstdint>
#include <optional>

namespace ps {

// The wall-clock time in seconds.
double wallClockSeconds();

// Flush denormal results to zero and read denormal operands as zero on the
// calling thread.
void setFlushToZero();

// A small, fast generator (xoroshiro128+) of uniform doubles strictly inside
// (0, 1). One per chunk of work, never shared between threads.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1);
  // The stream of a chunk: depends only on the computation's seed and the
  // chunk number, so results do not depend on the number of threads.
  static Random forChunk(std::uint64_t seed, std::uint64_t chunk);
  double next() {
    const std::uint64_t s0 = s_[0];
    std::uint64_t s1 = s_[1];
    const std::uint64_t result = s0 + s1;
    s1 ^= s0;
    s_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
    s_[1] = (s1 << 37) | (s1 >> 27);
    // 52 random bits, centred in their cell: never 0, never 1.
    return (static_cast<double>(result >> 12) + 0.5) * (1.0 / 4503599627370496.0);
  }
  // A uniform integer in 0..n-1.
  int below(int n) { return static_cast<int>(next() * n); }

 private:
  std::uint64_t s_[2];
};

// The seed of a new computation: the fixed seed when one is set (the script
// runner's --seed), else taken from the clock.
std::uint64_t computationSeed();
void setFixedSeed(std::optional<std::uint64_t> seed);

// Threads that a solver's chunks run on (default: the hardware's).
int workerThreads();
void setWorkerThreads(int n);  // 0 = the hardware's

}  // namespace ps
