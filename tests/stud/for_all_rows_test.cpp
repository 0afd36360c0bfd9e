// The "для всех" column of the kind-of-play grid: each control copies its
// value along its row; the "Втемную" row may ask for the open-exchange
// threshold, the minimum-game row re-applies the dealer's rules.
#include <gtest/gtest.h>

#include "stud_eval/stud_side_tables.h"
#include "stud_script.h"

namespace {

using studtest::Case;
using studtest::expectStates;
using studtest::runStud;
using studtest::states;
using studtest::operator+;

// Each case runs its script and compares the listed controls of the settings dialog with "id state
// value" strings. The sets show how far each "для всех" control reaches: checking 1109 also checks
// 1083, but checking 1083 stops at 1108 and leaves 1109 off.
TEST(ForAllRows, EachControlCopiesItsRow) {
  // states() gives every id the same state and operator+ joins the lists. Some cases also pin a
  // control outside the row: typing into 1202 must leave 1062 disabled and empty, and a pair game
  // must disable 1277 and 1273.
  const std::vector<Case> cases = {
      {"availability on", "check 1082 on\n",
       states({1112, 1113, 1077, 1201, 1114, 1080, 1086, 1082}, "enabled on")},
      {"availability off", "check 1082 on\ncheck 1082 off\n",
       states({1112, 1113, 1077, 1201, 1114, 1080, 1086}, "enabled off")},
      {"cost, copied as typed; the no-exchange cost stays empty", "text 1202 \"2,5 \"\n",
       states({1065, 1064, 1066, 1067, 1068, 1069, 1190, 1198}, "enabled \"2,5 \"") +
           std::vector<std::string>{"1062 disabled \"\""}},
      {"ante for all, the no-exchange box included", "check 1109 on\n",
       states({1083, 1087, 1090, 1093, 1096, 1099, 1102, 1106, 1108, 1109}, "enabled on")},
      {"the no-exchange ante box copies its row, not the for-all box", "check 1083 on\n",
       states({1083, 1087, 1090, 1093, 1096, 1099, 1102, 1106, 1108}, "enabled on") +
           std::vector<std::string>{"1109 enabled off"}},
      {"blind for all with one open card opens nothing", "check 1110 on\n",
       states({1085, 1088, 1091, 1094, 1097, 1100, 1103, 1107, 1117}, "enabled on")},
      {"blind for all off", "check 1110 on\ncheck 1110 off\n",
       states({1085, 1088, 1091, 1094, 1097, 1100, 1103, 1107, 1117, 1110}, "enabled off")},
      {"minimum game for all", "select 1056 \"2-2\"\n",
       states({1191, 1194, 1193, 1192, 1043, 1196, 1195, 1197, 1199, 1056}, "enabled \"2-2\"") +
           states({1277}, "disabled off") + states({1273}, "disabled \"стандарт (по 3-й карте)\"")},
      {"an ace-king game enables the ace-king rules again", "select 1056 \"2-2\"\nselect 1056 \"AKQ\"\n",
       states({1191, 1199}, "enabled \"AKQ\"") + states({1277}, "enabled off") +
           std::vector<std::string>{"1273 enabled \"стандарт (по 3-й карте)\""}},
      {"\"x\" counts as a pair game", "select 1273 2\nselect 1056 \"x\"\n",
       states({1277}, "disabled off") + states({1273}, "disabled \"всегда победа\"")},
      {"a choice in one column leaves the ace-king rules alone", "select 1191 \"2-2\"\n",
       states({1277}, "enabled off") + states({1194}, "enabled \"AK\"")},
      {"a drawing dealer needs no open card and a pair game", "select 1002 \"0\"\nselect 1056 \"2-2\"\n",
       states({1014}, "enabled off")},
      {"an ace-king game takes the draw away", "select 1002 \"0\"\nselect 1056 \"2-2\"\ncheck 1014 on\n"
       "select 1056 \"AK\"\n",
       states({1014}, "disabled off")},
      {"one open card: no drawing dealer", "select 1056 \"2-2\"\n", states({1014}, "disabled off")},
      {"two decks: no drawing dealer", "select 1002 \"0\"\nselect 1005 \"2\"\nselect 1056 \"2-2\"\n",
       states({1014}, "disabled off")},
  };
  for (const Case& c : cases) {
    const auto run = runStud(c.actions);
    // An ASSERT here stops the whole test at the first script that fails and names its case, so
    // later cases are not checked against a broken run.
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
    // "dialog 128" is the open-exchange threshold dialog. None of these scripts should bring it
    // up, because none raises the open-card count above the one it opens with.
    EXPECT_EQ(run.out.find("dialog 128"), std::string::npos) << c.name;
    // Only the ids listed in the case are compared; other controls may hold any state.
    expectStates(ps::settingsDialog(), c.expected, c.name);
  }
}

// Counts occurrences of what in text. Each search resumes one character after the last hit, so
// overlapping hits count: "aa" occurs twice in "aaa".
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// Each Ask sets the open-card count in 1002, checks one blind box, dumps 1540 and closes, then
// dumps 1088. In the cases shown, two, three and five open cards bring up dialog 128, and zero or
// one do not.
TEST(ForAllRows, BlindExchangeWithOpenCardsAsksForTheThreshold) {
  struct Ask {
    const char* name;
    const char* openCards;
    std::string box;
    bool asks;
  };
  // The box may be the for-all box 1110 or a single column such as 1088 or 1103; the same rule
  // applies to both.
  const std::vector<Ask> asks = {
      {"for all, two open cards", "2", "1110", true},  {"one box, three open cards", "3", "1088", true},
      {"one box, one open card", "1", "1088", false},  {"the sixth card, five open", "5", "1103", true},
      {"third exchange, no open card", "0", "1117", false},
  };
  for (const Ask& a : asks) {
    // While the side dialog is open, a dump shows it; closing returns.
    const auto run = runStud(std::string("select 1002 \"") + a.openCards + "\"\ncheck " + a.box +
                             " on\ndump 1540\nclose\ndump 1088\n");
    if (a.asks) {
      ASSERT_EQ(run.status, 0) << a.name << ": " << run.err;
      // The exact text must appear once: a single dump of 1540 made while dialog 128 was open,
      // showing item 14 "роял".
      EXPECT_EQ(count(run.out, "dialog 128 \"\"\n1540 list enabled 14 \"роял\" 14\n"), 1u) << a.name << run.out;
      // After close, the dump of 1088 must come from the settings dialog 101 again.
      EXPECT_NE(run.out.find("dialog 101"), std::string::npos) << a.name;
    } else {
      // No side dialog: the dump of 1540 finds no such control.
      EXPECT_EQ(run.status, 2) << a.name;
      EXPECT_EQ(run.out.find("dialog 128"), std::string::npos) << a.name;
    }
  }
  // Unchecking asks nothing.
  const auto off = runStud("select 1002 \"2\"\ncheck 1110 on\nclose\ncheck 1110 off\ndump 1085\n");
  // The check-on does bring up dialog 128, but nothing dumps it there. Any "dialog 128" in this
  // output would therefore come from the uncheck asking again.
  EXPECT_EQ(count(off.out, "dialog 128"), 0u);
  // The uncheck of the for-all box still clears 1085 in its row.
  EXPECT_NE(off.out.find("1085 check enabled off"), std::string::npos) << off.out;
}

TEST(ForAllRows, OnlyOkStoresTheThreshold) {
  // 1094 is a single blind box; with two open cards it brings up the side dialog, and 1006 is its
  // OK button.
  const auto ok = runStud("select 1002 \"2\"\ncheck 1094 on\nselect 1540 \"9-9\"\npress 1006\n");
  ASSERT_EQ(ok.status, 0) << ok.err;
  // Picking "9-9" stores 8 as the threshold and 209.0 as its hand value.
  EXPECT_EQ(ps::studSideTables().openExchangeThreshold, 8);
  EXPECT_DOUBLE_EQ(ps::studSideTables().openExchangeHandValue(), 209.0);
  // The next opening resets it; the dialog then shows "роял" again.
  const auto cancelled = runStud(
      "select 1002 \"2\"\ncheck 1094 on\nselect 1540 \"A-A\"\nclose\n"
      "check 1097 on\ndump 1540\n");
  ASSERT_EQ(cancelled.status, 0) << cancelled.err;
  // The A-A choice was closed without OK. When 1097 opens the dialog again, it shows the default
  // item 14 "роял".
  EXPECT_NE(cancelled.out.find("1540 list enabled 14 \"роял\" 14"), std::string::npos) << cancelled.out;
  // The stored threshold is back at 14, with hand value 1001.0, matching what the dialog shows.
  EXPECT_EQ(ps::studSideTables().openExchangeThreshold, 14);
  EXPECT_DOUBLE_EQ(ps::studSideTables().openExchangeHandValue(), 1001.0);
  // Within one opening the dialog shows what OK stored; the boxes stay as set.
  const auto twice = runStud(
      "select 1002 \"2\"\ncheck 1094 on\nselect 1540 \"J-J\"\npress 1006\n"
      "check 1097 on\ndump 1540\nclose\ndump 1094 1097\n");
  ASSERT_EQ(twice.status, 0) << twice.err;
  // After OK with "J-J" in the same run, the next opening of dialog 128 shows item 10 "J-J"
  // instead of "роял".
  EXPECT_NE(twice.out.find("1540 list enabled 10 \"J-J\" 14"), std::string::npos) << twice.out;
  // Bringing up the side dialog never unchecks the box that asked; both blind boxes stay on.
  EXPECT_NE(twice.out.find("1094 check enabled on\n1097 check enabled on"), std::string::npos) << twice.out;
}

}  // namespace
