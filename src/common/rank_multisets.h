#pragma once
// The rank multisets of the cards drawn in an exchange: every
// non-decreasing run of `size` ranks (1..5) from lowRank to highRank, the
// first rank varying slowest, with its groups of equal ranks. A draw is
// valued once per multiset with the number of card combinations that make
// it; the suits come later.
#include <cstdint>
#include <vector>

namespace ps {

struct DrawnRanks {
  std::uint8_t size = 0;
  std::uint8_t ranks[5] = {};      // non-decreasing
  std::uint8_t groups = 0;         // distinct ranks
  std::uint8_t groupRank[5] = {};  // ascending
  std::uint8_t groupSize[5] = {};
};

std::vector<DrawnRanks> drawnRankMultisets(int size, int lowRank, int highRank);

}  // namespace ps
