// The result of a showdown: the Ante, Blind and Bet against the dealer's
// minimum games, and the cap.
#include <gtest/gtest.h>

#include "holdem/holdem_payoff.h"

namespace {

using ps::Lose;
using ps::Tie;
using ps::Win;

// Categories are the hundreds of a hand value (6xx a flush, 1000 the royal flush, 2xx one pair),
// and they index the pay rows.
constexpr int kFlush = 6, kRoyal = 10, kPair = 2;

ps::PayoffRules casinoHoldem() {
  ps::PayoffRules r;
  r.betPays.fill(1);
  // Indexed by category 0..10: a flush's Ante wins 2, so "flush wins vs fours" with a Bet of 2 at
  // even money gives 2 + 2 = 4.
  r.antePaysGame = {1, 1, 1, 1, 1, 1, 2, 3, 10, 20, 100};
  // When the dealer misses the minimum game, this row pays the Ante whatever the showdown and the
  // Bet comes back, so "flush loses vs threes" still gives +2.
  r.antePaysNoGame = r.antePaysGame;
  // The cases expect dealer level 4 to meet item 5 and level 3 not to.
  r.betThreshold = r.anteThreshold = r.blindThreshold = ps::MinGameThreshold(5);  // "4-4"
  return r;
}

ps::PayoffRules ultimateHoldem() {
  ps::PayoffRules r;
  r.betPays.fill(1);
  r.antePaysGame.fill(1);
  // A Blind win pays this row, not scaled by blindStake. A royal with a Bet of 4 gives 4 + 1 + 500
  // = 505, and below a straight the row is 0, so the Blind pushes on a win.
  r.blindPaysGame = {0, 0, 0, 0, 0, 1, 1.5, 3, 10, 50, 500};
  r.blindStake = 1;
  r.betThreshold = ps::MinGameThreshold(1);   // "x"
  // Dealer deuces (level 2) meet item 3 and the Ante is paid. antePaysNoGame is left unset here,
  // and the cases expect the Ante to push against no pair.
  r.anteThreshold = ps::MinGameThreshold(3);  // "2-2"
  r.blindThreshold = ps::MinGameThreshold(1);
  return r;
}

struct Case {
  const char* what;
  ps::PayoffRules rules;
  int category, level, outcome;
  double stake, result;
};

TEST(HoldemPayoff, ShowdownResults) {
  ps::PayoffRules ultimateCapped = ultimateHoldem();
  // The cap bounds the whole win: 505 becomes 200.
  ultimateCapped.maxPayout = 200;
  ps::PayoffRules bigBlind = ultimateHoldem();
  bigBlind.blindStake = 2;
  ps::PayoffRules anyDealer = casinoHoldem();
  // A zero threshold lets even a high-card dealer at level 0 qualify.
  anyDealer.betThreshold = anyDealer.anteThreshold = 0;
  ps::PayoffRules aceKing = casinoHoldem();
  // Item 2 is threshold 100, ace-king high: level 1 qualifies, level 0 does not.
  aceKing.betThreshold = aceKing.anteThreshold = ps::MinGameThreshold(2);
  ps::PayoffRules lowCap = casinoHoldem();
  // The cap is below the Ante's win alone, so a win of 4 shows 0.5 while a loss of -3 is kept.
  lowCap.maxPayout = 0.5;
  const Case cases[] = {
      // A dealer below fours pays the Ante by the "нет игры" row and returns the Bet.
      {"flush wins vs threes", casinoHoldem(), kFlush, 3, Win, 2, 2},
      {"flush ties vs threes", casinoHoldem(), kFlush, 3, Tie, 2, 2},
      {"flush loses vs threes", casinoHoldem(), kFlush, 3, Lose, 2, 2},
      {"flush wins vs fours", casinoHoldem(), kFlush, 4, Win, 2, 4},
      {"flush ties vs fours", casinoHoldem(), kFlush, 4, Tie, 2, 0},
      {"flush loses vs fours", casinoHoldem(), kFlush, 4, Lose, 2, -3},
      {"two pairs or better qualify", casinoHoldem(), kPair, 15, Lose, 2, -3},
      {"no bet: the ante alone", casinoHoldem(), kFlush, 4, Win, 0, 2},
      {"a bet of 1.5 is paid at its size", casinoHoldem(), kPair, 9, Win, 1.5, 2.5},
      {"a bet of 1.5 is lost at its size", casinoHoldem(), kPair, 9, Lose, 1.5, -2.5},
      {"a bet of 150 antes", casinoHoldem(), kPair, 9, Win, 150, 151},
      {"\"x\": high card qualifies", anyDealer, kPair, 0, Win, 2, 3},
      {"\"AK\": high card does not", aceKing, kPair, 0, Lose, 2, 1},
      {"\"AK\": ace-king does", aceKing, kPair, 1, Lose, 2, -3},
      {"ultimate royal vs deuces", ultimateHoldem(), kRoyal, 2, Win, 4, 505},
      {"ultimate royal, capped", ultimateCapped, kRoyal, 2, Win, 4, 200},
      {"ultimate loss vs no pair: Ante pushes", ultimateHoldem(), kPair, 0, Lose, 4, -5},
      {"ultimate win vs no pair: Ante pushes", ultimateHoldem(), kPair, 0, Win, 4, 4},
      {"a Blind of 2 is lost whole", bigBlind, kPair, 5, Lose, 4, -7},
      {"a Blind of 2 wins the pay once", bigBlind, kFlush, 5, Win, 4, 4 + 1 + 1.5},
      {"a loss is never capped", lowCap, kFlush, 4, Lose, 2, -3},
      {"a win is", lowCap, kFlush, 4, Win, 2, 0.5},
  };
  for (const Case& c : cases) {
    // Each case is checked both through the call with the stake and through the payoff bound to
    // that stake by forStake, and the two must agree.
    const ps::HoldemPayoff payoff(c.rules);
    EXPECT_DOUBLE_EQ(payoff(c.category, c.level, c.outcome, c.stake), c.result) << c.what;
    EXPECT_DOUBLE_EQ(payoff.forStake(c.stake)(c.category, c.level, c.outcome), c.result) << c.what;
  }
}

TEST(HoldemPayoff, DealerLevels) {
  const struct {
    double value;
    int level;
  } cases[] = {{12.11090705, 0}, {99.9, 0}, {114.13, 1}, {202.14, 2}, {207.1312, 7}, {214.02, 14},
               {313.0704, 15},   {505, 15}, {1000, 15}};
  // Levels run 0 below ace-king, 1 for ace-king high, 2..14 for a pair by its rank, and 15 for two
  // pairs and above.
  for (const auto& c : cases) EXPECT_EQ(ps::DealerLevel(c.value), c.level) << c.value;
  // The first value is compared with the second: equal gives Tie, higher gives Win, lower gives
  // Lose.
  EXPECT_EQ(ps::OutcomeOf(212.1, 212.1), Tie);
  EXPECT_EQ(ps::OutcomeOf(212.1, 212.09), Win);
  EXPECT_EQ(ps::OutcomeOf(505, 600.1), Lose);
  // Item k is thresholds[k - 1]. Item 1 admits any hand, item 2 ace-king, and items 3..15 a pair
  // of deuces through aces (202..214).
  const double thresholds[] = {0, 100, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214};
  for (int item = 1; item <= 15; ++item) EXPECT_EQ(ps::MinGameThreshold(item), thresholds[item - 1]) << item;
}

}  // namespace
