#pragma once
// One pass of the stud solver: every situation of the dealer's open ranks
// and the player's dealt rank pattern, enumerated exactly and weighted by its
// card combinations, with the suits, the missing and surplus cards of the
// deck and the other boxes' cards drawn at random, repeated `accuracy` times.
// Each situation is valued (standing play, then the kinds of play) and added
// into the pass's sums.
//
// The enumeration runs in chunks on worker threads. A unit is one accuracy
// repeat and one combination of open ranks, cut further into the player's
// rank shapes and first ranks when there are few combinations; it draws from
// a random stream of its own number. A chunk is a run of consecutive units
// of about equal work, cut from the settings alone; it owns its evaluator
// context and sums, and the sums are added in chunk order, so a fixed seed
// gives the same figures on any number of threads.
#include <cstdint>
#include <functional>

#include "driver/computation.h"
#include "common/parallel.h"
#include "stud_solver/box_tables.h"
#include "stud_solver/class_files/class_files.h"
#include "stud_solver/strategy/strategy_stats.h"
#include "stud_shared/pass_results.h"

namespace ps {

class SwitchHandTable;

struct StudPassOptions {
  int boxes = 1;                 // boxes of this pass
  std::uint64_t seed = 1;        // the computation's seed
  std::uint64_t streamBase = 0;  // distinguishes the passes of one computation
  int threads = 1;
  // The pass's progress, on the calling thread (the time estimate).
  std::function<void(const ChunkProgress&)> progress;
  // The one-box pass of a switch phase: its last accuracy repeat records
  // the value of every dealt hand here (card_switch.h).
  SwitchHandTable* switchHands = nullptr;
  // The pass writes the per-class sample lines of its decisions (the
  // files are open).
  bool classLines = false;
  // The strategy statistics of the pass are added here (none when null).
  StrategyStats* strategyStats = nullptr;
};

// What a chunk of a pass gives beside its sums: the per-class lines and the
// additions to the strategy statistics, taken in chunk order.
struct StudChunkOutput {
  ChannelLines classLines;
  StrategyStatsLog stats;
  void reset() {
    classLines.clear();
    stats.clear();
  }
};

// Runs the whole enumeration of one pass and returns its sums. Diagnostic
// lines go to the text window in chunk order.
StudPassSums runStudPass(const StudBoxTables& tables, const StudPassOptions& options);

}  // namespace ps
