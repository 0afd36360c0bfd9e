// The joker solver's frame: the box loop with its pass set-up, figures and
// result log around an enumeration (a stand-in here), the empty box range,
// and "РАСЧЕТ" as a user presses it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>

#include "../support/recording_shell.h"
#include "../support/script_runner.h"
#include "../support/temp_dir.h"
#include "driver/computation.h"
#include "joker_solver/joker_class_files.h"
#include "joker_solver/joker_solver.h"
#include "platform/channels.h"

namespace {

using namespace ps;

// Ranks 2 to 14 get four cards each and no count is set for rank 15 here; with jokerCount 2 the
// pass setup still carries 2 at index 15, as the first test checks.
JokerSettings someSettings() {
  JokerSettings s;
  for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 4;
  s.minGameCode.fill(100);
  return s;
}

// A pass whose sums weigh two situations: one won at +3 (a pair, bet
// against no game: +1), one lost at -1 (folded with nothing).
StudPassSums twoSituations() {
  // The sums are totalWeight 2, evSum 3 + (−1) = 2 and evSquareSum 9 + 1 = 10, so the variance is
  // 10/2 − 1² = 4.
  StudPassSums s;
  s.totalWeight = 2;
  s.evSum = 3 - 1;
  s.evSquareSum = 9 + 1;
  s.noGameSum = 1;
  // Each situation adds weight 1 to its cells, so dividing by totalWeight 2 gives the 0.5 the
  // first test expects in the final-hand and win rows.
  s.resultTable[FinalHandRow][2] = 1;
  s.resultTable[FinalHandRow][0] = 1;
  s.resultTable[WinRow][2] = 1;
  s.resultTable[FoldRow][0] = 1;
  // A share of 1 out of weight 2 is shown as 50 percent; the gain is never checked by these tests.
  s.kindOfPlayShare[Exchange1] = 1;
  s.kindOfPlayGain[Exchange1] = 0.5;
  return s;
}

struct Seen {
  std::vector<int> boxes, jokers;
  std::vector<std::size_t> strategyBytes;
};

// The lambda holds seen by reference, so the Seen must outlive every call. It ignores the class
// files and the run and returns the same sums for every box count.
JokerPassEnumeration standIn(Seen& seen) {
  return [&seen](const JokerPassSetup& setup, JokerStrategySums& strategy, JokerClassFiles&, ComputationRun&) {
    seen.boxes.push_back(setup.boxes);
    seen.jokers.push_back(setup.options.deckComposition[15]);
    seen.strategyBytes.push_back(strategy.bytes());
    return twoSituations();
  };
}

// Boxes 1 to 3 with two jokers give three passes, each with a strategy buffer sized for two
// jokers, and the figures of the last pass are reported.
TEST(JokerComputation, EveryBoxCountIsAPassAndTheLastOneIsShown) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  JokerSettings s = someSettings();
  s.boxesFrom = 1;
  s.boxesTo = 3;
  s.jokerCount = 2;
  s.noExchangeQualifier = 203;
  Seen seen;
  ComputationRun run(1, 2);
  const JokerComputationResult r = ComputeJokerGame(s, run, standIn(seen));
  EXPECT_EQ(seen.boxes, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(seen.jokers, (std::vector<int>{2, 2, 2}));
  for (std::size_t bytes : seen.strategyBytes) EXPECT_EQ(bytes, JokerStrategySums::bytesNeeded(2));
  EXPECT_TRUE(r.strategyFilesWritten);
  // Mean +1 of the ante, second moment 5: deviation 2, widened for 3 boxes.
  EXPECT_DOUBLE_EQ(r.figures.expectedValue, 1.0);
  // An expected value of one ante reads as 100 percent.
  EXPECT_DOUBLE_EQ(expectedValuePercent(r.figures), 100.0);
  // The log's deviations 2.000, 2.987 and 3.842 fit 2·sqrt(n + 0.115·n·(n−1)) for n boxes: n = 3
  // gives 2·sqrt(3.69) ≈ 3.842.
  EXPECT_DOUBLE_EQ(r.figures.standardDeviation, 2 * std::sqrt(3 + 0.115 * 6));
  // noGameSum 1 over weight 2.
  EXPECT_DOUBLE_EQ(r.figures.noGameProbability, 0.5);
  EXPECT_DOUBLE_EQ(r.figures.tables.resultTable[FinalHandRow][2], 0.5);
  EXPECT_DOUBLE_EQ(r.figures.tables.resultTable[WinRow][2], 0.5);
  EXPECT_DOUBLE_EQ(r.figures.tables.kindOfPlayShare[Exchange1], 50.0);
  // The dealer's minimum game above "2-2": the high-card counts are named.
  EXPECT_EQ(r.labels.handCode(3), "x3   ");
  // There is one CRLF-ended line per box count, with MO as a percent and CKO as the widened
  // deviation.
  EXPECT_EQ(pstest::readFile("rezult.txt"),
            "ruk=1    MO=100.000%   CKO= 2.000\r\n"
            "ruk=2    MO=100.000%   CKO= 2.987\r\n"
            "ruk=3    MO=100.000%   CKO= 3.842\r\n");
  // No timing file is written by this computation.
  EXPECT_FALSE(std::filesystem::exists("time.txt"));
}

// The result log is appended to: two computations leave their lines after
// each other, the class files of each pass closed before its line.
TEST(JokerComputation, TwoComputationsAddTheirResultLinesAfterEachOther) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  JokerSettings s = someSettings();
  s.boxesFrom = 1;
  s.boxesTo = 3;
  Seen seen;
  // The same run object serves both computations.
  ComputationRun run(1, 1);
  ComputeJokerGame(s, run, standIn(seen));
  // The second computation, of two boxes only, adds one line after the earlier three instead of
  // rewriting the log.
  s.boxesFrom = s.boxesTo = 2;
  ComputeJokerGame(s, run, standIn(seen));
  EXPECT_EQ(pstest::readFile("rezult.txt"),
            "ruk=1    MO=100.000%   CKO= 2.000\r\n"
            "ruk=2    MO=100.000%   CKO= 2.987\r\n"
            "ruk=3    MO=100.000%   CKO= 3.842\r\n"
            "ruk=2    MO=100.000%   CKO= 2.987\r\n");
  // Channel 0 of each class is closed once the computations return, so no class file is left open.
  for (const JokerKbClass& cls : kJokerKbClasses) EXPECT_FALSE(channels().isOpen(jokerKbChannel(cls.code, 0)));
}

// Pressing 1333 in the joker dialog leaves rezult.txt present but empty and deletes the class file
// under kb=0.
TEST(JokerComputationScript, ClearingTheFilesEmptiesTheResultLog) {
  pstest::TempDir dir;
  pstest::writeFile("rezult.txt", "ruk=1    MO= -3.000%   CKO= 1.000\r\n");
  pstest::writeFile("kb=0/16(JOKER+Flush).txt", "a line\r\n");
  const auto run = pstest::runScriptHere("menu \"&покер с джокером\"\npress 1333\nclose\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(pstest::readFile("rezult.txt"), "");
  EXPECT_FALSE(std::filesystem::exists("kb=0/16(JOKER+Flush).txt"));
}

// someSettings leaves the range at one box, so the first call runs a single pass. With writeFiles
// 0 neither the log nor strateg.txt appears and no hand labels are made.
TEST(JokerComputation, WithoutFilesNothingIsWrittenAndAnEmptyRangeRunsNoPass) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  JokerSettings s = someSettings();
  s.writeFiles = 0;
  Seen seen;
  ComputationRun run(1, 1);
  JokerComputationResult r = ComputeJokerGame(s, run, standIn(seen));
  EXPECT_EQ(seen.boxes.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists("rezult.txt"));
  EXPECT_FALSE(std::filesystem::exists("strateg.txt"));
  EXPECT_FALSE(r.strategyFilesWritten);
  EXPECT_EQ(r.labels.handCode(3), "");

  s.writeFiles = 1;
  // From 3 to 2 is empty, so no pass runs and seen keeps its one entry. The figures stay zero, the
  // tables equal default sums, and even with writeFiles 1 no log line is written.
  s.boxesFrom = 3;
  s.boxesTo = 2;
  r = ComputeJokerGame(s, run, standIn(seen));
  EXPECT_EQ(seen.boxes.size(), 1u);
  EXPECT_EQ(r.figures.expectedValue, 0.0);
  EXPECT_EQ(r.figures.tables.resultTable, StudPassSums{}.resultTable);
  EXPECT_FALSE(std::filesystem::exists("rezult.txt"));
}

// An infinite square sum makes the figures overflow, so runPasses reports failure and the shell
// shows the overflow message exactly once.
TEST(JokerComputation, FiguresThatOverflowStopTheComputation) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  const JokerSettings s = someSettings();
  ComputationRun run(1, 1);
  const JokerPassEnumeration huge = [](const JokerPassSetup&, JokerStrategySums&, JokerClassFiles&, ComputationRun&) {
    StudPassSums sums = twoSituations();
    sums.evSquareSum = INFINITY;
    return sums;
  };
  EXPECT_FALSE(runPasses([&](ComputationRun& r) { ComputeJokerGame(s, r, huge); }, run));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0], overflowMessage());
}

// The lines of the results dialog's dump, by id.
std::map<int, std::string> resultsDump(const std::string& out) {
  // This maps each control id to its dumped line within the results dialog's section of the
  // output; the tests treat an empty map as the dialog missing.
  return pstest::dumpedControls(out, "dialog 112 \"РЕЗУЛЬТАТЫ\"");
}

// Choosing 3 in 1074 and 2 in 1007 before pressing 1006 gives zeros, 100.0000 in 1301 and both
// class buttons disabled, while the old log line survives.
TEST(JokerComputationScript, AnEmptyBoxRangeShowsZerosAndLeavesTheResultLogAlone) {
  pstest::TempDir dir;
  pstest::writeFile("rezult.txt", "ruk=1    MO= -3.000%   CKO= 1.000\r\n");
  pstest::writeFile("strateg.txt", "old tables\r\n");
  const auto run = pstest::runScriptHere(
      "menu \"&покер с джокером\"\nselect 1074 \"3\"\nselect 1007 \"2\"\npress 1006\ndump\nclose\nclose\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto dump = resultsDump(run.out);
  ASSERT_FALSE(dump.empty()) << run.out;
  EXPECT_EQ(dump.at(1005), "1005 edit enabled \"0.00000\"");
  EXPECT_EQ(dump.at(1006), "1006 edit enabled \"0.000\"");
  EXPECT_EQ(dump.at(1529), "1529 edit enabled \"0.00000\"");
  EXPECT_EQ(dump.at(1301), "1301 edit enabled \"100.0000\"");
  EXPECT_EQ(dump.at(1037), "1037 edit enabled \"0.00000\"");
  EXPECT_EQ(dump.at(1063), "1063 edit disabled \"\"");
  // Only the form of 1009 is checked: digits, a point and two decimals.
  EXPECT_TRUE(std::regex_match(dump.at(1009), std::regex(R"(1009 edit enabled "\d+\.\d\d")"))) << dump.at(1009);
  EXPECT_EQ(dump.at(1543), "1543 button disabled \"основная часть\"");
  EXPECT_EQ(dump.at(1544), "1544 button disabled \"флеши и стриты с 2в.\"");
  EXPECT_EQ(pstest::readFile("rezult.txt"), "ruk=1    MO= -3.000%   CKO= 1.000\r\n");
  // The strategy files of the last computation were cleared all the same.
  EXPECT_FALSE(std::filesystem::exists("strateg.txt"));
}

// A non-number in field 1013 stops the press of 1006 with a message naming the field. No results
// dialog opens and strateg.txt is untouched, so the check comes before any file is deleted.
TEST(JokerComputationScript, AnUnreadableFieldIsRefusedBeforeAnythingIsDeleted) {
  pstest::TempDir dir;
  pstest::writeFile("strateg.txt", "old tables\r\n");
  const auto run = pstest::runScriptHere(
      "menu \"&покер с джокером\"\ntext 1013 \"x\"\npress 1006\nwindow\nclose\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find("dialog 112"), std::string::npos);
  EXPECT_NE(run.out.find("message \"Поле «Выплаты по Bet, без обмена, пара»"), std::string::npos) << run.out;
  EXPECT_EQ(pstest::readFile("strateg.txt"), "old tables\r\n");
}

}  // namespace

namespace {

// "РАСЧЕТ" of the dialog's defaults (the exchange of one card offered, the
// simplified algorithm) reaches the results dialog: an expected value and
// a share of hands that exchange.
TEST(JokerComputationScriptSlow, TheDefaultsExchangeOneCardFromTheDialogToTheResults) {
  // The computation runs in full here, so only ranges are checked: the share in 1302 lies strictly
  // between 1 and 50, the value in 1005 may be negative, and 1303 must be zero.
  pstest::TempDir dir;
  const auto run = pstest::runScriptHere("menu \"&покер с джокером\"\npress 1006\ndump\nclose\nclose\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto dump = resultsDump(run.out);
  ASSERT_FALSE(dump.empty()) << run.out;
  std::smatch m;
  const std::string share = dump.at(1302), value = dump.at(1005);
  ASSERT_TRUE(std::regex_match(share, m, std::regex(R"re(1302 edit enabled "(\d+\.\d{4})")re"))) << share;
  EXPECT_GT(std::stod(m[1]), 1.0);
  EXPECT_LT(std::stod(m[1]), 50.0);
  EXPECT_TRUE(std::regex_match(value, std::regex(R"re(1005 edit enabled "-?\d+\.\d{5}")re"))) << value;
  EXPECT_EQ(dump.at(1303), "1303 edit enabled \"0.0000\"");
  // One joker and "j + стар. карта=" "пустая": the kb=0..3 folders with
  // 20 class files each, no "17(JOKER+JOKER).txt".
  for (int kb = 0; kb <= 6; ++kb) {
    // Folders kb=0 to kb=3 must exist and kb=4 to kb=6 must not, and each existing folder holds
    // exactly 20 regular files.
    const std::filesystem::path folder = "kb=" + std::to_string(kb);
    ASSERT_EQ(std::filesystem::exists(folder), kb <= 3) << kb;
    if (kb > 3) continue;
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) files += e.is_regular_file();
    EXPECT_EQ(files, 20) << kb;
    EXPECT_FALSE(std::filesystem::exists(folder / "17(JOKER+JOKER).txt"));
  }
}

}  // namespace
