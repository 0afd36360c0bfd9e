#include "stud_solver/box_setup.h"

#include <cmath>

#include "stud/core/hand_tables.h"

namespace ps {

// Draw shares and preset probabilities of the purchase model, per open rank
// 2 .. A. Which vector fills which row depends on how the dealer completes a
// bought game (a sixth card, or a discard of his highest or lowest card and a
// draw) and on whether his minimum game is at most ace-king.
const std::array<RankVector, 18> kPurchaseVectors = {{
    {0.12409, 0.141559, 0.159099, 0.176711, 0.170948, 0.169028, 0.169028, 0.170948, 0.176711, 0.159099, 0.141559, 0.12409, 0.148908},
    {0.026727, 0.038259, 0.049838, 0.061465, 0.059544, 0.059544, 0.059544, 0.059544, 0.061465, 0.049838, 0.038259, 0.026727, 0.013364},
    {0.12395, 0.143177, 0.16249, 0.18189, 0.18189, 0.179775, 0.179775, 0.18189, 0.16038, 0.141071, 0.121849, 0.105847, 0.143036},
    {0.029412, 0.042111, 0.054867, 0.06768, 0.065565, 0.065565, 0.065565, 0.065565, 0.067528, 0.054744, 0.042017, 0.04005, 0.020025},
    {0.265625, 0.266219, 0.266816, 0.267416, 0.269663, 0.269663, 0.269663, 0.269663, 0.269058, 0.268456, 0.267857, 0, 1},
    {0.267857, 0.268456, 0.269058, 0.269663, 0.269663, 0.269663, 0.269663, 0.267416, 0.266816, 0.266219, 0.265625, 1, 0},
    {0, 0, 0, 0, 0, 0.00816, 0.028571, 0.069388, 0.140816, 0.254582, 0.424797, 0.667343, 1},
    {0.048109, 0.074319, 0.09661, 0.114958, 0.14521, 0.127059, 0.108908, 0.090756, 0.072605, 0.060381, 0.052224, 0.048109, 0.048109},
    {0.014032, 0.028121, 0.040254, 0.05042, 0.04437, 0.038319, 0.032269, 0.026218, 0.020168, 0.016102, 0.01406, 0.014032, 0.014032},
    {0, 0, 0, 0, 0, 0.00899, 0.034607, 0.076404, 0.154709, 0.269622, 0.466518, 1, 1},
    {0.052941, 0.0818, 0.106357, 0.126583, 0.159894, 0.139907, 0.11992, 0.093272, 0.075336, 0.061903, 0.052941, 0.063079, 0.063079},
    {0.015441, 0.030951, 0.044315, 0.055519, 0.048856, 0.042194, 0.035532, 0.02887, 0.022158, 0.017687, 0.015441, 0.021026, 0.021026},
    {1, 0.6687, 0.425662, 0.2551, 0.140816, 0.069388, 0.028571, 0.00816, 0, 0, 0, 0, 0},
    {0.050113, 0.050215, 0.054343, 0.062521, 0.074622, 0.092773, 0.110924, 0.129076, 0.14521, 0.130825, 0.112482, 0.090204, 0.064145},
    {0.014032, 0.012052, 0.012076, 0.014118, 0.018151, 0.024202, 0.030252, 0.036303, 0.04437, 0.036229, 0.026112, 0.014032, 0},
    {1, 0.6555, 0.405829, 0.2337, 0.121348, 0.053933, 0.017978, 0.00225, 0, 0, 0, 0, 0},
    {0.048529, 0.048638, 0.053179, 0.062181, 0.075505, 0.095492, 0.115479, 0.135466, 0.124083, 0.10833, 0.088235, 0.063079, 0.02403},
    {0.015441, 0.013265, 0.013295, 0.015545, 0.01999, 0.02665, 0.033311, 0.039973, 0.048747, 0.039795, 0.028676, 0.021026, 0},
}};

namespace {

void loadRow(std::array<double, 16>& row, int vector) {
  for (int r = 2; r <= 14; ++r) row[r] = kPurchaseVectors[vector - 1][r - 2];
}

}  // namespace

void StudBoxSetup::build(const StudSettings& settings, int boxCount) {
  options = settings;
  StudSettings& o = options;
  boxes = boxCount;
  standingQualifier = o.minGameCode[NoExchange];

  kickerWeight = 1;
  strategyTablesDue = o.writeFiles && o.openDealerCards <= 2 ? 1 : 0;
  openExchangeCode = static_cast<int>(o.side.openExchangeHandValue());

  deckSize = o.deckSize();
  deckCount = std::max(1, static_cast<int>(std::lround(deckSize / 52.0)));
  const int d = deckCount;
  purchaseScale = ((4.0 * d - 1) * 4 / (52.0 * d - o.playerCards)) / 12 * 47;

  // A purchase "after the second exchange" is not a purchase of the dealt hand.
  if (o.buyAfterSecondExchange) o.buyGame = 0;
  if (!(o.simplifiedAlgorithm == 0 && o.openDealerCards == 1 && o.dealerCards == 5)) kickerWeight = 0;
  if (o.anteNotPaid[NoExchange]) o.buyWithoutAnte = 1;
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

  fillPurchaseRows();
  if (o.openDealerCards == 0) {
    // Without an open card the loss for an open 2 stands for every deal.
    o.foldLossBeforeExchange[0] = o.foldLossBeforeExchange[2];
    o.foldLossAfterExchange[0] = o.foldLossAfterExchange[2];
  }
  fillSuitPatterns();
}

void StudBoxSetup::fillPurchaseRows() {
  const StudSettings& o = options;
  const int q = standingQualifier;
  for (auto& row : gamePurchaseTable) row.fill(0.0);
  probabilityPreset.fill(0.0);
  // A bought game is completed by a draw when the dealer holds five cards and
  // discards his highest or lowest one; otherwise by a sixth card.
  const bool dealerDraws = o.dealerCards == 5 && o.dealerDiscards < 6;
  for (int r = 2; r <= 14; ++r) gamePurchaseTable[1][r] = dealerDraws ? 0.0117647 : 0.0588235;
  if (!dealerDraws) {
    if (q <= 104) {
      loadRow(gamePurchaseTable[2], 4);
      loadRow(gamePurchaseTable[3], 3);
      loadRow(gamePurchaseTable[4], 5);
      loadRow(gamePurchaseTable[5], 6);
    } else {
      loadRow(gamePurchaseTable[2], 2);
      loadRow(gamePurchaseTable[3], 1);
    }
  } else if (o.dealerDiscards == 1 && q <= 104) {
    loadRow(probabilityPreset, 10);
    loadRow(gamePurchaseTable[2], 12);
    loadRow(gamePurchaseTable[3], 11);
  } else if (o.dealerDiscards == 1) {
    loadRow(probabilityPreset, 7);
    loadRow(gamePurchaseTable[2], 9);
    loadRow(gamePurchaseTable[3], 8);
  } else if (q > 104) {
    loadRow(probabilityPreset, 13);
    loadRow(gamePurchaseTable[2], 15);
    loadRow(gamePurchaseTable[3], 14);
  } else {
    loadRow(probabilityPreset, 16);
    loadRow(gamePurchaseTable[2], 18);
    loadRow(gamePurchaseTable[3], 17);
    loadRow(gamePurchaseTable[4], 5);
    loadRow(gamePurchaseTable[5], 6);
  }
  if (o.openDealerCards == 0) {
    probabilityPreset[0] = 1.0;
    for (int row = 1; row <= 3; ++row) {
      double sum = 0;
      for (int r = 2; r <= 14; ++r) sum += gamePurchaseTable[row][r];
      gamePurchaseTable[row][0] = sum / 13;
    }
    gamePurchaseTable[4][0] = gamePurchaseTable[5][0] = 0.3038537;
  }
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
