/*
 * Lists every non-decreasing rank sequence of a given length by depth-first recursion, then
 * records each finished sequence's runs of equal ranks as groups.
 */
#include "common/rank_multisets.h"

namespace ps {

namespace {

void extend(int size, int highRank, DrawnRanks& d, int from, std::vector<DrawnRanks>& out) {
  if (d.size == size) {
    DrawnRanks done = d;
    done.groups = 0;
    for (int i = 0; i < size; ++i) {
      // The ranks are sorted, so a new group starts at each change of rank.
      if (i == 0 || done.ranks[i] != done.ranks[i - 1]) {
        done.groupRank[done.groups] = done.ranks[i];
        done.groupSize[done.groups++] = 0;
      }
      ++done.groupSize[done.groups - 1];
    }
    out.push_back(done);
    return;
  }
  // Starting at the previous rank keeps ranks non-decreasing: size 2 over ranks 2..3 gives 22, 23,
  // 33.
  for (int r = from; r <= highRank; ++r) {
    d.ranks[d.size++] = static_cast<std::uint8_t>(r);
    extend(size, highRank, d, r, out);
    --d.size;
  }
}

}  // namespace

std::vector<DrawnRanks> drawnRankMultisets(int size, int lowRank, int highRank) {
  std::vector<DrawnRanks> out;
  // An empty rank range or a size outside 1..5 yields no multisets.
  if (size < 1 || size > 5 || highRank < lowRank) return out;
  DrawnRanks d;
  extend(size, highRank, d, lowRank, out);
  return out;
}

}  // namespace ps
