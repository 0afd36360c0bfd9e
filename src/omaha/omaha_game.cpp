// "РАСЧЕТ" of the Omaha dialog: the settings read back, one pass per box
// count, "rezult.txt" and the results dialog.
#include <cmath>
#include <memory>
#include <new>
#include <string>

#include "driver/computation.h"
#include "driver/field_reader.h"
#include "driver/result_log.h"
#include "common/record.h"
#include "holdem/holdem_intake.h"
#include "omaha/omaha_dialogs.h"
#include "platform/dialog.h"
#include "platform/shell.h"

namespace ps {

using namespace holdem;
using namespace omaha;

namespace {

constexpr int kMinutesWidth = 7;  // the Omaha time estimate writes its minutes F7.2

// The boxes at one Omaha table are more correlated, through the dealer's
// hand and the board, than the other games' boxes.
constexpr double kOmahaBoxCorrelation = 0.25;

// The hand-value tables of one computation; a failed allocation names them.
std::unique_ptr<OmahaHandValues> allocateHandValues(int threads) {
  try {
    return std::make_unique<OmahaHandValues>(threads);
  } catch (const std::bad_alloc&) {
    throw NotEnoughMemory("таблицы значений рук Омахи", OmahaHandValues::kTableBytes);
  }
}

}  // namespace

std::string ReadOmahaSettings(const Dialog& d, OmahaSettings& s) {
  FieldReader r(d);
  ReadDeckComposition(r, s.deckComposition);
  PayoffRules& p = s.payoff;
  r.read({{kBet, &s.bet, "Bet", Sign::Positive, kLargestSampledBet},
          {kMaxPayout, &p.maxPayout, kMaxPayoutName, Sign::Positive}});
  r.read({{kBlindBet, &s.blindBet}});
  s.boxesFrom = r.item(kBoxesFrom);
  s.boxesTo = r.item(kBoxesTo);
  r.read({{kAccuracy, &s.accuracy, "точность", 1, kMaxAccuracy}});
  r.read({{kWriteFiles, &s.writeFiles}});
  p.betThreshold = p.anteThreshold = MinGameThreshold(r.item(kBetMinGame));
  ReadBetAndAntePays(r, p);
  // The player, the dealer and the board, and with the flop decision the
  // other boxes' hole cards, are dealt from the deck.
  if (r.ok() && s.boxesTo >= s.boxesFrom && s.deckTotal() < s.cardsDealt(s.boxesTo))
    r.refuse("состав колоды", "в колоде " + std::to_string(s.deckTotal()) + " карт, а для " +
                                  std::to_string(s.boxesTo) + " бокс(ов), дилера и борда нужно не меньше " +
                                  std::to_string(s.cardsDealt(s.boxesTo)));
  return r.message();
}

ResultRange OmahaResultRange(const OmahaSettings& s) {
  // A hand that goes on bets `bet`; one that folds loses the ante.
  ResultRange range;
  range.offerShowdowns(s.payoff, s.bet, {"Bet"});
  range.offer(-1, {});
  return range;
}

ShowdownFigures ComputeOmahaGame(const OmahaSettings& s, ComputationRun& run) {
  ShowdownFigures figures;
  figures.betProbability = 1.0;  // nothing folded
  if (s.boxesTo < s.boxesFrom) return figures;
  const std::unique_ptr<OmahaHandValues> values = allocateHandValues(run.threads());
  const OmahaSolver solver(s, *values);
  const ResultRange range = OmahaResultRange(s);
  // The always-bet pass takes no other box's cards: its figures hold for
  // every box count, and it runs with the first.
  OmahaBlindFigures blind;
  for (int boxes = s.boxesFrom; boxes <= s.boxesTo; ++boxes) {
    OmahaPassHooks hooks;
    hooks.progress = run.passProgress(kMinutesWidth);
    hooks.firstRank = [](int rank) { shell().writeStdout((FreeLine() << rank).str()); };
    const bool first = boxes == s.boxesFrom, decide = !s.blindBet;
    OmahaPassFigures pass;
    if (first || decide) pass = solver.run(first, decide, boxes, run.seed(), run.threads(), hooks);
    if (first) blind = pass.blind;
    run.passEnded();

    // With the flop decision, its situations' mean with the always-bet
    // pass's mean as a control variate; without it, the always-bet mean.
    figures.expectedValue = blind.value;
    if (decide && pass.flop.betAndChoice.w > 0) {
      const CombinedMean m = CombineWithAlwaysBet(pass.flop.betAndChoice, {blind.value, blind.meanVariance});
      figures.expectedValue = m.mean;
    }
    if (!std::isfinite(figures.expectedValue)) throw FiguresOverflow();
    RequireWithinRules(figures.expectedValue, range);
    figures.standardDeviation = decide ? deviationForBoxes(pass.flop.value, pass.flop.moment, boxes, kOmahaBoxCorrelation)
                                       : deviationForBoxes(blind.value, blind.moment, boxes, kOmahaBoxCorrelation);
    figures.betProbability = 1.0 - pass.flop.foldShare;
    figures.noGameProbability = blind.noGameShare;
    figures.dealerCategoryShare = blind.dealerCategoryShare;
    if (s.writeFiles)
      appendToResultLog({resultLine(boxes, figures.expectedValue * 100.0, figures.standardDeviation)});
  }
  return figures;
}

void SolveOmahaGame(Dialog& dialog, int id, int code) {
  OmahaSettings s = DefaultOmahaSettings();
  ShowdownFigures figures;
  runComputation(dialog, id, code,
                 {[&](const Dialog& d) { return ReadOmahaSettings(d, s); },
                  [&](ComputationRun& run) { figures = ComputeOmahaGame(s, run); },
                  [&](double minutes) {
                    Dialog results;
                    if (!results.init(kResultsDialog)) return;
                    FillShowdownResults(results, figures, minutes);
                    results.runModal();
                  },
                  [&] {
                    return s.writeFiles && s.boxesTo >= s.boxesFrom ? std::vector<std::string>{"rezult.txt"}
                                                                    : std::vector<std::string>{};
                  }});
}

}  // namespace ps
