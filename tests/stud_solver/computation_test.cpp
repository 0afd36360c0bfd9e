// Whole computations of the stud solver on the standard rules.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "../support/classic_stud.h"
#include "../support/recording_shell.h"
#include "../support/temp_dir.h"
#include "stud_eval/cards.h"
#include "driver/computation.h"
#include "stud_eval/stud_side_tables.h"
#include "stud_dialog_fixture.h"
#include "stud_solver/stud_solver.h"

using namespace ps;

namespace {

// The published house edge of classic stud with perfect play is 5.22% of
// the ante; the model values kickers only against a dealer's open card of
// the same rank and draws suits at random, so it lands close but not on it.
TEST(StudComputation, ClassicStudHouseEdge) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  const StudSettings s = pstest::classicStud();
  const StudComputationResult r = RunStudComputation(s, 7, 4);
  ASSERT_TRUE(r.completed);
  EXPECT_NEAR(expectedValuePercent(r.figures), -5.22, 0.05);
  EXPECT_NEAR(r.figures.standardDeviation, 2.24, 0.05);
  const auto& final = r.figures.tables.resultTable[FinalHandRow];
  EXPECT_NEAR(final[Flush], 5108.0 / 2598960, 1e-12);
  EXPECT_NEAR(final[Straight], 10200.0 / 2598960, 1e-12);
  EXPECT_NEAR(final[Pair], 1098240.0 / 2598960, 1e-12);
  double sum = 0;
  for (double v : final) sum += v;
  EXPECT_NEAR(sum, 1.0, 1e-12);
  EXPECT_FALSE(std::filesystem::exists("time.txt"));
}

// Same seed, any number of threads: the same figures to the last bit. The
// pass is cut into chunks by the settings alone, so every variant that
// changes the cut (card counts, fixed cards, boxes shown or not) is run on
// one, three and eight threads.
TEST(StudComputationHeavy, ThreadCountDoesNotChangeTheFigures) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  struct Variant {
    const char* what;
    void (*apply)(StudSettings&);
  };
  const Variant variants[] = {
      {"classic, accuracy 2", [](StudSettings& s) { s.accuracy = 2; }},
      {"four player cards, two boxes", [](StudSettings& s) {
         s.playerCards = 4;
         s.boxesFrom = s.boxesTo = 2;
       }},
      {"player's fixed seven, showdowns only, three boxes", [](StudSettings& s) {
         s.playerFixedCard = 7;
         s.informationExchange = 1;
         s.boxesFrom = s.boxesTo = 3;
       }},
      {"dealer's fixed king, a short deck", [](StudSettings& s) {
         s.dealerFixedCard = 13;
         s.deckComposition[2] = 2;
         s.deckComposition[14] = 6;
       }},
  };
  for (const Variant& v : variants) {
    StudSettings s = pstest::classicStud();
    v.apply(s);
    const StudComputationResult one = RunStudComputation(s, 12345, 1);
    ASSERT_TRUE(one.completed) << v.what;
    for (int threads : {3, 8}) {
      const StudComputationResult many = RunStudComputation(s, 12345, threads);
      EXPECT_EQ(expectedValuePercent(one.figures), expectedValuePercent(many.figures)) << v.what << ", " << threads;
      EXPECT_EQ(one.figures.standardDeviation, many.figures.standardDeviation) << v.what << ", " << threads;
      EXPECT_EQ(one.figures.noGameProbability, many.figures.noGameProbability) << v.what << ", " << threads;
      EXPECT_EQ(one.figures.tables.resultTable, many.figures.tables.resultTable) << v.what << ", " << threads;
      EXPECT_EQ(one.figures.tables.exchangeShare, many.figures.tables.exchangeShare) << v.what << ", " << threads;
    }
  }
}

// Without exchanges the final hand is the dealt hand: its row is exact, so
// no seed changes it, while the suits drawn do move the expected value.
TEST(StudComputation, FinalHandRowDoesNotDependOnTheSeed) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  const StudSettings s = pstest::classicStud();
  const StudComputationResult a = RunStudComputation(s, 1, 4);
  const StudComputationResult b = RunStudComputation(s, 99, 4);
  EXPECT_EQ(a.figures.tables.resultTable[FinalHandRow], b.figures.tables.resultTable[FinalHandRow]);
  EXPECT_NE(expectedValuePercent(a.figures), expectedValuePercent(b.figures));
}

// Several boxes: one result line each, and each box count values the other
// boxes' cards it is shown.
TEST(StudComputation, ResultLogGainsALinePerBoxCount) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  StudSettings s = pstest::classicStud();
  s.writeFiles = 1;
  s.boxesFrom = 1;
  s.boxesTo = 3;
  const StudComputationResult r = RunStudComputation(s, 3, 4);
  ASSERT_TRUE(r.completed);
  const std::string log = pstest::readFile("rezult.txt");
  EXPECT_EQ(log.find("ruk=1"), 0u) << log;
  EXPECT_NE(log.find("\r\nruk=2"), std::string::npos) << log;
  EXPECT_NE(log.find("\r\nruk=3"), std::string::npos) << log;
  EXPECT_EQ(r.strategyTablesDue, 1);
  EXPECT_FALSE(std::filesystem::exists("time.txt"));
  for (const std::string& line : shell.text) EXPECT_EQ(line.find("karaul"), std::string::npos) << line;
}

// Five cards of every rank still count as one deck (65 cards round to one);
// the dealer's pools then exceed 52 cards and must still be counted, not
// read as empty (which left every hand worth 0 and the dealer never without
// a game).
TEST(StudComputation, OneDeckWithMoreThanFiftyTwoCards) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  StudSettings s = pstest::classicStud();
  for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 5;
  const StudComputationResult r = RunStudComputation(s, 5, 4);
  ASSERT_TRUE(r.completed);
  EXPECT_GT(r.figures.noGameProbability, 0.3);
  EXPECT_LT(r.figures.noGameProbability, 0.6);
  EXPECT_NE(expectedValuePercent(r.figures), 0.0);
  EXPECT_GT(expectedValuePercent(r.figures), -10.0);
  EXPECT_LT(expectedValuePercent(r.figures), 10.0);
  EXPECT_GT(r.figures.standardDeviation, 1.0);
  double wins = 0, losses = 0, hands = 0;
  for (int c = 0; c < 11; ++c) {
    wins += r.figures.tables.resultTable[WinRow][c];
    losses += r.figures.tables.resultTable[LossRow][c];
    hands += r.figures.tables.resultTable[FinalHandRow][c];
  }
  EXPECT_GT(wins, 0.1);
  EXPECT_GT(losses, 0.1);
  EXPECT_NEAR(hands, 1.0, 1e-12);
}

// Without exchanges the final hand is the dealt hand, and the dealer's open
// cards take nothing from its chances: the row is the exact five-card
// frequencies whatever the number of open cards and dealer cards.
void expectExactFinalHands(int openCards, int dealerCards) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  StudSettings s = pstest::classicStud();
  s.openDealerCards = openCards;
  s.dealerCards = dealerCards;
  const StudComputationResult r = RunStudComputation(s, 3, 8);
  ASSERT_TRUE(r.completed);
  const auto& final = r.figures.tables.resultTable[FinalHandRow];
  const std::string what = std::to_string(openCards) + " open, " + std::to_string(dealerCards) + " dealer cards";
  const double hands = 2598960;
  EXPECT_NEAR(final[Pair], 1098240 / hands, 1e-12) << what;
  EXPECT_NEAR(final[TwoPairs], 123552 / hands, 1e-12) << what;
  EXPECT_NEAR(final[Trips], 54912 / hands, 1e-12) << what;
  EXPECT_NEAR(final[Straight], 10200 / hands, 1e-12) << what;
  EXPECT_NEAR(final[Flush], 5108 / hands, 1e-12) << what;
  EXPECT_NEAR(final[FullHouse], 3744 / hands, 1e-12) << what;
  EXPECT_NEAR(final[Quads], 624 / hands, 1e-12) << what;
  EXPECT_NEAR(final[StraightFlush], 40 / hands, 1e-12) << what;
  EXPECT_TRUE(std::isfinite(expectedValuePercent(r.figures))) << what;
  EXPECT_GT(r.figures.standardDeviation, 1.0) << what;
  // A dealer of six cards qualifies more often.
  EXPECT_NEAR(r.figures.noGameProbability, dealerCards == 5 ? 0.437 : 0.261, 0.01) << what;
  for (const std::string& line : shell.text) EXPECT_EQ(line.find("karaul"), std::string::npos) << line;
}

TEST(StudComputation, FinalHandsExactWithFewOpenCards) {
  expectExactFinalHands(0, 5);
  expectExactFinalHands(2, 5);
  expectExactFinalHands(0, 6);
  expectExactFinalHands(1, 6);
}

TEST(StudComputationSlow, FinalHandsExactWithManyOpenCards) {
  for (int open : {3, 5}) expectExactFinalHands(open, 5);
}

// With no open card the player is shown every other box's cards, so the
// dealer's cards are counted from the same pool as the player's.
TEST(StudComputation, NoOpenCardWithSeveralBoxes) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  StudSettings s = pstest::classicStud();
  s.openDealerCards = 0;
  s.boxesFrom = 1;
  s.boxesTo = 3;
  s.additionalCards = 2;
  const StudComputationResult r = RunStudComputation(s, 3, 8);
  ASSERT_TRUE(r.completed);
  EXPECT_TRUE(std::isfinite(expectedValuePercent(r.figures)));
  EXPECT_NEAR(r.figures.noGameProbability, 0.437, 0.02);
  for (const std::string& line : shell.text) EXPECT_EQ(line.find("karaul"), std::string::npos) << line;
}

}  // namespace

namespace {

// A pay so large that the second moment overflows (the no-game pays are not
// capped by the maximum payout): the computation stops with the overflow
// message instead of showing a deviation of 0 beside a figure that does not
// fit.
TEST(StudComputation, FiguresThatOverflowStopTheComputation) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  StudSettings s = pstest::classicStud();
  s.noGamePayTable[Pair] = 1e300;
  const StudComputationResult r = RunStudComputation(s, 1, 2);
  EXPECT_FALSE(r.completed);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0], overflowMessage());
  EXPECT_FALSE(std::filesystem::exists("time.txt"));
}

}  // namespace

namespace {

// "РАСЧЕТ" goes through the driver: the shell is busy while it computes and
// not any more when the results or a failure show.
TEST(StudComputation, ComputeMarksTheShellBusyAlsoWhenItFails) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  studSideTables().reset();
  Dialog d;
  studtest::fillStudDefaults(d);
  SolveStudGame(d, 1006, 0);
  EXPECT_EQ(shell.events, (std::vector<std::string>{"busy", "not busy", "dialog 106"}));
  shell.events.clear();
  std::filesystem::remove("rezult.txt");
  std::filesystem::create_directory("rezult.txt");
  SolveStudGame(d, 1006, 0);
  EXPECT_EQ(shell.events, (std::vector<std::string>{"busy", "not busy", "message"}));
}

}  // namespace

namespace {

// "time.txt" is a convenience: where it cannot be written (here a current
// folder that is gone, which stops root too) the computation still runs,
// with a line in the text window.
TEST(StudComputation, ATimeFileThatCannotBeWrittenDoesNotStopIt) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  std::filesystem::create_directory("gone");
  std::filesystem::current_path("gone");
  std::filesystem::remove(std::filesystem::current_path());
  const StudComputationResult r = RunStudComputation(pstest::classicStud(), 1, 2);
  std::filesystem::current_path(dir.path());
  EXPECT_TRUE(r.completed);
  EXPECT_TRUE(shell.messages.empty());
  bool noted = false;
  for (const std::string& line : shell.text) noted = noted || line.rfind("Файл \"time.txt\" не записан (", 0) == 0;
  EXPECT_TRUE(noted);
}

}  // namespace

namespace {

// A computation owns its label tables and builds them at its start: a pair
// qualifier names the high-card counts of its own computation only.
TEST(StudComputation, LabelsAreBuiltByEveryComputation) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  ComputationRun run(1, 2);
  StudSettings pairQualifier = pstest::classicStud();
  pairQualifier.minGameCode.fill(209);  // "9-9": the high-card cells count cards
  const StudComputationResult first = ComputeStudGame(pairQualifier, run);
  EXPECT_EQ(first.labels.handCode(1), "x1   ");
  EXPECT_EQ(first.labels.handCode(3), "x3   ");
  EXPECT_EQ(first.labels.handCode(5), "x5   ");

  const StudComputationResult next = ComputeStudGame(pstest::classicStud(), run);
  EXPECT_EQ(next.labels.handCode(5), "Ax   ");
  EXPECT_EQ(next.labels.handCode(3), "") << "nothing left by the previous computation";
  EXPECT_EQ(next.labels.handCode(1), "");
  EXPECT_EQ(next.labels.handCode(200), " -   ");
}

}  // namespace
