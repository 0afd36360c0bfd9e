// The strategy statistics of a computation: every table's chosen weight
// matches the exchange statistics that the pass sums by hand shape (an
// independent path through the same situations), no cell chooses more than
// it weighs, and the sums do not depend on the thread count.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../support/classic_stud.h"
#include "../support/recording_shell.h"
#include "../support/temp_dir.h"
#include "stud_solver/stud_solver.h"

namespace ps {
namespace {

// Every exchange and the sixth card, valued for every hand (no pruning), a
// pair-or-better qualifier (so no table skips an ace or king up). A fixed ace for the player and for the
// dealer keep the run short.
StudSettings everyExchange() {
  StudSettings s = pstest::studDefaults();
  s.playerFixedCard = s.dealerFixedCard = 14;
  for (int k = Exchange1; k <= SixthCard; ++k) s.exchangeAvailable[k] = 1;
  s.exchangePruning = 0;
  s.minGameCode.fill(200);
  s.writeFiles = 1;
  return s;
}

struct TableSums {
  double weight = 0, chosen = 0, gain = 0;
};

// The sums of a table over its cells, by the value of index `by` (0: all).
std::map<int, TableSums> sumsOf(const StrategyStats& stats, StatTable table, int by = 0) {
  std::map<int, TableSums> out;
  stats.forEach([&](std::uint64_t key, const StatCell& c) {
    if (statTableOf(key) != table) return;
    TableSums& t = out[by == 0 ? 0 : statIndexOf(key, by)];
    t.weight += c.weight;
    t.chosen += c.chosen;
    t.gain += c.gain;
  });
  return out;
}

class StrategyStatisticsSlow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    pstest::TempDir dir;
    pstest::RecordingShell shell;
    result_ = new StudComputationResult(RunStudComputation(everyExchange(), 17, 8));
  }
  static void TearDownTestSuite() { delete result_; }
  // The percentage of the situations of these shapes that chose one of
  // `kinds` (NoExchange: every situation of the shapes).
  static double share(std::initializer_list<int> shapes, std::initializer_list<int> kinds) {
    const StudPassSums& t = result_->figures.tables;
    double sum = 0;
    for (int s : shapes)
      for (int k : kinds) sum += t.exchangeShare[s][k];
    return sum;
  }
  static StudComputationResult* result_;
};
StudComputationResult* StrategyStatisticsSlow::result_ = nullptr;

TEST_F(StrategyStatisticsSlow, ChosenWeightsMatchTheExchangeStatistics) {
  ASSERT_TRUE(result_->completed);
  const StrategyStats& st = result_->strategyStats;
  ASSERT_GT(st.size(), 0u);
  // The pass's weight, from the sixth-card slot of the made hands: every two
  // pairs, trips, full house and quads values the sixth card, so the slot
  // weighs what those shapes weigh.
  const auto made = sumsOf(st, StatTable::MadeHand, 1);
  ASSERT_TRUE(made.count(0));
  const double total = made.at(0).weight / share({TwoPairsShape, TripsShape, FullHouseShape, QuadsShape}, {NoExchange}) * 100;
  ASSERT_GT(total, 0);
  const double tol = 1e-9 * total;
  auto chosenWeight = [&](std::initializer_list<int> shapes, std::initializer_list<int> kinds) {
    return share(shapes, kinds) / 100 * total;
  };
  struct Case {
    const char* what;
    StatTable table;
    int slotIndex, slot;  // only the cells whose index slotIndex is slot (0: every cell)
    std::initializer_list<int> shapes, kinds;
  };
  const std::initializer_list<int> noPairPlain = {TwoWayStraightNoPair, OneWayStraightNoPair, OtherNoPair};
  const std::initializer_list<int> onePair = {FourStraightFlushWithPair, FourFlushWithPair, TwoWayStraightWithPair,
                                              OneWayStraightWithPair, LowPair, HighOrEqualPair};
  const Case cases[] = {
      {"two-card", StatTable::TwoCardExchange, 0, 0, noPairPlain, {Exchange2}},
      {"three-card", StatTable::ThreeCardExchange, 0, 0, noPairPlain, {Exchange2, Exchange3}},
      {"four-card", StatTable::FourCardExchange, 0, 0, noPairPlain, {Exchange2, Exchange3, Exchange4}},
      {"five-card", StatTable::FiveCardExchange, 0, 0,
       {FourStraightFlushNoPair, FourFlushNoPair, TwoWayStraightNoPair, OneWayStraightNoPair, OtherNoPair},
       {Exchange5}},
      {"made hands, sixth card", StatTable::MadeHand, 1, 0,
       {TwoPairsShape, TripsShape, FullHouseShape, QuadsShape}, {SixthCard}},
      {"made hands, one card", StatTable::MadeHand, 1, 1,
       {TwoPairsShape, TripsShape, FullHouseShape, QuadsShape}, {Exchange1}},
      {"made hands, two cards", StatTable::MadeHand, 1, 2,
       {TwoPairsShape, TripsShape, FullHouseShape, QuadsShape}, {Exchange2}},
      {"pair, two cards", StatTable::PairKicker, 2, 2, onePair, {Exchange2}},
      {"pair, three cards", StatTable::PairKicker, 2, 3, onePair, {Exchange3}},
      {"pair, one card", StatTable::PairDraw, 1, 1, onePair, {Exchange1}},
      {"pair, sixth card", StatTable::PairDraw, 1, 2, onePair, {SixthCard}},
      {"straights and flushes, sixth card", StatTable::MadeDrawHand, 1, 2, {StraightShape, FlushShape}, {SixthCard}},
  };
  for (const Case& c : cases) {
    const auto sums = sumsOf(st, c.table, c.slotIndex);
    const auto it = sums.find(c.slot);
    const double chosen = it == sums.end() ? 0 : it->second.chosen;
    EXPECT_NEAR(chosen, chosenWeight(c.shapes, c.kinds), tol) << c.what;
  }
}

// The sixth card on a hand without a pair and without four suited cards:
// the draw row follows the hand's shape.
TEST_F(StrategyStatisticsSlow, SixthCardDrawRowsFollowTheHandShape) {
  const StrategyStats& st = result_->strategyStats;
  const auto made = sumsOf(st, StatTable::MadeHand, 1);
  ASSERT_TRUE(made.count(0));
  const double total = made.at(0).weight / share({TwoPairsShape, TripsShape, FullHouseShape, QuadsShape}, {NoExchange}) * 100;
  double byRow[7] = {};
  st.forEach([&](std::uint64_t key, const StatCell& c) {
    if (statTableOf(key) == StatTable::DrawExchange && statIndexOf(key, 1) == 2) byRow[statIndexOf(key, 2)] += c.chosen;
  });
  const double tol = 1e-9 * total;
  EXPECT_NEAR(byRow[0], share({OtherNoPair}, {SixthCard}) / 100 * total, tol);
  EXPECT_NEAR(byRow[1] + byRow[2], share({OneWayStraightNoPair}, {SixthCard}) / 100 * total, tol);
  EXPECT_NEAR(byRow[3] + byRow[4], share({TwoWayStraightNoPair}, {SixthCard}) / 100 * total, tol);
  EXPECT_EQ(byRow[5], 0);
  EXPECT_GT(byRow[0] + byRow[1] + byRow[2] + byRow[3] + byRow[4], 0);
}

// An ace up and a pair-or-better qualifier: the cells the tables' rules name.
TEST_F(StrategyStatisticsSlow, CoordinatesWithAnAceUp) {
  std::map<StatTable, int> cells;
  result_->strategyStats.forEach([&](std::uint64_t key, const StatCell&) {
    const StatTable t = statTableOf(key);
    ++cells[t];
    switch (t) {
      case StatTable::MinCombination:  // column 1; below a pair of aces
        EXPECT_EQ(statIndexOf(key, 1), 1);
        EXPECT_LT(statIndexOf(key, 3), 214);
        break;
      case StatTable::FiveCardExchange:  // column of the open rank
        EXPECT_EQ(statIndexOf(key, 2), 14);
        break;
      case StatTable::TwoCardExchange:  // the ace is above or level with the kept cards
        EXPECT_GE(statIndexOf(key, 2), 6);
        EXPECT_LE(statIndexOf(key, 2), 7);
        break;
      case StatTable::PairDraw:  // no second exchange: four-card draws or nothing beside the pair
        EXPECT_TRUE(std::set<int>({1, 2, 3, 8, 9, 10, 11}).count(statIndexOf(key, 3))) << statIndexOf(key, 3);
        EXPECT_GE(statIndexOf(key, 4), 1);
        EXPECT_LE(statIndexOf(key, 4), 4);
        break;
      case StatTable::Insurance:
      case StatTable::BuyGame:
      case StatTable::Bluff:
        ADD_FAILURE() << "not offered: " << static_cast<int>(t);
        break;
      default: break;
    }
  });
  for (StatTable t : {StatTable::MinCombination, StatTable::FiveCardExchange, StatTable::TwoCardExchange,
                      StatTable::DrawExchange, StatTable::PairKicker, StatTable::PairDraw, StatTable::MadeHand})
    EXPECT_GT(cells[t], 0) << static_cast<int>(t);
}

TEST_F(StrategyStatisticsSlow, NoCellChoosesMoreThanItWeighs) {
  std::size_t cells = 0;
  result_->strategyStats.forEach([&](std::uint64_t key, const StatCell& c) {
    EXPECT_LE(c.chosen, c.weight * (1 + 1e-12)) << key;
    EXPECT_GE(c.weight, 1e-12) << key;
    ++cells;
  });
  EXPECT_GT(cells, 100u);
}

TEST(StrategyStatisticsThreadsHeavy, SameSumsOnOneAndManyThreads) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  StudSettings s = pstest::studDefaults();
  s.exchangeAvailable[Exchange2] = s.exchangeAvailable[SixthCard] = 1;
  s.playerFixedCard = 12;
  s.dealerFixedCard = 9;
  s.writeFiles = 1;
  const StudComputationResult one = RunStudComputation(s, 5, 1);
  const StudComputationResult many = RunStudComputation(s, 5, 8);
  ASSERT_EQ(one.strategyStats.size(), many.strategyStats.size());
  one.strategyStats.forEach([&](std::uint64_t key, const StatCell& c) {
    const StatCell& m = many.strategyStats.cell(key);
    EXPECT_EQ(c.gain, m.gain) << key;
    EXPECT_EQ(c.weight, m.weight) << key;
    EXPECT_EQ(c.chosen, m.chosen) << key;
  });
  // Without the files the statistics are not gathered.
  s.writeFiles = 0;
  EXPECT_EQ(RunStudComputation(s, 5, 8).strategyStats.size(), 0u);
}

}  // namespace
}  // namespace ps
