// The outcome rows of the stud results ("РЕЗУЛЬТАТЫ" of both stud games):
// every hand ends folded, played against a dealer without a game, won or
// lost, so the sums of the four rows add up to the final-hand row's sum
// (100 %) for every rule standard. A tie counts half won and half lost.
// Heavy standards run with reduced settings (the dealer's open card fixed,
// an exchange less).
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
  // The row sums: final hands; folds, no dealer game, wins, losses.
  const double hands = figure(dump, 1037);
  const double outcomes = figure(dump, 1038) + figure(dump, 1039) + figure(dump, 1040) + figure(dump, 1041);
  EXPECT_NEAR(hands, 100.0, 1e-5);
  // Each sum is shown to 1e-5, rounded: the five roundings add at most
  // 2.5e-5; a lost share of the ties took 7e-4 to 8e-4.
  EXPECT_NEAR(outcomes, hands, 1e-5 + 2.5e-5);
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

}  // namespace
