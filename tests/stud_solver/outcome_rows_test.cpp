// The outcome rows of the stud results ("РЕЗУЛЬТАТЫ" of both stud games):
// every hand ends folded, played against a dealer without a game, won or
// lost, so the sums of the four rows add up to the final-hand row's sum
// (100 %) for every rule standard. A tie counts half won and half lost.
// Heavy standards run with reduced settings (the dealer's open card fixed,
// an exchange less). And which outcomes the rows count: a win over an
// ace-king dealer paid 1:1 is a win, and with the minimum game by Bet a
// hand's outcomes are those of the Bet it is played with.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../support/script_runner.h"

namespace {

struct StandardCase {
  const char* menu;
  int dialog;         // of the results
  int standard;       // item of list 1316
  const char* changes;  // script lines after the standard is chosen
};

double figure(const std::map<int, std::string>& dump, int id) {
  const auto it = dump.find(id);
  if (it == dump.end()) return -1e9;
  const std::string& line = it->second;
  const std::size_t quote = line.find('"');
  return std::stod(line.substr(quote + 1));
}

// The row sums of a results dump: final hands; folds, no dealer game,
// wins, losses.
void expectOutcomesAddUp(const std::map<int, std::string>& dump) {
  const double hands = figure(dump, 1037);
  const double outcomes = figure(dump, 1038) + figure(dump, 1039) + figure(dump, 1040) + figure(dump, 1041);
  EXPECT_NEAR(hands, 100.0, 1e-5);
  // Each sum is shown to 1e-5, rounded: the five roundings add at most
  // 2.5e-5; a lost share of the ties took 7e-4 to 8e-4.
  EXPECT_NEAR(outcomes, hands, 1e-5 + 2.5e-5);
}

void expectRowsAddUp(const StandardCase& c) {
  const std::string what = std::string(c.menu) + " standard " + std::to_string(c.standard);
  SCOPED_TRACE(what);
  pstest::TempDir dir;
  const std::string script = std::string("menu \"") + c.menu + "\"\nselect 1316 " + std::to_string(c.standard) +
                             "\n" + c.changes + "press 1006\ndump\nclose\nclose\n";
  const pstest::ScriptRun r = pstest::runScriptHere(script, "--seed 1 --threads 4");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto dump = pstest::dumpedControls(r.out, "dialog " + std::to_string(c.dialog) + " \"РЕЗУЛЬТАТЫ\"");
  ASSERT_FALSE(dump.empty()) << r.out;
  expectOutcomesAddUp(dump);
}

TEST(OutcomeRowsSlow, AddUpToTheFinalHandsForEveryStudStandard) {
  const StandardCase cases[] = {
      {"&келво", 106, 1, ""},
      {"&келво", 106, 2, "select 1008 \"9\"\n"},
      {"&келво", 106, 3, "select 1008 \"9\"\n"},
      {"&келво", 106, 4, "select 1008 \"9\"\n"},
      {"&келво", 106, 5, "select 1008 \"9\"\n"},
      {"&келво", 106, 6, "check 1113 off\n"},
      {"&келво", 106, 7, "select 1008 \"9\"\n"},
      {"&келво", 106, 8, ""},
      {"&келво", 106, 9, ""},
  };
  for (const StandardCase& c : cases) expectRowsAddUp(c);
}

TEST(OutcomeRowsSlow, AddUpToTheFinalHandsForEveryJokerStandard) {
  const StandardCase cases[] = {
      {"&покер с джокером", 112, 1, ""},
      {"&покер с джокером", 112, 2, ""},
      {"&покер с джокером", 112, 3, "select 1008 \"9\"\n"},
      {"&покер с джокером", 112, 4, ""},
  };
  for (const StandardCase& c : cases) expectRowsAddUp(c);
}

// Two ways of writing the same rules, which the stud results must show
// alike: the twin differs only in a rule that moves no value, so what
// differs in the results is how the outcomes were counted.
struct TwinCase {
  const char* what;
  std::string rules, twin;  // script lines of the settings dialog
};

// Every Bet pay without an exchange set to `pay` (the "покер" column is
// disabled in these rules).
std::string betPays(const char* pay) {
  std::string lines;
  for (int id : {1538, 1012, 1013, 1015, 1016, 1019, 1018, 1017, 1021, 1020, 1010})
    lines += "text " + std::to_string(id) + " \"" + pay + "\"\n";
  return lines;
}

// The results dialog of the stud game under `rules`, without its running
// time. Reduced settings: the dealer's open card is always a nine, and no
// exchange is offered.
std::map<int, std::string> studResults(const std::string& rules) {
  pstest::TempDir dir;
  const std::string script =
      "menu \"&келво\"\nselect 1008 \"9\"\ncheck 1112 off\n" + rules + "press 1006\ndump\nclose\nclose\n";
  const pstest::ScriptRun r = pstest::runScriptHere(script, "--seed 3 --threads 4");
  EXPECT_EQ(r.status, 0) << r.err;
  std::map<int, std::string> dump = pstest::dumpedControls(r.out, "dialog 106 \"РЕЗУЛЬТАТЫ\"");
  EXPECT_FALSE(dump.empty()) << r.out;
  dump.erase(1009);  // minutes of running time
  return dump;
}

TEST(OutcomeRows, CountWinsPaidEvenAndTheOutcomesOfTheBetPlayed) {
  const TwinCase cases[] = {
      // Every hand pays 1:1, so paying a win over a dealer who qualified
      // with ace-king at 1:1 changes nothing: that win stays in the win row.
      {"a win over an ace-king dealer paid 1:1", betPays("1.0"), betPays("1.0") + "check 1277 on\n"},
      // A win pays the ante back whatever the Bet, and Bets 2 and 3 lose
      // more against a dealer who always qualifies: every hand that plays
      // is played at Bet 1, whose dealer qualifies with ace-king, as when
      // Bet 1 is the only Bet. Bet 3's outcomes would show no "нет игры".
      {"the minimum game by Bet", betPays("0") + "select 1003 \"1\"\nselect 1539 \"1\"\n",
       betPays("0") +
           "select 1003 \"1\"\nselect 1539 \"3\"\ncheck 1119 on\n"
           "select 1531 \"AK\"\nselect 1532 \"x\"\nselect 1533 \"x\"\npress 1006\n"},
  };
  for (const TwinCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto shown = studResults(c.rules), twin = studResults(c.twin);
    ASSERT_FALSE(shown.empty());
    expectOutcomesAddUp(twin);
    EXPECT_EQ(twin.size(), shown.size());
    for (const auto& [id, line] : shown) EXPECT_EQ(twin.count(id) ? twin.at(id) : "missing", line);
  }
}

}  // namespace
