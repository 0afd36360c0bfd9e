#pragma once
// The sums behind the strategy tables of "strateg.txt" and "strateg0.txt".
// Every table family holds, per cell, three sums over the situations of all
// passes of one number of boxes:
//   gain    playWeight x (value of the table's action - value of its alternative)
//   weight  playWeight (every cell starts at 1e-12, so a cell never reached
//           divides to 0)
//   chosen  playWeight when the table's kind of play was the one chosen
//           (exchange tables only)
// The strategy writer prints gain / weight and chosen / weight per cell.
//
// A cell is named by its table and up to six indexes (the first varying
// fastest in the printed tables). The cells live in one sparse store, so
// every index the settings can produce has its cell: seen-card counts grow
// with the decks and the boxes whose cards the player knows, and no bound
// fits them all.
//
// A chunk of a pass logs its additions (StrategyStatsLog); the calling thread
// adds the logs in chunk order, so the sums are the same on any number of
// threads.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "common/sums_log.h"

namespace ps {

enum class StatTable : int {
  Insurance = 1,      // dealerClass, kb, category
  BuyGame,            // column, kb, category
  MinCombination,     // column, kb, hand code
  Bluff,              // column, kb, aces and kings (or the partner rank) seen
  FiveCardExchange,   // kb, column
  DrawExchange,       // kind, draw row, ka1, column, kb, rank sum
  PairDraw,           // kind, ka1, combination code, pair class, kb, hand code
  PairKicker,         // double pay, kind, match code, pair class, kb, hand code
  TwoCardExchange,    // combination code, column, kb, rank sum
  ThreeCardExchange,  // ka1, suited, higher kept rank, lower kept rank, kb, column
  FourCardExchange,   // ka1, kept rank, kb, column
  MadeHand,           // kind slot, category, ka1, dealerClass, kb, high group
  MadeDrawHand,       // kind slot, category, draw code, dealerClass, kb
};

constexpr int kStatIndexBits = 10;
constexpr int kStatIndexLimit = 1 << kStatIndexBits;  // indexes 0 .. 1023

// The key of a cell. Throws std::out_of_range for an index outside
// 0 .. 1023 (none of the tables' indexes comes near it).
std::uint64_t statKey(StatTable table, int i1, int i2 = 0, int i3 = 0, int i4 = 0, int i5 = 0, int i6 = 0);

struct StatCell {
  double gain = 0;
  double weight = 1e-12;
  double chosen = 0;
};

// The additions of one chunk, in the order made.
using StrategyStatsLog = SumsLog;

class StrategyStats {
 public:
  // Adds a chunk's additions in their order.
  void add(const StrategyStatsLog& log);
  // The cell, or a cell never reached (gain 0, weight 1e-12, chosen 0).
  const StatCell& cell(std::uint64_t key) const;
  // Calls f(key, cell) for every cell reached, in no particular order.
  template <typename F>
  void forEach(F&& f) const {
    for (const auto& [key, c] : cells_) f(key, c);
  }
  std::size_t size() const { return cells_.size(); }
  void clear() { cells_.clear(); }

 private:
  std::unordered_map<std::uint64_t, StatCell> cells_;
};

// The table of a key and its index `i` (1..6).
StatTable statTableOf(std::uint64_t key);
int statIndexOf(std::uint64_t key, int i);

}  // namespace ps
