#pragma once
// The six-card dealer's hand values by rank multiset, laid out for the
// dealer-outcome evaluator.
//
// A dealer of six cards plays his best five; his hand's value depends only
// on the multiset of its six ranks (suits aside). With m open cards the
// evaluator walks every multiset of the 6 - m hidden ranks, so the table
// holds, for each multiset of open ranks, one entry per hidden multiset, in
// the order of that walk: hidden ranks non-decreasing, lexicographic (for no
// open card the 18 564 six-rank multisets; 6 188 per open rank for one;
// 1 820 per pair of open ranks for two; ...). Multisets are indexed densely
// (a multiset of m ranks x1 <= .. <= xm, as 0..12, by the combinatorial
// number system: the sum of C(xi + i - 1, i)), never as ordered tuples.
//
// An entry is 16 bits: the value's level (its rank among the distinct values
// the table holds, so that equal values fall into one bin) and the pattern
// class of the six ranks (0: six different ranks, 1: one rank twice, 2: any
// other repetition), which decides the dealer's flush share when the open
// cards' suits are not counted:
//   entry = pattern x kLevels + level.
// The flush value 600 has a level of its own.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ps {

struct HandTableSettings;

class SixCardDealerTable {
 public:
  static constexpr int kLevels = 128;  // levels per pattern class
  static constexpr int kPatternClasses = 3;

  // Fills the entries for `openCards` (0..5) open cards on up to `threads`
  // threads.
  void build(const HandTableSettings& settings, int openCards, int threads = 1);
  void release();
  bool built() const { return !entries_.empty(); }

  int openCards() const { return open_; }
  int levelCount() const { return static_cast<int>(levels_.size()); }
  double levelValue(int level) const { return levels_[level]; }
  int flushLevel() const { return flushLevel_; }

  // The entries of the open ranks (m of them, in any order), one per hidden
  // multiset in walk order.
  const std::uint16_t* entries(const int* openRanks) const;
  std::size_t hiddenMultisets() const { return perOpen_; }
  std::size_t bytes() const { return entries_.size() * sizeof(std::uint16_t); }

  // Multisets of `cards` ranks out of 13: C(12 + cards, cards).
  static std::size_t multisetCount(int cards);
  // The dense index of a multiset of ranks 2..14 (any order).
  static std::size_t multisetIndex(const int* ranks, int cards);

  static int entryLevel(std::uint16_t entry) { return entry % kLevels; }
  static int entryPattern(std::uint16_t entry) { return entry / kLevels; }

 private:
  int open_ = 0;
  std::size_t perOpen_ = 0;
  std::vector<double> levels_;  // ascending
  int flushLevel_ = 0;
  std::vector<std::uint16_t> entries_;  // [open multiset][hidden multiset]
};

// Calls visit(ranks) for every multiset of `cards` ranks 2..14, the ranks
// non-decreasing, in lexicographic order (the walk order of the table).
template <typename Visit>
void forEachRankMultiset(int cards, Visit&& visit) {
  int ranks[6] = {2, 2, 2, 2, 2, 2};
  if (cards == 0) {
    visit(static_cast<const int*>(ranks));
    return;
  }
  while (true) {
    visit(static_cast<const int*>(ranks));
    int i = cards - 1;
    while (i >= 0 && ranks[i] == 14) --i;
    if (i < 0) return;
    ++ranks[i];
    for (int j = i + 1; j < cards; ++j) ranks[j] = ranks[i];
  }
}

}  // namespace ps
