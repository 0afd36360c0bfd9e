// "РАСЧЕТ" of the hold'em dialog: the passes over the box counts, their
// figures, "rezult.txt" and the results dialog.
#include "holdem/holdem_solver.h"

#include <new>

#include "app/shared/computation.h"
#include "app/shared/result_log.h"
#include "common/random.h"
#include "holdem/holdem_dialog.h"
#include "platform/dialog.h"

namespace ps {

namespace {

constexpr int kMinutesWidth = 8;  // the hold'em time estimate writes its minutes F8.2
constexpr const char* kTableName = "таблица значений семи рангов";

}  // namespace

HoldemPassFigures HoldemFiguresOfPass(const HoldemSettings& s, int boxes, const BlindBetFigures& blindBet,
                                      const MainEnumerationSums& main) {
  HoldemPassFigures f;
  f.boxes = boxes;
  ShowdownFigures& shown = f.shown;
  shown.noGameProbability = blindBet.noGameProbability;
  shown.dealerCategoryShare = blindBet.dealerCategoryProbabilities;
  if (s.blindBet) {
    shown.expectedValue = blindBet.blindBetValue;
    shown.standardDeviation = blindBet.standardDeviation;
    shown.betProbability = 1;
    return f;
  }
  const double W = main.totalHandWeight;
  const double mean = W > 0 ? main.totalValueSum / W : 0.0;
  shown.expectedValue = mean;
  shown.standardDeviation = deviationForBoxes(mean, W > 0 ? main.totalMomentSum / W : 0.0, 1);
  // A bet or a fold on the flop alone: the always-bet line and what the
  // flop's options (folding, the exchanges) gain over it.
  if (s.flopBetOrFoldOnly()) {
    shown.expectedValue = blindBet.blindBetValue;
    for (double gain : main.flopOptionGain) shown.expectedValue += gain / main.flopOptionWeight;
  }
  if (s.streetMode[holdem::Preflop] != NoBet) shown.expectedValue += kExtraBoxAddition * (boxes - 1);
  shown.betProbability = main.betTakenWeight / main.betOpportunityWeight;
  return f;
}

BlindBetFigures RunBlindBetPass(const HoldemSettings& s, const RankPatternValues& table, std::uint64_t seed,
                                int threads, const std::function<void(const ChunkProgress&)>& progress) {
  const HoldemPayoff payoff(s.payoff);
  const BlindBetPass pass(s, table, payoff);
  ChunkJob job;
  job.chunkCount = pass.chunkCount();
  job.threads = threads;
  job.progress = progress;
  BlindBetPass::Sums total;
  runOrderedChunks<BlindBetPass::Sums>(
      job,
      [&](std::size_t chunk, BlindBetPass::Sums& sums) {
        Random random = Random::forChunk(seed, chunk);
        pass.runChunk(chunk, random, sums);
      },
      [&](std::size_t, const BlindBetPass::Sums& sums) { total.add(sums); });
  return pass.figures(total);
}

HoldemComputation ComputeHoldemGame(const HoldemSettings& s, ComputationRun& run) {
  HoldemComputation c;
  // An empty range of box counts computes nothing and shows zeros.
  if (s.boxesTo < s.boxesFrom) return c;
  c.firstBetStreet = s.firstBetStreet();
  RankPatternValues table;
  try {
    table.fill(run.threads());
  } catch (const std::bad_alloc&) {
    throw NotEnoughMemory(kTableName, RankPatternValues::kEntries * sizeof(double));
  }
  const BlindBetFigures blindBet =
      RunBlindBetPass(s, table, run.seed(), run.threads(), run.passProgress(kMinutesWidth));
  for (int boxes = s.boxesFrom; boxes <= s.boxesTo; ++boxes) {
    // The main enumeration comes with the decisions on the streets; until
    // then only the first bet made blind is computed (the settings refuse
    // the rest).
    const MainEnumerationSums main;
    c.last = HoldemFiguresOfPass(s, boxes, blindBet, main);
    run.passEnded();
    if (s.writeFiles)
      appendToResultLog({resultLine(boxes, c.last.shown.expectedValue * 100.0, c.last.shown.standardDeviation)});
  }
  return c;
}

void SolveHoldemGame(Dialog& dialog, int id, int code) {
  HoldemSettings s = DefaultHoldemSettings();
  HoldemComputation result;
  runComputation(dialog, id, code,
                 {[&](const Dialog& d) { return ReadHoldemSettings(d, s); },
                  [&](ComputationRun& run) { result = ComputeHoldemGame(s, run); },
                  [&](double minutes) {
                    Dialog results;
                    if (!results.init(holdem::kResultsDialog)) return;
                    FillHoldemResults(results, result.last.shown, result.firstBetStreet, minutes);
                    results.runModal();
                  }});
}

}  // namespace ps
