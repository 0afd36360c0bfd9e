// Whole passes: the same figures on any number of threads, exact figures
// where nothing is drawn, weights of short decks and the box correlation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "threecard/threecard_solver.h"

namespace {

void expectSame(const ps::ThreeCardPassFigures& a, const ps::ThreeCardPassFigures& b) {
  EXPECT_EQ(a.totalWeight, b.totalWeight);
  EXPECT_EQ(a.expectedValue, b.expectedValue);
  EXPECT_EQ(a.standardDeviation, b.standardDeviation);
  EXPECT_EQ(a.noGameShare, b.noGameShare);
  EXPECT_EQ(a.playerCategoryShare, b.playerCategoryShare);
  EXPECT_EQ(a.kindOfPlayShare, b.kindOfPlayShare);
  EXPECT_EQ(a.kindOfPlayGain, b.kindOfPlayGain);
  EXPECT_EQ(a.minimalPlayableValue, b.minimalPlayableValue);
}

ps::ThreeCardSettings exchangesOn() {
  ps::ThreeCardSettings s = ps::DefaultThreeCardSettings();
  s.exchangeAvailable = {0, 1, 1, 0};
  s.exchangeCost = {0, 0.5, 0.5, 0.5};
  return s;
}

// With an up card, a short deck and three boxes every situation draws cards
// at random; a fixed seed still gives the same figures and the same log on
// any number of threads.
TEST(ThreeCardPassHeavy, FixedSeedGivesSameFiguresOnAnyThreads) {
  ps::ThreeCardSettings s = exchangesOn();
  s.openDealerCards = 1;
  s.deckComposition[7] = 2;
  s.deckComposition[13] = 3;
  s.writeFiles = 1;
  const ps::ThreeCardSolver solver(s);
  std::vector<std::string> logs[2];
  ps::ThreeCardPassFigures f[2];
  const int threads[2] = {1, 5};
  for (int i = 0; i < 2; ++i) {
    ps::ThreeCardPassHooks hooks;
    hooks.exchangeLine = [&, i](std::string_view line) { logs[i].emplace_back(line); };
    f[i] = solver.runPass(3, 1, 987654321, threads[i], hooks);
  }
  expectSame(f[0], f[1]);
  EXPECT_EQ(logs[0], logs[1]);
  EXPECT_FALSE(logs[0].empty());
  // Three boxes: each exchange line is followed by the unseen cards per rank.
  ASSERT_GE(logs[0].size(), 2u);
  EXPECT_EQ(logs[0][1].substr(0, 3), "   ");
  EXPECT_EQ(logs[0][1].size(), 3u + 26u);

  // Another seed draws other cards.
  const ps::ThreeCardPassFigures other = solver.runPass(3, 1, 42, 5);
  EXPECT_NE(other.expectedValue, f[0].expectedValue);
}

// One box, a full deck, no up card: nothing is drawn, every seed, thread
// count and iteration gives the same figures, to the last bit.
TEST(ThreeCardPass, NothingDrawnIsExact) {
  const ps::ThreeCardSolver solver(exchangesOn());
  const ps::ThreeCardPassFigures a = solver.runPass(1, 1, 1, 1);
  expectSame(a, solver.runPass(1, 1, 99, 7));
  const ps::ThreeCardPassFigures twice = solver.runPass(1, 2, 5, 3);
  EXPECT_EQ(twice.totalWeight, 2 * a.totalWeight);
  EXPECT_NEAR(twice.expectedValue, a.expectedValue, 1e-12);
  EXPECT_GT(a.kindOfPlayShare[1], 0.0);
}

TEST(ThreeCardPass, FiguresAddUp) {
  ps::ThreeCardSettings s = exchangesOn();
  s.openDealerCards = 1;
  const ps::ThreeCardPassFigures f = ps::ThreeCardSolver(s).runPass(1, 1, 3, 4);
  // Every player hand with every up card: C(52,3) * 49.
  EXPECT_DOUBLE_EQ(f.totalWeight, 22100.0 * 49);
  double categories = 0;
  for (int c = 1; c <= 7; ++c) categories += f.playerCategoryShare[c];
  EXPECT_NEAR(categories, 1.0, 1e-12);
  EXPECT_EQ(f.playerCategoryShare[0], 0.0);
  const double exchanged = f.kindOfPlayShare[1] + f.kindOfPlayShare[2] + f.kindOfPlayShare[3];
  EXPECT_GT(exchanged, 0.0);
  EXPECT_LT(exchanged, 100.0);
  for (int k = 1; k <= 3; ++k) EXPECT_GE(f.kindOfPlayGain[k], 0.0);
  EXPECT_GT(f.noGameShare, 0.2);
  EXPECT_LT(f.noGameShare, 0.4);
}

// A deck without aces and with two kings: hands that need a missing card
// weigh nothing, and the weights are the combinations of the short deck.
TEST(ThreeCardPass, ShortDeckWeights) {
  ps::ThreeCardSettings s = ps::DefaultThreeCardSettings();
  s.deckComposition[14] = 0;
  s.deckComposition[13] = 2;
  const ps::ThreeCardPassFigures f = ps::ThreeCardSolver(s).runPass(1, 1, 3, 2);
  EXPECT_DOUBLE_EQ(f.totalWeight, 46.0 * 45 * 44 / 6);  // C(46, 3)
  // No ace: no royal.
  EXPECT_EQ(f.playerCategoryShare[7], 0.0);
  s.openDealerCards = 1;
  const ps::ThreeCardPassFigures up = ps::ThreeCardSolver(s).runPass(1, 1, 3, 2);
  EXPECT_DOUBLE_EQ(up.totalWeight, 46.0 * 45 * 44 / 6 * 43);
  // No up card can be an ace: its slot of the minimal hands is never lowered.
  EXPECT_EQ(up.minimalPlayableValue[14 - s.qualifierTop() + 1], 999.0);
}

// Several boxes: the deviation of the boxes together grows with the box
// correlation; a bet of nothing with an ante that is always paid leaves a
// deviation of 0.
TEST(ThreeCardPass, SeveralBoxesDeviation) {
  ps::ThreeCardSettings s = ps::DefaultThreeCardSettings();
  s.bet = 0;
  s.anteBonus = {};
  s.betPay = {};
  s.blindExchange = {1, 0, 0, 0};
  s.anteNotPaid = {0, 0, 0, 0};
  const ps::ThreeCardPassFigures one = ps::ThreeCardSolver(s).runPass(1, 1, 3, 2);
  // Without a bet the hand wins 1 when the dealer does not qualify or loses
  // to it, pushes, or loses 1: the deviation is that of the ante alone.
  EXPECT_GT(one.standardDeviation, 0.9);
  const ps::ThreeCardPassFigures four = ps::ThreeCardSolver(s).runPass(4, 1, 3, 2);
  const double growth = std::sqrt(4 + 0.115 * 4 * 3);
  EXPECT_NEAR(four.standardDeviation / growth, one.standardDeviation, 0.02);
}

TEST(ThreeCardPass, BlindStandingNeverFolds) {
  ps::ThreeCardSettings s = ps::DefaultThreeCardSettings();
  s.blindExchange[0] = 1;
  const ps::ThreeCardSolver solver(s);
  // 5-3-2 off-suit would fold; played blind it loses more than the ante.
  EXPECT_LT(solver.evaluateHand({5, 3, 2}, {1, 2, 3}).standValue, -1.0);
  s.blindExchange[0] = 0;
  EXPECT_EQ(ps::ThreeCardSolver(s).evaluateHand({5, 3, 2}, {1, 2, 3}).standValue, -1.0);
}

// The ante bonus on a loss: off, a push is worth nothing and a loss costs
// the ante and the bet even for a straight.
TEST(ThreeCardPass, AnteBonusOnLoss) {
  ps::ThreeCardSettings s = ps::DefaultThreeCardSettings();
  s.anteBonus = {0, 0, 0, 0, 10, 0, 0, 0};  // a straight earns 10
  const double on = ps::ThreeCardSolver(s).evaluateHand({5, 4, 3}, {1, 2, 3}).standValue;
  s.anteBonusOnLoss = 0;
  const double off = ps::ThreeCardSolver(s).evaluateHand({5, 4, 3}, {1, 2, 3}).standValue;
  // The straight 5-4-3 loses to a better straight, a straight flush or trips
  // and pushes another 5-4-3, a few percent of the dealer's hands: only
  // those outcomes lose the bonus.
  EXPECT_GT(on - off, 10 * 0.01);
  EXPECT_LT(on - off, 10 * 0.1);
}

}  // namespace
