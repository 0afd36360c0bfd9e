// The strategy tables derived from synthetic statistics: which cell a
// threshold lets through, and the texts the tables print for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../support/classic_stud.h"
#include "stud_eval/cards.h"
#include "stud_shared/kinds_of_play.h"
#include "stud_solver/strategy/strategy_files.h"
#include "stud_solver/stud_labels.h"

namespace ps {
namespace {

// Each test gets its own classic-stud settings, empty stats and built labels. It adjusts settings,
// boxes or qualifier, records cells with put, and renders one table through write.
struct StrategyTablesTest : ::testing::Test {
  StudSettings settings = pstest::classicStud();
  StrategyStats stats;
  StudLabelTables labels;
  // These are read afresh by every context() call, so a test may change them between two writes.
  int boxes = 1, qualifier = 100;

  // Labels are built before any test calls markHighCardCounts or write, because the writers read
  // them through the context.
  StrategyTablesTest() { labels.build(); }

  // A cell reached with weight 1, this mean gain and this chosen share.
  void put(std::uint64_t key, double meanGain, double share = 1) {
    // The two adds carry weights 1-share and share, which sum to the cell's weight of 1. With the
    // default share of 1 the first add has weight 0.
    StrategyStatsLog log;
    log.add(key, meanGain, 1 - share, false);
    log.add(key, 0, share, true);
    // Adding each log into the same stats lets repeated put calls on different keys build up one
    // set of statistics.
    stats.add(log);
  }
  StrategyTableContext context() const {
    // strategyMaxKb gets the current openDealerCards and boxes, so its bound follows whatever the
    // test has set before this call.
    return {settings, boxes, qualifier, strategyMaxKb(settings.openDealerCards, boxes, 1), stats, labels};
  }
  template <typename Write>
  TextLines write(Write w) {
    StrategySection s;
    w(context(), s);
    return s.main;
  }
  static std::string lineStarting(const TextLines& lines, const std::string& head) {
    // rfind(head, 0) == 0 is a prefix test, because the search can only match at position 0. A
    // missing row yields "(none)", so tests can check that a row is absent.
    const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
    return it == lines.end() ? std::string("(none)") : *it;
  }
};

TEST_F(StrategyTablesTest, MinimalCombinationIsTheFirstCodeStrictlyAboveTheThreshold) {
  settings.openDealerCards = 1;
  // Codes 107 and 108 have gains on either side of the threshold, so the B=2..Q row shows AK8
  // rather than 110, even though 110 gains far more.
  put(statKey(StatTable::MinCombination, 1, 0, 107), 0.002);  // on the threshold: does not pay
  put(statKey(StatTable::MinCombination, 1, 0, 108), 0.0021);
  put(statKey(StatTable::MinCombination, 1, 0, 110), 0.5);
  put(statKey(StatTable::MinCombination, 1, 1, 0), 0.01);
  put(statKey(StatTable::MinCombination, 2, 0, 203), 0.01);
  const TextLines t = write(writeMinimalCombinationTables);
  EXPECT_EQ(lineStarting(t, "  B=2..Q"), "  B=2..Q   AK8    x     -   ");
  EXPECT_EQ(lineStarting(t, "  B=A(K)"), "  B=A(K)   3-3    -     -   ");
  // Every table ends with an empty separator line.
  EXPECT_EQ(t.back(), "");
}

TEST_F(StrategyTablesTest, HighCardCountsBringTheirNotes) {
  settings.openDealerCards = 1;
  qualifier = 203;  // a pair of threes
  // With high-card counts marked, code 2 prints as x2 and the x1..x5 notes are added to the
  // output.
  labels.markHighCardCounts();
  put(statKey(StatTable::MinCombination, 1, 0, 2), 0.01);
  const TextLines t = write(writeMinimalCombinationTables);
  EXPECT_EQ(lineStarting(t, "  B=2..2"), "  B=2..2   x2     -     -   ");
  EXPECT_EQ(lineStarting(t, "  B=3..A"), "  B=3..A    -     -     -   ");
  EXPECT_EQ(lineStarting(t, "x1"), "x1 - пустая рука с 1-й картой, старше 2, x2 - пустая рука с 2-я старшими картами,");
  EXPECT_EQ(lineStarting(t, " x3"), " x3 - c 3-я, x4 - с 4-я, x5 - с 5-ю.");
}

TEST_F(StrategyTablesTest, PairKickerLineAndBluffCounts) {
  settings.openDealerCards = 2;
  boxes = 2;
  // With two open dealer cards and two boxes, the output gains the B1=B2 pair line.
  put(statKey(StatTable::MinCombination, 4, 2, 205), 0.01);
  const TextLines two = write(writeMinimalCombinationTables);
  EXPECT_EQ(lineStarting(two, "B1=B2"), "B1=B2, равная пара - забиваем Bet, если A3>=5");

  settings.openDealerCards = 1;
  put(statKey(StatTable::Bluff, 1, 1, 12), 0.01);
  put(statKey(StatTable::Bluff, 2, 0, 3), 0.01);
  const TextLines one = write(writeMinimalCombinationTables);
  const auto bluff = std::find(one.begin(), one.end(), "     Минимальное число ka, необходимое для блефа.");
  ASSERT_NE(bluff, one.end());
  // The rows are found by their offset from the heading, so this relies on the bluff table's fixed
  // header layout.
  EXPECT_EQ(*(bluff + 4), "  B=A(K)    3     -     -     - ");
  EXPECT_EQ(*(bluff + 5), "  B=2..Q    -     12    -     - ");
  // Showdowns only: no bluff table.
  settings.informationExchange = 1;
  const TextLines showdowns = write(writeMinimalCombinationTables);
  // bluff still points into `one`, which is alive, so its heading text is counted in the new
  // output and must occur zero times.
  EXPECT_EQ(std::count(showdowns.begin(), showdowns.end(), *bluff), 0);
}

TEST_F(StrategyTablesTest, InsuranceStartsAtItsCategoryAndNeedsTheCellReached) {
  settings.openDealerCards = 1;
  settings.insurance = 1;
  settings.insuranceFrom = 500;  // from a straight
  put(statKey(StatTable::Insurance, 1, 0, 2), 0.5);     // a pair: below the start
  put(statKey(StatTable::Insurance, 1, 0, 6), -0.005);  // slightly negative still pays
  put(statKey(StatTable::Insurance, 1, 0, 7), 0.1);
  // Cells 6 and 7 pass and 8 does not, so the row shows a single starting label.
  put(statKey(StatTable::Insurance, 1, 0, 8), -0.02);
  // Category 9 never reached: mean 0, but not insured.
  const TextLines t = write(writeInsuranceTable);
  EXPECT_EQ(lineStarting(t, " B=2..Q"), " B=2..Q    f     -     - ");
  // No B=A(K) cell was recorded, so that row is left out.
  EXPECT_EQ(lineStarting(t, " B=A(K)"), "(none)");

  settings.buyGame = 1;
  settings.insuranceOrBuy = 1;
  const TextLines ranges = write(writeInsuranceTable);
  // With buyGame and insuranceOrBuy on, the same cells print as a range instead of a single label.
  EXPECT_EQ(lineStarting(ranges, " B=2..Q"), " B=2..Q   f-fh   -     -   ");
}

TEST_F(StrategyTablesTest, NothingInsuredWritesNothing) {
  settings.openDealerCards = 1;
  settings.insurance = 1;
  // With insurance on but no statistics, not even a heading is written.
  EXPECT_TRUE(write(writeInsuranceTable).empty());
}

TEST_F(StrategyTablesTest, FiveCardBoundsWithTwoOpenCards) {
  settings.openDealerCards = 2;
  put(statKey(StatTable::FiveCardExchange, 0, 23), 0.01);  // Q + J: shown as 27
  put(statKey(StatTable::FiveCardExchange, 1, 12), 0.01);
  put(statKey(StatTable::FiveCardExchange, 0, 35), 0.01);
  put(statKey(StatTable::FiveCardExchange, 2, 40), 0.005);  // on the threshold
  const TextLines t = write(writeFiveCardExchangeTable);
  EXPECT_EQ(lineStarting(t, "B1=2..Q"), "B1=2..Q, B1+B2<=    27    12    - ");
  EXPECT_EQ(lineStarting(t, "B1=A,B2=K"), "B1=A,B2=K            +     -     -");
  // Rows with no passing cell are omitted, including the one whose only cell sits on the
  // threshold.
  EXPECT_EQ(lineStarting(t, "B1=B2"), "(none)");
  EXPECT_EQ(lineStarting(t, "B1=A(K)"), "(none)");
}

TEST_F(StrategyTablesTest, TwoCardMinimalSumsNeedGainAndShare) {
  settings.openDealerCards = 1;
  // Fixes the table and passes code, column, kb and sum, so each put below names its kb column and
  // sum.
  auto key = [](int code, int column, int kb, int sum) { return statKey(StatTable::TwoCardExchange, code, column, kb, sum); };
  put(key(4, 1, 0, 10), 0.01);       // a flush kept: any sum -> "+ "
  put(key(4, 1, 1, 20), 0.01, 0.5);  // chosen on half the weight: not worthwhile
  put(key(4, 1, 1, 25), 0.01);
  put(key(4, 1, 2, 30), 0.001);      // reached, never worthwhile -> "- "
  const TextLines t = write(writeTwoCardExchangeTable);
  // Column kb=1 skips sum 20, which was chosen on only half its weight, and shows 25. Column kb=2
  // shows "- ".
  EXPECT_EQ(lineStarting(t, "          flush,B<A3"), "          flush,B<A3      +     25    - ");
  // Rows of "- " and "* " only are left out.
  EXPECT_EQ(lineStarting(t, "        nothing,B<A3"), "(none)");
}

TEST_F(StrategyTablesTest, MadeHandsShowTheHighGroupOnlyWithDoublePays) {
  settings.openDealerCards = 1;
  settings.exchangeAvailable[SixthCard] = 1;
  // Trips, sixth card: only hands led by a K or an A gain.
  put(statKey(StatTable::MadeHand, 0, Trips, 0, 1, 0, 2), 0.02);
  // Without doubleCombinations the made-hand tables produce no lines, even though this cell gains.
  EXPECT_TRUE(write(writeMadeHandTables).empty());
  settings.doubleCombinations = 1;
  const TextLines t = write(writeMadeHandTables);
  // The adjacent literals join into one heading line.
  const TextLines want{" " "    Покупка 6-й карты, тройная.", "           ka1=0", "     kb     0     1     2",
                       " B=2..Q     2     -     -", "  1 - покупаем, если на руке нет ни туза ни короля.",
                       "  2 - покупаем, если на руке есть туз или король.", ""};
  EXPECT_EQ(t, want);
}

TEST_F(StrategyTablesTest, MadeStraightTakesTheHighestFavourableDraw) {
  settings.openDealerCards = 0;
  settings.exchangeAvailable[Exchange1] = 1;
  put(statKey(StatTable::MadeDrawHand, 1, Straight, 1, 1, 0), 0.02);
  put(statKey(StatTable::MadeDrawHand, 1, Straight, 2, 1, 0), 0.02);
  const TextLines t = write(writeMadeDrawHandTables);
  const TextLines want{"     Обмен 1 карты, готовый стрит.", "       2",
                       "  2 - меняем на стрит-флеш с 1-2в., 1 - меняем только на стрит-флеш с 2в.", ""};
  EXPECT_EQ(t, want);
}

TEST_F(StrategyTablesTest, ThreeCardRangesPassOverKeptRanks) {
  settings.openDealerCards = 2;
  // Only the last argument varies: 22 + b2 for B1 = A or K, and 34 + b for a pair.
  auto key = [](int t) { return statKey(StatTable::ThreeCardExchange, 0, 0, 14, 10, 0, t); };
  // B1 = A or K: B2 from 9 up to Q; B2 = T, a kept rank, does not break the run.
  for (int b2 : {9, 11, 12}) put(key(22 + b2), 0.01);
  // A pair of nines to queens.
  for (int b = 9; b <= 12; ++b) put(key(34 + b), 0.01);
  const TextLines t = write(writeThreeCardExchangeTables);
  EXPECT_EQ(lineStarting(t, "ATo"), "ATo    9-Q    -     - ");
  const auto pair = std::find(t.begin(), t.end(), "     B1=B2, A2>B1. Меняем 3 карты, если B1 лежит в указанном диапазоне.");
  ASSERT_NE(pair, t.end());
  // The pair table's row sits two lines below its heading and reads the same range as the A/K
  // table.
  EXPECT_EQ(*(pair + 2), "ATo    9-Q    -     - ");
}

}  // namespace
}  // namespace ps
