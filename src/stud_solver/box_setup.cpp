#include "stud_solver/box_setup.h"

#include <cmath>

#include "stud_eval/hand_tables.h"

namespace ps {

void StudBoxSetup::build(const StudSettings& settings, int boxCount) {
  options = settings;
  StudSettings& o = options;
  boxes = boxCount;
  standingQualifier = o.minGameCode[NoExchange];

  kickerWeight = 1;
  strategyTablesDue = o.writeFiles && o.openDealerCards <= 2 ? 1 : 0;
  openExchangeCode = static_cast<int>(o.side.openExchangeHandValue());

  deckSize = o.deckSize();
  deckCount = o.deckCount();
  const int d = deckCount;
  purchaseScale = ((4.0 * d - 1) * 4 / (52.0 * d - o.playerCards)) / 12 * 47;

  // A purchase "after the second exchange" is not a purchase of the dealt hand.
  if (o.buyAfterSecondExchange) o.buyGame = 0;
  if (!(o.simplifiedAlgorithm == 0 && o.openDealerCards == 1 && o.dealerCards == 5)) kickerWeight = 0;
  if (o.anteNotPaid[NoExchange]) o.buyWithoutAnte = true;
  if (o.openDealerCards != 1) o.viewFourDealerCards = 0;
  if (o.openDealerCards >= 3) {
    o.informationExchange = 0;
    o.simplifiedAlgorithm = 0;
  }
  if (o.openDealerCards == 5) {
    o.buyGame = 0;
    o.insurance = 0;
  }
  if (o.openDealerCards == 0) o.informationExchange = 0;

  // A bought game is completed by a sixth card unless the dealer holds five
  // cards and throws away his highest or lowest one to draw.
  const bool sixthCard = !(o.dealerCards == 5 && o.dealerDiscards < 6);
  purchaseShares = loadBuyGameShares(sixthCard, o.dealerDiscards, standingQualifier, o.openDealerCards != 0);
  if (o.openDealerCards == 0) {
    // Without an open card the loss for an open 2 stands for every deal.
    o.foldLossBeforeExchange[0] = o.foldLossBeforeExchange[2];
    o.foldLossAfterExchange[0] = o.foldLossAfterExchange[2];
  }
  fillSuitPatterns();
}

void StudBoxSetup::fillSuitPatterns() {
  const double d = deckCount;
  // The shares of a pair, two pairs and trips suited with the other cards.
  const double A = pairFlushShare(deckCount), E = tripsFlushShare(deckCount), H = twoPairsFlushShare(deckCount);
  auto& t = suitPattern_;
  for (auto& a : t)
    for (auto& b : a)
      for (auto& c : b) c.fill(0.0);
  // t[p - 4][pairedCardCount][suitPattern][oddCardCase]
  t[0][0][1][1] = 63.0 / 64;
  t[0][0][2][1] = 1.0 / 64;
  t[1][0][1][1] = 15.0 / 16;
  for (int x = 1; x <= 5; ++x) t[1][0][2][x] = 3.0 / 256;
  t[1][0][3][1] = 1.0 / 256;

  const double pairFour = 4 * A;
  t[0][2][1][1] = 1 - pairFour;
  t[0][2][2][1] = pairFour;
  const double B = 3 * d / (32 * (4 * d - 1)), C = 3 * (d - 1) / (64 * (4 * d - 1));
  t[1][2][1][1] = 1 - A - B - 3 * C;
  t[1][2][2][1] = B;
  for (int x = 2; x <= 4; ++x) t[1][2][2][x] = C;
  t[1][2][3][1] = A;

  const double tripsFour = 4 * E;
  t[0][3][1][1] = 1 - tripsFour;
  t[0][3][2][1] = tripsFour;
  const double F = 9 * d * (d - 1) / (16 * (4 * d - 1) * (4 * d - 2)),
               G = 3 * (d - 2) * (d - 1) / (16 * (4 * d - 1) * (4 * d - 2));
  t[1][3][1][1] = 1 - E - F - 2 * G;
  t[1][3][2][1] = F;
  t[1][3][2][2] = t[1][3][2][3] = G;
  t[1][3][3][1] = E;

  const double twoPairsFour = 4 * H;
  t[0][4][1][1] = 1 - twoPairsFour;
  t[0][4][2][1] = twoPairsFour;
  const double K = 3 * d * (d - 1) / (8 * (4 * d - 1) * (4 * d - 1)),
               L = 3 * (d - 1) * (d - 1) / (16 * (4 * d - 1) * (4 * d - 1));
  t[1][4][1][1] = 1 - H - 2 * K - L;
  t[1][4][2][1] = t[1][4][2][2] = K;
  t[1][4][2][3] = L;
  t[1][4][3][1] = H;
}

}  // namespace ps
