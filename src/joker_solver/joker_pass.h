#pragma once
// One pass of the joker solver (one number of boxes): every situation of
// the joker's rank, the dealer's open rank and the player's dealt rank
// pattern, weighted by its card combinations, split over suit classes
// with one random suit assignment each, repeated `accuracy` times; each
// situation valued and added into the pass's sums.
//
// The enumeration runs in chunks on worker threads. A unit is one repeat,
// one joker rank, one open rank and one slice of rank patterns (their two
// lowest ranks); it draws from a random stream of its own number. A chunk
// is a run of consecutive units of about equal work, cut from the settings
// alone; it owns its sums, which are added in chunk order, so a fixed seed
// gives the same figures on any number of threads.
#include <cstddef>
#include <utility>
#include <vector>

#include "common/work_runs.h"
#include "joker_solver/joker_class_files.h"
#include "joker_solver/joker_pass_setup.h"
#include "joker_solver/joker_strategy_sums.h"
#include "stud_shared/pass_results.h"

namespace ps {

class ComputationRun;

struct JokerPassPlan {
  std::vector<int> jokerRanks;  // the fixed joker card, or 2..14 ("любая")
  std::vector<int> openRanks;   // 0 without an open card, the fixed dealer card, or 2..15
  std::vector<std::pair<int, int>> slices;  // the two lowest ranks of the player's patterns
  std::vector<double> sliceWork;            // situations of each slice
  std::size_t unitsPerRepeat = 0;
  WorkRuns chunks;              // the chunks of one repeat
  std::size_t chunkCount = 0;   // of the whole pass
};

JokerPassPlan planJokerPass(const JokerSettings& settings);

// The enumeration of one pass, on the run's threads with its seed; the
// diagnostic lines go to the text window and the sample lines to the open
// class files, in chunk order. With file writing on, the situations also
// add to `strategy` (sized by the caller), in chunk order.
StudPassSums runJokerPass(const JokerPassSetup& setup, JokerStrategySums& strategy, JokerClassFiles& classFiles,
                          ComputationRun& run);

}  // namespace ps
