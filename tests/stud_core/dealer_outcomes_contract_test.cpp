// The evaluator's contract around the counting: the rewrite of a pair of
// twos, the identities between the outcomes and the expected value, the
// rescaling to the cards left for the dealer, empty situations, and the
// parts that are not built yet.
#include "stud/core/dealer_outcomes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ps {
namespace {

// Bundles the evaluator's context with every argument EvaluateDealerOutcomes takes, so each test
// changes only the field it cares about and then calls run or evaluate.
struct Fixture {
  BinomialTable binomial;
  StudSetupTables setup;
  DealerOutcomeContext context;
  RankCounts counts{};
  CardCounts cards{};
  CategoryPays win{}, noGame{};
  FoldLosses folds{};
  double unseenCount = 9;
  int qualifier = 100;
  int anteNotPaid = 0, bet = 2;
  double doublePay = 0;
  // The outputs start at -7, so a test that expects 0 learns that the evaluator wrote them rather
  // than leaving them alone.
  double ev = -7, m2 = -7, insurance = -7, purchase = -7;

  // One deck, open card O, the player holding `held` cards per rank
  // (besides O's own removal).
  explicit Fixture(int open = 9) {
    context.binomial = &binomial;
    context.setup = &setup;
    context.run.openDealerCards = 1;
    context.run.dealerOpenRanks = {open, 0, 0, 0, 0};
    context.run.dealerOpenSuit = 4;
    for (int r = 2; r <= 14; ++r) counts[r] = 4;
    // One card of the open rank is the dealer's open card, so only three stay unseen. Every other
    // rank starts with all four.
    counts[open] = 3;
    setPools();
    // With bet 2, category c wins 2(c+1)+1 (category 2 pays 7), and no game pays 1+0.5c. Each
    // category gets its own pay, so a wrong category shows in the expected value.
    for (int c = 0; c < 11; ++c) {
      win[c] = bet * (c + 1) + 1;
      noGame[c] = 1 + 0.5 * c;
    }
  }
  // Counts are not checked against going negative, and the pools are rebuilt from the counts after
  // each take.
  void take(int rank, int n = 1) {
    counts[rank] -= n;
    setPools();
  }
  // Sets both unseenPool and dealerPool to the unseen cards of the other ranks. Any earlier change
  // to dealerPool is overwritten, so tests must shrink dealerPool after their last take.
  void setPools() {
    const int open = context.run.dealerOpenRanks[0];
    int others = 0;
    for (int r = 2; r <= 14; ++r)
      if (r != open) others += counts[r];
    context.params.unseenPool = context.params.dealerPool = others;
    context.params.openRankPool = counts[open];
  }
  // The value is passed by reference because the evaluator may rewrite it (a pair of twos becomes
  // 215). The royal pays are the category-9 pays raised by 10 and by 1.
  DealerOutcomeStatus run(double& value) {
    return EvaluateDealerOutcomes(context, value, qualifier, counts, cards, unseenCount, anteNotPaid, doublePay,
                                  bet, win, win[9] + 10, noGame, noGame[9] + 1, folds, ev, m2, insurance, purchase);
  }
  // Discards any rewrite of the value and returns only the status.
  DealerOutcomeStatus evaluate(double value = 207.0) { return run(value); }
};

// With the switch on, only values below 203 (a pair of twos) become 215. A pair of threes, a
// higher category, or the switch off leaves the value untouched, and 215 maps to itself.
TEST(DealerOutcomesContract, PairOfTwosBecomes215OnlyWithTheSwitch) {
  struct Case {
    double in;
    int deuces;
    double out;
  } cases[] = {{202.0503, 1, 215.0}, {202.0, 1, 215.0}, {203.04, 1, 203.04}, {302.0, 1, 302.0},
               {202.0503, 0, 202.0503}, {215.0, 1, 215.0}};
  for (const Case& c : cases) {
    Fixture f;
    f.context.run.deucesBeatAnyPair = c.deuces;
    double value = c.in;
    EXPECT_EQ(f.run(value), DealerOutcomeStatus::Ok);
    EXPECT_EQ(value, c.out) << c.in;
  }
  // A pair of twos valued under the switch beats every dealer pair: the same
  // evaluation as a pair of aces above any kicker.
  Fixture f(13);
  f.context.run.deucesBeatAnyPair = 1;
  f.evaluate(202.13);
  const OutcomeProbabilities deuces = f.context.outcomes;
  f.evaluate(214.99);
  EXPECT_DOUBLE_EQ(deuces.playerWins, f.context.outcomes.playerWins);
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
    f.context.deck.aceKingPaysEven = c.paysEven;
    f.context.deck.maxPayout = c.cap;
    f.anteNotPaid = c.anteNotPaid;
    // When held is set, takes one card each of ranks 2, 5, 8, 11 and 14, skipping the open rank.
    // With open 7 that removes five cards; with open 14 it removes four.
    for (int r = 2; r <= 14 && c.held > 0; r += 3) f.take(r, r == c.open ? 0 : 1);
    // Runs after the takes, because setPools would otherwise reset dealerPool.
    f.context.params.dealerPool -= c.dealerLess;
    f.unseenCount -= c.deckLess;
    ASSERT_EQ(f.evaluate(c.value), DealerOutcomeStatus::Ok);
    const OutcomeProbabilities& o = f.context.outcomes;
    const int category = int(c.value / 100);
    // Mirrors generalTieSplit for qualifiers in the ace-king regime (100..202). Straights
    // (category 5) and qualifying-regime category-0 hands push on a tie instead of splitting, so
    // their tie share is added to the sum directly.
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
    // Caps the win and then removes the unpaid ante. For the royal case with cap 20, the win is
    // 2·10+1+10=31, capped to 20 and less 1, giving 19.
    const double w = std::min(f.doublePay + (royal ? f.win[9] + 10 : f.win[category]), c.cap) - c.anteNotPaid;
    const double b = f.bet + 1;
    const int k = c.paysEven;
    EXPECT_NEAR(f.ev, (k * o.playerWinsLowQualifier - o.playerLoses) * b + o.dealerNoGame * n + w * o.playerWins,
                1e-12)
        << c.value;
    EXPECT_NEAR(f.m2,
                o.dealerNoGame * n * n + b * b * o.playerLoses + k * o.playerWinsLowQualifier * b * b +
                    o.playerWins * w * w,
                1e-9)
        << c.value;
    // Every four-card hidden set drawn from the cards left for the dealer plus the open-rank pool
    // is counted once.
    EXPECT_DOUBLE_EQ(f.context.outcomeTotal,
                     f.binomial(f.context.params.dealerPool + f.context.params.openRankPool, 4));
  }
}

// Without unseen cards of the open rank, every dealer set is counted from the
// other ranks alone, so rescaling them to fewer cards left for the dealer
// changes nothing; with some, the open-rank hands gain weight.
TEST(DealerOutcomesContract, CardsLeftForTheDealerRescaleTheOtherRanks) {
  Fixture f(11);
  // Taking all three unseen jacks empties the open-rank pool, so the dealer's hands use only the
  // other ranks.
  f.take(11, 3);
  f.evaluate(209.0);
  const OutcomeProbabilities all = f.context.outcomes;
  f.context.params.dealerPool -= 6;
  f.evaluate(209.0);
  EXPECT_NEAR(f.context.outcomes.playerWins, all.playerWins, 1e-12);
  EXPECT_NEAR(f.context.outcomes.dealerNoGame, all.dealerNoGame, 1e-12);

  Fixture g(11);
  g.evaluate(209.0);
  const double noGameAllLeft = g.context.outcomes.dealerNoGame;
  g.context.params.dealerPool -= 6;
  g.evaluate(209.0);
  // With fewer other-rank cards left for the dealer, the unseen jacks make up a larger share of
  // his cards.
  EXPECT_LT(g.context.outcomes.dealerNoGame, noGameAllLeft);  // the jacks the player cannot see pair more often
}

TEST(DealerOutcomesContract, EmptySituationsStayFinite) {
  {  // fewer than four cards in all: no dealer hand
    Fixture f;
    // Two cards plus one of the open rank make three, too few for four hidden cards.
    f.context.params.dealerPool = 2;
    f.context.params.openRankPool = 1;
    EXPECT_EQ(f.evaluate(), DealerOutcomeStatus::NoDealerHand);
    EXPECT_EQ(f.ev, 0.0);
    EXPECT_EQ(f.m2, 0.0);
    EXPECT_EQ(f.insurance, 0.0);
    EXPECT_EQ(f.purchase, 0.0);
    EXPECT_EQ(f.context.outcomes.playerWins, 0.0);
    EXPECT_EQ(f.context.outcomes.dealerNoGame, 0.0);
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
    // Hands out the cards round-robin over the ranks, skipping the open rank 8. For example, five
    // cards land on ranks 2, 3, 4, 5 and 6.
    for (int i = 0, r = 2; i < c.unseen; ++i, r = r == 14 ? 2 : r + 1) {
      if (r == 8) ++r;
      ++f.counts[r];
    }
    f.context.params.unseenPool = c.unseen;
    f.context.params.dealerPool = c.dealer;
    f.context.params.openRankPool = c.openPool;
    f.unseenCount = c.suit;
    f.qualifier = c.q;
    // Turns insurance on, so its branch must also stay finite on these small or odd pools.
    f.context.options.insurance = 1;
    f.context.options.insurancePayout = 1;
    const DealerOutcomeStatus status = f.evaluate(505.0);
    EXPECT_EQ(status, DealerOutcomeStatus::Ok) << c.what;
    const OutcomeProbabilities& o = f.context.outcomes;
    for (double x : {o.dealerNoGame, o.playerWins, o.playerLoses, o.tie, o.playerWinsLowQualifier, f.ev, f.m2,
                     f.insurance, f.purchase})
      EXPECT_TRUE(std::isfinite(x)) << c.what;
  }
}

TEST(DealerOutcomesContract, PartsNotBuiltYetAreReported) {
  struct Case {
    const char* what;
    int decks, dealerCards, open, draws, buy, view;
    double value;
    DealerPart missing;
  } cases[] = {
      {"several decks", 2, 5, 1, 0, 0, 0, 207, DealerPart::SeveralDecks},
      {"six dealer cards", 1, 6, 1, 0, 0, 0, 207, DealerPart::SixDealerCards},
      {"two open", 1, 5, 2, 0, 0, 0, 207, DealerPart::TwoOpenCards},
      {"drawing dealer", 1, 5, 0, 1, 0, 0, 207, DealerPart::DrawingDealer},
      {"none open", 1, 5, 0, 0, 0, 0, 207, DealerPart::OtherOpenCounts},
      {"three open", 1, 5, 3, 0, 0, 0, 207, DealerPart::OtherOpenCounts},
      {"five open", 1, 5, 5, 0, 0, 0, 207, DealerPart::OtherOpenCounts},
      {"purchase", 1, 5, 1, 0, 1, 0, 207, DealerPart::GamePurchase},
      {"view", 1, 5, 1, 0, 0, 1, 207, DealerPart::FourCardView},
      {"purchase needs a value above 0", 1, 5, 1, 0, 1, 0, 0, DealerPart::None},
      {"view only below two pairs", 1, 5, 1, 0, 0, 1, 312, DealerPart::None},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.context.run.deckCount = c.decks;
    f.context.deck.dealerCards = c.dealerCards;
    f.context.run.openDealerCards = c.open;
    f.context.deck.dealerDraws = c.draws;
    f.context.options.buyGame = c.buy;
    f.context.options.viewFourDealerCards = c.view;
    f.context.run.deucesBeatAnyPair = 1;
    // The placeholder 207 becomes 202.05, a pair of twos, so that with the switch on the rewrite
    // to 215 can be checked even when evaluation stops early. Values of 0 and 312 are used as
    // given.
    double value = c.value == 207 ? 202.05 : c.value;
    const DealerOutcomeStatus status = f.run(value);
    if (c.missing == DealerPart::None) {
      EXPECT_EQ(status, DealerOutcomeStatus::Ok) << c.what;
      // These settings still name a part the evaluator cannot handle. Evaluation only succeeds
      // because this particular value never reaches that part.
      EXPECT_NE(dealerOutcomeSupport(f.context), DealerPart::None) << c.what;  // the settings still need it
      continue;
    }
    EXPECT_EQ(status, DealerOutcomeStatus::NotAvailableYet) << c.what;
    EXPECT_EQ(f.context.missingPart, c.missing) << c.what;
    EXPECT_EQ(dealerOutcomeSupport(f.context), c.missing) << c.what;
    EXPECT_FALSE(std::string(dealerPartName(c.missing)).empty()) << c.what;
    // The rewrite happens before the support check, so it shows even in the NotAvailableYet cases.
    EXPECT_EQ(value, 215.0) << c.what;  // the rewrite comes first
    EXPECT_EQ(f.ev, 0.0);
    EXPECT_EQ(f.m2, 0.0);
    EXPECT_EQ(f.purchase, 0.0);
    EXPECT_EQ(f.context.outcomes.playerWins, 0.0);
  }
  // The default fixture (one open card, five dealer cards, nothing optional) is fully supported
  // and takes the one-open-card branch.
  Fixture f;
  EXPECT_EQ(dealerOutcomeSupport(f.context), DealerPart::None);
  EXPECT_EQ(selectDealerBranch(f.context), DealerBranch::OneOpenCard);
}

}  // namespace
}  // namespace ps
