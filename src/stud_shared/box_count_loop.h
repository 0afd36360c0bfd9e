#pragma once
// The box-count loop of the two stud games (without and with jokers). One
// computation takes every number of boxes of the "боксы" range through the
// same steps, in the order runBoxCounts() shows them; the game supplies each
// step through StudGameSteps.
#include <optional>
#include <string>

#include "common/strategy_table.h"
#include "stud_shared/hand_labels.h"
#include "stud_shared/pass_results.h"

namespace ps {

class ComputationRun;

// What the loop reads of the box count the game has built.
struct BoxCountSetup {
  int standingQualifier = 0;  // the dealer's minimum game against a standing player (a hand-value code)
};

// The steps of one number of boxes, as the game makes them.
class StudGameSteps {
 public:
  virtual ~StudGameSteps() = default;

  // Opens the per-class files of the box count (called only with file
  // writing on): every box count rewrites them from the start.
  virtual void openClassFiles(int boxes) = 0;
  // Builds the box count's tables and sums. Throws NotEnoughMemory when
  // storage cannot be had.
  virtual BoxCountSetup build(int boxes) = 0;
  // The labels the strategy files print; the computation owns them.
  virtual HandLabelTables& handLabels() = 0;
  // Runs the passes of the box count, each followed by its pass end;
  // returns the figures of the last (expected value as a fraction of the ante).
  virtual StudFigures passes(int boxes) = 0;
  // Closes the per-class files (file writing on).
  virtual void closeClassFiles() = 0;
  // The box count's section of the strategy files, or none when the game
  // writes none for it. `resultLine` is its line of "rezult.txt"; the
  // first box count of the range starts the files.
  virtual std::optional<StrategySection> strategySection(int boxes, const std::string& resultLine,
                                                         bool firstBoxCount) = 0;
};

// The range of one computation.
struct BoxRange {
  int from = 1, to = 1;     // an empty range (to below from) runs no pass and writes no file
  bool writeFiles = false;  // the per-class files, "rezult.txt" and the strategy files
};

// Every number of boxes of the range through its steps. "time.txt" goes at
// every box end. Returns the figures of the last box count, zeros when the
// range is empty. Throws what a step throws (files, memory, figures that
// overflow): the driver reports it.
StudFigures runBoxCounts(StudGameSteps& game, const BoxRange& range, ComputationRun& run);

}  // namespace ps
