#include "common/random.h"

#include "common/stream_keys.h"

namespace ps {

Random::Random(std::uint64_t seed) {
  // SplitMix64's first two outputs from the seed.
  s_[0] = mixKey(seed);
  s_[1] = mixKey(seed + kGoldenStep);
  if ((s_[0] | s_[1]) == 0) s_[1] = 1;
}

Random Random::forChunk(std::uint64_t seed, std::uint64_t chunk) {
  return Random(mixKey(seed ^ (chunk * kStreamSpread)) ^ chunk);
}

}  // namespace ps
