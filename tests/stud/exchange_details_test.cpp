// The statistics dialogs of the kinds of play by hand shape ("детали"):
// cell formats and ids filled directly, and both games' dialogs opened from
// their results dialogs after a reduced computation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>

#include "../support/script_runner.h"
#include "../support/temp_dir.h"
#include "platform/dialog.h"
#include "stud_shared/exchange_details.h"

namespace {

using namespace ps;

TEST(ExchangeDetails, CellsShowFourDecimalsLeftAdjusted) {
  ExchangeStats stats;
  stats.share[1][NoExchange] = 3.5;
  stats.share[2][NoExchange] = 12.34567;
  stats.share[3][NoExchange] = 0;
  stats.share[4][NoExchange] = 100;
  Dialog d;
  FillExchangeDetails(d, kStudShareDetails, stats);
  EXPECT_EQ(d.text(1310), "3.5000");
  EXPECT_EQ(d.text(1311), "12.3457");
  EXPECT_EQ(d.text(1072), "0.0000");
  EXPECT_EQ(d.text(1074), "100.0000");
}

// Six ids name different cells in the two games' dialogs; each dialog shows
// its own cell under them.
TEST(ExchangeDetails, AnIdTwoDialogsReuseShowsEachDialogsCell) {
  ExchangeStats stats;
  for (int row = 1; row <= 23; ++row)
    for (int kind = NoExchange; kind <= SecondExchange; ++kind) {
      stats.share[row][kind] = row + kind / 10.0;
      stats.gain[row][kind] = -(row + kind / 10.0);
    }
  struct Case {
    int resid, id;
    const char* text;
  } cases[] = {
      {kStudShareDetails, 1143, "14.8000"},   // "стрит", "2-й обмен"
      {kJokerShareDetails, 1143, "22.1000"},  // "джокер + пара", "вероятность комбинации"
      {kStudShareDetails, 1136, "11.8000"},   {kJokerShareDetails, 1136, "19.1000"},
      {kStudGainDetails, 1145, "-17.8000"},   // "карэ", "2-й обмен"
      {kJokerGainDetails, 1145, "-20.2000"},  // "джокер + стрит из 3  карт", "обмен1"
      {kStudGainDetails, 1146, "-18.8000"},   {kJokerGainDetails, 1146, "-19.2000"},
      {kStudGainDetails, 1471, "-4.6000"},    // row 4, "обмен5"
      {kJokerShareDetails, 1475, "20.7000"},  // "джокер + стрит из 3  карт", "6-я"
  };
  for (const Case& c : cases) {
    Dialog d;
    FillExchangeDetails(d, c.resid, stats);
    EXPECT_EQ(d.text(c.id), c.text) << c.resid << " " << c.id;
  }
  // Every cell each dialog shows, and no other: the gains have no standing
  // column, the joker dialogs no second exchange.
  for (int resid : {kStudShareDetails, kStudGainDetails, kJokerShareDetails, kJokerGainDetails}) {
    Dialog d;
    FillExchangeDetails(d, resid, stats);
    int cells = 0;
    for (int row = 1; row <= 23; ++row)
      for (int k = 0; k <= 7; ++k) {
        const int id = exchangeDetailsCellId(resid, row, k);
        if (id == 0) continue;
        ++cells;
        const auto& table = resid == kStudShareDetails || resid == kJokerShareDetails ? stats.share : stats.gain;
        std::ostringstream want;
        want.setf(std::ios::fixed);
        want.precision(4);
        want << table[row][k + 1];
        EXPECT_EQ(d.text(id), want.str()) << resid << " row " << row << " k " << k;
      }
    const int expected[] = {144, 126, 161, 138};
    const int index = resid == kStudShareDetails ? 0 : resid == kStudGainDetails ? 1 : resid == kJokerShareDetails ? 2 : 3;
    EXPECT_EQ(cells, expected[index]) << resid;
  }
  EXPECT_EQ(exchangeDetailsCellId(kStudGainDetails, 1, 0), 0);
  EXPECT_EQ(exchangeDetailsCellId(kJokerShareDetails, 1, 7), 0);
  EXPECT_EQ(exchangeDetailsCellId(kStudShareDetails, 19, 0), 0);
}

// The edits of each dialog printed by `dump`, by id.
std::map<int, std::map<int, std::string>> dumpedDialogs(const std::string& out) {
  std::map<int, std::map<int, std::string>> dialogs;
  std::istringstream in(out);
  std::string line;
  int current = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first, kind, state;
    words >> first;
    if (first == "dialog") {
      words >> current;
      dialogs[current].clear();
      continue;
    }
    words >> kind >> state;
    if (kind != "edit" || current == 0) continue;
    const auto open = line.find('"'), close = line.rfind('"');
    dialogs[current][std::atoi(first.c_str())] = line.substr(open + 1, close - open - 1);
  }
  return dialogs;
}

double number(const std::map<int, std::string>& cells, int id) {
  const auto it = cells.find(id);
  if (it == cells.end()) {
    ADD_FAILURE() << "no cell " << id;
    return 0;
  }
  return std::atof(it->second.c_str());
}

// After a computation: the standing column sums to 100 over the shapes,
// each kind's column to its share in the results dialog, the kinds
// `offered` show a share in some row, and a kind not offered shows 0.0000
// in every row.
void expectDetailsAddUp(const std::string& game, const std::string& settings, int resultsDialog, int shareButton,
                        int gainButton, int shareDialog, int gainDialog, int rows, int lastK,
                        std::initializer_list<int> offered, int unofferedK) {
  pstest::TempDir dir;
  const std::string script = "menu \"" + game + "\"\n" + settings + "check 1334 off\npress 1006\ndump\npress " +
                             std::to_string(shareButton) + "\ndump\nclose\npress " + std::to_string(gainButton) +
                             "\ndump\nclose\npress " + std::to_string(shareButton) + "\ndump\nclose\nclose\nclose\n";
  const pstest::ScriptRun run = pstest::runScriptHere(script, "--seed 3");
  ASSERT_EQ(run.status, 0) << run.err;
  auto dialogs = dumpedDialogs(run.out);
  ASSERT_EQ(dialogs.count(resultsDialog), 1u) << run.out;
  ASSERT_EQ(dialogs.count(shareDialog), 1u) << run.out;
  ASSERT_EQ(dialogs.count(gainDialog), 1u) << run.out;
  const auto& results = dialogs[resultsDialog];
  const auto& share = dialogs[shareDialog];
  const auto& gain = dialogs[gainDialog];
  // Kinds of play in the results dialog, Exchange1 .. SecondExchange.
  const int shareIds[] = {1302, 1303, 1304, 1305, 1070, 1071, 1076};
  const int gainIds[] = {1073, 1307, 1306, 1072, 1074, 1075, 1077};

  double standing = 0;
  for (int row = 1; row <= rows; ++row) standing += number(share, exchangeDetailsCellId(shareDialog, row, 0));
  EXPECT_NEAR(standing, 100, 1e-4 * rows);
  for (int k = 1; k <= lastK; ++k) {
    double shareSum = 0, gainSum = 0;
    for (int row = 1; row <= rows; ++row) {
      shareSum += number(share, exchangeDetailsCellId(shareDialog, row, k));
      gainSum += number(gain, exchangeDetailsCellId(gainDialog, row, k));
    }
    EXPECT_NEAR(shareSum, number(results, shareIds[k - 1]), 1e-4 * (rows + 1)) << "k " << k;
    EXPECT_NEAR(gainSum, number(results, gainIds[k - 1]), 1e-4 * (rows + 1)) << "k " << k;
  }
  for (int k : offered) {
    double byShape = 0;
    for (int row = 1; row <= rows; ++row) byShape += number(share, exchangeDetailsCellId(shareDialog, row, k));
    EXPECT_GT(byShape, 0) << "k " << k;
  }
  for (int row = 1; row <= rows; ++row) {
    EXPECT_EQ(share.at(exchangeDetailsCellId(shareDialog, row, unofferedK)), "0.0000") << row;
    EXPECT_EQ(gain.at(exchangeDetailsCellId(gainDialog, row, unofferedK)), "0.0000") << row;
  }
}

TEST(ExchangeDetailsScript, JokerGameDetailsAddUpToTheResults) {
  // One open card fixed, the player always holding a joker: a short pass
  // with the one-card exchange (default) and the sixth card, which takes
  // about half the hands; no five-card exchange.
  expectDetailsAddUp("&покер с джокером", "select 1008 \"J\"\nselect 1004 \"joker\"\ncheck 1080 on\n", 112, 1475,
                     1476, kJokerShareDetails, kJokerGainDetails, 23, 6, {6}, 5);
}

TEST(ExchangeDetailsScript, StudGameDetailsAddUpToTheResults) {
  expectDetailsAddUp("&келво", "select 1008 \"J\"\n", 106, 1308, 1309, kStudShareDetails, kStudGainDetails, 18, 7, {1},
                     5);
}

// The second stage by the shape of the five cards it starts from: after the
// one-card exchange ("покер 5,6,7": the sixth card bought as the second
// stage) and after the sixth card bought as the first kind ("балалайка
// (6+6)": a card of the six exchanged, counted by the five the six-card
// rules keep). The dealer's open card fixed, a nine, keeps the runs short.
TEST(ExchangeDetailsScript, TheSecondStageByShapeAddsUpToItsShare) {
  const struct {
    const char* standard;
    int firstK, unofferedK;
  } cases[] = {{"покер 5,6,7", 1, 5}, {"балалайка (6+6)", 6, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.standard);
    expectDetailsAddUp("&келво", std::string("select 1316 \"") + c.standard + "\"\nselect 1008 \"9\"\n", 106, 1308,
                       1309, kStudShareDetails, kStudGainDetails, 18, 7, {c.firstK, 7}, c.unofferedK);
  }
}

}  // namespace
