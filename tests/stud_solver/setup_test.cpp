// The per-box-count set-up: options by the open dealer cards, the deck, the
// purchase model's rows and the suit-pattern probabilities.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "stud_solver/box_setup.h"
#include "stud_solver/stud_pass.h"

using namespace ps;

namespace {

StudSettings standardSettings() {
  StudSettings s;
  s.deckComposition.fill(0);
  for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 4;
  s.minGameCode.fill(100);
  for (int r = 0; r <= 14; ++r) s.foldLossBeforeExchange[r] = s.foldLossAfterExchange[r] = -1;
  s.side.reset();
  return s;
}

TEST(StudSetup, DeckCountRoundsTheDeckSize) {
  struct Case { int perRank; int extraAces; int decks; } cases[] = {
      {4, 0, 1}, {6, 0, 2} /* 78 cards */, {2, 0, 1} /* 26 cards */, {1, 0, 1}, {32, 0, 8}, {8, 1, 2}};
  for (const auto& c : cases) {
    StudSettings s = standardSettings();
    for (int r = 2; r <= 14; ++r) s.deckComposition[r] = c.perRank;
    s.deckComposition[14] += c.extraAces;
    StudBoxSetup b;
    b.build(s, 1);
    EXPECT_EQ(b.deckCount, c.decks) << c.perRank;
    EXPECT_EQ(b.deckSize, 13 * c.perRank + c.extraAces);
  }
}

TEST(StudSetup, KickerWeightAndOptionResets) {
  StudSettings s = standardSettings();
  StudBoxSetup b;
  b.build(s, 1);
  EXPECT_EQ(b.kickerWeight, 1);
  s.simplifiedAlgorithm = 1;
  b.build(s, 1);
  EXPECT_EQ(b.kickerWeight, 0);
  s.simplifiedAlgorithm = 0;
  s.dealerCards = 6;
  b.build(s, 1);
  EXPECT_EQ(b.kickerWeight, 0);

  s = standardSettings();
  s.openDealerCards = 5;
  s.buyGame = s.informationExchange = 1;
  s.insurance = s.viewFourDealerCards = s.simplifiedAlgorithm = true;
  s.writeFiles = 1;
  b.build(s, 2);
  EXPECT_EQ(b.options.buyGame, 0);
  EXPECT_EQ(b.options.insurance, 0);
  EXPECT_EQ(b.options.viewFourDealerCards, 0);
  EXPECT_EQ(b.options.simplifiedAlgorithm, 0);
  EXPECT_EQ(b.options.informationExchange, 0);
  EXPECT_EQ(b.strategyTablesDue, 0);  // three or more open cards write no strategy tables

  s = standardSettings();
  s.buyGame = 1;
  s.buyAfterSecondExchange = 1;
  s.anteNotPaid[NoExchange] = 1;
  s.writeFiles = 1;
  s.openDealerCards = 2;
  b.build(s, 1);
  EXPECT_EQ(b.options.buyGame, 0);
  EXPECT_EQ(b.options.buyWithoutAnte, 1);
  EXPECT_EQ(b.strategyTablesDue, 1);
}

TEST(StudSetup, NoOpenCardTakesTheLossesOfAnOpenTwo) {
  StudSettings s = standardSettings();
  s.openDealerCards = 0;
  s.foldLossBeforeExchange[2] = -0.75;
  s.foldLossAfterExchange[2] = -1.25;
  s.foldLossBeforeExchange[0] = -9;
  StudBoxSetup b;
  b.build(s, 1);
  EXPECT_DOUBLE_EQ(b.options.foldLossBeforeExchange[0], -0.75);
  EXPECT_DOUBLE_EQ(b.options.foldLossAfterExchange[0], -1.25);
  const BuyGameShares& p = b.purchaseShares;
  EXPECT_DOUBLE_EQ(p.openCardExchanged[0], 1.0);
  EXPECT_DOUBLE_EQ(p.aceHeld[0], 0.3038537);
  for (const auto* row : {&p.flushDraw, &p.openStraight, &p.insideStraight}) {
    double sum = 0;
    for (int r = 2; r <= 14; ++r) sum += (*row)[r];
    EXPECT_DOUBLE_EQ((*row)[0], sum / 13);
  }
}

// Which constant vector fills each share of the purchase model (0 = none):
// the stud game's rows 1 .. 5 are the four-flush, open-straight and
// inside-straight draws, the ace and the king held, besides the chance that
// the open card is the one exchanged.
TEST(StudSetup, PurchaseVectorsByDiscardRuleAndQualifier) {
  struct Case { int dealerCards, discards, qualifier; int preset, row2, row3, row4, row5; double row1; } cases[] = {
      {5, 6, 100, 0, 4, 3, 5, 6, 0.0588235},  {5, 6, 106, 0, 2, 1, 0, 0, 0.0588235},
      {6, 1, 100, 0, 4, 3, 5, 6, 0.0588235},  {5, 1, 100, 10, 12, 11, 0, 0, 0.0117647},
      {5, 1, 105, 7, 9, 8, 0, 0, 0.0117647},  {5, 5, 105, 13, 15, 14, 0, 0, 0.0117647},
      {5, 5, 104, 16, 18, 17, 5, 6, 0.0117647},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dealerCards) + "/" + std::to_string(c.discards) + "/" + std::to_string(c.qualifier));
    StudSettings s = standardSettings();
    s.dealerCards = c.dealerCards;
    s.dealerDiscards = c.discards;
    s.minGameCode[NoExchange] = c.qualifier;
    StudBoxSetup b;
    b.build(s, 1);
    const BuyGameShares& p = b.purchaseShares;
    for (int r = 2; r <= 14; ++r) {
      EXPECT_DOUBLE_EQ(p.flushDraw[r], c.row1);
      auto expect = [&](double got, int vector) {
        EXPECT_DOUBLE_EQ(got, vector ? kBuyGameVectors[vector - 1][r - 2] : 0.0) << r;
      };
      expect(p.openCardExchanged[r], c.preset);
      expect(p.openStraight[r], c.row2);
      expect(p.insideStraight[r], c.row3);
      expect(p.aceHeld[r], c.row4);
      expect(p.kingHeld[r], c.row5);
    }
  }
  EXPECT_DOUBLE_EQ(kBuyGameVectors[0][12], 0.148908);
  EXPECT_DOUBLE_EQ(kBuyGameVectors[17][0], 0.015441);
}

TEST(StudSetup, SuitPatternsOfARankPatternAddUpToOne) {
  // Per player card count and paired cards: the patterns and odd-card cases
  // the enumeration visits for that many decks.
  for (int decks : {1, 2, 3, 8}) {
    StudSettings s = standardSettings();
    for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 4 * decks;
    StudBoxSetup b;
    b.build(s, 1);
    for (int paired : {0, 2, 3, 4}) {
      double five = 0, four = 0;
      for (int f = 1; f <= 3; ++f)
        for (int x = 1; x <= 5; ++x) {
          five += b.suitPatternProbability(5, paired, f, x);
          four += b.suitPatternProbability(4, paired, f, x);
        }
      SCOPED_TRACE(std::to_string(decks) + " decks, paired " + std::to_string(paired));
      EXPECT_NEAR(five, 1.0, 1e-12);
      EXPECT_NEAR(four, 1.0, 1e-12);
    }
  }
  StudBoxSetup b;
  b.build(standardSettings(), 1);
  EXPECT_DOUBLE_EQ(b.suitPatternProbability(5, 0, 3, 1), 1.0 / 256);
  EXPECT_DOUBLE_EQ(b.suitPatternProbability(5, 2, 2, 1), 1.0 / 32);  // one deck: the odd card is of the pair
  EXPECT_DOUBLE_EQ(b.suitPatternProbability(5, 2, 2, 2), 0.0);
}

// The suit patterns of a dealt rank pattern by counting: every way the
// cards can be dealt from d decks (each rank holds d cards of each suit;
// the cards of one rank are distinct cards), classified as the enumeration
// deals them: 3 all five of one suit, 2 exactly four of one suit (with four
// cards: all four) and 1 otherwise; under 2 with five cards the odd-card
// case is the group (pair, trips, single, in the dealt order) of the card
// off the suit, counted from 1.
struct SuitPatternCount {
  double cell[4][6] = {};  // [suitPattern][oddCardCase]
  double total = 0;
};

SuitPatternCount countSuitPatterns(int decks, const std::vector<int>& groups) {
  SuitPatternCount c;
  std::vector<int> suits, groupOf;
  for (std::size_t g = 0; g < groups.size(); ++g)
    for (int k = 0; k < groups[g]; ++k) groupOf.push_back(static_cast<int>(g));
  const int cards = static_cast<int>(groupOf.size());
  // Card i takes a card of its rank (suit, copy) not taken by an earlier
  // card of the same group.
  std::vector<int> taken(cards);
  auto deal = [&](auto&& self, int i) -> void {
    if (i == cards) {
      int perSuit[4] = {};
      for (int j = 0; j < cards; ++j) ++perSuit[taken[j] / decks];
      const int* most = std::max_element(perSuit, perSuit + 4);
      int f = 1, x = 1;
      if (*most == 5) {
        f = 3;
      } else if (*most == 4) {
        f = 2;
        const int suit = static_cast<int>(most - perSuit);
        for (int j = 0; j < cards; ++j)
          if (taken[j] / decks != suit) x = groupOf[j] + 1;
      }
      c.cell[f][x] += 1;
      c.total += 1;
      return;
    }
    for (int card = 0; card < 4 * decks; ++card) {
      bool used = false;
      for (int j = 0; j < i; ++j) used = used || (groupOf[j] == groupOf[i] && taken[j] == card);
      if (used) continue;
      taken[i] = card;
      self(self, i + 1);
    }
  };
  deal(deal, 0);
  return c;
}

TEST(StudSetup, SuitPatternsCellByCellAgainstACountOfEveryDeal) {
  struct Shape {
    int playerCards, pairedCardCount;
    std::vector<int> groups;
  };
  const Shape shapes[] = {
      {5, 0, {1, 1, 1, 1, 1}}, {5, 2, {2, 1, 1, 1}}, {5, 3, {3, 1, 1}}, {5, 4, {2, 2, 1}},
      {4, 0, {1, 1, 1, 1}},    {4, 2, {2, 1, 1}},    {4, 3, {3, 1}},    {4, 4, {2, 2}},
  };
  for (int decks : {1, 2}) {
    StudSettings s = standardSettings();
    for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 4 * decks;
    StudBoxSetup b;
    b.build(s, 1);
    for (const Shape& shape : shapes) {
      const SuitPatternCount count = countSuitPatterns(decks, shape.groups);
      for (int f = 1; f <= 3; ++f)
        for (int x = 1; x <= 5; ++x) {
          SCOPED_TRACE(std::to_string(decks) + " decks, " + std::to_string(shape.playerCards) + " cards, paired " +
                       std::to_string(shape.pairedCardCount) + ", pattern " + std::to_string(f) + ", case " +
                       std::to_string(x));
          EXPECT_NEAR(b.suitPatternProbability(shape.playerCards, shape.pairedCardCount, f, x),
                      count.cell[f][x] / count.total, 1e-12);
        }
    }
  }
}

TEST(StudSetup, BoxTablesSetTheSharesAndTheEvaluatorSettings) {
  StudSettings s = standardSettings();
  s.side.openExchangeThreshold = 14;
  StudBoxTables t;
  t.build(s, 1);
  EXPECT_DOUBLE_EQ(t.setup.straightFlushShare, 40.0 / 2598960);
  EXPECT_NEAR(t.setup.flushShare, 5108.0 / 2598960, 1e-15);
  EXPECT_EQ(t.setup.openExchangeCode, 1001);
  EXPECT_DOUBLE_EQ(t.binomial(47, 5), 1533939.0);
  EXPECT_EQ(t.dealerRules.deckCount, 1);
  EXPECT_EQ(t.dealerRules.kickerWeight, 1);
  EXPECT_EQ(t.dealerRules.handTables, &t.hands);
  EXPECT_FALSE(t.hands.hasFourCardTable());
  // Straights are worth their second-highest card; the wheel ranks with 2-6.
  EXPECT_DOUBLE_EQ(t.hands.handValue(0, 14, 5, 4, 3, 2, 9), 505.0);
  EXPECT_DOUBLE_EQ(t.hands.handValue(0, 6, 5, 4, 3, 2, 9), 505.0);
  EXPECT_DOUBLE_EQ(t.hands.handValue(1, 14, 13, 12, 11, 10, 9), 913.0);

  s.side.openExchangeThreshold = 1;
  s.playerCards = 4;
  s.deckComposition.fill(8);
  t.build(s, 2);
  EXPECT_EQ(t.setup.openExchangeCode, 202);
  EXPECT_TRUE(t.hands.hasFourCardTable());
  EXPECT_EQ(t.dealerRules.deckCount, 2);
  EXPECT_DOUBLE_EQ(t.dealerRules.pairFlushShare, 1.0 / (64 * 7));
  EXPECT_DOUBLE_EQ(t.setup.straightFlushShare, 40.0 * 32 / t.binomial(104, 5));
}

}  // namespace
