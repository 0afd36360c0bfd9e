// The evaluator's contract around the counting: the rule for a pair of
// twos, the identities between the outcomes and the expected value, the
// rescaling to the cards left for the dealer, empty situations, and the
// parts that are not built yet.
#include "stud_eval/dealer_outcomes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ps {
namespace {

struct Fixture {
  BinomialTable binomial;
  StudSetupTables setup;
  DealerRules rules;
  DealerOutcomeContext context;
  RankCounts counts{};
  CardCounts cards{};
  CategoryPays win{}, noGame{};
  FoldLosses folds{};
  double unseenCount = 9;
  int qualifier = 100;
  int anteNotPaid = 0, bet = 2;
  double doublePay = 0;
  DealerResult result;

  // One deck, open card O, the player holding `held` cards per rank
  // (besides O's own removal).
  explicit Fixture(int open = 9) {
    rules.binomial = &binomial;
    rules.setup = &setup;
    rules.openDealerCards = 1;
    context.rules = &rules;
    context.situation.dealerOpenRanks = {open, 0, 0, 0, 0};
    context.situation.dealerOpenSuit = 4;
    for (int r = 2; r <= 14; ++r) counts[r] = 4;
    counts[open] = 3;
    setPools();
    for (int c = 0; c < 11; ++c) {
      win[c] = bet * (c + 1) + 1;
      noGame[c] = 1 + 0.5 * c;
    }
  }
  void take(int rank, int n = 1) {
    counts[rank] -= n;
    setPools();
  }
  void setPools() {
    const int open = context.situation.dealerOpenRanks[0];
    int others = 0;
    for (int r = 2; r <= 14; ++r)
      if (r != open) others += counts[r];
    context.situation.unseenPool = context.situation.dealerPool = others;
    context.situation.openRankPool = counts[open];
  }
  DealerOutcomeStatus evaluate(double value = 207.0) {
    DealerQuery q;
    q.playerHandValue = value;
    q.dealerQualifier = qualifier;
    q.remainingRankCounts = &counts;
    q.remainingCardCounts = &cards;
    q.unseenCount = unseenCount;
    q.anteNotPaid = anteNotPaid;
    q.doubleCombinationPay = doublePay;
    q.betSize = bet;
    q.winPays = &win;
    q.royalWinPay = win[9] + 10;
    q.noGamePays = &noGame;
    q.royalNoGamePay = noGame[9] + 1;
    q.foldLosses = &folds;
    result = EvaluateDealerOutcomes(context, q);
    return result.status;
  }
};

TEST(DealerOutcomesContract, PairOfTwosBecomes215OnlyWithTheSwitch) {
  struct Case {
    double in;
    int deuces;
    double out;
  } cases[] = {{202.0503, 1, 215.0}, {202.0, 1, 215.0}, {203.04, 1, 203.04}, {302.0, 1, 302.0},
               {202.0503, 0, 202.0503}, {215.0, 1, 215.0}};
  for (const Case& c : cases) {
    Fixture f;
    f.rules.deucesBeatAnyPair = c.deuces;
    EXPECT_EQ(f.evaluate(c.in), DealerOutcomeStatus::Ok);
    EXPECT_EQ(f.result.playerHandValue, c.out) << c.in;
  }
  // A pair of twos valued under the switch beats every dealer pair: the same
  // evaluation as a pair of aces above any kicker.
  Fixture f(13);
  f.rules.deucesBeatAnyPair = 1;
  f.evaluate(202.13);
  const OutcomeProbabilities deuces = f.result.outcomes;
  f.evaluate(214.99);
  EXPECT_DOUBLE_EQ(deuces.playerWins, f.result.outcomes.playerWins);
}

// Outcomes sum to one once the split tie is counted once; the expected value
// and second moment are the loss, no-game and win terms of the outcomes.
TEST(DealerOutcomesContract, OutcomesAndExpectedValueAgree) {
  struct Case {
    double value;
    int open, qualifier, paysEven, deckLess, dealerLess, held;
    double cap;
    int anteNotPaid;
  } cases[] = {
      {0, 9, 100, 0, 0, 0, 0, 1e9, 0},    {12, 7, 6, 1, 0, 0, 0, 1e9, 1},     {109.05, 9, 100, 1, 0, 5, 0, 1e9, 0},
      {100, 9, 100, 0, 0, 0, 0, 1e9, 0},  {207.14, 7, 209, 0, 3, 0, 1, 1e9, 0}, {505, 5, 100, 1, 0, 9, 2, 1e9, 0},
      {600, 14, -1, 0, 0, 2, 0, 1e9, 1},  {913, 2, 214, 1, 0, 0, 0, 20, 1},   {314.05, 14, 112, 0, 0, 7, 2, 1e9, 0},
  };
  for (const Case& c : cases) {
    Fixture f(c.open);
    f.qualifier = c.qualifier;
    f.rules.aceKingPaysEven = c.paysEven;
    f.rules.maxPayout = c.cap;
    f.anteNotPaid = c.anteNotPaid;
    for (int r = 2; r <= 14 && c.held > 0; r += 3) f.take(r, r == c.open ? 0 : 1);
    f.context.situation.dealerPool -= c.dealerLess;
    f.unseenCount -= c.deckLess;
    ASSERT_EQ(f.evaluate(c.value), DealerOutcomeStatus::Ok);
    const OutcomeProbabilities& o = f.result.outcomes;
    const int category = int(c.value / 100);
    const bool split = category != 5 && !(c.qualifier >= 100 && c.qualifier <= 202 && category == 0);
    const double lowCounted = c.paysEven ? o.playerWinsLowQualifier : 0.0;
    EXPECT_NEAR(o.dealerNoGame + o.playerWins + o.playerLoses + lowCounted + (split ? 0.0 : o.tie), 1.0, 1e-12)
        << c.value;
    for (double p : {o.dealerNoGame, o.playerWins, o.playerLoses, o.tie, o.playerWinsLowQualifier}) {
      EXPECT_GE(p, -1e-12) << c.value;
      EXPECT_LE(p, 1 + 1e-12) << c.value;
    }
    const bool royal = c.value == 913.0;
    const double n = royal ? f.noGame[9] + 1 : f.noGame[category];
    const double w = std::min(f.doublePay + (royal ? f.win[9] + 10 : f.win[category]), c.cap) - c.anteNotPaid;
    const double b = f.bet + 1;
    const int k = c.paysEven;
    EXPECT_NEAR(f.result.playExpectedValue, (k * o.playerWinsLowQualifier - o.playerLoses) * b + o.dealerNoGame * n + w * o.playerWins,
                1e-12)
        << c.value;
    EXPECT_NEAR(f.result.playSecondMoment,
                o.dealerNoGame * n * n + b * b * o.playerLoses + k * o.playerWinsLowQualifier * b * b +
                    o.playerWins * w * w,
                1e-9)
        << c.value;
    EXPECT_DOUBLE_EQ(f.result.outcomeTotal,
                     f.binomial(f.context.situation.dealerPool + f.context.situation.openRankPool, 4));
  }
}

// Without unseen cards of the open rank, every dealer set is counted from the
// other ranks alone, so rescaling them to fewer cards left for the dealer
// changes nothing; with some, the open-rank hands gain weight.
TEST(DealerOutcomesContract, CardsLeftForTheDealerRescaleTheOtherRanks) {
  Fixture f(11);
  f.take(11, 3);
  f.evaluate(209.0);
  const OutcomeProbabilities all = f.result.outcomes;
  f.context.situation.dealerPool -= 6;
  f.evaluate(209.0);
  EXPECT_NEAR(f.result.outcomes.playerWins, all.playerWins, 1e-12);
  EXPECT_NEAR(f.result.outcomes.dealerNoGame, all.dealerNoGame, 1e-12);

  Fixture g(11);
  g.evaluate(209.0);
  const double noGameAllLeft = g.result.outcomes.dealerNoGame;
  g.context.situation.dealerPool -= 6;
  g.evaluate(209.0);
  EXPECT_LT(g.result.outcomes.dealerNoGame, noGameAllLeft);  // the jacks the player cannot see pair more often
}

TEST(DealerOutcomesContract, EmptySituationsStayFinite) {
  {  // fewer than four cards in all: no dealer hand
    Fixture f;
    f.context.situation.dealerPool = 2;
    f.context.situation.openRankPool = 1;
    EXPECT_EQ(f.evaluate(), DealerOutcomeStatus::NoDealerHand);
    EXPECT_EQ(f.result.playExpectedValue, 0.0);
    EXPECT_EQ(f.result.playSecondMoment, 0.0);
    EXPECT_EQ(f.result.insuranceValue, 0.0);
    EXPECT_EQ(f.result.purchaseValue, 0.0);
    EXPECT_EQ(f.result.outcomes.playerWins, 0.0);
    EXPECT_EQ(f.result.outcomes.dealerNoGame, 0.0);
  }
  struct Case {
    const char* what;
    int unseen, dealer, openPool;
    double suit;
    int q;
  } cases[] = {
      {"one other rank card", 1, 1, 3, 0, 100},  {"three others", 3, 3, 3, 3, 6},
      {"four others, all of the open suit", 4, 4, 0, 12, -1}, {"fewer seen than left", 5, 9, 1, 5, 214},
      {"suit count not whole", 20, 18, 2, 3.53, 109},
  };
  for (const Case& c : cases) {
    Fixture f(8);
    for (int r = 2; r <= 14; ++r) f.counts[r] = 0;
    for (int i = 0, r = 2; i < c.unseen; ++i, r = r == 14 ? 2 : r + 1) {
      if (r == 8) ++r;
      ++f.counts[r];
    }
    f.context.situation.unseenPool = c.unseen;
    f.context.situation.dealerPool = c.dealer;
    f.context.situation.openRankPool = c.openPool;
    f.unseenCount = c.suit;
    f.qualifier = c.q;
    f.rules.insurance = 1;
    f.rules.insurancePayout = 1;
    const DealerOutcomeStatus status = f.evaluate(505.0);
    EXPECT_EQ(status, DealerOutcomeStatus::Ok) << c.what;
    const OutcomeProbabilities& o = f.result.outcomes;
    for (double x : {o.dealerNoGame, o.playerWins, o.playerLoses, o.tie, o.playerWinsLowQualifier, f.result.playExpectedValue, f.result.playSecondMoment,
                     f.result.insuranceValue, f.result.purchaseValue})
      EXPECT_TRUE(std::isfinite(x)) << c.what;
  }
}

// Every configuration the settings allow is valued: the support check
// accepts it and the evaluation returns results.
TEST(DealerOutcomesContract, EveryConfigurationIsValued) {
  struct Case {
    const char* what;
    int decks, dealerCards, open, draws, buy, view;
  } cases[] = {
      {"several decks", 2, 5, 1, 0, 0, 0},   {"several decks, none open", 3, 5, 0, 0, 0, 0},
      {"six dealer cards", 1, 6, 1, 0, 0, 0}, {"two open", 1, 5, 2, 0, 0, 0},
      {"drawing dealer", 1, 5, 0, 1, 0, 0},  {"none open", 1, 5, 0, 0, 0, 0},
      {"three open", 1, 5, 3, 0, 0, 0},      {"five open", 1, 5, 5, 0, 0, 0},
      {"purchase", 1, 5, 1, 0, 1, 0},        {"view", 1, 5, 1, 0, 0, 1},
  };
  HandTableSettings withSixCards;  // the six-card dealer's table laid out for one open card
  withSixCards.dealerCards = 6;
  HandValueTables hands;
  hands.build(withSixCards);
  for (const Case& c : cases) {
    Fixture f;
    f.rules.handTables = &hands;
    f.rules.deckCount = c.decks;
    f.rules.dealerCards = c.dealerCards;
    f.rules.openDealerCards = c.open;
    f.rules.dealerDraws = c.draws;
    f.rules.buyGame = c.buy;
    f.rules.viewFourDealerCards = c.view;
    f.rules.deucesBeatAnyPair = 1;
    EXPECT_EQ(f.evaluate(202.05), DealerOutcomeStatus::Ok) << c.what;
    EXPECT_EQ(f.result.playerHandValue, 215.0) << c.what;  // the rule comes first
  }
  Fixture f;
  EXPECT_EQ(selectDealerBranch(f.rules), DealerBranch::OneOpenCard);
}

}  // namespace
}  // namespace ps
