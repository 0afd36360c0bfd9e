// "РАСЧЕТ" of the three-card dialog: one pass per box count, the result
// files and the results dialog.
#include <new>
#include <string>

#include "driver/channel_numbers.h"
#include "driver/computation.h"
#include "driver/result_log.h"
#include "common/record.h"
#include "platform/channels.h"
#include "platform/dialog.h"
#include "platform/runtime.h"
#include "platform/shell.h"
#include "threecard/threecard_dialogs.h"
#include "threecard/threecard_files.h"

namespace ps {

namespace {

constexpr int kFileChannel = channel::kResultLog;  // "exchange.txt" during a pass, "rezult.txt" after it
constexpr const char* kExchangeLog = "exchange.txt";

// Several boxes are computed with ten times the iterations: their cards are
// drawn at random.
constexpr int kSeveralBoxesFactor = 10;

void setNumber(Dialog& d, int id, double value, int width, int decimals) {
  d.set(id, fieldText(formatF(value, width, decimals)));
}

void appendResultLog(const ThreeCardSettings& s, const ThreeCardPassFigures& f) {
  std::vector<std::string> lines = {resultLine(f.boxes, f.expectedValue, f.standardDeviation)};
  if (f.boxes == 1)
    for (std::string& line : MinimalCombinationLines(f.minimalPlayableValue, s.openDealerCards, s.qualifierTop()))
      lines.push_back(std::move(line));
  lines.emplace_back();
  appendToResultLog(lines);
}

}  // namespace

void FillThreeCardResults(Dialog& d, const ThreeCardPassFigures& f, double minutes) {
  setNumber(d, 1005, f.expectedValue, 10, 3);
  setNumber(d, 1006, f.standardDeviation, 10, 3);
  setNumber(d, 1489, f.noGameShare * 100.0, 10, 3);
  setNumber(d, 1009, minutes, 9, 2);
  for (int c = 1; c <= 7; ++c) setNumber(d, 1283 + c, f.playerCategoryShare[c] * 100.0, 11, 5);
  // Standing is what is left when no exchange is made.
  setNumber(d, 1301, 100.0 - (f.kindOfPlayShare[1] + f.kindOfPlayShare[2] + f.kindOfPlayShare[3]), 11, 4);
  const int shareIds[4] = {0, 1302, 1303, 1304};
  const int gainIds[4] = {0, 1073, 1307, 1306};
  for (int k = 1; k <= 3; ++k) {
    setNumber(d, shareIds[k], f.kindOfPlayShare[k], 11, 4);
    setNumber(d, gainIds[k], f.kindOfPlayGain[k], 11, 4);
  }
}

ThreeCardPassFigures ComputeThreeCardGame(const ThreeCardSettings& s, ComputationRun& run) {
  const int iterations = s.accuracy * (s.boxesTo > 1 ? kSeveralBoxesFactor : 1);
  const ThreeCardSolver solver(s);
  ThreeCardPassFigures last;
  for (int boxes = s.boxesFrom; boxes <= s.boxesTo; ++boxes) {
    // Each pass writes the exchange log from its start.
    if (s.writeFiles) channels().open(kFileChannel, kExchangeLog, OpenMode::Rewrite);
    ThreeCardPassHooks hooks;
    if (s.writeFiles) hooks.exchangeLine = [](std::string_view line) { channels().writeLine(kFileChannel, line); };
    hooks.progress = run.passProgress();
    last = solver.runPass(boxes, iterations, run.seed(), run.threads(), hooks);
    // The estimate is stale once the pass is done.
    run.passEnded();
    if (s.writeFiles) {
      channels().close(kFileChannel);
      appendResultLog(s, last);
    }
  }
  return last;
}

void SolveThreeCardGame(Dialog& dialog, int id, int code) {
  ThreeCardSettings s = DefaultThreeCardSettings();
  ThreeCardPassFigures last;
  runComputation(dialog, id, code,
                 {[&](const Dialog& d) { return ReadThreeCardSettings(d, s).value_or(std::string()); },
                  [&](ComputationRun& run) { last = ComputeThreeCardGame(s, run); },
                  [&](double minutes) {
                    Dialog results;
                    if (!results.init(kThreeCardResultsDialog)) return;
                    FillThreeCardResults(results, last, minutes);
                    results.runModal();
                  },
                  [&] {
                    return s.writeFiles && s.boxesTo >= s.boxesFrom
                               ? std::vector<std::string>{kExchangeLog, "rezult.txt"}
                               : std::vector<std::string>{};
                  }});
}

}  // namespace ps
