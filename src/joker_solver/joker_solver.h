#pragma once
// The stud solver with jokers: the computation behind "РАСЧЕТ" of the joker
// game. One pass per number of boxes of the "боксы" range; each pass sets up
// its constants and strategy sums, runs the enumeration of the dealt
// situations, makes its figures and writes "rezult.txt"; the figures of the
// last pass go to the results dialog.
#include <functional>
#include <string>

#include "joker_solver/joker_class_files.h"
#include "joker_solver/joker_pass_setup.h"
#include "joker_solver/joker_settings.h"
#include "joker_solver/joker_strategy_sums.h"
#include "stud_shared/hand_labels.h"
#include "stud_shared/pass_results.h"

namespace ps {

class ComputationRun;
class Dialog;

// The callback of "РАСЧЕТ" (1006) of the joker settings dialog.
void SolveJokerStudGame(Dialog& dialog, int id, int code);

// The enumeration of one pass: every dealt situation valued and added into
// the pass's sums (returned) and the strategy sums; the sample lines of the
// class files go to those open. It takes the seed, the
// threads and the progress hook of its time estimate from the run.
using JokerPassEnumeration =
    std::function<StudPassSums(const JokerPassSetup& setup, JokerStrategySums& strategy, JokerClassFiles& classFiles,
                               ComputationRun& run)>;

// What a computation hands to the results dialog.
struct JokerComputationResult {
  StudFigures figures;                // of the last pass; zeros when no pass ran
  bool strategyFilesWritten = false;  // this computation wrote the strategy files
  HandLabelTables labels;             // the labels of the strategy files, as the passes left them
};

// The passes of one computation for settings already read and checked.
// Throws on failure (files, memory, figures that overflow): the driver
// reports it. An empty box range runs no pass and writes no file.
JokerComputationResult ComputeJokerGame(const JokerSettings& settings, ComputationRun& run,
                                        const JokerPassEnumeration& enumerate);

}  // namespace ps
