#include "stud_solver/stud_solver.h"

#include <new>

#include "app/shared/computation.h"
#include "app/shared/result_log.h"
#include "platform/dialog.h"
#include "platform/shell.h"
#include "stud/core/stud_side_tables.h"
#include "stud_solver/results_dialog.h"
#include "stud_solver/stud_labels.h"
#include "stud_solver/class_files.h"
#include "stud_solver/stud_pass.h"
#include "stud_solver/strategy_stats.h"

namespace ps {

namespace {

// Passes of a number of boxes: with switching, each phase (as dealt, after
// the switch) is computed for one box and then for the whole table.
enum PassKind : int { OneBoxPass = 1, FullTablePass = 2 };

// Phase 1 of switching pays every Bet pay raised by the ante rule after the
// switch, once.
void shiftPaysAfterSwitch(StudSettings& o) {
  const double shift = double(o.anteNotPaid[NoExchange] - o.anteAfterSwitch) / o.minBet;
  for (auto& stage : o.betPayTable)
    for (double& pay : stage) pay += shift;
  for (double& pay : o.royalBetPay) pay += shift;
}

// Parts of the computation that later work fills in: the switch simulation
// and the strategy files.
void simulateSwitch(StudBoxTables&, StudFigures&) {
  shell().writeText(" свич: моделирование обмена карт между боксами еще не подключено, показан расчет без него");
}
void writeStrategyFiles(const StudBoxTables&, const StrategyStats&, bool /*withLegend*/) {}

class StudComputation {
 public:
  // The labels start as the previous computation left them; the build
  // overwrites what every computation sets.
  StudComputation(const StudSettings& s, ComputationRun& run, const StudLabelTables& previousLabels)
      : settings_(s), run_(run) {
    result_.labels = previousLabels;
    result_.labels.build();
  }

  StudComputationResult run();

 private:
  void computeBoxCount(int boxes);

  const StudSettings& settings_;
  ComputationRun& run_;
  // One set of tables for the whole computation: fresh memory is slow to
  // touch, so every box count refills the storage of the first.
  std::unique_ptr<StudBoxTables> tables_ = std::make_unique<StudBoxTables>();
  StudComputationResult result_;
  StrategyStats strategyStats_;  // of the box count being computed
  std::uint64_t passNumber_ = 0;
};

StudComputationResult StudComputation::run() {
  const StudSettings& o = settings_;
  if (o.anySecondExchange)
    shell().writeText(" 2-й и 3-й обмен: их оценка еще не подключена, показан расчет без них");
  // An empty range (the last box count below the first) runs no pass and
  // writes no file; the results show zeros.
  for (int boxes = o.boxesFrom; boxes <= o.boxesTo; ++boxes) computeBoxCount(boxes);
  result_.completed = true;
  return result_;
}

void StudComputation::computeBoxCount(int boxes) {
  const StudSettings& o = settings_;
  // Every box count rewrites its files from the start.
  if (o.writeFiles) openClassFiles(classFilePlan(o));
  StudBoxTables& t = *tables_;
  try {
    t.build(o, boxes, run_.threads());
  } catch (const std::bad_alloc&) {
    throw NotEnoughMemory("таблицы значений рук", t.handTableBytes());
  }
  result_.strategyTablesDue = t.setup.strategyTablesDue;
  strategyStats_.clear();
  if (t.setup.standingQualifier > 202) result_.labels.markHighCardCounts();

  StudFigures figures;
  const int phases = o.switchMode != 0 ? 2 : 1;
  for (int phase = 0; phase < phases; ++phase) {
    if (phase == 1) shiftPaysAfterSwitch(t.setup.options);
    for (int kind = o.switchMode != 0 ? OneBoxPass : FullTablePass; kind <= FullTablePass; ++kind) {
      StudPassOptions po;
      po.boxes = kind == OneBoxPass ? 1 : boxes;
      po.seed = run_.seed();
      po.streamBase = (passNumber_++) << 40;
      po.threads = run_.threads();
      // With switching the switch simulation makes the estimate.
      if (o.switchMode == 0) po.progress = run_.passProgress();
      // The files show the decisions of the last pass; the statistics sum
      // over every pass of the box count.
      po.classLines = o.writeFiles && kind == FullTablePass && phase == phases - 1;
      if (t.setup.strategyTablesDue == 1) po.strategyStats = &strategyStats_;
      const StudPassSums sums = runStudPass(t, po);
      figures = finishPass(sums, po.boxes, t.setup.standingQualifier);
    }
  }
  if (o.switchMode != 0) simulateSwitch(t, figures);

  // Box end. The hand-value tables stay: the next box count rebuilds them
  // in the same storage, and the computation releases them at its end.
  figures.expectedValue *= 100;
  run_.passEnded();
  if (o.writeFiles) {
    closeClassFiles();
    appendToResultLog({resultLine(boxes, figures.expectedValue, figures.standardDeviation)});
    if (t.setup.strategyTablesDue == 1 && o.openDealerCards <= 2) writeStrategyFiles(t, strategyStats_, boxes == o.boxesFrom);
  }
  result_.figures = figures;
  if (o.boxesTo == boxes) result_.strategyStats = strategyStats_;
}

}  // namespace

std::string StudEvaluatorRefusal(const StudSettings& settings) {
  StudBoxSetup probe;
  probe.build(settings, std::max(1, settings.boxesFrom));
  const DealerPart missing = dealerOutcomeSupport(dealerRulesFor(probe));
  if (missing == DealerPart::None) return {};
  return std::string("Расчет для этих правил пока невозможен: оценка исходов дилера для случая \"") +
         dealerPartName(missing) + "\" еще не готова. Расчет не выполнен.";
}

StudComputationResult ComputeStudGame(const StudSettings& settings, ComputationRun& run,
                                      const StudLabelTables& previousLabels) {
  StudComputation computation(settings, run, previousLabels);
  return computation.run();
}

StudComputationResult RunStudComputation(const StudSettings& settings, std::uint64_t seed, int threads) {
  ComputationRun run(seed, threads);
  StudComputationResult result;
  runPasses([&](ComputationRun& r) { result = ComputeStudGame(settings, r, StudLabelTables{}); }, run);
  return result;
}

void SolveStudGame(Dialog& dialog, int id, int code) {
  // What a computation takes from the previous one in the same run of the
  // program: the label cells it does not set itself.
  static StudLabelTables lastLabels;
  StudSettings settings;
  StudComputationResult result;
  runComputation(
      dialog, id, code,
      {[&](const Dialog& d) {
         std::string refusal = ReadStudSettings(d, studSideTables(), settings);
         if (refusal.empty() && settings.boxesTo >= settings.boxesFrom) refusal = StudEvaluatorRefusal(settings);
         return refusal;
       },
       [&](ComputationRun& run) {
         result = ComputeStudGame(settings, run, lastLabels);
         lastLabels = result.labels;
       },
       [&](double minutes) {
         StudResultsView view;
         view.figures = result.figures;
         view.runMinutes = minutes;
         view.switchMode = settings.switchMode;
         view.strategyTablesDue = result.strategyTablesDue;
         Dialog results;
         ShowStudResults(results, view);
       }});
}

}  // namespace ps
