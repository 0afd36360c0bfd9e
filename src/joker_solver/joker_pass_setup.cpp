#include "joker_solver/joker_pass_setup.h"

namespace ps {

void JokerPassSetup::build(const JokerSettings& settings, int boxCount) {
  options = settings;
  JokerSettings& o = options;
  boxes = boxCount;
  kickerWeight = o.simplifiedAlgorithm ? 0 : 1;
  playerCards = 5;
  additionalCards = 0;
  // Without an open card there is nothing to show the other boxes.
  if (o.openDealerCards == 0) o.informationExchange = 0;

  o.deckComposition[15] = o.jokerCount;
  deckSize = o.deckSize();
  if (o.anteNotPaid[NoExchange]) o.buyWithoutAnte = true;
  binomial.fill(deckSize + o.jokerCount);

  buy = loadBuyGameShares(o.dealerDiscards == 6, o.dealerDiscards, o.noExchangeQualifier, o.openDealerCards != 0);
  // A joker showing is valued like a showing ace.
  for (auto* shares : {&buy.openCardExchanged, &buy.flushDraw, &buy.insideStraight, &buy.openStraight,
                       &buy.aceHeld, &buy.kingHeld})
    (*shares)[15] = (*shares)[14];
  for (int k = 1; k <= kJokerKindsOfPlay; ++k)
    offered[k] = o.exchangeAvailable[studKindOf(k)] == 1 && !(k == 6 && o.jokerCount >= 2);
  if (o.openDealerCards == 0) {
    // Without an open card the loss for an open deuce stands for every deal.
    o.foldLossBeforeExchange[0] = o.foldLossBeforeExchange[2];
    o.foldLossAfterExchange[0] = o.foldLossAfterExchange[2];
  }
}

bool JokerPassSetup::anyKindOffered() const {
  for (int k = 1; k <= kJokerKindsOfPlay; ++k)
    if (offered[k]) return true;
  return false;
}

}  // namespace ps
