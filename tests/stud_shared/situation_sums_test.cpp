// One situation's share of a pass's sums, as both stud games add it: the
// dealt hand's shape always counts for standing's column, the final hands
// come from the play that was chosen, the gain is taken over standing, and
// every situation counts its evaluator calls.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "stud_shared/pass_results.h"

using namespace ps;

namespace {

constexpr int kCategory = 2;  // a pair
constexpr int kShape = LowPair;

SituationResult standingHand() {
  SituationResult s;
  s.weight = 2;
  s.category = kCategory;
  s.shape = kShape;
  s.dealerNoGame = 0.25;
  s.standing = {-0.5, 1.5, 0.25, 0.5, 0.125, 0.125};
  s.evaluatorCalls = 3;
  return s;
}

struct Played {
  CategoryRow category{}, win{}, loss{}, noGame{}, fold{};
  std::vector<double> secondShare, secondGain;
  PlayedOutcome outcome;

  // A one-card exchange worth 0.25 ante that ends in two pairs, won.
  explicit Played(bool secondExchange) {
    category[3] = 1;
    win[3] = 1;
    if (secondExchange) {
      secondShare = {0.5, 0, 0.5};  // slot 0 all; slot 2 one shape
      secondGain = {0.125, 0, 0.125};
    }
    outcome = {Exchange1, 0.25, 0.5, &category, &win, &loss, &noGame, &fold, secondShare, secondGain};
  }
};

TEST(SituationSums, StandingAndAPlayedKindAddTheirOwnOutcomes) {
  const struct Case {
    const char* what;
    bool played, secondExchange;
    double ev, m2;
    int finalCategory;
    double win;
  } cases[] = {
      {"standing", false, false, -0.5, 1.5, kCategory, 0.25},
      {"the one-card exchange", true, false, 0.25, 0.5, 3, 1},
      {"the one-card exchange, then a second", true, true, 0.25, 0.5, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Played played(c.secondExchange);
    SituationResult s = standingHand();
    if (c.played) s.played = &played.outcome;
    StudPassSums sums;
    sums.addSituation(s);
    sums.addSituation(s);

    EXPECT_EQ(sums.situations, 2u);
    EXPECT_EQ(sums.evaluatorCalls, 6u);
    EXPECT_DOUBLE_EQ(sums.evSum, 2 * 2 * c.ev);
    EXPECT_DOUBLE_EQ(sums.evSquareSum, 2 * 2 * c.m2);
    EXPECT_DOUBLE_EQ(sums.noGameSum, 2 * 2 * 0.25) << "standing's no-game share, whatever is played";
    EXPECT_DOUBLE_EQ(sums.exchangeShare[kShape][NoExchange], 4) << "every dealt hand";
    for (int row : {FinalHandRow, WinRow})
      for (int category = 0; category < 11; ++category) {
        const double expected = category != c.finalCategory ? 0 : row == FinalHandRow ? 4 : 4 * c.win;
        EXPECT_DOUBLE_EQ(sums.resultTable[row][category], expected) << row << " " << category;
      }
    // The gain of the kind over standing, by kind and by the dealt hand's shape.
    const double gain = c.played ? 4 * 0.75 : 0;
    EXPECT_DOUBLE_EQ(sums.kindOfPlayShare[Exchange1], c.played ? 4 : 0);
    EXPECT_DOUBLE_EQ(sums.kindOfPlayGain[Exchange1], gain);
    EXPECT_DOUBLE_EQ(sums.exchangeShare[kShape][Exchange1], c.played ? 4 : 0);
    EXPECT_DOUBLE_EQ(sums.exchangeGain[kShape][Exchange1], gain);
    // A second exchange: slot 0 in the kind's row, the others by slot.
    EXPECT_DOUBLE_EQ(sums.kindOfPlayShare[SecondExchange], c.secondExchange ? 2 : 0);
    EXPECT_DOUBLE_EQ(sums.kindOfPlayGain[SecondExchange], c.secondExchange ? 0.5 : 0);
    EXPECT_DOUBLE_EQ(sums.exchangeShare[2][SecondExchange], c.secondExchange ? 2 : 0);
    EXPECT_DOUBLE_EQ(sums.exchangeGain[2][SecondExchange], c.secondExchange ? 0.5 : 0);
    EXPECT_DOUBLE_EQ(sums.exchangeShare[1][SecondExchange], 0);
  }
}

// The situation sums add up like the sums of whole chunks.
TEST(SituationSums, ChunksAddTheirCounts) {
  StudPassSums a, b;
  a.addSituation(standingHand());
  b.addSituation(standingHand());
  b.addSituation(standingHand());
  a.add(b);
  EXPECT_EQ(a.situations, 3u);
  EXPECT_EQ(a.evaluatorCalls, 9u);
  EXPECT_DOUBLE_EQ(a.evSum, 3 * 2 * -0.5);
}

}  // namespace
