/*
 * Packs a table and six indexes into one 64-bit cell key, unpacks keys, and folds chunk logs into
 * the sparse cell store in log order.
 */
#include "stud_solver/strategy/strategy_stats.h"

#include <stdexcept>
#include <string>

namespace ps {

std::uint64_t statKey(StatTable table, int i1, int i2, int i3, int i4, int i5, int i6) {
  const int idx[6] = {i1, i2, i3, i4, i5, i6};
  std::uint64_t key = static_cast<std::uint64_t>(table);
  for (int i = 0; i < 6; ++i) {
    if (idx[i] < 0 || idx[i] >= kStatIndexLimit)
      throw std::out_of_range("strategy statistics: index " + std::to_string(idx[i]) + " of table " +
                              std::to_string(static_cast<int>(table)));
    // The table takes bits 0..3 and index i bits 4+10i..13+10i, so six indexes fill exactly 64
    // bits; Insurance with i1=2 gives 1 | 2<<4 = 33.
    key |= static_cast<std::uint64_t>(idx[i]) << (4 + kStatIndexBits * i);
  }
  return key;
}

StatTable statTableOf(std::uint64_t key) { return static_cast<StatTable>(key & 15); }

int statIndexOf(std::uint64_t key, int i) {
  return static_cast<int>((key >> (4 + kStatIndexBits * (i - 1))) & (kStatIndexLimit - 1));
}

void StrategyStats::add(const StrategyStatsLog& log) {
  for (const SumsLog::Entry& e : log.entries()) {
    // A first addition creates the cell with weight 1e-12.
    StatCell& c = cells_[e.key];
    c.gain += e.gain;
    c.weight += e.weight;
    if (e.chosen) c.chosen += e.weight;
  }
}

const StatCell& StrategyStats::cell(std::uint64_t key) const {
  // Shared unreached cell, so lookups never insert.
  static const StatCell kNever;
  const auto it = cells_.find(key);
  return it == cells_.end() ? kNever : it->second;
}

}  // namespace ps
