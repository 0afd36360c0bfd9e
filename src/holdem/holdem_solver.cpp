// "РАСЧЕТ" of the hold'em dialog: the passes over the box counts, their
// figures, "rezult.txt" and the results dialog.
#include "holdem/holdem_solver.h"

#include <new>

#include "driver/computation.h"
#include "driver/result_log.h"
#include "common/random.h"
#include "driver/channel_numbers.h"
#include "holdem/holdem_dialog.h"
#include "holdem/holdem_intake.h"
#include "holdem/holdem_main_enumeration.h"
#include "platform/channels.h"
#include "platform/dialog.h"
#include "platform/shell.h"

namespace ps {

namespace {

constexpr int kMinutesWidth = 8;  // the hold'em time estimate writes its minutes F8.2
constexpr const char* kTableName = "таблица значений семи рангов";

// The street files: channel and name, by street.
constexpr std::array<int, holdem::kStreets> kStreetChannels{channel::kResultLog, channel::kFlopFile,
                                                            channel::kTernFile, channel::kRiverFile};
constexpr std::array<const char*, holdem::kStreets> kStreetFiles{"preflop.txt", "flop.txt", "tern.txt",
                                                                 "river.txt"};

// Opens the street files of a pass, each with its header: "preflop.txt"
// always, the others when their street offers a decision; and, when an
// exchange is offered that the rules reach, "exchange.txt" (no header).
// Each is emptied, so a pass that writes no line leaves none of an earlier
// pass.
void openStreetFiles(const HoldemSettings& s) {
  for (int street = 0; street < holdem::kStreets; ++street) {
    const std::string header = HoldemMainEnumeration::headerLine(s, street);
    if (header.empty()) continue;
    channels().open(kStreetChannels[street], kStreetFiles[street]);
    channels().writeLine(kStreetChannels[street], header);
  }
  if ((s.exchangeAvailable[0] || s.exchangeAvailable[1]) && s.exchangeReachable())
    channels().open(channel::kHoldemExchangeLog, "exchange.txt");
}

void closeStreetFiles() {
  for (int unit : kStreetChannels) channels().close(unit);
  channels().close(channel::kHoldemExchangeLog);
}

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
  // A bet or a fold on the flop alone: the flop situations' mean, with the
  // always-bet pass's mean as a control variate.
  if (s.flopBetOrFoldOnly() && main.flopBetAndChoice.w > 0) {
    const CombinedMean m =
        CombineWithAlwaysBet(main.flopBetAndChoice, {blindBet.blindBetValue, blindBet.meanVariance});
    shown.expectedValue = m.mean;
    RequireWithinRules(shown.expectedValue, s.resultRange());
  }
  if (s.streetMode[holdem::Preflop] != NoBet) shown.expectedValue += kExtraBoxAddition * (boxes - 1);
  shown.betProbability =
      main.betOpportunityWeight > 0 ? main.betTakenWeight / main.betOpportunityWeight : 0.0;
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

MainEnumerationSums RunMainEnumeration(const HoldemSettings& s, const RankPatternValues& table, int boxes,
                                       std::uint64_t seed, int threads,
                                       const std::function<void(const ChunkProgress&)>& progress) {
  const HoldemPayoff payoff(s.payoff);
  const HoldemMainEnumeration main(s, table, payoff, boxes, seed);
  ChunkJob job;
  job.chunkCount = main.taskCount();
  job.threads = threads;
  job.progress = progress;
  MainEnumerationSums total;
  runOrderedChunks<MainTaskSums>(
      job, [&](std::size_t task, MainTaskSums& sums) { main.runTask(task, sums); },
      [&](std::size_t, const MainTaskSums& t) {
        total.totalHandWeight += t.handWeight;
        total.totalValueSum += t.valueSum;
        total.totalMomentSum += t.momentSum;
        total.betTakenWeight += t.betTakenWeight;
        total.betOpportunityWeight += t.betOpportunityWeight;
        total.flopBetAndChoice.add(t.flopBetAndChoice);
        if (!s.writeFiles) return;
        for (int street = 0; street < holdem::kStreets; ++street)
          t.rows[street].forEach([&](std::string_view line) { channels().writeLine(kStreetChannels[street], line); });
        t.exchangeLines.forEach([&](std::string_view line) { channels().writeLine(channel::kHoldemExchangeLog, line); });
      });
  return total;
}

HoldemComputation ComputeHoldemGame(const HoldemSettings& s, ComputationRun& run) {
  HoldemComputation c;
  // An empty range of box counts computes nothing and shows zeros.
  if (s.boxesTo < s.boxesFrom) return c;
  // An exchange offered that these rules never value: the user is told.
  if (const std::string note = s.unreachableExchangeNote(); !note.empty()) shell().writeText(note);
  c.firstBetStreet = s.firstBetStreet();
  RankPatternValues table;
  try {
    table.fill(run.threads());
  } catch (const std::bad_alloc&) {
    throw NotEnoughMemory(kTableName, RankPatternValues::kEntries * sizeof(HoldemOrder));
  }
  // The always-bet pass takes no other box's cards and reads nothing the
  // number of boxes changes: its figures hold for every box count, so it
  // runs once (a run per box count would only draw other suits).
  const BlindBetFigures blindBet =
      RunBlindBetPass(s, table, run.seed(), run.threads(), run.passProgress(kMinutesWidth));
  for (int boxes = s.boxesFrom; boxes <= s.boxesTo; ++boxes) {
    if (s.writeFiles) openStreetFiles(s);
    MainEnumerationSums main;
    if (!s.blindBet)
      main = RunMainEnumeration(s, table, boxes, run.seed(), run.threads(), run.passProgress(kMinutesWidth));
    c.last = HoldemFiguresOfPass(s, boxes, blindBet, main);
    run.passEnded();
    if (s.writeFiles) closeStreetFiles();
    if (s.writeFiles)
      appendToResultLog({resultLine(boxes, c.last.shown.expectedValue * 100.0, c.last.shown.standardDeviation)});
  }
  return c;
}

std::vector<std::string> HoldemFileNames(const HoldemSettings& s) {
  std::vector<std::string> names;
  if (!s.writeFiles || s.boxesTo < s.boxesFrom) return names;
  for (int street = 0; street < holdem::kStreets; ++street)
    if (!HoldemMainEnumeration::headerLine(s, street).empty()) names.push_back(kStreetFiles[street]);
  if (s.exchangeAvailable[0] || s.exchangeAvailable[1]) names.push_back("exchange.txt");
  names.push_back("rezult.txt");
  return names;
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
                  },
                  [&] { return HoldemFileNames(s); }});
}

}  // namespace ps
