/*
 * Runs the joker game's computation. SolveJokerStudGame gives the driver four steps: read and
 * check the settings, compute, show the results dialog, and list the files written. The compute
 * step builds a JokerComputation, whose overrides the shared box-count loop calls for each number
 * of boxes. build sets up the pass constants and allocates the strategy sums, and passes runs the
 * supplied enumeration and turns its sums into figures. The class-file hooks open and close a
 * pass's class files, and strategySection writes the strategy text. The settings record is held by
 * reference, so it must outlive the computation.
 */
#include "joker_solver/joker_solver.h"

#include <memory>
#include <new>
#include <optional>

#include "driver/computation.h"
#include "joker_solver/joker_class_files.h"
#include "joker_solver/joker_pass.h"
#include "joker_solver/joker_results_dialog.h"
#include "joker_solver/joker_strategy_files.h"
#include "platform/dialog.h"
#include "stud_shared/box_count_loop.h"

namespace ps {

namespace {

// The joker game's steps of the box-count loop (box_count_loop.h): one
// pass per number of boxes.
class JokerComputation : public StudGameSteps {
 public:
  // The labels are the computation's own, built at its start.
  JokerComputation(const JokerSettings& s, ComputationRun& run, const JokerPassEnumeration& enumerate)
      : settings_(s), run_(run), enumerate_(enumerate) {
    // The labels are built once for the whole computation, and handLabels hands this same table to
    // the loop, so the returned result carries the labels as the passes left them.
    result_.labels.build(HandLabelTables::Game::Joker);
  }

  JokerComputationResult run();

  void openClassFiles(int) override { classFiles_.openPass(settings_); }
  BoxCountSetup build(int boxes) override;
  HandLabelTables& handLabels() override { return result_.labels; }
  StudFigures passes(int boxes) override;
  void closeClassFiles() override { classFiles_.closePass(); }
  std::optional<StrategySection> strategySection(int boxes, const std::string& resultLine, bool firstBoxCount) override;

 private:
  const JokerSettings& settings_;
  ComputationRun& run_;
  const JokerPassEnumeration& enumerate_;
  // Owned here and rebuilt by build for each box count, then passed by reference to every
  // enumeration.
  std::unique_ptr<JokerPassSetup> setup_ = std::make_unique<JokerPassSetup>();
  // The number of jokers, and with it every extent, is the same for every
  // pass: each pass refills the storage of the first (fresh memory is slow
  // to touch), and the computation releases it at its end.
  JokerStrategySums strategy_;
  JokerClassFiles classFiles_;
  JokerComputationResult result_;
};

JokerComputationResult JokerComputation::run() {
  // The loop returns only the figures of the last pass. The labels and the strategy-files flag are
  // filled in by the overrides, so the returned copy of result_ carries all three.
  result_.figures = runBoxCounts(*this, {settings_.boxesFrom, settings_.boxesTo, settings_.writeFiles != 0}, run_);
  return result_;
}

BoxCountSetup JokerComputation::build(int boxes) {
  // The setup is rebuilt before the sums are allocated. A bad_alloc becomes NotEnoughMemory naming
  // the sums and the bytes they need, so the driver can report the size rather than a bare
  // allocation failure.
  setup_->build(settings_, boxes);
  try {
    strategy_.allocate(settings_.jokerCount);
  } catch (const std::bad_alloc&) {
    throw NotEnoughMemory("суммы таблиц стратегии", JokerStrategySums::bytesNeeded(settings_.jokerCount));
  }
  return {settings_.noExchangeQualifier};
}

StudFigures JokerComputation::passes(int boxes) {
  // The enumeration fills the strategy sums and the open class files as it goes, and finishPass
  // turns the returned pass sums into the figures for this number of boxes.
  return finishPass(enumerate_(*setup_, strategy_, classFiles_, run_), boxes);
}

std::optional<StrategySection> JokerComputation::strategySection(int boxes, const std::string& resultLine,
                                                                 bool firstBoxCount) {
  // kbMax is recomputed for each box count because it depends on the boxes. With an open card and
  // the pair rule, one box gives 3, while three boxes with two jokers give 5.
  const JokerStrategyContext context{settings_, boxes, jokerStrategyKbMax(settings_, boxes), strategy_,
                                     result_.labels};
  // Set before the section is built, so the results dialog reports the strategy files whenever any
  // box count produced a section.
  result_.strategyFilesWritten = true;
  return jokerStrategySection(context, resultLine, firstBoxCount);
}

}  // namespace

JokerComputationResult ComputeJokerGame(const JokerSettings& settings, ComputationRun& run,
                                        const JokerPassEnumeration& enumerate) {
  JokerComputation computation(settings, run, enumerate);
  return computation.run();
}

// Every lambda captures settings and result by reference, so all of them must be called while
// runComputation is still running.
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
                    // No names are listed when files are off or the box range is empty, which
                    // matches ComputeJokerGame running no pass and writing nothing for an empty
                    // range.
                    if (!settings.writeFiles || settings.boxesTo < settings.boxesFrom) return names;
                    names = jokerKbFileNames(settings);
                    for (const char* name : {"rezult.txt", "strateg.txt", "strateg0.txt"}) names.push_back(name);
                    return names;
                  }});
}

}  // namespace ps
