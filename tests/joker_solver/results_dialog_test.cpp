// The results dialog of the stud game with jokers: formats, sums, the
// computed standing share and the strategy buttons.
#include <gtest/gtest.h>

#include "joker_solver/joker_results_dialog.h"
#include "platform/dialog.h"

namespace {

using ps::Attr;
using ps::Dialog;

std::string text(const Dialog& d, int id) {
  std::string s;
  d.get(id, s);
  return s;
}

bool enabled(const Dialog& d, int id) {
  bool on = false;
  d.get(id, on, Attr::Enabled);
  return on;
}

TEST(JokerResultsDialog, FormatsFiguresRowsAndKindsOfPlay) {
  ps::JokerResultsView v;
  ps::StudFigures& f = v.figures;
  f.expectedValue = -0.023456789;  // of the ante: the dialog shows percent
  f.standardDeviation = 1.23456;
  f.noGameProbability = 0.4321;
  v.runMinutes = 1.5;
  auto& rows = f.tables.resultTable;
  rows[ps::FinalHandRow] = {0.5, 0.25, 0.125, 0.0625, 0.0625};
  rows[ps::FoldRow][0] = 0.3;
  rows[ps::WinRow][2] = 0.1;        // win with a pair
  rows[ps::LossRow][10] = 1e-6;     // loss with five of a kind
  rows[ps::UnshownRow][0] = 0.77;  // never shown
  // Shares and gains by kind of play; the stored standing share is not shown.
  f.tables.kindOfPlayShare = {0, 99, 20, 10, 5, 2.5, 0, 0, 9};
  f.tables.kindOfPlayGain = {0, 7, 1.5, 0.25, 0, 0, 0, 0.125, 9};
  v.strategyFilesWritten = true;
  Dialog d;
  ps::FillJokerResults(d, v);
  EXPECT_EQ(d.resid(), 112);
  EXPECT_EQ(text(d, 1005), "-2.34568");
  EXPECT_EQ(text(d, 1006), "1.235");
  EXPECT_EQ(text(d, 1529), "0.43210");  // a fraction, not percent
  EXPECT_EQ(text(d, 1009), "1.50");
  EXPECT_EQ(text(d, 1283), "50.00000");
  EXPECT_EQ(text(d, 1022), "0.00000");   // quads
  EXPECT_EQ(text(d, 1037), "100.00000");  // the final-hand row's sum
  EXPECT_EQ(text(d, 1291), "30.00000");
  EXPECT_EQ(text(d, 1038), "30.00000");
  EXPECT_EQ(text(d, 1319), "10.00000");
  EXPECT_EQ(text(d, 1036), "0.00010");
  EXPECT_EQ(text(d, 1039), "0.00000");   // a row of zeros sums to 0
  EXPECT_EQ(text(d, 1301), "62.5000");   // 100 minus the six other shares
  EXPECT_EQ(text(d, 1302), "20.0000");
  EXPECT_EQ(text(d, 1305), "2.5000");
  EXPECT_EQ(text(d, 1071), "0.0000");
  EXPECT_EQ(text(d, 1073), "1.5000");
  EXPECT_EQ(text(d, 1075), "0.1250");
  EXPECT_EQ(text(d, 1063), "");  // the standing gain is never shown
  EXPECT_FALSE(enabled(d, 1063));
  EXPECT_TRUE(enabled(d, 1543));
  EXPECT_TRUE(enabled(d, 1544));
  // The view is left as it is: a second fill shows the same.
  ps::FillJokerResults(d, v);
  EXPECT_EQ(text(d, 1283), "50.00000");
}

TEST(JokerResultsDialog, NothingComputedShowsZerosAndNoStrategyFiles) {
  Dialog d;
  ps::FillJokerResults(d, ps::JokerResultsView{});
  EXPECT_EQ(text(d, 1005), "0.00000");
  EXPECT_EQ(text(d, 1006), "0.000");
  EXPECT_EQ(text(d, 1529), "0.00000");
  EXPECT_EQ(text(d, 1301), "100.0000");
  for (int id : {1283, 1037, 1291, 1299, 1316, 1325, 1041}) EXPECT_EQ(text(d, id), "0.00000") << id;
  for (int id : {1302, 1071, 1073, 1075}) EXPECT_EQ(text(d, id), "0.0000") << id;
  EXPECT_FALSE(enabled(d, 1543));
  EXPECT_FALSE(enabled(d, 1544));
  EXPECT_TRUE(enabled(d, 1475));
  EXPECT_TRUE(enabled(d, 1476));
}

}  // namespace
