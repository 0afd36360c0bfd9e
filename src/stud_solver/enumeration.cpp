#include "stud_solver/enumeration.h"

#include <algorithm>

namespace ps {

std::vector<OpenCombo> openCombos(const StudSettings& o) {
  std::vector<OpenCombo> list;
  // A combination holds at most five open ranks.
  const int n = std::clamp(o.openDealerCards, 0, 5);
  if (n == 0) {
    list.push_back(OpenCombo{});
    return list;
  }
  OpenCombo c;
  auto emit = [&] {
    OpenCombo k = c;
    for (int i = 1; i <= 5; ++i) k.sorted[i] = k.ranks[i];
    if (n == 2 && k.ranks[2] > k.ranks[1]) {
      std::swap(k.ranks[1], k.ranks[2]);  // the higher rank first
      std::swap(k.sorted[1], k.sorted[2]);
    }
    for (int i = 2; i <= n; ++i)  // non-increasing
      for (int j = i; j > 1 && k.sorted[j] > k.sorted[j - 1]; --j) std::swap(k.sorted[j], k.sorted[j - 1]);
    list.push_back(k);
  };
  // Each further open rank runs from 2 up to the previous one; with a fixed
  // dealer card the first is that card and the second runs over every rank.
  auto level = [&](auto&& self, int i, int upper) -> void {
    if (i > n || i > 5) { emit(); return; }
    for (int r = 2; r <= upper; ++r) {
      c.ranks[i] = r;
      self(self, i + 1, (i == 1 && o.dealerFixedCard) ? 14 : r);
    }
    c.ranks[i] = 0;
  };
  if (o.dealerFixedCard) {
    c.ranks[1] = o.dealerFixedCard;
    level(level, 2, 14);
  } else {
    level(level, 1, 14);
  }
  return list;
}

double sliceWork(const StudSettings& o, int s, int r1) {
  double work = 0;
  forEachRankPattern(o, s, r1, [&](const int*) { work += s == 0 ? 8 : s == 1 ? 3 : 2; });
  return work;
}

}  // namespace ps
