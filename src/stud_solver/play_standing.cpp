// Standing, the kind of play without exchange: the best Bet for the dealt
// hand (or the fold), the dealt hand's shape for the exchange statistics,
// and the situation's share of the pass's sums.
#include <algorithm>

#include "stud_solver/situation_walker.h"

namespace ps {

void SituationWalker::standingValue() {
  setDealerPools();
  const double handValue = withDeucesRule(dealtHandValue_, o_.deucesBeatAnyPair);
  const int variants = o_.exchangeAvailable[Exchange5] ? 3 : 1;
  const double variantValue[4] = {0, handValue, 600.0, 900.0};

  double search = -999, searchM2 = 0;
  OutcomeProbabilities played{};
  bool playedSet = false;
  CategoryPays pays{};
  DealerQuery query;
  query.remainingRankCounts = &unseenRanks_;
  query.remainingCardCounts = &suitCounts_;
  query.unseenCount = dealerSuitUnseen_;
  query.anteNotPaid = o_.anteNotPaid[NoExchange];
  query.doubleCombinationPay = dealtDoublePay_;
  query.winPays = &pays;
  query.noGamePays = &noGamePays_;
  query.royalNoGamePay = o_.royalNoGamePay;
  query.foldLosses = &foldBefore_;
  for (int bet = o_.minBet; bet <= o_.maxBet; ++bet) {
    int qualifier = o_.minGameCode[NoExchange];
    if (qualifier == 0) qualifier = o_.minGameByBetCode[std::clamp(bet, 1, 10)];
    for (int c = 0; c < kPayColumns; ++c) pays[c] = bet * o_.betPayTable[0][c] + 1;
    query.dealerQualifier = qualifier;
    query.betSize = bet;
    query.royalWinPay = bet * o_.royalBetPay[0] + 1;
    for (int v = 1; v <= variants; ++v) {
      query.playerHandValue = variantValue[v];
      const DealerResult r = EvaluateDealerOutcomes(ctx_, query);
      if (r.status == DealerOutcomeStatus::NotAvailableYet) throw StudEvaluatorMissing(r.missingPart);
      const double ev = r.playExpectedValue, m2 = r.playSecondMoment;
      if (v == 1) {
        if (ev > search || !playedSet) {
          if (ev > search) {
            search = ev;
            searchM2 = m2;
          }
          played = r.outcomes;
          playedSet = true;
        }
      } else if (ev > search) {
        (v == 2 ? genericFlushEv_ : genericStraightFlushEv_) = ev;
        (v == 2 ? genericFlushM2_ : genericStraightFlushM2_) = m2;
      }
    }
  }
  const double standBetEv = search;
  noGameAtBetPlayed_ = played.dealerNoGame;

  const double foldLoss = foldBefore_[b1_];
  const bool foldsOnValue = foldLoss >= standBetEv && !o_.blindExchange[NoExchange];
  const bool foldsNoBluff = o_.noBluff && o_.minGameCode[NoExchange] > handValue;
  if (foldsOnValue || foldsNoBluff) {
    standValue_ = foldLoss;
    standM2_ = foldLoss * foldLoss;
    standFold_ = 1;
    standWin_ = standLoss_ = standNoGame_ = 0;
  } else {
    standValue_ = standBetEv;
    standM2_ = searchM2;
    standWin_ = played.playerWins;
    standLoss_ = played.playerLoses;
    standNoGame_ = played.dealerNoGame;
    standFold_ = 0;
  }
}

HandShape SituationWalker::handShape() const {
  const int* P = dealtRanks_;
  const int c = static_cast<int>(dealtHandValue_ / 100);
  const bool five = p_ == 5;
  const int lowEnd = P[p_ - 2];  // the (playerCards - 2)-th rank
  auto offSuit = [&](int position) { return dealtCards_[position] % 10 != commonSuit_; };
  if (c < 2) {
    if (suitPattern_ == 2) {
      if ((P[1] - P[4] <= 4 && (!five || offSuit(5))) || (five && P[2] - P[5] <= 4 && offSuit(1)) ||
          (P[1] == 14 && lowEnd <= 5 && (!five || offSuit(2))))
        return FourStraightFlushNoPair;
      return FourFlushNoPair;
    }
    if ((P[1] - P[4] == 3 && P[1] != 14) || (five && P[2] - P[5] == 3)) return TwoWayStraightNoPair;
    if (o_.exchangeAvailable[SixthCard] && five &&
        ((P[1] - P[5] == 6 && P[2] - P[4] == 2 && P[1] - P[2] == 2) ||
         (P[1] == 14 && P[2] == 7 && P[3] == 5 && P[5] == 3)))
      return TwoWayStraightNoPair;
    if (P[1] - P[4] <= 4 || (five && P[2] - P[5] == 4)) return OneWayStraightNoPair;
    if (P[1] == 14 && lowEnd <= 5) return OneWayStraightNoPair;
    return OtherNoPair;
  }
  if (c == 2) {
    const bool aceLow = five && ((P[1] == 14 && P[2] <= 5) || (P[2] == 14 && P[3] <= 5));
    if (suitPattern_ == 2)
      return (P[1] - P[5] <= 4 || aceLow) ? FourStraightFlushWithPair : FourFlushWithPair;
    if (P[1] - P[5] == 3 && P[1] != 14) return TwoWayStraightWithPair;
    if (P[1] - P[5] <= 4 || aceLow) return OneWayStraightWithPair;
    return dealtHandValue_ < 200 + b1_ ? LowPair : HighOrEqualPair;
  }
  if (c >= 9) return StraightFlushOrBetterShape;
  return static_cast<HandShape>(TwoPairsShape + (c - 3));
}

void SituationWalker::accumulate() {
  const double w = playWeight_;
  const int c = std::clamp(static_cast<int>(dealtHandValue_ / 100), 0, 10);
  sums_.exchangeShare[handShape()][NoExchange] += w;
  // Standing is the decision until the kinds of play are valued.
  const double bestEv = standValue_, bestM2 = standM2_;
  sums_.resultTable[FinalHandRow][c] += w;
  sums_.resultTable[WinRow][c] += w * standWin_;
  sums_.resultTable[LossRow][c] += w * standLoss_;
  sums_.resultTable[BetNoGameRow][c] += w * standNoGame_;
  sums_.resultTable[FoldRow][c] += w * standFold_;
  sums_.evSum += w * bestEv;
  sums_.evSquareSum += w * bestM2;
  // How often the dealer has no game, at the Bet the hand was valued with.
  sums_.noGameSum += w * noGameAtBetPlayed_;
}

}  // namespace ps
