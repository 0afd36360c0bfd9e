// "РАСЧЕТ" of the three-card dialog and the bonus calculator driven through
// the menu by the script runner: refusals, passes, result files, seeds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/script_runner.h"

namespace {

namespace fs = std::filesystem;

// Runs the script runner in the current directory; its standard output.
// Every run here ends normally.
std::string runScript(const std::string& script, const std::string& options = "--seed 11") {
  // A nonzero exit status fails the test, but the output is still returned, and the runner's error
  // stream is printed with the failure.
  const pstest::ScriptRun r = pstest::runScriptHere(script, options);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

// Splits a file's bytes into lines at each CRLF pair. A trailing CRLF ends the last line without
// adding an empty one, a final piece without CRLF is kept as a line, an empty file gives no lines,
// and a lone "\n" stays inside its line. For example "a\r\n\r\nb" gives "a", "" and "b".
std::vector<std::string> fileLines(const std::string& name) {
  const std::string bytes = pstest::readFile(name);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// Every script starts by opening the three-card dialog through its menu item; each test appends
// its own commands after it.
const char* kOpen = "menu \"&3-карточный покер\"\n";

// Two presses are refused: first for "5" in field 1237, then, with that field at "4", for the
// accuracy "0" in field 1071. The dump between them records field 1237 as it was typed.
TEST(ThreeCardScript, BadInputComputesNothing) {
  pstest::TempDir dir;
  const std::string out = runScript(std::string(kOpen) +
                                    "text 1237 \"5\"\n"
                                    "press 1006\n"
                                    "dump 1237\n"
                                    "text 1237 \"4\"\n"
                                    "text 1071 \"0\"\n"
                                    "press 1006\n"
                                    "close\n");
  EXPECT_TRUE(contains(out, "message \"Поле «состав колоды, 10»")) << out;
  EXPECT_TRUE(contains(out, "message \"Поле «точность»: «0» вне допустимых значений 1..1000. Расчет не выполнен.\""))
      << out;
  // The settings dialog stays open with the text as typed; no results.
  EXPECT_TRUE(contains(out, "1237 edit enabled \"5\"")) << out;
  // "dialog 124" heads the dump of the results dialog, so its absence shows that no results were
  // shown.
  EXPECT_FALSE(contains(out, "dialog 124"));
  for (const char* name : {"rezult.txt", "exchange.txt", "time.txt"}) EXPECT_FALSE(fs::exists(name)) << name;
}

// Boxes from 3 to 2 is an empty range, so no pass runs. The results dialog still opens with zero
// figures and standing at 100, and no result file is written. The two closes shut the results
// dialog and then the settings dialog.
TEST(ThreeCardScript, EmptyBoxRangeShowsZeros) {
  pstest::TempDir dir;
  const std::string out = runScript(std::string(kOpen) +
                                    "select 1074 3\n"
                                    "select 1007 2\n"
                                    "press 1006\n"
                                    "dump 1005 1006 1301 1302\n"
                                    "close\n"
                                    "close\n");
  EXPECT_TRUE(contains(out, "dialog 124 \"РЕЗУЛЬТАТЫ\"\n1005 edit enabled \"0.000\"\n1006 edit enabled \"0.000\"\n"
                            "1301 edit enabled \"100.0000\"\n1302 edit enabled \"0.0000\""))
      << out;
  EXPECT_FALSE(fs::exists("rezult.txt"));
  EXPECT_FALSE(fs::exists("exchange.txt"));
}

// Two passes (one and two boxes) with the one-card exchange: the summary log
// gains a line per pass, the minimal hands follow only the pass of one box,
// "exchange.txt" holds the lines of the last pass only, "time.txt" is gone.
TEST(ThreeCardScript, PassesWriteTheirFiles) {
  // The files are seeded beforehand: "rezult.txt" must keep its earlier line and be appended to,
  // while "exchange.txt" must be replaced.
  pstest::TempDir dir;
  pstest::writeFile("rezult.txt", "earlier\r\n");
  pstest::writeFile("exchange.txt", "stale\r\n");
  const std::string out = runScript(std::string(kOpen) +
                                    "check 1112 on\n"
                                    "select 1007 2\n"
                                    "press 1006\n"
                                    "dump 1005 1302\n"
                                    "close\n"
                                    "close\n");
  ASSERT_TRUE(contains(out, "dialog 124")) << out;
  const std::vector<std::string> log = fileLines("rezult.txt");
  // Seven lines: the earlier one; for one box the summary, the minimal-combination heading, a
  // six-character hand such as " Q 6 4" and a blank; for two boxes only the summary and a blank.
  ASSERT_EQ(log.size(), 7u) << pstest::readFile("rezult.txt");
  EXPECT_EQ(log[0], "earlier");
  EXPECT_EQ(log[1].substr(0, 12), "ruk=1    MO=");
  EXPECT_EQ(log[2], "   Minimal Combination");
  EXPECT_EQ(log[3].size(), 6u);
  EXPECT_EQ(log[4], "");
  EXPECT_EQ(log[5].substr(0, 12), "ruk=2    MO=");
  EXPECT_EQ(log[6], "");
  // The results dialog shows the last pass.
  std::string lastValue = log[5].substr(12, 7);  // "MO=" is followed by F7.3
  // The log field is right-aligned, so its leading spaces are stripped before comparing with the
  // dialog text, e.g. " -3.373" becomes "-3.373".
  lastValue.erase(0, lastValue.find_first_not_of(' '));
  EXPECT_TRUE(contains(out, "1005 edit enabled \"" + lastValue + "\"")) << lastValue;

  const std::vector<std::string> exchanges = fileLines("exchange.txt");
  ASSERT_FALSE(exchanges.empty());
  // Exchange lines come in pairs: a line holding " (" followed by a 29-character line that opens
  // with three spaces, the same 3 + 26 shape the solver's pass test expects.
  ASSERT_EQ(exchanges.size() % 2, 0u);
  for (std::size_t i = 0; i < exchanges.size(); i += 2) {
    EXPECT_NE(exchanges[i].find(" ("), std::string::npos) << exchanges[i];
    EXPECT_EQ(exchanges[i + 1].substr(0, 3), "   ") << exchanges[i + 1];
    EXPECT_EQ(exchanges[i + 1].size(), 29u);
  }
  EXPECT_FALSE(fs::exists("time.txt"));
}

// Field 1334 is checked by default. Turned off, the pass still runs and its results dialog
// appears, but none of the three files is created.
TEST(ThreeCardScript, WriteFilesOffTouchesNoResultFile) {
  pstest::TempDir dir;
  const std::string out = runScript(std::string(kOpen) +
                                    "check 1112 on\n"
                                    "check 1334 off\n"
                                    "press 1006\n"
                                    "dump 1005\n"
                                    "close\n"
                                    "close\n");
  EXPECT_TRUE(contains(out, "dialog 124")) << out;
  for (const char* name : {"rezult.txt", "exchange.txt", "time.txt"}) EXPECT_FALSE(fs::exists(name)) << name;
}

// With an up card and two boxes every situation draws cards; the same seed
// gives the same figures on one thread and on four.
TEST(ThreeCardScriptHeavy, SeedFixesTheFiguresOnAnyThreads) {
  pstest::TempDir dir;
  const std::string script = std::string(kOpen) +
                             "select 1002 \"1\"\n"
                             "select 1074 2\n"
                             "select 1007 2\n"
                             "check 1334 off\n"
                             "press 1006\n"
                             "dump 1005 1006 1489 1284 1285\n"
                             "close\n"
                             "close\n";
  // The whole standard output, dumped fields included, must be identical for one and four threads,
  // and a different seed must change some of it.
  const std::string one = runScript(script, "--seed 5 --threads 1");
  const std::string four = runScript(script, "--seed 5 --threads 4");
  ASSERT_TRUE(contains(one, "dialog 124")) << one;
  EXPECT_EQ(one, four);
  EXPECT_NE(one, runScript(script, "--seed 6 --threads 4"));
}

// Fields 1172, 1173 and 1174 belong to the ante-bonus row and default to 3.0, ?, 4.0. Setting them
// to 4, 5 and 5 matches the standard game's trips, straight flush and royal bonuses, so the run
// must give its -3.373 and the minimal hand Q-6-4 as the third log line.
TEST(ThreeCardScript, StandardGameFromTheMenu) {
  pstest::TempDir dir;
  const std::string out = runScript(std::string(kOpen) +
                                    "text 1172 \"4\"\n"
                                    "text 1173 \"5\"\n"
                                    "text 1174 \"5\"\n"
                                    "press 1006\n"
                                    "dump 1005\n"
                                    "close\n"
                                    "close\n");
  EXPECT_TRUE(contains(out, "1005 edit enabled \"-3.373\"")) << out;
  const std::vector<std::string> log = fileLines("rezult.txt");
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0].substr(0, 19), "ruk=1    MO= -3.373");
  EXPECT_EQ(log[2], " Q 6 4");
}

// The bonus calculator shows its figures as soon as it opens, with no press. Choosing item 4 of
// list 1000 updates field 1287, and a single close ends the run without writing "rezult.txt".
TEST(BonusScript, OpensWithItsFigures) {
  pstest::TempDir dir;
  const std::string out = runScript(
      "menu \"&покерные бонусы\"\n"
      "dump 1005 1000 1207\n"
      "select 1000 4\n"
      "dump 1005 1287\n"
      "close\n");
  EXPECT_TRUE(contains(out, "dialog 121 \"БОНУСЫ\"\n1000 list enabled 3 \"5  (келво)\" 5\n1005 edit enabled \"-12.124\"\n"
                            "1207 list enabled 14 \"A-A\" 22"))
      << out;
  EXPECT_TRUE(contains(out, "1287 edit enabled \"4.8298\"")) << out;
  EXPECT_FALSE(fs::exists("rezult.txt"));
}

}  // namespace
