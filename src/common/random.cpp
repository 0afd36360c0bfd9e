#include "common/random.h"

namespace ps {

namespace {

std::uint64_t splitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

Random::Random(std::uint64_t seed) {
  std::uint64_t x = seed;
  s_[0] = splitMix64(x);
  s_[1] = splitMix64(x);
  if ((s_[0] | s_[1]) == 0) s_[1] = 1;
}

Random Random::forChunk(std::uint64_t seed, std::uint64_t chunk) {
  std::uint64_t x = seed ^ (chunk * 0xD1B54A32D192ED03ull);
  std::uint64_t mixed = splitMix64(x);
  return Random(mixed ^ chunk);
}

}  // namespace ps
