// "РАСЧЕТ" of the stud game driven through the script runner, as a user
// would: the results dialog's layout and formats, the empty box range, and
// the same figures on one and on eight threads.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "../support/script_runner.h"

namespace {

// Runs the script runner in the current directory; its standard output.
// Every run here ends normally.
std::string runScript(const std::string& script, const std::string& options) {
  const pstest::ScriptRun r = pstest::runScriptHere(script, options);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

// The lines "ID KIND STATE VALUE" of the results dialog's dump, by id.
std::map<int, std::string> resultsDump(const std::string& out) {
  return pstest::dumpedControls(out, "dialog 106 \"РЕЗУЛЬТАТЫ\"");
}

bool shows(const std::map<int, std::string>& dump, int id, const std::string& pattern) {
  auto it = dump.find(id);
  if (it == dump.end()) return false;
  return std::regex_match(it->second, std::regex(std::to_string(id) + " " + pattern));
}

TEST(StudSolverScript, ResultsDialogLayoutAndFormats) {
  pstest::TempDir dir;
  const std::string out = runScript("menu \"&келво\"\npress 1006\ndump\nclose\nwindow\nclose\n", "--seed 11 --threads 4");
  const auto dump = resultsDump(out);
  ASSERT_FALSE(dump.empty()) << out;
  // Left-adjusted fixed formats: F10.5, F10.3, F9.2, F10.5, then F11.5 in
  // the outcome grid and F11.4 in the kind-of-play rows.
  EXPECT_TRUE(shows(dump, 1005, R"(edit enabled "-?\d+\.\d{5}")")) << dump.at(1005);
  EXPECT_TRUE(shows(dump, 1006, R"(edit enabled "\d+\.\d{3}")")) << dump.at(1006);
  EXPECT_TRUE(shows(dump, 1009, R"(edit enabled "\d+\.\d{2}")")) << dump.at(1009);
  EXPECT_TRUE(shows(dump, 1529, R"(edit enabled "0\.\d{5}")")) << dump.at(1529);
  const int grid[] = {1283, 1290, 1022, 1021, 1024, 1037, 1291, 1038, 1299, 1300, 1310, 1039,
                      1316, 1317, 1319, 1040, 1325, 1332, 1035, 1041};
  for (int id : grid) EXPECT_TRUE(shows(dump, id, R"(edit enabled "\d+\.\d{5}")")) << id;
  const int kinds[] = {1301, 1302, 1303, 1304, 1305, 1070, 1071, 1076, 1073, 1307, 1306, 1072, 1074, 1075, 1077};
  for (int id : kinds) EXPECT_TRUE(shows(dump, id, R"(edit enabled "\d+\.\d{4}")")) << id;
  EXPECT_TRUE(shows(dump, 1063, R"(edit disabled "")"));
  EXPECT_TRUE(shows(dump, 1037, R"(edit enabled "100\.00000")"));
  EXPECT_TRUE(shows(dump, 1410, R"(static enabled "Вероятности, %")"));
  EXPECT_TRUE(shows(dump, 1411, R"(static enabled "")"));
  EXPECT_TRUE(shows(dump, 1023, R"(edit disabled "")"));
  for (int id : {1308, 1309, 1543, 1544}) EXPECT_TRUE(shows(dump, id, R"(button enabled ".*")")) << id;
  // The time estimate reached the text window; "time.txt" is gone again.
  EXPECT_NE(out.find("minute (time to waite)"), std::string::npos);
  EXPECT_TRUE(pstest::readFile("time.txt").empty());
  EXPECT_NE(pstest::readFile("rezult.txt").find("ruk=1    MO="), std::string::npos);
}

TEST(StudSolverScript, EmptyBoxRangeShowsZeros) {
  pstest::TempDir dir;
  const std::string out = runScript(
      "menu \"&келво\"\nselect 1074 3\nselect 1007 2\npress 1006\ndump\nclose\nclose\n", "--seed 1");
  const auto dump = resultsDump(out);
  ASSERT_FALSE(dump.empty()) << out;
  for (int id : {1005, 1529}) EXPECT_TRUE(shows(dump, id, R"(edit enabled "0\.00000")")) << id;
  EXPECT_TRUE(shows(dump, 1006, R"(edit enabled "0\.000")"));
  for (int id : {1283, 1037, 1291, 1316, 1325, 1041}) EXPECT_TRUE(shows(dump, id, R"(edit enabled "0\.00000")")) << id;
  for (int id : {1543, 1544}) EXPECT_TRUE(shows(dump, id, R"(button disabled ".*")")) << id;
  EXPECT_TRUE(pstest::readFile("rezult.txt").empty());
}

TEST(StudSolverScriptHeavy, SameFiguresOnOneAndEightThreads) {
  pstest::TempDir dir;
  // Without the exchange, and the dialog as it opens (the one-card exchange).
  for (const char* grid : {"check 1112 off\ntext 1071 \"2\"\n", ""}) {
    const std::string script = std::string("menu \"&келво\"\n") + grid + "press 1006\ndump\nclose\nclose\n";
    auto one = resultsDump(runScript(script, "--seed 42 --threads 1"));
    auto eight = resultsDump(runScript(script, "--seed 42 --threads 8"));
    ASSERT_FALSE(one.empty());
    one.erase(1009);  // the running time
    eight.erase(1009);
    EXPECT_EQ(one, eight) << grid;
  }
}

// The second exchange after the one-card exchange is valued: the results
// dialog shows its share and gain, and the text window no longer says it is
// left out (the dealer's open card fixed, a nine, keeps the run short).
TEST(StudSolverScript, ASecondExchangeIsValued) {
  pstest::TempDir dir;
  const std::string out =
      runScript("menu \"&келво\"\ncheck 1089 on\nselect 1008 \"9\"\npress 1006\ndump\nclose\nwindow\nclose\n",
                "--seed 3 --threads 8");
  const auto dump = resultsDump(out);
  ASSERT_FALSE(dump.empty()) << out;
  EXPECT_TRUE(shows(dump, 1076, R"(edit enabled "\s*[1-9]\d*\.\d{4}")")) << dump.at(1076);  // its share, %
  EXPECT_TRUE(shows(dump, 1077, R"(edit enabled "\s*\d+\.\d{4}")")) << dump.at(1077);       // its gain
  EXPECT_TRUE(shows(dump, 1037, R"(edit enabled "100\.00000")"));
  EXPECT_EQ(out.find("еще не подключена"), std::string::npos) << out;
  EXPECT_EQ(out.find("karaul"), std::string::npos) << out;
}

// "покер 5,6,7": four cards, the fifth by a one-card exchange, then the
// sixth card bought as the second exchange and a seventh as the third; the
// dealer's open card fixed (a nine) keeps the run short.
TEST(StudSolverScript, Poker567) {
  pstest::TempDir dir;
  const std::string out = runScript(
      "menu \"&келво\"\nselect 1316 \"покер 5,6,7\"\nselect 1008 \"9\"\npress 1006\ndump\nclose\nwindow\nclose\n",
      "--seed 7 --threads 8");
  const auto dump = resultsDump(out);
  ASSERT_FALSE(dump.empty()) << out;
  EXPECT_TRUE(shows(dump, 1005, R"(edit enabled "-?\d+\.\d{5}")")) << dump.at(1005);
  EXPECT_TRUE(shows(dump, 1006, R"(edit enabled "\d+\.\d{3}")")) << dump.at(1006);
  EXPECT_TRUE(shows(dump, 1037, R"(edit enabled "100\.00000")"));
  EXPECT_TRUE(shows(dump, 1302, R"(edit enabled "\s*[1-9]\d*\.\d{4}")")) << dump.at(1302);  // the one-card exchange
  EXPECT_TRUE(shows(dump, 1076, R"(edit enabled "\s*[1-9]\d*\.\d{4}")")) << dump.at(1076);  // the sixth card after it
  for (const char* diagnostic : {"karaul", "snos", "kflash", "s1<0", "еще не подключена", "message"})
    EXPECT_EQ(out.find(diagnostic), std::string::npos) << diagnostic << "\n" << out;
  EXPECT_EQ(pstest::readFile("rezult.txt").find("ruk=1    MO="), 0u);
  // The sixth card bought keeps all five cards (" ( )", 19 characters of
  // head); the seventh card keeps all six (" (  )", 23), with one open card's
  // tail of 24.
  std::size_t stage2 = 0, exchange3 = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(".")) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file() || e.path().string().find("kb=") == std::string::npos) continue;
    if (name[0] != '2' && name != "exchange3.txt") continue;
    std::istringstream in(pstest::readFile(e.path()));
    for (std::string line; std::getline(in, line);) {
      const bool third = name == "exchange3.txt";
      EXPECT_EQ(line.size(), third ? 48u : 44u) << name << ": " << line;  // with the CR
      EXPECT_EQ(line.substr(third ? 18 : 15, third ? 5 : 4), third ? " (  )" : " ( )") << line;
      ++(third ? exchange3 : stage2);
    }
  }
  EXPECT_GT(stage2, 0u);
  EXPECT_GT(exchange3, 0u);
}

// A run of `script` that values a third exchange after a sixth card: no
// diagnostic and no "left out" notice, and "exchange3" lines whose head
// holds the kept cards, then the one given up in parentheses at `paren`,
// with one open card's tail (`size` with the CR). Returns the results dump.
std::map<int, std::string> expectThirdExchangeLines(const std::string& script, std::size_t size, std::size_t paren) {
  const std::string out = runScript(script, "--seed 3 --threads 8");
  const auto dump = resultsDump(out);
  EXPECT_FALSE(dump.empty()) << out;
  for (const char* diagnostic : {"karaul", "snos", "s1<0", "еще не подключена", "message"})
    EXPECT_EQ(out.find(diagnostic), std::string::npos) << diagnostic << "\n" << out;
  std::size_t lines = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(".")) {
    if (!e.is_regular_file() || e.path().filename() != "exchange3.txt") continue;
    std::istringstream in(pstest::readFile(e.path()));
    for (std::string line; std::getline(in, line); ++lines) {
      EXPECT_EQ(line.size(), size) << line;
      EXPECT_EQ(line.substr(paren, 3), " ( ") << line;
      EXPECT_EQ(line.substr(paren + 5, 3), ") |") << line;
    }
  }
  EXPECT_GT(lines, 0u);
  return dump;
}

// The sixth card bought after the one-card exchange, then two exchanged and
// one returned as the third stage: valued, so the text window no longer
// says it is left out, and its sample lines are written (a card of each
// hand fixed keeps the run short). They show the five cards it exchanges
// from: four kept and the one given up (18 characters of head).
TEST(StudSolverScriptHeavy, TwoExchangedOneReturnedAfterTheSixthCard) {
  pstest::TempDir dir;
  const auto dump = expectThirdExchangeLines(
      "menu \"&келво\"\ncheck 1089 on\ncheck 1115 on\ncheck 1086 on\nselect 1116 \"обмен 2-х(обратно 1)\"\n"
      "select 1008 \"9\"\nselect 1004 9\npress 1006\ndump\nclose\nwindow\nclose\n",
      43, 12);
  ASSERT_TRUE(dump.count(1076));
  EXPECT_TRUE(shows(dump, 1076, R"(edit enabled "\s*[1-9]\d*\.\d{4}")")) << dump.at(1076);  // the sixth card after it
}

// The sixth card bought as the first kind, a card of the six exchanged,
// then the third exchange of a card of the new six: its "exchange3" lines
// show the six cards it exchanges from: five kept and the one given up
// (21 characters of head). A card of each hand fixed and a deck without its
// 2s to 4s keep the run short.
TEST(StudSolverScript, ThirdExchangeAfterTheSixthCardBoughtFirst) {
  pstest::TempDir dir;
  expectThirdExchangeLines(
      "menu \"&келво\"\ncheck 1080 on\ncheck 1105 on\ncheck 1086 on\nselect 1116 \"обмен 1-й\"\n"
      "select 1008 \"9\"\nselect 1004 9\ntext 1220 \"0\"\ntext 1221 \"0\"\ntext 1223 \"0\"\n"
      "press 1006\ndump\nclose\nwindow\nclose\n",
      46, 15);
}

// "упрощенный алгоритм" with a second exchange after the one-card exchange
// and a third after it: the further exchanges read their own tables, the
// results dialog shows the second exchange's share and gain, with the same
// figures on one and four threads (the dealer's open card fixed, a nine).
TEST(StudSolverScriptHeavy, SimplifiedAlgorithmWithFurtherExchanges) {
  pstest::TempDir dir;
  const std::string script =
      "menu \"&келво\"\ncheck 1089 on\ncheck 1086 on\ncheck 1276 on\nselect 1008 \"9\"\npress 1006\ndump\nclose\n"
      "window\nclose\n";
  const std::string out = runScript(script, "--seed 3 --threads 1");
  auto one = resultsDump(out);
  ASSERT_FALSE(one.empty()) << out;
  EXPECT_TRUE(shows(one, 1076, R"(edit enabled "\s*[1-9]\d*\.\d{4}")")) << one.at(1076);  // its share, %
  EXPECT_TRUE(shows(one, 1077, R"(edit enabled "\s*\d+\.\d{4}")")) << one.at(1077);       // its gain
  EXPECT_TRUE(shows(one, 1037, R"(edit enabled "100\.00000")"));
  for (const char* unexpected : {"message", "karaul", "snos", "s1<0"})
    EXPECT_EQ(out.find(unexpected), std::string::npos) << unexpected << "\n" << out;
  auto four = resultsDump(runScript(script, "--seed 3 --threads 4"));
  one.erase(1009);  // the running time
  four.erase(1009);
  EXPECT_EQ(one, four);
}

// Every number of open dealer cards and the six-card dealer compute from the
// dialog to the results dialog and a line of "rezult.txt" (exchange off;
// with many open cards a fixed player's card, and a fixed dealer's card,
// keep the run short).
struct OpenCardsRun {
  const char* dealerCards;
  const char* openCards;
  int playerFixedItem;  // item of list 1004, 1 = "x" (none)
  int dealerFixedItem;  // item of list 1008
};

void expectComputed(const OpenCardsRun& run) {
  pstest::TempDir dir;
  std::string script = "menu \"&келво\"\ncheck 1112 off\n";
  script += std::string("select 1001 \"") + run.dealerCards + "\"\nselect 1002 \"" + run.openCards + "\"\n";
  if (run.playerFixedItem > 1) script += "select 1004 " + std::to_string(run.playerFixedItem) + "\n";
  if (run.dealerFixedItem > 1) script += "select 1008 " + std::to_string(run.dealerFixedItem) + "\n";
  script += "press 1006\ndump\nclose\nwindow\nclose\n";
  const std::string out = runScript(script, "--seed 5 --threads 8");
  const std::string what = std::string(run.dealerCards) + " dealer cards, " + run.openCards + " open";
  const auto dump = resultsDump(out);
  ASSERT_FALSE(dump.empty()) << what << "\n" << out;
  EXPECT_TRUE(shows(dump, 1005, R"(edit enabled "-?\d+\.\d{5}")")) << what;
  EXPECT_TRUE(shows(dump, 1037, R"(edit enabled "100\.00000")")) << what;
  EXPECT_EQ(out.find("karaul"), std::string::npos) << what;
  EXPECT_EQ(out.find("message"), std::string::npos) << what << "\n" << out;
  EXPECT_EQ(pstest::readFile("rezult.txt").find("ruk=1    MO="), 0u) << what;
}

TEST(StudSolverScript, FewOpenCardsAndTheSixCardDealer) {
  for (const OpenCardsRun& run : {OpenCardsRun{"5", "0", 1, 1}, OpenCardsRun{"5", "2", 1, 1},
                                  OpenCardsRun{"6", "0", 1, 1}, OpenCardsRun{"6", "1", 1, 1}})
    expectComputed(run);
}

TEST(StudSolverScriptSlow, ManyOpenCards) {
  for (const OpenCardsRun& run : {OpenCardsRun{"5", "3", 9, 1}, OpenCardsRun{"5", "4", 9, 13},
                                  OpenCardsRun{"5", "5", 9, 13}, OpenCardsRun{"6", "2", 1, 1},
                                  OpenCardsRun{"6", "3", 9, 1}, OpenCardsRun{"6", "4", 9, 13},
                                  OpenCardsRun{"6", "5", 9, 13}})
    expectComputed(run);
}

// The rule standards with several decks ("мультипокер"), the drawing dealer
// ("дро-покер"), and the purchase and the four-card view ("русский покер"
// with the view), every kind of exchange unchecked: from the dialog to the
// results dialog and "rezult.txt", every figure finite, the final-hand row
// adding up to 100 %.
struct StandardRun {
  const char* standard;
  const char* changes;  // script lines after the standard is chosen
};

void expectStandardComputed(const StandardRun& run) {
  pstest::TempDir dir;
  const std::string script = std::string("menu \"&келво\"\nselect 1316 \"") + run.standard + "\"\n" + run.changes +
                             "press 1006\ndump\nclose\nwindow\nclose\n";
  const std::string out = runScript(script, "--seed 7 --threads 8");
  const auto dump = resultsDump(out);
  ASSERT_FALSE(dump.empty()) << run.standard << "\n" << out;
  EXPECT_TRUE(shows(dump, 1005, R"(edit enabled "-?\d+\.\d{5}")")) << run.standard;
  EXPECT_TRUE(shows(dump, 1006, R"(edit enabled "\d+\.\d{3}")")) << run.standard;
  const int grid[] = {1283, 1290, 1022, 1021, 1024, 1291, 1038, 1299, 1300, 1310, 1039,
                      1316, 1317, 1319, 1040, 1325, 1332, 1035, 1041};
  for (int id : grid) EXPECT_TRUE(shows(dump, id, R"(edit enabled "\d+\.\d{5}")")) << run.standard << " " << id;
  EXPECT_TRUE(shows(dump, 1037, R"(edit enabled "100\.00000")")) << run.standard;
  EXPECT_EQ(out.find("karaul"), std::string::npos) << run.standard;
  EXPECT_EQ(out.find("message"), std::string::npos) << run.standard << "\n" << out;
  EXPECT_EQ(pstest::readFile("rezult.txt").find("ruk=1    MO="), 0u) << run.standard;
}

TEST(StudSolverScript, SeveralDecksDrawingDealerPurchaseAndView) {
  const StandardRun runs[] = {
      {"мультипокер", "check 1080 off\n"},
      {"дро-покер", "check 1112 off\ncheck 1113 off\n"},
      // The purchase after seeing the dealer's hand and the view; the dealer's
      // open card fixed (a nine) keeps the run short.
      {"русский покер", "check 1077 off\ncheck 1080 off\ncheck 1113 off\ncheck 1201 off\ncheck 1270 on\n"
                        "select 1008 \"9\"\n"},
  };
  for (const StandardRun& run : runs) expectStandardComputed(run);
}

// "мультипокер" with the sixth card on offer (the dealer's open card fixed to
// keep it short): with six decks every rank has ten unseen cards or more,
// and every six-card hand still gives a card up, so no "snos=0" line comes;
// the time estimate is in the text window.
TEST(StudSolverScript, SixDecksWithTheSixthCardGiveUpACardOnEveryHand) {
  pstest::TempDir dir;
  const std::string out = runScript(
      "menu \"&келво\"\nselect 1316 \"мультипокер\"\nselect 1008 \"9\"\npress 1006\ndump\nclose\nwindow\nclose\n",
      "--seed 7 --threads 4");
  ASSERT_FALSE(resultsDump(out).empty()) << out;
  EXPECT_EQ(out.find("snos"), std::string::npos) << out;
  EXPECT_NE(out.find("minute (time to waite)"), std::string::npos);
}

// "покер свич": two boxes switching their top cards, a double ante after a
// switch, purchase and insurance: from the dialog to the results dialog,
// which shows the switch probability, "rezult.txt" and "switch.txt".
TEST(StudSolverScriptSlow, SwitchPoker) {
  pstest::TempDir dir;
  const std::string out = runScript(
      "menu \"&келво\"\nselect 1316 \"покер свич\"\ncheck 1334 on\npress 1006\ndump\nclose\nwindow\nclose\n",
      "--seed 7 --threads 8");
  const auto dump = resultsDump(out);
  ASSERT_FALSE(dump.empty()) << out;
  EXPECT_TRUE(shows(dump, 1005, R"(edit enabled "-?\d+\.\d{5}")")) << dump.at(1005);
  EXPECT_TRUE(shows(dump, 1006, R"(edit enabled "\d+\.\d{3}")")) << dump.at(1006);
  EXPECT_TRUE(shows(dump, 1023, R"(edit enabled "[1-9]\d*\.\d{5}")")) << dump.at(1023);
  EXPECT_TRUE(shows(dump, 1410, R"(static enabled "Вероятности \(после свича, до обмена\),%")"));
  EXPECT_TRUE(shows(dump, 1411, R"(static enabled "Вероятность свича, %")"));
  EXPECT_TRUE(shows(dump, 1037, R"(edit enabled "100\.00000")"));
  EXPECT_NE(out.find("minute (time to waite)"), std::string::npos);
  EXPECT_EQ(out.find("message"), std::string::npos) << out;
  EXPECT_EQ(pstest::readFile("rezult.txt").find("ruk=2    MO="), 0u);
  EXPECT_FALSE(pstest::readFile("switch.txt").empty());
}

// "упрощенный алгоритм" against the full evaluation, same seed: the tables
// value a final hand by its category and defining rank against the deck's
// fixed counts (the player's own cards not taken out, no kickers), so the
// figures move a little: by -0.004 points on the defaults, -0.07 with six
// decks and only the sixth card ("мультипокер"), -0.15 with two open
// dealer cards when this was written.
TEST(StudSolverScriptSlow, SimplifiedAlgorithmAgainstTheFullOne) {
  pstest::TempDir dir;
  for (const char* settings : {"", "select 1316 \"мультипокер\"\n", "select 1002 \"2\"\n"}) {
    double ev[2];
    for (int simplified = 0; simplified < 2; ++simplified) {
      const std::string script = std::string("menu \"&келво\"\n") + settings + "check 1276 " +
                                 (simplified ? "on" : "off") + "\npress 1006\ndump 1005\nclose\nclose\n";
      const std::string out = runScript(script, "--seed 3 --threads 8");
      const auto dump = resultsDump(out);
      ASSERT_TRUE(dump.count(1005)) << out;
      ev[simplified] = std::stod(dump.at(1005).substr(dump.at(1005).find('"') + 1));
    }
    EXPECT_NE(ev[0], ev[1]) << settings;
    EXPECT_NEAR(ev[1], ev[0], 0.25) << settings;
  }
}

TEST(StudSolverScript, UnreadableFieldIsNamedAndNothingComputed) {
  pstest::TempDir dir;
  const std::string out =
      runScript("menu \"&келво\"\ntext 1013 \"два\"\npress 1006\nclose\n", "--seed 1");
  EXPECT_NE(out.find("message \"Поле «Выплаты по Bet, без обмена, пара»: «два» не читается как число. Расчет не "
                     "выполнен.\""),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("dialog 106"), std::string::npos);
}

// A result file that cannot be opened stops the computation with a message
// that names it once; the settings dialog stays open for another try.
TEST(StudSolverScript, AResultFileThatCannotBeOpenedIsNamedAndTheDialogStays) {
  pstest::TempDir dir;
  std::filesystem::create_directory("rezult.txt");
  const std::string out = runScript("menu \"&келво\"\npress 1006\ndump 1006\nclose\n", "--seed 1");
  const std::size_t at = out.find("message \"Ошибка файла \"rezult.txt\": ");
  ASSERT_NE(at, std::string::npos) << out;
  const std::string message = out.substr(at, out.find('\n', at) - at);
  EXPECT_EQ(message.find("rezult.txt", message.find("rezult.txt") + 1), std::string::npos) << message;
  EXPECT_EQ(out.find("dialog 106"), std::string::npos) << out;
  EXPECT_NE(out.find("dialog 101 \"КЕЛВО без джокера\"\n1006 button enabled \"РАСЧЕТ\""), std::string::npos) << out;
}

}  // namespace
