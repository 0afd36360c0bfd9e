#pragma once
// Insurance and the purchase of a game in the joker game: what each adds
// to the value E of betting a final hand and how it changes the second
// moment Q of the result. The standing hand and, later, every hand after
// an exchange are valued by the same routine with their own figures.
//
// The dealer's chance of a game after a purchase is not counted: it is
// estimated in closed form from the cards left, the draw shares of the
// dealer's open rank (loaded per pass) and fixed fractions of the draw.
#include "joker_solver/joker_pass_setup.h"

namespace ps {

// The hand being valued and its situation.
struct JokerOptionHand {
  double playerValue = 0;  // PV; c = int(PV / 100)
  double pay = 0;          // the win's total return as the pay table holds it (royal entries for 913 / 914)
  double noGamePay = 0;    // G
  double payout = 0;       // P = min(pay, maxPayout) - notPaid
  int buyWithoutAnte = 0;  // wB: the bought game pays without the ante
  int qualifier = 100;     // the dealer's minimum game
  // Cards left for the dealer: kings, aces, jokers, and of the open rank.
  int kings = 0, aces = 0, jokers = 0, openRankLeft = 0;
  // The dealer's outcome of the bet (playerWins with the low-qualifier wins).
  double noGame = 0, wins = 0, loses = 0;
  // Unseen-card figures: matching X, the dealer's other cards Y, the
  // unseen other cards Z.
  int matching = 0, dealerOther = 0, unseenOther = 0;
  int openCardMayBeJoker = 0;
  int openRank = 0;  // B: 0 none, 2..14, 15 a joker
};

// Adds insurance and the purchase to the bet value E and its second moment
// Q as the settings of the pass allow.
void addInsuranceAndPurchase(const JokerPassSetup& pass, const JokerOptionHand& hand, double& E, double& Q);

}  // namespace ps
