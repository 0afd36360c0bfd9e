// The side dialogs of the stud settings: double combinations (105), the
// dealer's minimum game by Bet (126); OK stores into the side tables,
// CANCEL and the close box store nothing.
#include <gtest/gtest.h>

#include "driver/settings_callbacks.h"
#include "platform/dialog_def.h"
#include "stud_eval/stud_side_tables.h"
#include "stud_script.h"

namespace {

using studtest::dumps;
using studtest::runStud;

// The dump of the first side dialog `resid` in a script's output.
std::map<int, std::string> sideDump(const std::string& out, int resid) {
  const std::string head = "dialog " + std::to_string(resid) + " ";
  const auto at = out.find(head);
  if (at == std::string::npos) return {};
  auto all = dumps(out.substr(at));
  return all.empty() ? std::map<int, std::string>{} : all.front();
}

TEST(SideDialogs, DoubleCombinationsShowTheTwentyEightPays) {
  const auto run = runStud("check 1262 on\ndump\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("dialog 105 \"ДВОЙНЫЕ КОМБИНАЦИИ\""), std::string::npos);
  const auto shown = sideDump(run.out, 105);
  std::map<std::string, int> byState;
  int edits = 0;
  for (const auto& [id, state] : shown) {
    if (id == 1006 || id == 2) continue;
    ++edits;
    ++byState[state.substr(state.find(' ') + 1)];
  }
  EXPECT_EQ(edits, 72);
  EXPECT_EQ(byState["disabled \"\""], 44);
  EXPECT_EQ(byState["enabled \"2\""], 13);
  EXPECT_EQ(byState["enabled \"4\""], 1);
  EXPECT_EQ(byState["enabled \"8\""], 7);
  EXPECT_EQ(byState["enabled \"10\""], 3);
  EXPECT_EQ(byState["enabled \"14\""], 2);
  EXPECT_EQ(byState["enabled \"100\""], 2);
  // Cells by row and column: flush with a straight, two pairs with two
  // pairs, the royal's "А-К на 6 картах" (disabled), full house with a full house.
  EXPECT_EQ(shown.at(1103), "1103 enabled \"8\"");
  EXPECT_EQ(shown.at(1086), "1086 enabled \"4\"");
  EXPECT_EQ(shown.at(1278), "1278 disabled \"\"");
  EXPECT_EQ(shown.at(1043), "1043 enabled \"14\"");
  // Enter closes the side dialogs without storing: CANCEL is their default button.
  for (int resid : {105, 126}) {
    const ps::DialogDef* def = ps::findDialogDef(resid);
    ASSERT_NE(def, nullptr);
    ASSERT_NE(def->find(2), nullptr);
    EXPECT_TRUE(def->find(2)->isDefault) << resid;
    EXPECT_FALSE(def->find(1006)->isDefault) << resid;
  }
  EXPECT_TRUE(ps::findDialogDef(128)->find(1006)->isDefault);
  EXPECT_EQ(ps::findDialogDef(128)->find(2), nullptr);
}

TEST(SideDialogs, OkStoresThePaysCancelDoesNot) {
  struct Case {
    const char* name;
    std::string inSideDialog;
    int pay;  // the pay of flush with a straight afterwards
  };
  const std::vector<Case> cases = {
      {"ok", "text 1103 \"12\"\npress 1006\n", 12},
      {"a negative pay", "text 1103 \" -1 \"\npress 1006\n", -1},
      {"cancel", "text 1103 \"12\"\npress 2\n", 8},
      {"close box", "text 1103 \"12\"\nclose\n", 8},
  };
  for (const Case& c : cases) {
    const auto run = runStud("check 1262 on\n" + c.inSideDialog);
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
    EXPECT_EQ(ps::studSideTables().doubleCombinationPays[ps::FirstFlush][ps::SecondStraight], c.pay) << c.name;
  }
  // Within one opening the dialog shows what OK stored; unchecking opens nothing.
  const auto run = runStud(
      "check 1262 on\ntext 1103 \"-1\"\ntext 1267 \"3\"\npress 1006\n"
      "check 1262 off\ncheck 1262 on\ndump 1103 1267\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("1103 edit enabled \"-1\"\n1267 edit enabled \"3\""), std::string::npos) << run.out;
  EXPECT_EQ(ps::studSideTables().doubleCombinationPays[ps::FirstPair][ps::AceKingOnFiveCards], 3);
}

TEST(SideDialogs, APayThatIsNoWholeNumberIsRefusedAndNamed) {
  for (const std::string& typed : {std::string(""), std::string("3 5"), std::string("2.5"), std::string("x")}) {
    // OK shows a message and stores nothing; the dialog stays open until a
    // readable pay (or CANCEL).
    const auto run = runStud("check 1262 on\ntext 1102 \"20\"\ntext 1103 \"" + typed +
                             "\"\npress 1006\ndump 1103\ntext 1103 \"9\"\npress 1006\n");
    ASSERT_EQ(run.status, 0) << typed << ": " << run.err;
    const std::string problem = typed == "2.5" ? " не целое число" : " не читается как число";
    EXPECT_NE(run.out.find("message \"Поле «ДВОЙНЫЕ КОМБИНАЦИИ, флеш / стрит»: «" + typed + "»" + problem +
                           ". Таблица не сохранена.\"\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("1103 edit enabled \"" + typed + "\""), std::string::npos) << run.out;
    const auto& pays = ps::studSideTables().doubleCombinationPays;
    EXPECT_EQ(pays[ps::FirstFlush][ps::SecondStraight], 9) << typed;
    EXPECT_EQ(pays[ps::FirstFlush][ps::SecondFlush], 20) << typed;
  }
  const auto cancelled = runStud("check 1262 on\ntext 1102 \"20\"\ntext 1103 \"\"\npress 1006\npress 2\n");
  ASSERT_EQ(cancelled.status, 0) << cancelled.err;
  EXPECT_EQ(ps::studSideTables().doubleCombinationPays, ps::kDefaultDoubleCombinationPays);
}

TEST(SideDialogs, MinimumGameByBet) {
  const auto run = runStud("select 1539 \"3\"\nselect 1194 \"A-A\"\ncheck 1119 on\ndump\npress 2\ndump\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto shown = sideDump(run.out, 126);
  const char* defaults[10] = {"A10", "2-2", "5-5", "7-7", "8-8", "9-9", "10-10", "J-J", "J-J", "Q-Q"};
  for (int b = 1; b <= 10; ++b)
    EXPECT_EQ(shown.at(1530 + b), std::to_string(1530 + b) + " enabled \"" + defaults[b - 1] + "\"");
  // CANCEL keeps the table; the per-kind lists are out of play all the
  // same, each keeping its selection.
  EXPECT_EQ(ps::studSideTables().minGameByBet, ps::kDefaultMinGameByBet);
  const auto settings = dumps(run.out).back();
  EXPECT_EQ(settings.at(1194), "1194 disabled \"A-A\"");
  for (int id : {1191, 1193, 1192, 1043, 1196, 1195, 1197, 1199, 1056})
    EXPECT_EQ(settings.at(id), std::to_string(id) + " disabled \"AK\"");
  EXPECT_EQ(settings.at(1119), "1119 enabled on");
  // A list takes only one of its items as its text: a marker such as
  // "***" is refused and the selection stays.
  ps::Dialog& d = ps::settingsDialog();
  d.set(1194, "***");
  std::string text;
  d.get(1194, text);
  EXPECT_EQ(text, "A-A");

  // OK stores; unchecking gives the lists back as they were; a second
  // check shows what was stored.
  const auto ok = runStud(
      "select 1539 \"3\"\nselect 1194 \"A-A\"\ncheck 1119 on\nselect 1531 \"x\"\nselect 1540 \"AKQ\"\npress 1006\n"
      "check 1119 off\ndump 1194 1191\ncheck 1119 on\ndump 1531 1540\n");
  ASSERT_EQ(ok.status, 0) << ok.err;
  EXPECT_NE(ok.out.find("1191 list enabled 8 \"AK\" 30\n1194 list enabled 29 \"A-A\" 30"), std::string::npos)
      << ok.out;
  EXPECT_NE(ok.out.find("1531 list enabled 30 \"x\" 30\n1540 list enabled 16 \"AKQ\" 30"), std::string::npos)
      << ok.out;
  EXPECT_EQ(ps::studSideTables().minGameItemForBet(1), 30);
  EXPECT_EQ(ps::studSideTables().minGameItemForBet(10), 16);
  EXPECT_EQ(ps::studSideTables().minGameItemForBet(2), 17);
}

}  // namespace
