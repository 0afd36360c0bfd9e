#include "stud_solver/stud_solver.h"

#include <new>
#include <optional>

#include "common/stream_keys.h"

#include "driver/computation.h"
#include "platform/dialog.h"
#include "platform/shell.h"
#include "stud_eval/stud_side_tables.h"
#include "stud_shared/box_count_loop.h"
#include "stud_solver/card_switch.h"
#include "stud_solver/results_dialog.h"
#include "stud_solver/simplified_tables.h"
#include "stud_solver/stud_labels.h"
#include "stud_solver/class_files/class_files.h"
#include "stud_solver/stud_pass.h"
#include "stud_solver/strategy/strategy_files.h"
#include "stud_solver/strategy/strategy_stats.h"

namespace ps {

namespace {

// Passes of a number of boxes: with switching, each phase (as dealt, after
// the switch) is computed for one box and then for the whole table.
enum PassKind : int { OneBoxPass = 1, FullTablePass = 2 };

// The stud game's steps of the box-count loop (box_count_loop.h).
class StudComputation : public StudGameSteps {
 public:
  // The labels are the computation's own, built at its start.
  StudComputation(const StudSettings& s, ComputationRun& run) : settings_(s), run_(run) { result_.labels.build(); }

  StudComputationResult run();

  void openClassFiles(int boxes) override;
  BoxCountSetup build(int boxes) override;
  HandLabelTables& handLabels() override { return result_.labels.hands(); }
  StudFigures passes(int boxes) override;
  void closeClassFiles() override;
  std::optional<StrategySection> strategySection(int boxes, const std::string& resultLine, bool firstBoxCount) override;

 private:
  void buildSimplifiedTables(StudBoxTables& t);
  void simulateSwitch(const StudBoxTables& t, int boxes, StudFigures& figures);

  const StudSettings& settings_;
  ComputationRun& run_;
  // One set of tables for the whole computation: fresh memory is slow to
  // touch, so every box count refills the storage of the first.
  std::unique_ptr<StudBoxTables> tables_ = std::make_unique<StudBoxTables>();
  SimplifiedTables simplified_;
  std::unique_ptr<CardSwitch> cardSwitch_;
  StudComputationResult result_;
  StrategyStats strategyStats_;  // of the box count being computed
  std::uint64_t passNumber_ = 0;
};

StudComputationResult StudComputation::run() {
  const StudSettings& o = settings_;
  result_.figures = runBoxCounts(*this, {o.boxesFrom, o.boxesTo, o.writeFiles != 0}, run_);
  // The statistics of the last number of boxes (empty when none ran).
  result_.strategyStats = strategyStats_;
  result_.completed = true;
  return result_;
}

void StudComputation::openClassFiles(int boxes) {
  const StudSettings& o = settings_;
  ps::openClassFiles(classFilePlan(o));
  if (o.switchMode != 0 && boxes <= 2) openSwitchLog();
}

BoxCountSetup StudComputation::build(int boxes) {
  const StudSettings& o = settings_;
  StudBoxTables& t = *tables_;
  try {
    t.build(o, boxes, run_.threads());
  } catch (const std::bad_alloc&) {
    throw NotEnoughMemory("таблицы значений рук", t.handTableBytes());
  }
  buildSimplifiedTables(t);
  result_.strategyTablesDue = t.setup.strategyTablesDue;
  strategyStats_.clear();
  if (o.switchMode != 0) {
    try {
      if (!cardSwitch_) cardSwitch_ = std::make_unique<CardSwitch>();
      cardSwitch_->startBoxCount();
    } catch (const std::bad_alloc&) {
      throw NotEnoughMemory("таблицы свича", 2 * SwitchHandTable::kCells * sizeof(SwitchHandTable::Cell));
    }
  }
  return {t.setup.standingQualifier};
}

StudFigures StudComputation::passes(int boxes) {
  const StudSettings& o = settings_;
  const bool switching = o.switchMode != 0;
  StudBoxTables& t = *tables_;
  StudFigures figures;
  for (int phase = 0; phase < (switching ? 2 : 1); ++phase) {
    if (phase == 1) shiftPaysAfterSwitch(t.setup.options);
    for (int kind = switching ? OneBoxPass : FullTablePass; kind <= FullTablePass; ++kind) {
      StudPassOptions po;
      po.boxes = kind == OneBoxPass ? 1 : boxes;
      po.seed = run_.seed();
      po.streamBase = passStreamBase(passNumber_++);
      po.threads = run_.threads();
      // With switching the switch simulation makes the estimate.
      if (!switching) po.progress = run_.passProgress();
      if (switching && kind == OneBoxPass) po.switchHands = cardSwitch_->handTable(phase);
      // The files show the decisions of the last pass; the statistics sum
      // over every pass of the box count.
      po.classLines = o.writeFiles && kind == FullTablePass && phase == (switching ? 1 : 0);
      if (t.setup.strategyTablesDue == 1) po.strategyStats = &strategyStats_;
      const StudPassSums sums = runStudPass(t, po);
      if (switching) cardSwitch_->passEnded(phase, kind == OneBoxPass, sums);
      figures = finishPass(sums, po.boxes);
    }
  }
  if (switching) simulateSwitch(t, boxes, figures);
  // The hand-value tables stay: the next box count rebuilds them in the
  // same storage, and the computation releases them at its end.
  return figures;
}

void StudComputation::closeClassFiles() {
  ps::closeClassFiles();
  closeSwitchLog();
}

std::optional<StrategySection> StudComputation::strategySection(int boxes, const std::string& resultLine,
                                                                bool firstBoxCount) {
  const StudSettings& o = settings_;
  if (tables_->setup.strategyTablesDue != 1 || o.openDealerCards > 2) return std::nullopt;
  const StrategyTableContext context{o,           boxes, tables_->setup.standingQualifier,
                                     strategyMaxKb(o.openDealerCards, boxes, o.deckCount()),
                                     strategyStats_, result_.labels};
  return ps::strategySection(context, resultLine, firstBoxCount);
}

// "упрощенный алгоритм": the values of final hands after an exchange, for
// every pass of the number of boxes.
void StudComputation::buildSimplifiedTables(StudBoxTables& t) {
  t.simplified = nullptr;
  const StudSettings& o = t.setup.options;
  if (!o.simplifiedAlgorithm || o.openDealerCards > 2) return;
  try {
    simplified_.build(t, run_.threads());
  } catch (const std::bad_alloc&) {
    throw NotEnoughMemory("таблицы упрощенного алгоритма", SimplifiedTables::bytesNeeded(o));
  }
  t.simplified = &simplified_;
}

// The switch simulation gives the number of boxes its figures, the switch
// probability and the final-hand row; the other rows stay the last pass's.
void StudComputation::simulateSwitch(const StudBoxTables& t, int boxes, StudFigures& figures) {
  const StudSettings& o = settings_;
  SwitchSimulationOptions so;
  so.boxes = boxes;
  so.seed = run_.seed();
  so.streamBase = passStreamBase(passNumber_++);
  so.threads = run_.threads();
  so.deals = static_cast<std::uint64_t>(o.accuracy) * o.switchDealsPerAccuracy;
  so.logSwitches = o.writeFiles && boxes <= 2;
  so.labels = &result_.labels;
  so.progress = run_.passProgress();
  const SwitchOutcome s = cardSwitch_->simulate(t, so);
  figures.expectedValue = s.expectedValue;
  figures.standardDeviation = s.standardDeviation;
  figures.switchProbability = s.switchProbability;
  figures.tables.resultTable[FinalHandRow] = s.finalHandRow;
}

}  // namespace

StudComputationResult ComputeStudGame(const StudSettings& settings, ComputationRun& run) {
  StudComputation computation(settings, run);
  return computation.run();
}

StudComputationResult RunStudComputation(const StudSettings& settings, std::uint64_t seed, int threads) {
  ComputationRun run(seed, threads);
  StudComputationResult result;
  runPasses([&](ComputationRun& r) { result = ComputeStudGame(settings, r); }, run);
  return result;
}

std::vector<std::string> StudFileNames(const StudSettings& o) {
  if (!o.writeFiles || o.boxesTo < o.boxesFrom) return {};
  std::vector<std::string> names = classFileNames(classFilePlan(o));
  if (o.switchMode != 0 && o.boxesFrom <= 2) names.push_back("switch.txt");
  names.push_back("rezult.txt");
  if (o.openDealerCards <= 2) {
    names.push_back("strateg.txt");
    names.push_back("strateg0.txt");
  }
  return names;
}

void SolveStudGame(Dialog& dialog, int id, int code) {
  StudSettings settings;
  StudComputationResult result;
  runComputation(
      dialog, id, code,
      {[&](const Dialog& d) {
         std::string refusal = ReadStudSettings(d, studSideTables(), settings);
         if (refusal.empty() && settings.boxesTo >= settings.boxesFrom)
           refusal = simplifiedTablesRefusal(settings, simplifiedTablesMemoryLimit());
         return refusal;
       },
       [&](ComputationRun& run) { result = ComputeStudGame(settings, run); },
       [&](double minutes) {
         StudResultsView view;
         view.figures = result.figures;
         view.runMinutes = minutes;
         view.switchMode = settings.switchMode;
         view.strategyTablesDue = result.strategyTablesDue;
         Dialog results;
         ShowStudResults(results, view);
       },
       [&] { return StudFileNames(settings); }});
}

}  // namespace ps
