// Computations of the two stud games one after another in one process: a
// computation owns everything it reads (its labels included), so what an
// earlier computation of either game did leaves no trace in the figures,
// the files or the labels of the next.
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "../support/full_precision.h"
#include "../support/classic_stud.h"
#include "../support/joker_standard.h"
#include "../support/outside_folder.h"
#include "../support/recording_shell.h"
#include "../support/temp_dir.h"
#include "driver/computation.h"
#include "joker_solver/joker_pass.h"
#include "joker_solver/joker_solver.h"
#include "stud_solver/stud_solver.h"

namespace {

// What a computation leaves: its figures, every number printed in full, the
// labels of the strategy files, and the files it wrote.
struct Left {
  std::string figures;
  std::string labels;
  std::map<std::string, std::string> files;
};

std::string printed(const ps::StudFigures& f) {
  std::string s = pstest::fullPrecision(f.expectedValue) + pstest::fullPrecision(f.standardDeviation) + pstest::fullPrecision(f.noGameProbability) +
                  pstest::fullPrecision(f.switchProbability) + "\n";
  for (const auto& row : f.tables.resultTable)
    for (double v : row) s += pstest::fullPrecision(v);
  for (double v : f.tables.kindOfPlayShare) s += pstest::fullPrecision(v);
  for (double v : f.tables.kindOfPlayGain) s += pstest::fullPrecision(v);
  for (const auto& row : f.tables.exchangeShare)
    for (double v : row) s += pstest::fullPrecision(v);
  for (const auto& row : f.tables.exchangeGain)
    for (double v : row) s += pstest::fullPrecision(v);
  return s;
}

std::string printed(const ps::HandLabelTables& labels) {
  std::string s;
  for (int code = 0; code < 1000; ++code) s += labels.handCode(code) + "|";
  return s;
}

std::string printed(const ps::StudLabelTables& labels) {
  std::string s;
  for (int code = 0; code < 1000; ++code) s += labels.handCode(code) + "|";
  return s;
}

using Computation = std::function<Left(ps::ComputationRun&)>;

Computation stud(const ps::StudSettings& settings) {
  return [settings](ps::ComputationRun& run) {
    const ps::StudComputationResult r = ps::ComputeStudGame(settings, run);
    return Left{printed(r.figures), printed(r.labels), {}};
  };
}

Computation joker(const ps::JokerSettings& settings) {
  return [settings](ps::ComputationRun& run) {
    const ps::JokerComputationResult r = ps::ComputeJokerGame(settings, run, ps::runJokerPass);
    return Left{printed(r.figures), printed(r.labels), {}};
  };
}

// Runs the computation in a folder of its own, with the same seed and
// threads every time.
Left computed(const Computation& computation) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  ps::ComputationRun run(3, 2);
  Left left;
  EXPECT_TRUE(ps::runPasses([&](ps::ComputationRun& r) { left = computation(r); }, run));
  EXPECT_TRUE(shell.messages.empty());
  left.files = pstest::snapshot(".");
  return left;
}

// Classic stud with files, the dealer's open card fixed (a nine); with
// `pairQualifier` the dealer qualifies only from "9-9", which names the
// minimal hands 1..5 "x1" .. "x5".
ps::StudSettings studWithFiles(bool pairQualifier) {
  ps::StudSettings s = pstest::classicStud();
  s.writeFiles = 1;
  s.dealerFixedCard = 9;
  if (pairQualifier) s.minGameCode.fill(209);
  return s;
}

// The joker game's standard rules with the one-card exchange and files, the
// cards fixed to keep it short.
ps::JokerSettings jokerWithFiles(bool pairQualifier) {
  ps::JokerSettings s = pstest::jokerStandardRules();
  s.dealerFixedCard = 11;
  s.playerFixedCard = 15;
  s.exchangeAvailable[ps::Exchange1] = 1;
  s.writeFiles = 1;
  if (pairQualifier) {
    s.minGameCode.fill(209);
    s.minGameCode[0] = 0;
    s.noExchangeQualifier = 209;
  }
  return s;
}

TEST(StudGamesInOneProcess, AComputationIsTheSameAfterAnyOther) {
  const struct {
    const char* what;
    Computation first, second;
  } cases[] = {
      {"stud after stud", stud(studWithFiles(true)), stud(studWithFiles(false))},
      {"joker after stud", stud(studWithFiles(true)), joker(jokerWithFiles(false))},
      {"stud after joker", joker(jokerWithFiles(true)), stud(studWithFiles(false))},
      {"joker after joker", joker(jokerWithFiles(true)), joker(jokerWithFiles(false))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Left alone = computed(c.second);
    const Left before = computed(c.first);
    const Left after = computed(c.second);
    EXPECT_NE(before.labels, alone.labels) << "the first computation names the minimal hands otherwise";
    EXPECT_EQ(after.figures, alone.figures);
    EXPECT_EQ(after.labels, alone.labels);
    EXPECT_FALSE(alone.files.empty());
    EXPECT_EQ(after.files, alone.files);
  }
}

}  // namespace
