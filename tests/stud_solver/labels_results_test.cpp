// Label tables, the pass end's figures and the results dialog.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/dialog.h"
#include "stud_shared/pass_results.h"
#include "stud_solver/results_dialog.h"
#include "stud_solver/stud_labels.h"
#include "stud_solver/stud_settings.h"

using namespace ps;

namespace {

// build() fills every label table. A cell that names no label comes back as a dash placeholder
// padded to the table's cell width, as rankPair(3, 2) and countPair(4, 9) show.
TEST(StudLabels, CellsOfEveryTable) {
  StudLabelTables t;
  t.build();
  EXPECT_EQ(t.rankPair(14, 14), "A-A");
  EXPECT_EQ(t.rankPair(2, 14), "2-A");
  EXPECT_EQ(t.rankPair(10, 10), "T-T");
  EXPECT_EQ(t.rankPair(3, 2), " - ");
  EXPECT_EQ(t.countPair(5, 5), "5-5  ");
  EXPECT_EQ(t.countPair(4, 9), " -   ");
  EXPECT_EQ(t.countPair(27, 27), "27-27");
  EXPECT_EQ(t.categoryPair(0, 10), "x--  ");
  EXPECT_EQ(t.categoryPair(9, 9), "sf-sf");
  EXPECT_EQ(t.categoryPair(10, 10), " -   ");
  EXPECT_EQ(t.categoryMark(1), "AK");
  // Codes from 200 up are pairs, such as 210 giving "10-10". Codes in the hundreds are AK with a
  // kicker, but 105 shows "AKx", not "AK5".
  EXPECT_EQ(t.handCode(105), "AKx  ");
  EXPECT_EQ(t.handCode(106), "AK6  ");
  EXPECT_EQ(t.handCode(110), "AK10 ");
  EXPECT_EQ(t.handCode(210), "10-10");
  EXPECT_EQ(t.cardName(101), "Ts");
  EXPECT_EQ(t.cardName(144), "Ah");
  // Code 0 gives a two-space blank rather than a card name.
  EXPECT_EQ(t.cardName(0), "  ");
  // A pair qualifier above twos relabels the high-card counts; the next
  // computation start sets 4 and 5 back but keeps 1 .. 3.
  t.markHighCardCounts();
  EXPECT_EQ(t.handCode(5), "x5   ");
  t.build();
  EXPECT_EQ(t.handCode(5), "Ax   ");
  EXPECT_EQ(t.handCode(3), "x3   ");
}

// These sums are for a pass of weight 4, chosen so that every normalised figure is a short
// decimal: EV is -0.2/4 = -0.05, the second moment is 6/4 = 1.5, and the no-game share is 2/4 =
// 0.5.
StudPassSums someSums() {
  StudPassSums s;
  s.totalWeight = 4;
  s.evSum = -0.2;          // EV -0.05
  s.evSquareSum = 4 * 1.5;  // M2 1.5
  s.noGameSum = 2;
  s.resultTable[FinalHandRow][2] = 1;
  s.resultTable[WinRow][2] = 2;
  s.resultTable[LossRow][6] = 2;
  s.resultTable[FoldRow][0] = 1;
  s.kindOfPlayShare[Exchange1] = 1;
  s.exchangeShare[LowPair][NoExchange] = 2;
  return s;
}

// finishPass divides each sum by totalWeight and takes the deviation as sqrt(M2 - EV²), here
// sqrt(1.5 - 0.0025). Share tables come out in percent (1 of 4 gives 25), while result-table cells
// stay fractions (1 of 4 gives 0.25).
TEST(StudPassEnd, NormalisesAndScalesTheDeviationByBoxes) {
  const StudFigures one = finishPass(someSums(), 1);
  EXPECT_DOUBLE_EQ(one.expectedValue, -0.05);
  EXPECT_DOUBLE_EQ(one.standardDeviation, std::sqrt(1.5 - 0.0025));
  EXPECT_DOUBLE_EQ(one.noGameProbability, 0.5);
  EXPECT_DOUBLE_EQ(one.tables.resultTable[FinalHandRow][2], 0.25);
  EXPECT_DOUBLE_EQ(one.tables.resultTable[FoldRow][0], 0.25);
  EXPECT_DOUBLE_EQ(one.tables.kindOfPlayShare[Exchange1], 25.0);
  EXPECT_DOUBLE_EQ(one.tables.exchangeShare[LowPair][NoExchange], 50.0);
  // The outcome rows are divided by the weight alone: they add up with the
  // final-hand row, no share of a category's ties taken out.
  EXPECT_DOUBLE_EQ(one.tables.resultTable[WinRow][2], 0.5);
  EXPECT_DOUBLE_EQ(one.tables.resultTable[LossRow][6], 0.5);

  // With 4 boxes, the deviation is the one-box value times sqrt(5.38).
  const StudFigures four = finishPass(someSums(), 4);
  EXPECT_DOUBLE_EQ(four.standardDeviation, one.standardDeviation * std::sqrt(5.38));
}

// Here EV² = 0.01 and M2 = 0.01(1 - 1e-15), so M2 - EV² is a tiny negative number. It must give
// exactly 0, not the NaN that sqrt returns for a negative. An all-zero pass has weight 0 and must
// still yield zeros with no NaN.
TEST(StudPassEnd, RoundingBelowZeroVarianceAndEmptyPass) {
  StudPassSums s;
  s.totalWeight = 3;
  s.evSum = 3 * 0.1;
  s.evSquareSum = 3 * 0.01 * (1 - 1e-15);
  EXPECT_EQ(finishPass(s, 2).standardDeviation, 0.0);
  const StudFigures empty = finishPass(StudPassSums{}, 1);
  EXPECT_EQ(empty.expectedValue, 0.0);
  EXPECT_EQ(empty.standardDeviation, 0.0);
  EXPECT_FALSE(std::isnan(empty.noGameProbability));
}

std::string text(const Dialog& d, int id) {
  std::string s;
  d.get(id, s);
  return s;
}

// FillStudResults fills results dialog 106. EV -0.05 shows as "-5.00000" (times 100), sqrt(1.4975)
// ≈ 1.2237 shows as "1.224", and the half minute of running time shows as "0.50".
TEST(StudResultsDialog, FormatsSumsAndButtons) {
  StudResultsView v;
  v.figures = finishPass(someSums(), 1);
  v.runMinutes = 0.5;
  Dialog d;
  FillStudResults(d, v);
  EXPECT_EQ(d.resid(), 106);
  EXPECT_EQ(text(d, 1005), "-5.00000");
  EXPECT_EQ(text(d, 1006), "1.224");
  EXPECT_EQ(text(d, 1009), "0.50");
  EXPECT_EQ(text(d, 1529), "0.50000");
  EXPECT_EQ(text(d, 1285), "25.00000");  // pairs, in percent
  EXPECT_EQ(text(d, 1037), "25.00000");  // the row's sum
  EXPECT_EQ(text(d, 1291), "25.00000");
  EXPECT_EQ(text(d, 1301), "75.0000");   // standing: 100 minus the first kinds
  EXPECT_EQ(text(d, 1302), "25.0000");
  EXPECT_EQ(text(d, 1410), "Вероятности, %");
  EXPECT_EQ(text(d, 1411), "");
  // With no switch mode set, both controls checked here are disabled.
  bool enabled = true;
  d.get(1023, enabled, Attr::Enabled);
  EXPECT_FALSE(enabled);
  d.get(1543, enabled, Attr::Enabled);
  EXPECT_FALSE(enabled);
  // The view is not scaled in place: a second fill shows the same figures.
  FillStudResults(d, v);
  EXPECT_EQ(text(d, 1285), "25.00000");
  EXPECT_EQ(text(d, 1291), "25.00000");
  EXPECT_EQ(text(d, 1301), "75.0000");

  // Fresh figures with switch mode 2 show the switch probability: 0.125 appears as "12.50000"
  // percent, and the caption changes. Setting strategyTablesDue enables control 1544.
  v.figures = finishPass(someSums(), 1);
  v.switchMode = 2;
  v.figures.switchProbability = 0.125;
  v.strategyTablesDue = 1;
  FillStudResults(d, v);
  EXPECT_EQ(text(d, 1023), "12.50000");
  EXPECT_EQ(text(d, 1411), "Вероятность свича, %");
  d.get(1544, enabled, Attr::Enabled);
  EXPECT_TRUE(enabled);
}

}  // namespace
