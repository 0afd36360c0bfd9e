#include "stud_shared/box_count_loop.h"

#include "driver/computation.h"
#include "driver/result_log.h"
#include "stud_eval/hand_values.h"

namespace ps {

StudFigures runBoxCounts(StudGameSteps& game, const BoxRange& range, ComputationRun& run) {
  StudFigures figures;
  for (int boxes = range.from; boxes <= range.to; ++boxes) {
    if (range.writeFiles) game.openClassFiles(boxes);
    const BoxCountSetup setup = game.build(boxes);
    // A pair qualifier above twos: the minimal-hand codes 1..5 count the
    // high cards that could still pair.
    if (setup.standingQualifier > kPairOfTwos) game.handLabels().markHighCardCounts();
    figures = game.passes(boxes);

    // Box end.
    run.passEnded();
    if (range.writeFiles) {
      game.closeClassFiles();
      const std::string line = resultLine(boxes, expectedValuePercent(figures), figures.standardDeviation);
      appendToResultLog({line});
      if (const auto section = game.strategySection(boxes, line, boxes == range.from))
        appendToStrategyFiles(*section);
    }
  }
  return figures;
}

}  // namespace ps
