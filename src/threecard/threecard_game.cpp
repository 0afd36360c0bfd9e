// "РАСЧЕТ" of the three-card dialog: one pass per box count, the result
// files and the results dialog.
#include <new>
#include <string>

#include "app/shared/channel_numbers.h"
#include "app/shared/result_files.h"
#include "app/shared/time_estimate.h"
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
constexpr const char* kResultLog = "rezult.txt";

// Several boxes are computed with ten times the iterations: their cards are
// drawn at random.
constexpr int kSeveralBoxesFactor = 10;

void setNumber(Dialog& d, int id, double value, int width, int decimals) {
  d.set(id, fieldText(formatF(value, width, decimals)));
}

void appendResultLog(const ThreeCardSettings& s, const ThreeCardPassFigures& f) {
  channels().open(kFileChannel, kResultLog, OpenMode::Append);
  channels().writeLine(kFileChannel, FormatResultLine(f.boxes, f.expectedValue, f.standardDeviation));
  if (f.boxes == 1)
    for (const std::string& line : MinimalCombinationLines(f.minimalPlayableValue, s.openDealerCards, s.qualifierTop()))
      channels().writeLine(kFileChannel, line);
  channels().writeLine(kFileChannel, "");
  channels().close(kFileChannel);
}

// All passes; false after a failure the user has been told of.
bool runPasses(const ThreeCardSettings& s, std::uint64_t seed, ThreeCardPassFigures& last) {
  const int iterations = s.accuracy * (s.boxesTo > 1 ? kSeveralBoxesFactor : 1);
  TimeEstimate estimate;
  try {
    const ThreeCardSolver solver(s);
    for (int boxes = s.boxesFrom; boxes <= s.boxesTo; ++boxes) {
      // Each pass writes the exchange log from its start.
      if (s.writeFiles) channels().open(kFileChannel, kExchangeLog, OpenMode::Rewrite);
      ThreeCardPassHooks hooks;
      if (s.writeFiles) hooks.exchangeLine = [](std::string_view line) { channels().writeLine(kFileChannel, line); };
      hooks.progress = estimate.forPass();
      last = solver.runPass(boxes, iterations, seed, workerThreads(), hooks);
      // The estimate is stale once the pass is done.
      estimate.passEnded();
      if (s.writeFiles) {
        channels().close(kFileChannel);
        appendResultLog(s, last);
      }
    }
    return true;
  } catch (const IoError& e) {
    channels().closeAfterFailure(kFileChannel, false);
    estimate.passEnded();
    reportFailure("Ошибка записи в файл \"" + e.file + "\" (" + e.reason + "). Расчет остановлен.");
  } catch (const std::bad_alloc&) {
    channels().closeAfterFailure(kFileChannel, false);
    estimate.passEnded();
    reportFailure("Не хватает памяти для расчета. Расчет остановлен.");
  }
  return false;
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

void SolveThreeCardGame(Dialog& dialog, int id, int code) {
  const double computationStart = wallClockSeconds();
  const std::uint64_t seed = computationSeed();
  shell().clearText();

  ThreeCardSettings s = DefaultThreeCardSettings();
  if (auto error = ReadThreeCardSettings(dialog, s)) {
    reportFailure(*error);
    return;
  }
  ClearStrategyFiles(dialog, id, code);

  ThreeCardPassFigures last;
  if (!runPasses(s, seed, last)) return;

  Dialog results;
  if (!results.init(kThreeCardResultsDialog)) return;
  FillThreeCardResults(results, last, (wallClockSeconds() - computationStart) / 60.0);
  results.runModal();
}

}  // namespace ps
