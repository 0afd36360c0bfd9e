// The pass set-up of the joker solver: options as the pass leaves them, the
// binomial table, the purchase shares and the strategy sums' shapes.
#include <gtest/gtest.h>

#include "joker_solver/joker_pass_setup.h"
#include "joker_solver/joker_strategy_sums.h"

namespace {

using ps::JokerPassSetup;
using ps::JokerSettings;

JokerSettings defaults() {
  JokerSettings s;
  for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 4;
  for (int r = 0; r <= 15; ++r) s.foldLossBeforeExchange[r] = s.foldLossAfterExchange[r] = -1.0;
  return s;
}

TEST(JokerPassSetup, OptionsAndConstantsOfThePass) {
  JokerSettings s = defaults();
  s.jokerCount = 4;
  s.fiftyThirdCard = 1;
  s.openDealerCards = 0;
  s.informationExchange = 1;
  s.anteNotPaid[ps::NoExchange] = 1;
  s.foldLossBeforeExchange[0] = -0.25;
  s.foldLossBeforeExchange[2] = -0.5;
  s.foldLossAfterExchange[2] = -0.75;
  auto setup = std::make_unique<JokerPassSetup>();
  setup->build(s, 3);
  const JokerSettings& o = setup->options;
  EXPECT_EQ(setup->boxes, 3);
  EXPECT_EQ(setup->deckSize, 52);  // the jokers are not counted, even as 53rd cards
  EXPECT_EQ(o.deckComposition[15], 4);
  EXPECT_EQ(o.informationExchange, 0);  // nothing to show without an open card
  EXPECT_EQ(o.buyWithoutAnte, 1);
  EXPECT_EQ(setup->kickerWeight, 0);  // the simplified algorithm splits ties
  // Without an open card the fold losses for an open deuce stand for every deal.
  EXPECT_EQ(o.foldLossBeforeExchange[0], -0.5);
  EXPECT_EQ(o.foldLossAfterExchange[0], -0.75);
  EXPECT_EQ(setup->buy.openCardExchanged[0], 1.0);
  // Every card, the jokers included, has its binomial row.
  EXPECT_EQ(setup->binomial.filledRows(), 56);
  EXPECT_DOUBLE_EQ(setup->binomial(56, 5), 3819816.0);
  EXPECT_EQ(setup->binomial(57, 1), 0.0);

  s = defaults();
  s.simplifiedAlgorithm = 0;
  s.informationExchange = 1;
  setup->build(s, 1);
  EXPECT_EQ(setup->kickerWeight, 1);
  EXPECT_EQ(setup->options.informationExchange, 1);
  EXPECT_EQ(setup->options.buyWithoutAnte, 0);
  EXPECT_EQ(setup->options.foldLossBeforeExchange[0], -1.0);  // the "для всех" value stays with an open card
  EXPECT_EQ(setup->buy.openCardExchanged[0], 0.0);
  EXPECT_EQ(setup->binomial.filledRows(), 53);
}

TEST(JokerPassSetup, AJokerShowingIsValuedLikeAnAce) {
  for (int discards : {1, 5, 6})
    for (int qualifier : {100, 209}) {
      JokerSettings s = defaults();
      s.dealerDiscards = discards;
      s.noExchangeQualifier = qualifier;
      auto setup = std::make_unique<JokerPassSetup>();
      setup->build(s, 1);
      const ps::BuyGameShares& b = setup->buy;
      for (const auto* shares : {&b.openCardExchanged, &b.flushDraw, &b.insideStraight, &b.openStraight,
                                 &b.aceHeld, &b.kingHeld})
        EXPECT_EQ((*shares)[15], (*shares)[14]) << discards << " " << qualifier;
      EXPECT_DOUBLE_EQ(b.flushDraw[15], discards == 6 ? 0.0588235 : 0.0117647);
    }
}

TEST(JokerStrategySums, ExtentsGrowWithTheJokersAndEveryArrayStartsAsItMust) {
  ps::JokerStrategySums sums;
  sums.allocate(4);
  EXPECT_EQ(sums.bytes(), ps::JokerStrategySums::bytesNeeded(4));
  // kb runs to the number of jokers + 3.
  EXPECT_EQ(sums.oneCardNoPair.gain.range(4).high, 7);
  EXPECT_EQ(sums.minimalHandCode.range(2).high, 7);
  EXPECT_EQ(sums.oneCardNoPair.gain.range(2).high, 13);  // ka1 up to J + 9
  EXPECT_EQ(sums.bluffGain.range(1).high, 7);             // four jokers reach kb 7 in the bluff tables too
  auto all = [](const auto& array, auto value) {
    for (auto v : array.values())
      if (v != value) return false;
    return !array.values().empty();
  };
  EXPECT_TRUE(all(sums.oneCardNoPair.weight, 1e-12));
  EXPECT_TRUE(all(sums.minimalHandWeight, 1e-12));
  EXPECT_TRUE(all(sums.bluffWeight, 1e-12));
  EXPECT_TRUE(all(sums.madeFlushStraight.weight, 1e-12));
  EXPECT_TRUE(all(sums.oneCardNoPair.gain, 0.0));
  EXPECT_TRUE(all(sums.threeCardNoPair.share, 0.0));
  EXPECT_TRUE(all(sums.oneCardNoPairCode, 100));
  EXPECT_TRUE(all(sums.minimalHandCode, 999));
  EXPECT_TRUE(all(sums.pairLimit, 0));
  EXPECT_EQ(sums.bluffGain.size(), 656u);
  // A cell no situation reached averages to 0.
  EXPECT_EQ(sums.twoCard.gain(3, 5, 7, 20) / sums.twoCard.weight(3, 5, 7, 20), 0.0);

  // A pass with one joker after one with four starts freshly sized.
  sums.oneCardNoPair.gain(1, 0, 0, 1, 0, 12) = 5;
  sums.allocate(1);
  EXPECT_EQ(sums.oneCardNoPair.gain.range(4).high, 4);
  EXPECT_TRUE(all(sums.oneCardNoPair.gain, 0.0));
  EXPECT_LT(sums.bytes(), ps::JokerStrategySums::bytesNeeded(4));
  sums.release();
  EXPECT_EQ(sums.bytes(), 0u);
}

}  // namespace
