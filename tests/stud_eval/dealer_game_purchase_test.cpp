// Buying a game for a dealer without one: the rules of the purchase as
// examples and identities (the purchase is an estimate from fixed drawing
// chances, so there is no deal to count it against).
#include <gtest/gtest.h>

#include <cmath>

#include "stud_eval/dealer_outcomes.h"

namespace ps {
namespace {

// One deck, one open card (a nine, suit 4), the player's hand seen, pays
// equal across the strong categories so that a hand's category changes only
// what the purchase itself makes of it.
struct Buy {
  BinomialTable binomial;
  StudSetupTables setup;
  DealerRules rules;
  DealerOutcomeContext context;
  RankCounts counts{};
  CardCounts cards{};
  CategoryPays win{}, noGame{};
  FoldLosses folds{};
  double doublePay = 0;
  int anteNotPaid = 0;
  int qualifier = 100;
  DealerResult result;

  Buy() {
    rules.binomial = &binomial;
    rules.setup = &setup;
    rules.openDealerCards = 1;
    rules.buyGame = 1;
    rules.buyGameCost = 1;
    rules.secondBuyCost = 2;
    // Of the dealer's no-game hands: four to a flush 6 %, open and inside
    // straight draws 5 % and 15 %, an ace or a king held 27 % each; his open
    // card is the one he exchanges in 7 %.
    BuyGameShares& s = rules.purchaseShares;
    s.flushDraw.fill(0.06);
    s.openStraight.fill(0.05);
    s.insideStraight.fill(0.15);
    s.aceHeld.fill(0.27);
    s.kingHeld.fill(0.27);
    s.openCardExchanged.fill(0.07);
    context.rules = &rules;
    context.situation.dealerOpenRanks = {9, 0, 0, 0, 0};
    context.situation.dealerOpenSuit = 4;
    for (int r = 2; r <= 14; ++r) counts[r] = 4;
    for (int r : {9, 7, 7, 14, 5, 3}) --counts[r];  // the open nine, the player's 7-7-A-5-3
    int others = 0;
    for (int r = 2; r <= 14; ++r)
      if (r != 9) others += counts[r];
    context.situation.unseenPool = context.situation.dealerPool = others;
    context.situation.openRankPool = counts[9];
    for (int c = 0; c < 11; ++c) {
      win[c] = c >= 6 ? 41 : 2 * c + 3;
      noGame[c] = c >= 6 ? 4 : 1;
    }
    folds.fill(-1);
  }
  DealerResult& evaluate(double value, int bet = 2) {
    DealerQuery q;
    q.playerHandValue = value;
    q.dealerQualifier = qualifier;
    q.remainingRankCounts = &counts;
    q.remainingCardCounts = &cards;
    q.unseenCount = 9;
    q.anteNotPaid = anteNotPaid;
    q.doubleCombinationPay = doublePay;
    q.betSize = bet;
    q.winPays = &win;
    q.royalWinPay = win[9];
    q.noGamePays = &noGame;
    q.royalNoGamePay = noGame[9];
    q.foldLosses = &folds;
    result = EvaluateDealerOutcomes(context, q);
    EXPECT_EQ(result.status, DealerOutcomeStatus::Ok);
    return result;
  }
  // The play value without the purchase.
  double withoutPurchase(double value) {
    rules.buyGame = 0;
    const double ev = evaluate(value).playExpectedValue;
    rules.buyGame = 1;
    return ev;
  }
};

// The purchase never changes the outcome probabilities, and joins the play
// value only with a gain: buying never lowers it, a dearer purchase never
// raises it, a better win pay never lowers the purchase value.
TEST(DealerGamePurchase, JoinsThePlayValueOnlyWithAGain) {
  for (int blind : {0, 1})
    for (int second : {0, 1, 2})
      for (double v : {12.0, 109.0, 207.0, 311.0, 408.0, 507.0, 600.0, 708.0, 812.0, 913.0}) {
        Buy f;
        f.rules.buyBlind = blind;
        f.rules.bonusSecondBuy = second == 1;
        f.rules.paidSecondBuy = second == 2 && !blind;
        const double base = f.withoutPurchase(v);
        const OutcomeProbabilities plain = f.result.outcomes;
        double last = 1e9, lastValue = 1e9;
        for (double cost : {0.25, 0.5, 1.0, 2.0, 4.0}) {
          f.rules.buyGameCost = cost;
          const DealerResult& r = f.evaluate(v);
          EXPECT_GE(r.playExpectedValue, base - 1e-12) << v;
          EXPECT_LE(r.playExpectedValue, last + 1e-12) << v << " cost " << cost;
          EXPECT_LE(r.purchaseValue, lastValue + 1e-12) << v << " cost " << cost;
          EXPECT_EQ(r.outcomes.dealerNoGame, plain.dealerNoGame);
          EXPECT_EQ(r.outcomes.playerWins, plain.playerWins);
          EXPECT_EQ(r.outcomes.playerLoses, plain.playerLoses);
          last = r.playExpectedValue;
          lastValue = r.purchaseValue;
        }
        f.rules.buyGameCost = 1;
        double previous = -1e9;
        for (double pay : {5.0, 9.0, 17.0, 41.0}) {
          for (double& w : f.win) w = pay;
          const double value = f.evaluate(v).purchaseValue;
          EXPECT_GE(value, previous - 1e-12) << v << " pay " << pay;
          previous = value;
        }
      }
}

// A win pay of 2.7 antes after the cap counts as 2 whole antes in the
// purchase, while the play value pays 2.7.
TEST(DealerGamePurchase, CappedWinPayCountsInWholeAntes) {
  Buy f;
  f.rules.buyBlind = 1;
  f.rules.buyGameCost = 0.1;
  f.rules.maxPayout = 2.7;
  const DealerResult capped = f.evaluate(207.0);
  f.rules.maxPayout = 2.0;
  const DealerResult whole = f.evaluate(207.0);
  EXPECT_EQ(capped.purchaseValue, whole.purchaseValue);
  f.rules.buyGame = 0;
  f.rules.maxPayout = 2.7;
  const double play27 = f.evaluate(207.0).playExpectedValue;
  f.rules.maxPayout = 2.0;
  EXPECT_GT(play27, f.evaluate(207.0).playExpectedValue);
}

// Blind: the purchase value is reported even when negative, and then
// nothing joins the play value. After seeing the dealer's hand: the player
// buys only against the hands where it pays, so the value over all no-game
// hands may be negative while buying still gains.
TEST(DealerGamePurchase, NegativeValuesAndTheHandsWorthBuyingAgainst) {
  Buy f;
  f.rules.buyBlind = 1;
  f.rules.buyGameCost = 6;
  const double base = f.withoutPurchase(708.0);
  const DealerResult& blind = f.evaluate(708.0);
  EXPECT_LT(blind.purchaseValue, 0);
  EXPECT_EQ(blind.playExpectedValue, base);

  // A full house against the drawing hands: W0 = m g - cost stays below the
  // no-game pay, X_j = m (t_j + g) - cost exceeds it.
  f.rules.buyBlind = 0;
  BuyGameShares& s = f.rules.purchaseShares;
  s.flushDraw[9] = 0.05;  // only four-flushes draw
  s.openStraight[9] = s.insideStraight[9] = s.aceHeld[9] = s.kingHeld[9] = 0;
  f.rules.buyGameCost = 9;
  const DealerResult& seen = f.evaluate(708.0);
  EXPECT_LT(seen.purchaseValue, 0);
  EXPECT_GT(seen.playExpectedValue, base);
}

// The dealer's chance of a game after a purchase is 1.02 times higher
// against a full house, 1.07 against four of a kind: with the same pays, the
// blind gains of a straight flush (no factor), a full house and four of a
// kind differ by 0.02 and 0.05 of one term.
TEST(DealerGamePurchase, FullHouseAndFourOfAKindFactors) {
  Buy f;
  f.rules.buyBlind = 1;
  f.rules.buyGameCost = 0;
  const double straightFlush = f.evaluate(905.0).purchaseValue;
  const double fullHouse = f.evaluate(708.0).purchaseValue;
  const double quads = f.evaluate(812.0).purchaseValue;
  ASSERT_GT(fullHouse - straightFlush, 1e-6);
  EXPECT_NEAR((quads - fullHouse) / (fullHouse - straightFlush), 2.5, 1e-9);
}

// deckPairFactor scales the dealer's chance only with several decks.
TEST(DealerGamePurchase, DeckPairFactorOnlyWithSeveralDecks) {
  Buy f;
  f.rules.buyBlind = 1;
  f.rules.deckPairFactor = 1.3;
  const double scaled = f.evaluate(311.0).purchaseValue;
  f.rules.deckPairFactor = 1.0;
  EXPECT_EQ(f.evaluate(311.0).purchaseValue, scaled);
  f.rules.deckCount = 2;
  f.rules.deckSize = 104;
  for (int r = 2; r <= 14; ++r) f.rules.deckComposition[r] = 8;
  const double two = f.evaluate(311.0).purchaseValue;
  f.rules.deckPairFactor = 1.3;
  EXPECT_GT(f.evaluate(311.0).purchaseValue, two + 1e-6);
}

// A drawn ace or king makes an ace-king only when the dealer throws away his
// lowest card or takes a sixth card, and counts only when an ace-king
// qualifies (codes below 105).
TEST(DealerGamePurchase, AceKingDrawsOnlyForTheLowestCardOrASixthCard) {
  for (int discards : {1, 5, 6})
    for (int qualifier : {6, 100, 104, 105, 202}) {
      Buy f;
      f.rules.buyBlind = 1;
      f.rules.dealerDiscards = discards;
      f.qualifier = qualifier;
      const double with = f.evaluate(311.0).purchaseValue;
      f.rules.purchaseShares.aceHeld.fill(0);
      f.rules.purchaseShares.kingHeld.fill(0);
      const double without = f.evaluate(311.0).purchaseValue;
      if (discards > 4 && qualifier < 105)
        EXPECT_GT(with, without + 1e-9) << discards << " " << qualifier;
      else
        EXPECT_EQ(with, without) << discards << " " << qualifier;
    }
}

// "Либо страховка, либо покупка": with both worth taking exactly the larger
// joins the play value (either one, by the insured share); without the rule
// both do.
TEST(DealerGamePurchase, InsuranceOrPurchaseTakesTheLarger) {
  for (double payout : {0.1, 0.5}) {
    Buy f;
    f.qualifier = 214;  // the dealer seldom qualifies: insuring pays
    f.rules.buyBlind = 1;
    f.rules.insuranceFrom = 700;
    f.rules.insurancePayout = payout;
    const double base = f.withoutPurchase(812.0);
    const double purchase = f.evaluate(812.0).playExpectedValue - base;
    f.rules.insurance = 1;
    f.rules.buyGame = 0;
    const double insurance = f.evaluate(812.0).playExpectedValue - base;
    f.rules.buyGame = 1;
    ASSERT_GT(insurance, 0);
    ASSERT_GT(purchase, 0);
    const double both = f.evaluate(812.0).playExpectedValue - base;
    EXPECT_NEAR(both, insurance + purchase, 1e-12) << payout;
    f.rules.insuranceOrBuy = 1;
    const double either = f.evaluate(812.0).playExpectedValue - base;
    EXPECT_NEAR(either, std::max(insurance, purchase), 1e-12) << payout;
    EXPECT_NE(insurance > purchase, payout == 0.1) << payout;
  }
}

// A worked example: blind, a full house, one open nine: no drawing hand
// beats it, so h = 0 and the gain is (m g - n) d - cost with
//   g = ((K 35/44) / (K + P - 4) + 9/44) (1 - pre) + (1 - K / (K + P - 4)) 12/44 pre,
//   times 1.02, plus the drawing hands' shares (9, 8, 4 outs of 44) times
//   1 - K / (K + P - 4).
TEST(DealerGamePurchase, BlindFullHouseByHand) {
  Buy f;
  f.rules.buyBlind = 1;
  f.rules.buyGameCost = 1;
  const DealerResult& r = f.evaluate(708.0);
  const double K = 3, T = 3 + 43 - 4, pre = 0.07;
  const double g = ((K * 35 / 44) / T + 9.0 / 44) * (1 - pre) + (1 - K / T) * 12 / 44 * pre;
  const double draws = 0.06 * 9 / 44 + 0.05 * 8 / 44 + 0.15 * 4 / 44;
  const double expected = (41 * (1.02 * g + draws * (1 - K / T)) - 4) * r.outcomes.dealerNoGame - 1;
  EXPECT_NEAR(r.purchaseValue, expected, 1e-12);
}

// Few cards left for the dealer (pools of a handful of cards, classes without
// cards): the purchase, blind or after seeing with a paid second one, and the
// view keep every result finite.
TEST(DealerGamePurchase, FewCardsLeftStayFinite) {
  HandValueTables hands;
  hands.build(HandTableSettings{});
  for (int blind : {0, 1})
    for (int left : {4, 5, 6, 9})
      for (int openPool : {0, 1, 3}) {
        Buy f;
        f.rules.handTables = &hands;
        f.rules.buyBlind = blind;
        f.rules.paidSecondBuy = !blind;
        f.rules.viewFourDealerCards = 1;
        f.counts.fill(0);
        for (int i = 0, r = 2; i < left; ++i, r = r == 14 ? 2 : r + 1) {
          if (r == 9) ++r;
          ++f.counts[r];
        }
        f.counts[9] = openPool;
        f.context.situation.unseenPool = f.context.situation.dealerPool = left;
        f.context.situation.openRankPool = openPool;
        for (double v : {12.0, 207.0, 505.0, 708.0}) {
          const DealerResult& r = f.evaluate(v);
          for (double x : {r.playExpectedValue, r.playSecondMoment, r.purchaseValue, r.outcomes.dealerNoGame,
                           r.outcomes.playerWins, r.outcomes.playerLoses})
            EXPECT_TRUE(std::isfinite(x)) << blind << " " << left << " " << openPool << " " << v;
        }
      }
}

}  // namespace
}  // namespace ps
