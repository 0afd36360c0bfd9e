// The evaluator in two steps: a count of the dealer's hands, made once per
// qualifier, priced at every Bet of a range must give, to the last bit, what
// a whole evaluation at each Bet gives, in every counting branch and with
// the insurance, the game purchase and the four-card view; so must the play
// value priced alone and, where only the pays are in play, the value from
// the count's Bet-free terms.
#include <gtest/gtest.h>

#include <string>

#include "stud_eval/dealer_outcomes.h"

namespace ps {
namespace {

// One deal shape: deck count, dealer cards, how many are open, the draw flag, and the branch
// selectDealerBranch must choose for it.
struct Layout {
  const char* name;
  int decks, dealerCards, open, draws;
  DealerBranch branch;
};

// The player holds 7-7-A-5-3 of suits 1..2; the open cards are a nine, a
// king and a four of suit 4 (as many as the layout opens).
struct TwoSteps {
  // rules and context point into this object's own members, so a TwoSteps is used in place; a copy
  // would still point at the source.
  BinomialTable binomial;
  StudSetupTables setup;
  // Built by the caller; the constructor only stores the reference.
  const HandValueTables& hands;
  DealerRules rules;
  DealerOutcomeContext context;
  RankCounts counts{};
  CardCounts cards{};
  std::array<CategoryPays, 11> win{};
  CategoryPays noGame{};
  FoldLosses folds{};

  TwoSteps(const Layout& l, const HandValueTables& handTables) : hands(handTables) {
    rules.binomial = &binomial;
    rules.setup = &setup;
    rules.handTables = &hands;
    context.rules = &rules;
    rules.deckCount = l.decks;
    rules.deckSize = 52 * l.decks;
    rules.deckComposition.fill(4 * l.decks);
    rules.dealerCards = l.dealerCards;
    rules.openDealerCards = l.open;
    rules.dealerDraws = l.draws;
    rules.pairFlushShare = 0.02;
    rules.twoPairsFlushShare = 0.01;
    rules.tripsFlushShare = 0.005;
    // The open cards, all of suit 4, are taken in this order, so any open layout has a king first
    // and aceKingPartnerRank becomes 14.
    const int openRanks[3] = {13, 9, 4};
    DealerSituation& s = context.situation;
    for (int r = 2; r <= 14; ++r) {
      counts[r] = 4 * l.decks;
      for (int su = 1; su <= 4; ++su) cards[cardCountIndex(r, su)] = l.decks;
    }
    // The held cards are of suits 1 and 2, so they never clash with the suit-4 open cards; with
    // one deck counts[7] drops from 4 to 2.
    const int held[5][2] = {{7, 1}, {7, 2}, {14, 1}, {5, 2}, {3, 1}};
    for (const auto& c : held) {
      --counts[c[0]];
      --cards[cardCountIndex(c[0], c[1])];
    }
    int seenOpen = 0;
    for (int i = 0; i < l.open; ++i) {
      s.dealerOpenRanks[i] = openRanks[i];
      --counts[openRanks[i]];
      --cards[cardCountIndex(openRanks[i], 4)];
      seenOpen += 1;
    }
    s.dealerOpenSuit = l.open > 0 ? 4 : 0;
    s.aceKingPartnerRank = s.dealerOpenRanks[0] == 13 ? 14 : 13;
    s.dominantSuitCount = l.open;
    int others = 0, openPool = 0;
    for (int r = 2; r <= 14; ++r) {
      // Only with one or two open cards are the open ranks split off into openRankPool (the king,
      // and with two the nine as well); with none or three open every rank goes to others. One
      // deck, one open: openPool = 3 kings, others = 52 - 5 - 1 - 3 = 43.
      const bool openRank = (l.open == 1 || l.open == 2) && (r == 13 || (l.open == 2 && r == 9));
      (openRank ? openPool : others) += counts[r];
    }
    s.unseenPool = s.dealerPool = others;
    s.openRankPool = openPool;
    // Pays differ by Bet, e.g. Bet 2, category 3 gives 2*4+1 = 9, so a price that reused another
    // Bet's pays would not match the whole evaluation.
    for (int bet = 0; bet <= 10; ++bet)
      for (int c = 0; c < 11; ++c) win[bet][c] = bet * (c + 1) + 1;
    for (int c = 0; c < 11; ++c) noGame[c] = 1 + 0.5 * c;
    for (int r = 0; r < 16; ++r) folds[r] = -1 - 0.01 * r;
  }

  // The query points into this object; anteNotPaid is 1 on Bets 0, 3, 6 and 9, and each royal pay
  // is that table's category-9 pay plus a fixed extra.
  DealerQuery query(double value, int qualifier, int bet, double doublePay) const {
    DealerQuery q;
    q.playerHandValue = value;
    q.dealerQualifier = qualifier;
    q.remainingRankCounts = &counts;
    q.remainingCardCounts = &cards;
    q.unseenCount = 9.5;
    q.anteNotPaid = bet % 3 == 0 ? 1 : 0;
    q.doubleCombinationPay = doublePay;
    q.betSize = bet;
    q.winPays = &win[bet];
    q.royalWinPay = win[bet][9] + 10;
    q.noGamePays = &noGame;
    q.royalNoGamePay = noGame[9] + 1;
    q.foldLosses = &folds;
    return q;
  }
};

// Plain equality, not a tolerance: the two-step path must reproduce the whole evaluation to the
// last bit.
void expectSame(const DealerResult& a, const DealerResult& b, const std::string& what) {
  EXPECT_EQ(a.status, b.status) << what;
  EXPECT_EQ(a.playerHandValue, b.playerHandValue) << what;
  EXPECT_EQ(a.outcomes.dealerNoGame, b.outcomes.dealerNoGame) << what;
  EXPECT_EQ(a.outcomes.playerWins, b.outcomes.playerWins) << what;
  EXPECT_EQ(a.outcomes.playerLoses, b.outcomes.playerLoses) << what;
  EXPECT_EQ(a.outcomes.tie, b.outcomes.tie) << what;
  EXPECT_EQ(a.outcomes.playerWinsLowQualifier, b.outcomes.playerWinsLowQualifier) << what;
  EXPECT_EQ(a.outcomeTotal, b.outcomeTotal) << what;
  EXPECT_EQ(a.playExpectedValue, b.playExpectedValue) << what;
  EXPECT_EQ(a.playSecondMoment, b.playSecondMoment) << what;
  EXPECT_EQ(a.insuranceValue, b.insuranceValue) << what;
  EXPECT_EQ(a.purchaseValue, b.purchaseValue) << what;
  EXPECT_EQ(a.dealerNoGameWeight, b.dealerNoGameWeight) << what;
}

TEST(DealerCountAndPrice, OneCountPerQualifierPricesEveryBetAsAWholeEvaluation) {
  const Layout layouts[] = {
      {"one open card", 1, 5, 1, 0, DealerBranch::OneOpenCard},
      {"two open cards", 1, 5, 2, 0, DealerBranch::TwoOpenCards},
      {"three open cards", 1, 5, 3, 0, DealerBranch::OtherOpenCounts},
      {"none open", 1, 5, 0, 0, DealerBranch::OtherOpenCounts},
      {"drawing dealer", 1, 5, 0, 1, DealerBranch::DrawingDealer},
      {"six dealer cards", 1, 6, 1, 0, DealerBranch::SixDealerCards},
      {"six decks", 6, 5, 1, 0, DealerBranch::SeveralDecks},
  };
  // insuranceOrBuy is set only in the option that turns on both insurance and purchase.
  struct Options {
    const char* name;
    int insurance, buy, view, insuranceOrBuy;
  } const options[] = {{"plain", 0, 0, 0, 0},
                       {"insurance", 1, 0, 0, 0},
                       {"purchase", 0, 1, 0, 0},
                       {"insurance or purchase", 1, 1, 0, 1},
                       {"four-card view", 0, 0, 1, 0}};
  // The qualifier by Bet 0..10: repeated, alternating and "x".
  const int qualifiers[11] = {100, 100, -1, 209, 100, -1, 209, 209, 113, 100, -1};
  const double values[] = {12.0, 109.05, 202.0503, 207.14, 314.05, 505, 600, 913};
  // The six-card layout gets tables built with kickerWeight 0 and six dealer cards; every other
  // layout uses the default tables.
  HandValueTables hands, sixCardHands;
  hands.build(HandTableSettings{});
  HandTableSettings six;
  six.kickerWeight = 0;
  six.dealerCards = 6;
  sixCardHands.build(six);
  for (const Layout& l : layouts)
    for (const Options& o : options) {
      // A fresh fixture for each layout and option, so rule settings from one combination never
      // carry into the next.
      TwoSteps f(l, l.dealerCards == 6 ? sixCardHands : hands);
      f.rules.insurance = o.insurance;
      f.rules.insuranceFrom = 200;
      f.rules.insurancePayout = 0.5;
      f.rules.buyGame = o.buy;
      f.rules.buyGameCost = 1;
      f.rules.insuranceOrBuy = o.insuranceOrBuy;
      f.rules.viewFourDealerCards = o.view;
      f.rules.viewFourDealerCardsCost = 0.5;
      f.rules.deucesBeatAnyPair = 1;
      const DealerEvaluator evaluator(f.rules);
      EXPECT_EQ(selectDealerBranch(f.rules), l.branch) << l.name;
      for (double v : values) {
        // One QualifierCounts per hand value, since a count is only reread for the hand value it
        // was made with (the next test clears it before changing value).
        QualifierCounts counts;
        for (int bet = 0; bet <= 10; ++bet) {
          const double doublePay = bet % 2 == 0 ? 0.0 : 3.0;
          const DealerQuery q = f.query(v, qualifiers[bet], bet, doublePay);
          const DealerCount& count = counts.at(evaluator, f.context, q);
          EXPECT_EQ(count.dealerQualifier, qualifiers[bet]);
          const std::string what = std::string(l.name) + ", " + o.name + ", value " + std::to_string(v) +
                                   ", Bet " + std::to_string(bet);
          // The reference: a full evaluation at this Bet with no count reused.
          const DealerResult whole = EvaluateDealerOutcomes(f.context, q);
          expectSame(evaluator.price(f.context, q, count), whole, what);
          // The play value alone, and from the Bet-free terms where only
          // the pays are in play.
          EXPECT_EQ(evaluator.priceValue(f.context, q, count), whole.playExpectedValue) << what;
          // Plain pricing must hold exactly when insurance, purchase and the four-card view are
          // all off and the whole evaluation is Ok.
          EXPECT_EQ(evaluator.pricesPlainly(f.context, count), o.insurance + o.buy + o.view == 0 &&
                                                                   whole.status == DealerOutcomeStatus::Ok)
              << what;
          if (evaluator.pricesPlainly(f.context, count)) {
            // The Bet-free terms, priced with this Bet's win pays and royal pay, must rebuild the
            // same play value.
            EXPECT_EQ(evaluator.betValues(f.context, q, count).at(bet, f.win[bet], q.royalWinPay),
                      whole.playExpectedValue)
                << what;
          }
        }
      }
    }
}

// A count is reread only for its own qualifier: after clear() a new hand
// value is counted afresh, and more qualifiers than Bet sizes still give the
// right count.
TEST(DealerCountAndPrice, QualifierCountsKeepsCountsApart) {
  HandValueTables hands;
  const Layout one{"one open card", 1, 5, 1, 0, DealerBranch::OneOpenCard};
  TwoSteps f(one, hands);
  const DealerEvaluator evaluator(f.rules);
  QualifierCounts counts;
  // playerWins is copied out before further at() calls, so the later check does not rest on low
  // still naming the same entry.
  const DealerCount& low = counts.at(evaluator, f.context, f.query(207.14, 100, 1, 0));
  const double lowWins = low.outcomes.playerWins;
  const DealerCount& high = counts.at(evaluator, f.context, f.query(207.14, 214, 2, 0));
  // Raising the qualifier from 100 to 214 must change the dealer's no-game share, showing a new
  // count was made.
  EXPECT_NE(high.outcomes.dealerNoGame, low.outcomes.dealerNoGame);
  // Qualifier 100 at another Bet must give the first count's wins again.
  EXPECT_EQ(counts.at(evaluator, f.context, f.query(207.14, 100, 3, 0)).outcomes.playerWins, lowWins);
  counts.clear();
  // After clear() a stronger hand value is counted afresh and must win more often than 207.14.
  const DealerCount& other = counts.at(evaluator, f.context, f.query(314.05, 100, 1, 0));
  EXPECT_EQ(other.playerHandValue, 314.05);
  EXPECT_GT(other.outcomes.playerWins, lowWins);
  counts.clear();
  // Thirty distinct qualifiers, more than the eleven Bet sizes, each checked for both its count
  // and its price.
  for (int q = 0; q < 30; ++q) {
    const DealerQuery query = f.query(207.14, 100 + q, 1, 0);
    EXPECT_EQ(counts.at(evaluator, f.context, query).dealerQualifier, 100 + q);
    expectSame(evaluator.price(f.context, query, counts.at(evaluator, f.context, query)),
               EvaluateDealerOutcomes(f.context, query), "qualifier " + std::to_string(100 + q));
  }
}

}  // namespace
}  // namespace ps
