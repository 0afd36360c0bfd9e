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

std::uint64_t UnitThreshold(double scale, double bound) {
  std::uint64_t low = 0, high = std::uint64_t{1} << 52;  // the answer is in low .. high
  while (low < high) {
    const std::uint64_t mid = low + (high - low) / 2;
    if (Random::unitOf(mid) * scale >= bound) high = mid;
    else low = mid + 1;
  }
  return low;
}

}  // namespace ps
