/*
 * Builds the dealer-outcome table in two stages. First it collects the sorted, distinct values of
 * every six-rank multiset, plus the flush value, as levels. Then, for each multiset of open ranks
 * in dense-index order, it walks every hidden multiset and stores pattern × kLevels + level.
 * entries() finds a row by sorting and indexing the open ranks, so build must run first. release()
 * frees the storage but keeps open_ and flushLevel_.
 */
#include "stud_eval/six_card_dealer_table.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <stdexcept>

#include "common/multiset_index.h"
#include "common/parallel.h"
#include "stud_eval/hand_tables.h"
#include "stud_eval/hand_values.h"

namespace ps {

namespace {

// 6 minus the number of different ranks, as a pattern class.
int patternClass(const int* ranks) {
  // seen is a bitmask of ranks; rank 14 needs bit 14, which fits in an int.
  int seen = 0, distinct = 0;
  for (int i = 0; i < 6; ++i)
    if (!(seen & (1 << ranks[i]))) {
      seen |= 1 << ranks[i];
      ++distinct;
    }
  // Distinct ranks map 6 → 0, 5 → 1, and 4 or fewer → 2. For example, 2,2,5,7,9,K has 5 distinct
  // ranks and gives class 1, while 2,2,2,5,7,9 has 4 and gives class 2.
  return std::min(6 - distinct, 2);
}

}  // namespace

std::size_t SixCardDealerTable::multisetCount(int cards) { return ps::multisetCount(13, cards); }

std::size_t SixCardDealerTable::multisetIndex(const int* ranks, int cards) {
  int x[6];
  // Insertion sort that also shifts ranks 2..14 to 0..12, because the dense index needs ascending
  // values. For example, {14, 2} becomes x = {0, 12}.
  for (int i = 0; i < cards; ++i) {  // ascending, by insertion
    int j = i;
    for (; j > 0 && x[j - 1] > ranks[i] - 2; --j) x[j] = x[j - 1];
    x[j] = ranks[i] - 2;
  }
  return ps::multisetIndex(x, cards);
}

const std::uint16_t* SixCardDealerTable::entries(const int* openRanks) const {
  // Row start = dense index of the open multiset × perOpen_; the order of openRanks does not
  // matter because multisetIndex sorts them.
  return entries_.data() + multisetIndex(openRanks, open_) * perOpen_;
}

void SixCardDealerTable::release() {
  entries_ = {};
  levels_ = {};
  perOpen_ = 0;
}

void SixCardDealerTable::build(const HandTableSettings& settings, int openCards, int threads) {
  assert(openCards >= 0 && openCards <= 5);
  open_ = openCards;
  const int hidden = 6 - openCards;
  perOpen_ = multisetCount(hidden);
  const std::size_t opens = multisetCount(openCards);

  // The levels: every value a six-rank multiset takes, and the flush.
  levels_.assign(1, double(kFlush));
  forEachRankMultiset(6, [&](const int* ranks) { levels_.push_back(sixCardHandValue(settings, ranks)); });
  std::sort(levels_.begin(), levels_.end());
  levels_.erase(std::unique(levels_.begin(), levels_.end()), levels_.end());
  // Every level must stay below kLevels, or entry % kLevels and entry / kLevels would not decode
  // it. The largest entry is 2 × 128 + 127 = 383, which fits in 16 bits.
  if (levels_.size() > static_cast<std::size_t>(kLevels)) throw std::logic_error("six-card dealer: too many values");
  flushLevel_ = static_cast<int>(std::lower_bound(levels_.begin(), levels_.end(), double(kFlush)) - levels_.begin());
  auto levelOf = [&](double value) {
    return static_cast<int>(std::lower_bound(levels_.begin(), levels_.end(), value) - levels_.begin());
  };

  // Every multiset of open ranks, in index order, then its hidden walk.
  std::vector<std::array<int, 5>> openSets(opens);
  forEachRankMultiset(openCards, [&](const int* ranks) {
    std::array<int, 5> set{};
    std::copy(ranks, ranks + openCards, set.begin());
    openSets[multisetIndex(ranks, openCards)] = set;
  });
  entries_.assign(opens * perOpen_, 0);
  // Each task writes only its own row, and levels_ is no longer changed, so the tasks share only
  // read-only data.
  runChunks(opens, threads, [&](std::size_t o) {
    std::uint16_t* out = entries_.data() + o * perOpen_;
    int six[6];
    std::copy(openSets[o].begin(), openSets[o].begin() + openCards, six);
    forEachRankMultiset(hidden, [&](const int* ranks) {
      std::copy(ranks, ranks + hidden, six + openCards);
      const int level = levelOf(sixCardHandValue(settings, six));
      *out++ = static_cast<std::uint16_t>(patternClass(six) * kLevels + level);
    });
  });
}

}  // namespace ps
