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
  double next() { return unitOf(nextBits()); }
  // The 52 random bits behind next(): next() is unitOf(nextBits()). A loop
  // that only compares draws with fixed bounds can compare the bits with
  // the bounds' thresholds (UnitThreshold) and skip the conversion.
  std::uint64_t nextBits() {
    const std::uint64_t s0 = s_[0];
    std::uint64_t s1 = s_[1];
    const std::uint64_t result = s0 + s1;
    s1 ^= s0;
    s_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
    s_[1] = (s1 << 37) | (s1 >> 27);
    return result >> 12;
  }
  // The bits nextBits() would give, without taking them; advanceIf(true)
  // takes them, advanceIf(false) leaves the stream as it is. For loops that
  // decide without a branch whether a draw is used.
  std::uint64_t peekBits() const { return (s_[0] + s_[1]) >> 12; }
  void advanceIf(bool take) {
    const std::uint64_t s0 = s_[0], s1 = s_[1];
    const std::uint64_t x = s1 ^ s0;
    const std::uint64_t n0 = ((s0 << 24) | (s0 >> 40)) ^ x ^ (x << 16);
    const std::uint64_t n1 = (x << 37) | (x >> 27);
    const std::uint64_t mask = 0 - static_cast<std::uint64_t>(take);
    s_[0] = s0 ^ ((n0 ^ s0) & mask);
    s_[1] = s1 ^ ((n1 ^ s1) & mask);
  }
  // 52 random bits as a draw, centred in their cell: never 0, never 1.
  static double unitOf(std::uint64_t bits) {
    return (static_cast<double>(bits) + 0.5) * (1.0 / 4503599627370496.0);
  }
  // A uniform integer in 0..n-1.
  int below(int n) { return static_cast<int>(next() * n); }

 private:
  std::uint64_t s_[2];
};

// The least bits b (0 .. 2^52) with unitOf(b) * scale >= bound, for a
// scale > 0: unitOf(b) * scale < bound exactly when b is below it, the
// rounding of the product included (it only grows with b).
std::uint64_t UnitThreshold(double scale, double bound);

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
