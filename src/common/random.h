#pragma once
// Random numbers of the solvers: a small, fast generator (xoroshiro128+)
// whose draws lie strictly inside (0, 1). One per chunk of work, never shared
// between threads.
#include <cstdint>

namespace ps {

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

// The streams of the options valued in one situation of a unit of work (an
// exchange candidate, the purchase of a card, the sampling of a file line):
// each option draws from the stream of (unit, situation, option), so that
// adding, pruning or pricing an option, or writing a file, moves no other
// draw. `situation` counts the situations of the unit; options below 2^16.
// The stud game's exchange candidates and the joker game's options both
// draw from these (unitKey from unitOptionsKey in common/stream_keys.h).
struct SituationStreams {
  std::uint64_t unitKey = 0;
  std::uint64_t situation = 0;
  Random of(std::uint64_t option) const { return Random::forChunk(unitKey, (situation << 16) | option); }
};

}  // namespace ps
