/*
 * Enumerates the dealer's open-rank combinations and measures the player's rank patterns for a
 * pass. openCombos builds the combinations recursively; rankGroups, suitPatternCount and
 * oddCardCaseCount count a pattern's pairs and the suit cases it admits. sliceWork weighs a slice
 * by the patterns that forEachRankPattern emits for it.
 */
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
    // Only a fixed dealer card lets the second rank exceed the first. Fixed 5 with a second rank
    // of 9 becomes ranks 9, 5.
    if (n == 2 && k.ranks[2] > k.ranks[1]) {
      std::swap(k.ranks[1], k.ranks[2]);  // the higher rank first
      std::swap(k.sorted[1], k.sorted[2]);
    }
    // Insertion sort of sorted[1..n]. Fixed 5 with 9 and 3 gives sorted 9, 5, 3, while ranks stays
    // in enumerated order.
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
    // With a fixed card, the second rank runs over 2..14 and each later one only up to the rank
    // before it.
    level(level, 2, 14);
  } else {
    level(level, 1, 14);
  }
  return list;
}

RankGroups rankGroups(const int* ranks, int p) {
  RankGroups g;
  // Needs non-increasing ranks so that equal ranks are neighbours. 9,9,9,4 gives pairCount 2,
  // pairedCardCount 3 and pairedFirst 9,9,9,4.
  for (int i = 2; i <= p; ++i)
    if (ranks[i] == ranks[i - 1]) ++g.pairCount;
  int k = 1;
  bool paired[6] = {};
  for (int i = 1; i <= p; ++i) {
    paired[i] = (i > 1 && ranks[i] == ranks[i - 1]) || (i < p && ranks[i] == ranks[i + 1]);
    if (paired[i]) {
      ++g.pairedCardCount;
      g.pairedFirst[k++] = ranks[i];
    }
  }
  for (int i = 1; i <= p; ++i)
    if (!paired[i]) g.pairedFirst[k++] = ranks[i];
  return g;
}

int suitPatternCount(int dc, int p, int pairedCardCount, int pairCount) {
  if (dc == 1) {
    if (p == 5) return pairedCardCount == 0 ? 3 : pairedCardCount == 2 ? 2 : 1;
    return pairedCardCount == 0 ? 2 : 1;
  }
  if (p == 5) return pairCount > 2 ? 1 : (dc == 2 && pairedCardCount == 3) ? 2 : 3;
  return (pairCount > 2 || (dc == 2 && pairedCardCount == 3)) ? 1 : 2;
}

int oddCardCaseCount(int dc, int p, int pairedCardCount, int f) {
  if (f != 2 || p != 5) return 1;
  if (dc == 1) return pairedCardCount == 0 ? 5 : 1;
  switch (pairedCardCount) {
    case 0: return 5;
    case 2: return 4;
    case 3: return dc == 2 ? 1 : 3;
    case 4: return 3;
    default: return 1;
  }
}

double sliceWork(const StudSettings& o, int s, int r1) {
  double work = 0;
  // Each pattern counts 8 with no pair, 3 with one pair and 2 for any other shape.
  forEachRankPattern(o, s, r1, [&](const int*) { work += s == 0 ? 8 : s == 1 ? 3 : 2; });
  return work;
}

}  // namespace ps
