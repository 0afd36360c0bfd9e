// Standing, the kind of play without exchange: the best Bet for the dealt
// hand (or the fold), the dealt hand's shape for the exchange statistics,
// and the situation's share of the pass's sums.
#include <algorithm>

#include "stud_solver/card_switch.h"
#include "stud_solver/situation_walker.h"

namespace ps {

void SituationWalker::standingValue() {
  setDealerPools();
  const double handValue = withDeucesRule(dealtHandValue_, o_.deucesBeatAnyPair);

  double search = -999, searchM2 = 0;
  OutcomeProbabilities played{};
  CategoryPays pays{};
  DealerQuery query;
  query.playerHandValue = handValue;
  query.remainingRankCounts = &unseenRanks_;
  query.remainingCardCounts = &suitCounts_;
  query.unseenCount = dealerSuitUnseen_;
  query.anteNotPaid = o_.anteNotPaid[NoExchange];
  query.doubleCombinationPay = dealtDoublePay_;
  query.winPays = &pays;
  query.noGamePays = &noGamePays_;
  query.royalNoGamePay = o_.royalNoGamePay;
  query.foldLosses = &foldBefore_;
  // The dealer's hands are counted once per qualifier and each Bet's play
  // value priced from the count; then the Bets chosen are priced in full:
  // the outcomes are those of the first Bet or of the last that raised the
  // value, the second moment and the options' values those of the last
  // that raised it.
  QualifierCounts counts;
  const auto setBet = [&](int bet) {
    int qualifier = o_.minGameCode[NoExchange];
    if (qualifier == 0) qualifier = o_.minGameByBetCode[std::clamp(bet, 1, 10)];
    for (int c = 0; c < kPayColumns; ++c) pays[c] = bet * o_.betPayTable[0][c] + 1;
    query.dealerQualifier = qualifier;
    query.betSize = bet;
    query.royalWinPay = bet * o_.royalBetPay[0] + 1;
  };
  dealer::BetChoice choice;
  choice.best = search;
  for (int bet = o_.minBet; bet <= o_.maxBet; ++bet) {
    setBet(bet);
    choice.consider(bet, t_.dealer.priceValue(ctx_, query, counts.at(t_.dealer, ctx_, query)));
    ++sums_.evaluatorCalls;
  }
  search = choice.best;
  const int valueBet = choice.valueBet, outcomeBet = choice.outcomeBet;
  const auto takeOptions = [&](const DealerResult& r) {
    searchM2 = r.playSecondMoment;
    standInsurance_ = r.insuranceValue;
    standPurchase_ = r.purchaseValue;
  };
  if (outcomeBet >= 0) {
    setBet(outcomeBet);
    const DealerResult r = t_.dealer.price(ctx_, query, counts.at(t_.dealer, ctx_, query));
    played = r.outcomes;
    if (valueBet == outcomeBet) {
      takeOptions(r);
    } else if (valueBet >= 0) {
      setBet(valueBet);
      takeOptions(t_.dealer.price(ctx_, query, counts.at(t_.dealer, ctx_, query)));
    }
  }
  const double standBetEv = search;
  standBetEv_ = search;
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
    standWin_ = played.winShare();
    standLoss_ = played.lossShare();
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
    return noPairStraightShape(P, p_, o_.exchangeAvailable[SixthCard] != 0);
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

// The decision between standing and the best kind of play, and the
// situation's share of every sum of the pass.
void SituationWalker::accumulate(const ExchangeSearchResult* exchanges) {
  SituationResult r;
  r.weight = playWeight_;
  r.category = std::clamp(static_cast<int>(dealtHandValue_ / 100), 0, 10);
  r.shape = handShape();
  // How often the dealer has no game, at the Bet the hand was valued with.
  r.dealerNoGame = noGameAtBetPlayed_;
  r.standing = {standValue_, standM2_, standWin_, standLoss_, standNoGame_, standFold_};
  if (exchanges) r.evaluatorCalls = exchanges->evaluatorCalls;
  // Standing stays when no kind of play was valued, whatever its value.
  PlayedOutcome played;
  if (exchanges != nullptr && exchanges->best.kind != 0 && !(exchanges->best.ev <= standValue_)) {
    const BestPlay& best = exchanges->best;
    const PlayShares& p = best.shares;
    played = {best.kind, best.ev, best.m2, &p.finalCategory, &p.win, &p.loss, &p.noGame, &p.fold,
              p.secondShare, p.secondGain};
    r.played = &played;
  }
  sums_.addSituation(r);
  if (o_.switchMode != 0) {
    if (r.played)
      recordForSwitch(played.value, played.moment);
    else
      recordForSwitch(standValue_, standM2_);
  }
}

// With switching: the decision's value by switch class, and in the last
// repeat of a one-box pass the value of the dealt hand itself.
void SituationWalker::recordForSwitch(double value, double m2) {
  const SwitchClass k =
      switchClassOf(dealtRanks_, p_, dealtHandValue_, suitPattern_ == 2, b1_, o_.exchangeAvailable[SixthCard] != 0);
  sums_.switchClassValue[k.cls][k.index] += playWeight_ * value;
  sums_.switchClassWeight[k.cls][k.index] += playWeight_;
  if (!recordsHands_) return;
  SwitchHandTable::Cell& cell =
      (*po_.switchHands)[SwitchHandTable::index(suitCaseOfPattern(p_, suitPattern_, oddCardCase_), dealtRanks_, b1_)];
  cell.value = value;
  cell.m2 = m2;
}

}  // namespace ps
