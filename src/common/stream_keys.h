#pragma once
// The keys of the random streams. Every stream a computation draws from is
// Random::forChunk(key, number) or Random(key): the key names the
// computation (its seed) and a family of streams, the number a member of
// the family (a unit or chunk of work). Keys and numbers are built from the
// seed and the chunk's coordinates by the functions below, and only by
// them, so that each stream is the same, bit for bit, wherever it is drawn
// and on any number of threads. Several formulas live side by side because
// each game keeps its own streams: two formulas that give different values
// cannot be merged without moving the figures.
#include <cstdint>
#include <initializer_list>

namespace ps {

// The 64-bit fraction of the golden ratio, the step that spreads
// consecutive numbers over the whole range.
inline constexpr std::uint64_t kGoldenStep = 0x9E3779B97F4A7C15ull;
// An odd multiplier that spreads a stream number before it is mixed in.
inline constexpr std::uint64_t kStreamSpread = 0xD1B54A32D192ED03ull;

// A 64-bit value every bit of which depends on every bit of x (SplitMix64:
// one golden step, then its finaliser).
constexpr std::uint64_t mixKey(std::uint64_t x) {
  x += kGoldenStep;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// The n-th family of streams under a seed (n from 1): seed ^ golden x n.
constexpr std::uint64_t nthFamilyKey(std::uint64_t seed, std::uint64_t n) { return seed ^ (kGoldenStep * n); }
// The streams of one box count (three-card poker's passes, Omaha's flop
// pass): the family numbered by the boxes.
constexpr std::uint64_t boxCountKey(std::uint64_t seed, int boxes) {
  return nthFamilyKey(seed, static_cast<std::uint64_t>(boxes));
}
// The option streams of one unit of work of the stud games (see
// SituationStreams): the family numbered by the unit plus one.
constexpr std::uint64_t unitOptionsKey(std::uint64_t seed, std::uint64_t unit) { return nthFamilyKey(seed, unit + 1); }

// A family of streams named by a fixed tag: seed ^ tag.
constexpr std::uint64_t taggedKey(std::uint64_t seed, std::uint64_t tag) { return seed ^ tag; }
// The tags in use.
inline constexpr std::uint64_t kClassLineSamplingTag = 0x6B62636C6173734Cull;  // the stud class files' sampling
inline constexpr std::uint64_t kOmahaBlindPassTag = 0x6A09E667F3BCC908ull;     // Omaha's blind-bet pass

// The first stream number of a numbered pass of the stud games (the stud
// game counts its passes, the joker game numbers them by the box count):
// the pass in bits 40 and up, its units' numbers below.
constexpr std::uint64_t passStreamBase(std::uint64_t pass) { return pass << 40; }

// Hold'em's keys: the key of a part of a computation (a task, an action, a
// situation, a candidate, ...) from the key it belongs to and the part's
// numbers, each number mixed in turn.
constexpr std::uint64_t streamKey(std::uint64_t key, std::initializer_list<std::uint64_t> parts) {
  std::uint64_t x = mixKey(key);
  for (std::uint64_t p : parts) x = mixKey(x ^ (p * kStreamSpread + 1));
  return x;
}
// A sub-key of a key for a part numbered below 2^32: mixed in at bit 32
// (hold'em: the river streams under each turn card).
constexpr std::uint64_t subKey(std::uint64_t key, std::uint64_t part) { return mixKey(key ^ (part << 32)); }

}  // namespace ps
