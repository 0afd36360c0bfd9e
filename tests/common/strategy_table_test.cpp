/*
 * Tests the strategy-table helpers: favour rules that weigh a cell's summed gain and chosen share
 * against strict or inclusive levels, the two-way firstWhere scan, row filters, and the layout
 * writeTable gives a title, a header and rows. Cells are built from sums over power-of-two
 * weights, so the means compared with the levels come out exact.
 */
#include "common/strategy_table.h"

#include <gtest/gtest.h>

namespace ps {
namespace {

// Sums whose quotients are exact: weights that are powers of two.
CellSums sums(double meanGain, double share, double weight = 4) {
  // Example: sums(0.02, 0.75) stores gain 0.08, weight 4 and chosen 3; dividing by the weight of 4
  // gives back exactly 0.02 and 0.75.
  return {meanGain * weight, weight, share * weight};
}

TEST(StrategyTable, ThresholdStrictOrInclusiveOnTheLevel) {
  struct Case {
    const char* table;
    FavourRule rule;
    CellSums cell;
    bool favours;
  };
  // The longer rules also test the share against a second level, so a cell on its share level, as
  // sums(0.02, 0.5) under drawSums, fails a strict rule.
  const FavourRule minimal{{0.002, false}};
  const FavourRule drawSums{{0.01, false}, true, {0.5, false}};
  const FavourRule pairExchange{{0.0075, true}, true, {0.5, true}};
  const FavourRule pairDraw{{0.01, true}, true, {0.5, true}};
  const Case cases[] = {
      // Strict: a mean exactly on the level does not count, just above does.
      {"minimal combinations", minimal, sums(0.002, 0), false},
      {"minimal combinations", minimal, sums(0.002 + 1.0 / 1024, 0), true},
      {"minimal combinations", minimal, sums(0, 0), false},
      {"minimal sums", drawSums, sums(0.01, 1), false},
      {"minimal sums", drawSums, sums(0.02, 0.5), false},  // share on its level
      {"minimal sums", drawSums, sums(0.02, 0.75), true},
      // Inclusive: on the level counts, gain and share alike.
      {"pair exchange", pairExchange, sums(0.0075, 0.5, 1), true},
      {"pair exchange", pairExchange, sums(0.0075, 0.25), false},
      {"pair exchange", pairExchange, sums(0.007, 1), false},
      {"pair draw", pairDraw, sums(0.01, 0.5, 1), true},
      {"pair draw", pairDraw, sums(0.0099, 1), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.rule.favours(c.cell), c.favours) << c.table << " gain " << c.cell.gain << " share " << c.cell.chosen;
}

// A default CellSums has weight zero, yet its mean and share read as 0.
TEST(StrategyTable, NeverReachedCellHasMeanZero) {
  const CellSums never;
  EXPECT_EQ(never.meanGain(), 0);
  EXPECT_EQ(never.share(), 0);
  // A level below zero is met by a cell nothing reached: the tables that
  // use one test the weight too.
  EXPECT_TRUE(Threshold(-0.01, false).met(never.meanGain()));
}

// The scan runs from the first bound toward the second in either direction, so (2, 12) meets 7
// first and (12, 2) meets 9; with no match the last argument comes back.
TEST(StrategyTable, FirstWhereScansEitherWayAndFallsBack) {
  auto at7or9 = [](int i) { return i == 7 || i == 9; };
  EXPECT_EQ(firstWhere(2, 12, at7or9, 0), 7);
  EXPECT_EQ(firstWhere(12, 2, at7or9, 0), 9);
  EXPECT_EQ(firstWhere(6, 6, at7or9, -1), -1);
  EXPECT_EQ(firstWhere(8, 2, at7or9, 0), 7);
  EXPECT_EQ(firstWhere(10, 12, at7or9, 42), 42);
}

// sumBelowPerColumn(10) over three columns keeps a row whose sum is below 30: 29 stays, 30 goes.
TEST(StrategyTable, RowFilters) {
  const std::vector<int> zeros{0, 0, 0}, oneSet{0, 2, 0}, allTen{10, 10, 10}, oneNine{10, 9, 10};
  EXPECT_TRUE(RowFilter::all().keeps(zeros));
  EXPECT_FALSE(RowFilter::sumAbove(0).keeps(zeros));
  EXPECT_TRUE(RowFilter::sumAbove(0).keeps(oneSet));
  EXPECT_FALSE(RowFilter::sumBelowPerColumn(10).keeps(allTen));
  EXPECT_TRUE(RowFilter::sumBelowPerColumn(10).keeps(oneNine));
}

// Each field is right-aligned in its width and cut from the right when longer, so "ab" in 1 gives
// "a"; widths count characters, so "Обмен" in 6 gets one space.
TEST(StrategyTable, FieldsAlignRightAndCut) {
  const std::vector<TableField> fields{{"B=2..Q", 7}, {"", 2}, {"ab", 1}, intField(3, 4), {"Обмен", 6}};
  EXPECT_EQ(tableLine(fields), " B=2..Q  a   3 Обмен");
}

// The {10, 10, 10} row sums to 30 and is dropped, leaving the two rows counted in the return. The
// header and cells use width 6 by default, and a row's own texts take the place of its formatted
// codes.
TEST(StrategyTable, HeaderRowsAndTitle) {
  TableLayout t;
  t.title = {"   Страхование.", ""};
  t.header = {{"kb", 6}};
  t.columns = 3;
  t.format = [](int code) { return code == 0 ? std::string("x ") : std::to_string(code); };
  t.filter = RowFilter::sumBelowPerColumn(10);
  t.rows.push_back({{{"B=2..Q", 7}}, {0, 5, 10}, {}});
  t.rows.push_back({{{"B=A(K)", 7}}, {10, 10, 10}, {}});
  t.rows.push_back({{{"", 7}}, {1, 1, 1}, {"5-5  ", "10-10", "27-27"}});
  TextLines out;
  EXPECT_EQ(writeTable(out, t), 2);
  const TextLines want{"    Страхование.", "",
                       "    kb     0     1     2",
                       " B=2..Q    x      5    10",
                       "        5-5   10-10 27-27"};
  EXPECT_EQ(out, want);
}

// An empty header writes no header line; the row is its 5-wide label, then "AKx  " right-aligned
// in 6.
TEST(StrategyTable, NoHeaderWhenNoHeaderFields) {
  TableLayout t;
  t.format = [](int) { return std::string("AKx  "); };
  t.rows.push_back({{{"", 5}}, {0}, {}});
  TextLines out;
  writeTable(out, t);
  EXPECT_EQ(out, TextLines{"      AKx  "});
}

TEST(StrategyTable, WiderColumnsAndCells) {
  TableLayout t;
  t.header = {{"kb", 2}};
  t.columns = 2;
  t.columnWidth = 7;
  t.cellWidth = 7;
  t.format = [](int) { return std::string("12-27"); };
  t.rows.push_back({{{"KQ", 2}, {"", 1}}, {1, 1}, {}});
  TextLines out;
  writeTable(out, t);
  EXPECT_EQ(out, (TextLines{"kb      0      1", "KQ   12-27  12-27"}));
}

// Counts inside [low, high) take two characters, left-adjusted; any other count is written "- ".
TEST(StrategyTable, TwoCharCounts) {
  EXPECT_EQ(twoCharCount(0, 0, 40), "0 ");
  EXPECT_EQ(twoCharCount(9, 0, 40), "9 ");
  EXPECT_EQ(twoCharCount(39, 0, 40), "39");
  EXPECT_EQ(twoCharCount(40, 0, 40), "- ");
  EXPECT_EQ(twoCharCount(1, 2, 28), "- ");
  EXPECT_EQ(twoCharCount(27, 2, 28), "27");
}

// A non-empty line gains a leading space; an empty one stays empty.
TEST(StrategyTable, FreeLines) {
  TextLines out;
  freeLine(out, "");
  freeLine(out, "x3 - c 3-я");
  EXPECT_EQ(out, (TextLines{"", " x3 - c 3-я"}));
}

}  // namespace
}  // namespace ps
