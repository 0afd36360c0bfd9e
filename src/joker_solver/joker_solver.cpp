#include "joker_solver/joker_solver.h"

#include <memory>
#include <new>

#include "driver/computation.h"
#include "driver/result_log.h"
#include "joker_solver/joker_class_files.h"
#include "joker_solver/joker_pass.h"
#include "joker_solver/joker_results_dialog.h"
#include "joker_solver/joker_strategy_files.h"
#include "platform/dialog.h"

namespace ps {

namespace {

class JokerComputation {
 public:
  JokerComputation(const JokerSettings& s, ComputationRun& run, const JokerPassEnumeration& enumerate)
      : settings_(s), run_(run), enumerate_(enumerate) {}

  JokerComputationResult run();

 private:
  void computeBoxCount(int boxes);

  const JokerSettings& settings_;
  ComputationRun& run_;
  const JokerPassEnumeration& enumerate_;
  std::unique_ptr<JokerPassSetup> setup_ = std::make_unique<JokerPassSetup>();
  // The number of jokers, and with it every extent, is the same for every
  // pass: each pass refills the storage of the first (fresh memory is slow
  // to touch), and the computation releases it at its end.
  JokerStrategySums strategy_;
  JokerClassFiles classFiles_;
  JokerComputationResult result_;
};

JokerComputationResult JokerComputation::run() {
  result_ = JokerComputationResult{};
  // The labels are the computation's own: the cells a pass adds (the
  // high-card counts of a pair qualifier) are the same for every pass.
  result_.labels.build(HandLabelTables::Game::Joker);
  for (int boxes = settings_.boxesFrom; boxes <= settings_.boxesTo; ++boxes) computeBoxCount(boxes);
  return result_;
}

void JokerComputation::computeBoxCount(int boxes) {
  classFiles_.openPass(settings_);
  if (settings_.noExchangeQualifier > 202) result_.labels.markHighCardCounts();
  setup_->build(settings_, boxes);
  try {
    strategy_.allocate(settings_.jokerCount);
  } catch (const std::bad_alloc&) {
    throw NotEnoughMemory("суммы таблиц стратегии", JokerStrategySums::bytesNeeded(settings_.jokerCount));
  }
  const StudPassSums sums = enumerate_(*setup_, strategy_, classFiles_, run_);
  run_.passEnded();
  StudFigures figures = finishPass(sums, boxes);
  figures.expectedValue *= 100;
  if (settings_.writeFiles) {
    classFiles_.closePass();
    const std::string line = resultLine(boxes, figures.expectedValue, figures.standardDeviation);
    appendToResultLog({line});
    const JokerStrategyContext context{settings_, boxes, jokerStrategyKbMax(settings_, boxes), strategy_,
                                       result_.labels};
    const StrategySection section = jokerStrategySection(context, line, boxes == settings_.boxesFrom);
    appendToStrategyFiles(section);
    result_.strategyFilesWritten = true;
  }
  result_.figures = figures;
}

}  // namespace

JokerComputationResult ComputeJokerGame(const JokerSettings& settings, ComputationRun& run,
                                        const JokerPassEnumeration& enumerate) {
  JokerComputation computation(settings, run, enumerate);
  return computation.run();
}

void SolveJokerStudGame(Dialog& dialog, int id, int code) {
  JokerSettings settings;
  JokerComputationResult result;
  runComputation(dialog, id, code,
                 {[&](const Dialog& d) { return ReadJokerSettings(d, settings); },
                  [&](ComputationRun& run) { result = ComputeJokerGame(settings, run, runJokerPass); },
                  [&](double minutes) {
                    JokerResultsView view;
                    view.figures = result.figures;
                    view.runMinutes = minutes;
                    view.strategyFilesWritten = result.strategyFilesWritten;
                    Dialog results;
                    ShowJokerResults(results, view);
                  },
                  [&] {
                    std::vector<std::string> names;
                    if (!settings.writeFiles || settings.boxesTo < settings.boxesFrom) return names;
                    names = jokerKbFileNames(settings);
                    for (const char* name : {"rezult.txt", "strateg.txt", "strateg0.txt"}) names.push_back(name);
                    return names;
                  }});
}

}  // namespace ps
