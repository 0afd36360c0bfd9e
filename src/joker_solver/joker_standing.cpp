// Standing, the play without exchange: the dealer's count against the dealt
// hand, the bet's value with insurance and the purchase of a game, the fold,
// and the situation's share of the pass's sums.
#include <algorithm>
#include <vector>

#include "joker_solver/joker_options.h"
#include "joker_solver/joker_walker.h"

namespace ps {

namespace {

// The pay column of a hand value: its category, or one of the two royal
// flushes (913 with a joker, 914 natural).
int payColumn(double value) {
  if (value == 913) return joker::PayRoyalWithJoker;
  if (value == 914) return joker::PayRoyalWithoutJoker;
  return std::clamp(static_cast<int>(value / 100), 0, 10);
}

}  // namespace

JokerBet jokerBet(const JokerSettings& o, double playerValue, bool holdsJoker, const JokerDealerOutcome& d) {
  // A win returns the ante and the Bet's pay (without the ante when it is
  // not paid), up to the largest payout; a tie returns the stakes.
  JokerBet b;
  const int column = payColumn(playerValue);
  const int notPaid = o.anteNotPaid[NoExchange] == 1 || (holdsJoker && o.jokerComboWithoutAnte == 1) ? 1 : 0;
  b.noGamePay = o.noGamePay[column];
  b.pay = o.betPayNoExchange[column];
  b.payout = std::min(b.pay, o.maxPayout) - notPaid;
  const double G = b.noGamePay, P = b.payout, bet1 = o.bet + 1.0;
  b.value = d.dealerNoGame * G - bet1 * d.playerLoses + d.playerWins * P;
  b.moment = d.dealerNoGame * G * G + bet1 * bet1 * d.playerLoses + d.playerWins * P * P;
  return b;
}

void JokerWalker::standing() {
  JokerUnseenInputs in;
  in.openRank = openRank_;
  in.jokerRank = jokerRank_;
  in.dealerDeck = dealerDeck_;
  in.deckComposition = o_.deckComposition.data();
  in.deckSize = s_.deckSize;
  in.fiftyThirdCard = o_.fiftyThirdCard;
  in.jokerCount = o_.jokerCount;
  in.showdownsAndJokers = o_.showdownsAndJokers;
  in.jokerRankMatchesJoker = t_.jokerRankMatchesJoker;
  in.informationExchange = o_.informationExchange == 1;
  in.boxes = s_.boxes;
  in.additionalCards = s_.additionalCards;
  in.openCardMayBeJoker = openCardMayBeJoker_;
  in.openRankSeen = openRankSeen_;
  in.otherSeen = otherSeen_;
  in.jokersSeen = jokersSeen_;
  in.unseen = unseenNow_;
  in.playerRanks = sorted_;
  std::vector<std::string> checks;
  const JokerUnseenFigures figures = jokerUnseenFigures(in, diagnosticCount_ < kJokerDiagnosticsPerUnit ? &checks : nullptr);
  for (const std::string& line : checks) diagnostic(line);

  JokerDealerQuery q;
  q.playerValue = playerValue_;
  q.qualifier = o_.noExchangeQualifier;
  q.openRank = openRank_;
  q.jokerRank = jokerRank_;
  q.deck = dealerDeck_;
  q.suits = suits_;
  setFlushSuits(q, openSuit_, o_.rules.plusFourToFlush);
  q.matchingRanks = matchingRanks(openRank_, jokerRank_, o_.showdownsAndJokers, t_.jokerRankMatchesJoker);
  q.otherBoxesRatio = openRank_ != 0 && o_.informationExchange == 1;
  q.dealerOtherCards = figures.dealerOther;
  q.unseenOtherCards = figures.unseenOther;
  counter_.count(t_.dealer, q);
  outcome_ = counter_.outcome(playerValue_, o_.noExchangeQualifier, s_.kickerWeight);

  const JokerBet bet = jokerBet(o_, playerValue_, jokers_ > 0, outcome_);
  const double pNG = outcome_.dealerNoGame, pW = outcome_.playerWins, pL = outcome_.playerLoses;
  double E = bet.value, Q = bet.moment;
  if (o_.insurance == 1 || o_.buyGame == 1) {
    JokerOptionHand h;
    h.playerValue = playerValue_;
    h.pay = bet.pay;
    h.noGamePay = bet.noGamePay;
    h.payout = bet.payout;
    h.buyWithoutAnte = o_.buyWithoutAnte;
    h.qualifier = o_.noExchangeQualifier;
    h.kings = dealerDeck_[13];
    h.aces = dealerDeck_[14];
    h.jokers = dealerDeck_[kJokerCode];
    h.openRankLeft = openRank_ ? dealerDeck_[openRank_] : 0;
    h.noGame = pNG;
    h.wins = pW;
    h.loses = pL;
    h.matching = figures.matching;
    h.dealerOther = figures.dealerOther;
    h.unseenOther = figures.unseenOther;
    h.openCardMayBeJoker = openCardMayBeJoker_;
    h.openRank = openRank_;
    addInsuranceAndPurchase(s_, h, E, Q);
  }

  const double foldLoss = o_.foldLossBeforeExchange[openRank_];
  if (foldLoss >= E && o_.blindExchange[NoExchange] == 0) {
    standValue_ = foldLoss;
    standMoment_ = foldLoss * foldLoss;
    standFold_ = 1;
    standWin_ = standLoss_ = standNoGame_ = 0;
  } else {
    standValue_ = E;
    standMoment_ = Q;
    standFold_ = 0;
    standWin_ = pW;
    standLoss_ = pL;
    standNoGame_ = pNG;
  }
}

void JokerWalker::accumulate() {
  const double w = weight_;
  const int c = std::clamp(static_cast<int>(playerValue_ / 100), 0, 10);
  // Standing is the decision until the kinds of play are valued.
  sums_.resultTable[FinalHandRow][c] += w;
  sums_.resultTable[WinRow][c] += w * standWin_;
  sums_.resultTable[LossRow][c] += w * standLoss_;
  sums_.resultTable[BetNoGameRow][c] += w * standNoGame_;
  sums_.resultTable[FoldRow][c] += w * standFold_;
  sums_.evSum += w * standValue_;
  sums_.evSquareSum += w * standMoment_;
  sums_.noGameSum += w * outcome_.dealerNoGame;
}

}  // namespace ps
