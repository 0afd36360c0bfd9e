#pragma once
// What betting a hand is worth in the joker game: the bet itself against
// the dealer's outcome, then insurance and the purchase of a game, which
// add to the value E of betting and change the second moment Q of the
// result. The standing hand, every hand after an exchange and every cell of
// the simplified algorithm's tables are valued by the same routines, each
// with its own pays and figures.
//
// The dealer's chance of a game after a purchase is not counted: it is
// estimated in closed form from the cards left, the draw shares of the
// dealer's open rank (loaded per pass) and fixed fractions of the draw.
#include "joker_solver/joker_dealer.h"
#include "joker_solver/joker_pass_setup.h"

namespace ps {

// The bet on a hand (the ante and the Bet) against the dealer's outcome.
struct JokerBet {
  double pay = 0;        // what a win returns as the pay table holds it
  double noGamePay = 0;  // G
  double payout = 0;     // P: the win's return up to the largest payout, less the ante when not paid
  double value = 0;      // E
  double moment = 0;     // Q: its second moment
};

// The pay column of a hand value: its category, or one of the two royal
// flushes (913 with a joker, 914 natural).
int jokerPayColumn(double playerValue);

// The bet with a row of Bet pays (totals, by pay column) and the ante not
// paid on a win (notPaid 1).
JokerBet jokerBet(const JokerSettings& o, const JokerPayRow& pays, int notPaid, double playerValue,
                  const JokerDealerOutcome& d);
// The bet of standing: the pays without exchange; the ante is not paid when
// standing's box says so, or for a hand with a joker under "комбинации с
// джокером без антэ".
JokerBet jokerBet(const JokerSettings& o, double playerValue, bool holdsJoker, const JokerDealerOutcome& d);
// Whether the ante is paid on a win after kind k (1..6) with a final hand
// that holds a joker or not: under "комбинации с джокером без антэ" exactly
// a hand with a joker wins without it, else the kind's "Не платят антэ"
// box decides. 1: not paid.
int jokerFinalHandNotPaid(const JokerSettings& o, int k, bool holdsJoker);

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
  bool mayBuy = true;  // the purchase is valued (after an exchange only for a hand above 0)
};

// The hand of a bet against a deal: the cards left for the dealer by rank
// 2..15 and the unseen-card figures.
JokerOptionHand jokerOptionHand(double playerValue, const JokerBet& bet, const JokerDealerOutcome& d,
                                const int* dealerDeck, const JokerUnseenFigures& figures, int openRank,
                                int openCardMayBeJoker, int qualifier, int buyWithoutAnte);

// Adds insurance and the purchase to the bet value E and its second moment
// Q as the settings of the pass allow.
void addInsuranceAndPurchase(const JokerPassSetup& pass, const JokerOptionHand& hand, double& E, double& Q);

}  // namespace ps
