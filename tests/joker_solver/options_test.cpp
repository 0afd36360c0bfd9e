// Insurance and the purchase of a game in the joker game: the insurance's
// value worked out by hand, and which of the two is taken.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "joker_solver/joker_hand_values.h"
#include "joker_solver/joker_options.h"
#include "stud_shared/joker_controls.h"

namespace {

using ps::JokerOptionHand;
using ps::JokerPassSetup;
using ps::JokerSettings;

// The pay column of a final hand: its category, but the two royal flushes
// (with a joker and natural) have columns of their own.
TEST(JokerPayColumn, RoyalsApartFromTheirCategory) {
  struct Case {
    double value;
    int column;
  } cases[] = {
      {ps::kRoyalWithJoker, ps::joker::PayRoyalWithJoker}, {ps::kNaturalRoyal, ps::joker::PayRoyalWithoutJoker},
      {912, 9}, {905, 9}, {ps::kFlush + 14, 6}, {ps::kPairOfTwos + 0.05, 2}, {1000, 10}, {0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ps::jokerPayColumn(c.value), c.column) << c.value;
}

JokerSettings defaults() {
  JokerSettings s;
  for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 4;
  s.bet = 2;
  s.maxPayout = 201;
  s.insurancePayout = 0.5;
  s.insuranceFrom = 200;
  s.buyGameCost = 1;
  return s;
}

std::unique_ptr<JokerPassSetup> passOf(const JokerSettings& s) {
  auto p = std::make_unique<JokerPassSetup>();
  p->build(s, 1);
  return p;
}

// A pair (pays 1 to the Bet of 2: a win returns 3) against a dealer who has
// no game 60 % of the time, beats the player 25 % and loses 15 %.
JokerOptionHand pair() {
  JokerOptionHand h;
  h.playerValue = 209;
  h.pay = 3;
  h.noGamePay = 1;
  h.payout = 3;
  h.noGame = 0.6;
  h.loses = 0.25;
  h.wins = 0.15;
  h.matching = 3;
  h.dealerOther = 40;
  h.unseenOther = 40;
  h.kings = h.aces = 4;
  h.openRankLeft = 3;
  h.openRank = 9;
  return h;
}

// A straight flush that no dealer beats: buying a game is worth a lot.
JokerOptionHand straightFlush() {
  JokerOptionHand h = pair();
  h.playerValue = 909;
  h.pay = 101;
  h.payout = 101;
  h.noGame = 0.55;
  h.wins = 0.45;
  h.loses = 0;
  return h;
}

struct Values {
  double E, Q;
};
Values apply(const JokerSettings& s, const JokerOptionHand& h, double E = 0.5, double Q = 4) {
  auto pass = passOf(s);
  ps::addInsuranceAndPurchase(*pass, h, E, Q);
  return {E, Q};
}

TEST(JokerOptions, InsuranceAsWorkedOutByHand) {
  JokerSettings s = defaults();
  s.insurance = 1;
  // Insured: half of the pair's pay of 2 antes, 1 ante. It gains 1 x 0.6
  // and loses 1 x 0.4: worth 0.2.
  Values v = apply(s, pair());
  EXPECT_DOUBLE_EQ(v.E, 0.5 + 0.2);
  // (1 + 1)^2 x 0.6 + (3 + 1)^2 x 0.25 + (3 - 1)^2 x 0.15
  EXPECT_DOUBLE_EQ(v.Q, 2.4 + 4.0 + 0.6);
  // Safe insurance is lost only when the dealer wins: 0.6 - 0.15.
  s.safeInsurance = 1;
  v = apply(s, pair());
  EXPECT_DOUBLE_EQ(v.E, 0.5 + 0.45);
  EXPECT_DOUBLE_EQ(v.Q, 2.4 + 9 * 0.25 + 0.6);
  // Below "начиная от" nothing is insured; a cost above the value takes none.
  s.insuranceFrom = 300;
  v = apply(s, pair());
  EXPECT_EQ(v.E, 0.5);
  EXPECT_EQ(v.Q, 4);
  s.insuranceFrom = 200;
  s.insuranceCost = 0.45;
  v = apply(s, pair());
  EXPECT_EQ(v.E, 0.5);
  EXPECT_EQ(v.Q, 4);
}

TEST(JokerOptions, APurchaseCountsOnlyWhenItPays) {
  JokerSettings s = defaults();
  s.buyGame = 1;
  // A pair bought a game wins 3 x q, q about 0.3: less than the ante paid
  // and the purchase.
  Values v = apply(s, pair());
  EXPECT_EQ(v.E, 0.5);
  EXPECT_EQ(v.Q, 4);
  // A straight flush gains; its no-game term leaves the second moment.
  v = apply(s, straightFlush());
  EXPECT_GT(v.E, 0.5 + 0.55 * 10);
  EXPECT_NE(v.Q, 4);
  // A blind purchase, a second paid purchase: each gains too.
  for (int variant : {0, 1}) {
    JokerSettings t = s;
    if (variant == 0)
      t.buyBlind = true;
    else
      t.paidSecondBuy = 1;
    EXPECT_GT(apply(t, straightFlush()).E, 0.5 + 0.55 * 10) << variant;
  }
  // The paid second purchase adds to the first.
  JokerSettings paid = s;
  paid.paidSecondBuy = 1;
  EXPECT_GT(apply(paid, straightFlush()).E, v.E);
}

TEST(JokerOptions, EitherInsuranceOrAPurchase) {
  JokerSettings s = defaults();
  s.insurance = 1;
  s.buyGame = 1;
  const JokerOptionHand h = straightFlush();
  JokerSettings insuranceOnly = s;
  insuranceOnly.buyGame = 0;
  JokerSettings buyOnly = s;
  buyOnly.insurance = 0;
  const Values insured = apply(insuranceOnly, h);
  const Values bought = apply(buyOnly, h);
  ASSERT_GT(insured.E, 0.5);
  ASSERT_GT(bought.E, insured.E);
  // Both allowed: both are added, the purchase's moment on the insurance's.
  const Values both = apply(s, h);
  EXPECT_NEAR(both.E, 0.5 + (insured.E - 0.5) + (bought.E - 0.5), 1e-12);
  EXPECT_NEAR(both.Q, insured.Q + (bought.Q - 4), 1e-9);
  // Either one: the larger.
  s.insuranceOrBuy = 1;
  const Values either = apply(s, h);
  EXPECT_DOUBLE_EQ(either.E, bought.E);
  EXPECT_DOUBLE_EQ(either.Q, bought.Q);
  // With no game to buy, "either" still lets the player insure.
  insuranceOnly.insuranceOrBuy = 1;
  const Values noPurchase = apply(insuranceOnly, h);
  EXPECT_DOUBLE_EQ(noPurchase.E, insured.E);
  EXPECT_DOUBLE_EQ(noPurchase.Q, insured.Q);
  // A purchase worth less than the insurance: the insurance is taken.
  s.buyGameCost = 60;
  const Values cheap = apply(s, h);
  EXPECT_DOUBLE_EQ(cheap.E, insured.E);
}

TEST(JokerOptions, NoCardLeftToDrawDividesByNothing) {
  JokerSettings s = defaults();
  s.buyGame = 1;
  s.paidSecondBuy = 1;
  s.dealerDiscards = 5;
  JokerOptionHand h = straightFlush();
  h.matching = 0;
  h.dealerOther = 4;
  h.unseenOther = 4;
  const Values v = apply(s, h);
  EXPECT_TRUE(std::isfinite(v.E));
  EXPECT_TRUE(std::isfinite(v.Q));
}

}  // namespace
