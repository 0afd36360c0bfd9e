/*
 * Builds, for one number of boxes, the tables every pass reads, in the order each needs the last:
 * the option set-up, binomial rows sized to the deck, flush shares, small tables, hand-value
 * tables, the seven-card values when that game is on, and last the dealer evaluator's rules, wired
 * to those tables. Two free functions turn the resolved set-up into hand-table settings and
 * evaluator rules.
 */
#include "stud_solver/box_tables.h"

#include <algorithm>

namespace ps {

HandTableSettings handTableSettingsFor(const StudBoxSetup& s) {
  const StudSettings& o = s.options;
  HandTableSettings h;
  h.kickerWeight = s.kickerWeight;
  h.aceKingRule = static_cast<AceKingRule>(o.aceKingRuleItem);
  h.wrapAroundStraight = o.wrapAroundStraight;
  h.standingQualifier = s.standingQualifier;
  h.playerCards = o.playerCards;
  h.doubleCombinations = o.doubleCombinations;
  h.doubleCombinationPays = o.side.doubleCombinationPays;
  h.dealerCards = o.dealerCards;
  h.openDealerCards = o.openDealerCards;
  // A four-card table is needed when the player holds four cards, when the dealer shows four, or
  // when files are written with information exchange at more than one box.
  h.fourCardTable = o.playerCards == 4 || o.openDealerCards == 4 ||
                    (o.writeFiles && o.informationExchange == 1 && s.boxes > 1);
  return h;
}

// The order matters: setup.build fixes deckCount and deckSize, which size the binomial rows, which
// the flush shares read, and sevenCards allocates from the finished hand tables.
void StudBoxTables::build(const StudSettings& settings, int boxCount, int threads) {
  setup.build(settings, boxCount);
  // Rows for every pool a situation can count from: a deck with more cards
  // than its rounded number of decks holds (65 cards still count as one
  // deck) needs rows up to its own size, else its pools read C(N, j) = 0.
  binomial.fill(std::max(52 * setup.deckCount, setup.deckSize));
  setup.straightFlushShare = ps::straightFlushShare(setup.deckCount, binomial);
  setup.flushShare = ps::flushShare(setup.deckCount, binomial);
  setupTables.fill();
  const HandTableSettings hs = handTableSettingsFor(setup);
  // Counted before hands.build, so the figure is ready if that build throws std::bad_alloc.
  handBytes_ = HandValueTables::bytesNeeded(hs);
  hands.build(hs, threads);
  const StudSettings& o = setup.options;
  // Seven cards: the sixth card bought after the one-card exchange, then a
  // seventh as the third stage.
  if (o.anySecondExchange() && o.sixthCardAfterExchange1 && o.exchangeAvailable[ThirdExchange] &&
      o.afterSixthCard == SeventhCard) {
    handBytes_ += SevenCardValues::bytesNeeded();
    sevenCards.allocate(hands, o.doubleCombinations);
  } else {
    sevenCards.release();
  }

  dealerRules = dealerRulesFor(setup);
  // These point at this object's own members, so the rules stay valid only while this
  // StudBoxTables is not copied or moved.
  dealerRules.binomial = &binomial;
  dealerRules.setup = &setupTables;
  dealerRules.handTables = &hands;
  dealer = DealerEvaluator(dealerRules);
}

// Copies the set-up's resolved options under the evaluator's names; the flush shares come from the
// deck count.
DealerRules dealerRulesFor(const StudBoxSetup& setup) {
  const StudSettings& o = setup.options;
  const int d = setup.deckCount;
  DealerRules r;
  r.deckCount = d;
  r.deckSize = setup.deckSize;
  r.deckComposition = o.deckComposition;
  r.playerCards = o.playerCards;
  r.openDealerCards = o.openDealerCards;
  r.dealerCards = o.dealerCards;
  r.dealerDraws = o.dealerDraws;
  r.dealerDiscards = o.dealerDiscards;
  r.deucesBeatAnyPair = o.deucesBeatAnyPair;
  r.wrapAroundStraight = o.wrapAroundStraight;
  r.aceKingVersusAceKing = o.aceKingTieSwitch;
  r.aceKingPaysEven = o.aceKingPaysEven;
  r.maxPayout = o.maxPayout;
  r.kickerWeight = setup.kickerWeight;
  r.pairFlushShare = pairFlushShare(d);
  r.twoPairsFlushShare = twoPairsFlushShare(d);
  r.tripsFlushShare = tripsFlushShare(d);
  r.insurance = o.insurance;
  r.insuranceFrom = o.insuranceFrom;
  r.insurancePayout = o.insurancePayout;
  r.insuranceExtraAnte = o.insuranceExtraAnte;
  r.insuranceWithoutAnte = o.insuranceWithoutAnte;
  r.insuranceCost = o.insuranceCost;
  r.safeInsurance = o.safeInsurance;
  r.insuranceOrBuy = o.insuranceOrBuy;
  r.buyGame = o.buyGame;
  r.buyGameCost = o.buyGameCost;
  r.buyWithoutAnte = o.buyWithoutAnte;
  r.buyBlind = o.buyBlind;
  r.bonusSecondBuy = o.bonusSecondBuy;
  r.paidSecondBuy = o.paidSecondBuy;
  r.secondBuyCost = o.secondBuyCost;
  r.deckPairFactor = setup.purchaseScale;
  r.minBetValue = o.minBet;
  r.purchaseShares = setup.purchaseShares;
  r.informationExchange = o.informationExchange;
  r.simplifiedAlgorithm = o.simplifiedAlgorithm;
  r.viewFourDealerCards = o.viewFourDealerCards;
  r.viewFourDealerCardsCost = o.viewFourDealerCardsCost;
  return r;
}

}  // namespace ps
