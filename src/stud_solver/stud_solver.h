#pragma once
// The stud solver without joker: the computation behind "РАСЧЕТ".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "stud_shared/pass_results.h"
#include "stud_solver/stud_labels.h"
#include "stud_solver/stud_settings.h"
#include "stud_solver/strategy/strategy_stats.h"

namespace ps {

class ComputationRun;
class Dialog;

// The callback of "РАСЧЕТ" (1006) of the stud settings dialog: reads the
// dialog, computes every number of boxes of the "боксы" range, writes the
// result files and shows the results dialog.
void SolveStudGame(Dialog& dialog, int id, int code);

// What a computation hands to the results dialog.
struct StudComputationResult {
  StudFigures figures;        // of the last pass of the last number of boxes
  int strategyTablesDue = 0;  // the last number of boxes wrote the strategy files
  bool completed = false;     // false: stopped with a message to the user
  StudLabelTables labels;     // the labels of the strategy files, as the computation left them
  StrategyStats strategyStats;  // the statistics of the last number of boxes (empty when not due)
};

// The box loop of one computation for settings already read and checked:
// every number of boxes with its passes, "rezult.txt" when files are
// written, "time.txt" deleted at every box end. Throws on failure (files,
// memory, an evaluator branch not built yet, figures that overflow): the
// driver reports it. The label tables are the computation's own, built at
// its start: an earlier computation leaves nothing in them.
StudComputationResult ComputeStudGame(const StudSettings& settings, ComputationRun& run);

// The same with a run of this seed and thread count, a failure reported to
// the user as "РАСЧЕТ" reports it (then completed = false): for tests and
// benchmarks.
StudComputationResult RunStudComputation(const StudSettings& settings, std::uint64_t seed, int threads);

// The files a computation with these settings writes (checked before it starts).
std::vector<std::string> StudFileNames(const StudSettings& settings);

}  // namespace ps
