#include "joker_solver/joker_options.h"

#include <algorithm>

#include "joker_solver/joker_hand_values.h"

namespace ps {

namespace {

// a / b, or 0 when there is nothing to divide by (no card left to draw).
double share(double a, double b) { return b > 0 ? a / b : 0.0; }

// The purchase model of one hand: the dealer's draws and chances.
class Purchase {
 public:
  Purchase(const JokerPassSetup& pass, const JokerOptionHand& hand)
      : pass_(pass), o_(pass.options), h_(hand), category_(static_cast<int>(hand.playerValue / 100)) {
    const int B = std::clamp(hand.openRank, 0, 15);
    pb_ = std::min(hand.pay - hand.buyWithoutAnte, o_.maxPayout);
    flush_ = pass.buy.flushDraw[B];
    inside_ = pass.buy.insideStraight[B];
    open_ = pass.buy.openStraight[B];
    const double left = hand.matching + hand.dealerOther;
    r4_ = 1 - share(hand.matching, left - 4);
    r5_ = 1 - share(hand.matching, left - 5);
    // A joker pairs the open card when a joker with a high card makes a
    // pair, unless the open card may itself be the joker.
    const int jokerPairs = hand.openCardMayBeJoker == 0 ? o_.rules.plusHighCard : 0;
    pairing_ = hand.jokers * jokerPairs + hand.openRankLeft;
    const int height = static_cast<int>(hand.playerValue) - 505;
    straight_ = height >= 0 && height <= 8 ? pass.setupTables.straightHeightShare(height, 0) : 0.0;
  }

  // The value of buying and its second moment (Gb, Qb), before the choice
  // against insurance.
  void value(double& gain, double& moment) const {
    gain = moment = 0;
    if (o_.buyBlind == 1) {
      blind(gain, moment);
      return;
    }
    const double q = gameChance(false);
    first(q, gain, moment);
    if (o_.paidSecondBuy == 1) second(q, gain, moment);
  }

 private:
  // The dealer's chance of a game after the purchase; `again` for the
  // second purchase (one card fewer to draw from).
  double gameChance(bool again) const {
    const int dd = o_.dealerDiscards;
    double q;
    if (o_.openDealerCards == 0) {
      q = (h_.jokers * o_.rules.plusHighCard + (dd == 6 ? 15 : 12)) / (again ? 46.0 : 47.0);
    } else {
      const double left = h_.matching + h_.dealerOther - (again ? 5 : 4);
      const double preset = pass_.buy.openCardExchanged[std::clamp(h_.openRank, 0, 15)];
      if (dd == 6)
        q = again ? share(pairing_ * 31.0 / 43, left) + 12.0 / 43 : share(pairing_ * 8.0 / 11, left) + 3.0 / 11;
      else if (again)
        q = (share(pairing_ * 34.0 / 43, left) + 9.0 / 43) * (1 - preset) +
            (1 - share(pairing_, left)) * 12.0 / 43 * preset;
      else
        q = (share(pairing_ * 35.0 / 44, left) + 9.0 / 44) * (1 - preset) +
            (1 - share(pairing_, left)) * 12.0 / 44 * preset;
    }
    if (category_ == 7) q *= 1.02;
    if (category_ == 8) q *= 1.07;
    // A dealer who qualifies with ace-king: the card bought may pair his
    // ace with a king or his king with an ace.
    if ((dd == 5 || dd == 6) && h_.qualifier <= 104) {
      const int B = std::clamp(h_.openRank, 0, 15);
      const double partners = B == 13   ? h_.aces
                              : B >= 14 ? h_.kings
                                        : h_.kings * pass_.buy.aceHeld[B] + h_.aces * pass_.buy.kingHeld[B];
      const int o = o_.openDealerCards;
      q += (1 - flush_ / 4) * (1 - share(h_.matching, h_.matching + h_.dealerOther - 5 + o)) *
           share(partners, h_.unseenOther - 5 + o);
    }
    return q;
  }

  // The draw terms of one purchase, by the dealer's draw: flush, open-ended
  // and inside straight. `cards` is 44 (first) or 43 (second purchase),
  // `r` its r4 or r5; what a draw term is worth depends on the hand.
  struct Draws {
    double flush, open, inside;
  };
  Draws drawTerms(double q, double cards, double r, double factor, double cost) const {
    const double bet1 = o_.bet + 1.0, w = straight_;
    const double pb = pb_;
    auto improves = [&](double outs) { return (q + r * outs / cards) * pb * factor - cost; };
    auto beats = [&](double outs) { return factor * (pb * q - r * outs / cards * (bet1)) - cost; };
    if (category_ >= 7) return {improves(9), improves(8), improves(4)};
    if (category_ == 6)
      return {factor * (pb * (q + r * 9 / (2 * cards)) - r * 9 / (2 * cards) * bet1) - cost, improves(8),
              improves(4)};
    if (category_ == 5) {
      auto split = [&](double outs) {
        return factor * (pb * (q + r * outs / cards * w) - (1 - w) * r * outs / cards * bet1) - cost;
      };
      return {beats(9), split(8), split(4)};
    }
    return {beats(9), beats(8), beats(4)};
  }

  void first(double q, double& gain, double& moment) const {
    const double cost = o_.buyGameCost, pNG = h_.noGame;
    const double f2 = o_.bonusSecondBuy == 1 ? 1 + r4_ * 3 / 44 : 1.0;
    if (q * pb_ * f2 - cost > 1) {
      gain = (q * pb_ * f2 - 1 - cost) * (1 - flush_ - open_ - inside_) * pNG;
      moment = ((1 - f2 * q) * cost * cost + f2 * q * (pb_ - cost) * (pb_ - cost)) * pNG;
    }
    const Draws t = drawTerms(q, 44, r4_, f2, cost);
    if (t.flush > 1) gain += (t.flush - 1) * pNG * flush_;
    if (t.open > 1) gain += (t.open - 1) * pNG * open_;
    if (t.inside > 1) gain += (t.inside - 1) * pNG * inside_;
  }

  void second(double q, double& gain, double& moment) const {
    const double cost = o_.secondBuyCost, pNG = h_.noGame;
    const double q2 = gameChance(true);
    if (pb_ * q2 - cost > 0) {
      gain += (pb_ * q2 - cost) * (1 - q) * (1 - flush_ - open_ - inside_) * pNG;
      moment += ((1 - q2) * cost * cost + q2 * (pb_ - cost) * (pb_ - cost)) * (1 - q) * pNG;
    }
    const Draws t = drawTerms(q2, 43, r5_, 1.0, cost);
    if (t.flush > 0) gain += t.flush * (35.0 / 44 - q) * pNG * flush_;
    if (t.open > 0) gain += t.open * (36.0 / 44 - q) * pNG * open_;
    if (t.inside > 0) gain += t.inside * (40.0 / 44 - q) * pNG * inside_;
  }

  void blind(double& gain, double& moment) const {
    double q = gameChance(false), beaten;
    const double F = flush_, Fo = open_, Fg = inside_, w = straight_, r = r4_;
    if (category_ >= 7) {
      beaten = 0;
      q += (9.0 / 44 * F + 8.0 / 44 * Fo + 4.0 / 44 * Fg) * r;
    } else if (category_ == 6) {
      beaten = r * 9.0 / 88 * F;
      q += (9.0 / 88 * F + 8.0 / 44 * Fo + 4.0 / 44 * Fg) * r;
    } else if (category_ == 5) {
      q += (8.0 / 44 * Fo + 4.0 / 44 * Fg) * r * w;
      beaten = r * ((8.0 / 44 * Fo + 4.0 / 44 * Fg) * (1 - w) + 9.0 / 44 * F);
    } else {
      beaten = (9.0 / 44 * F + 8.0 / 44 * Fo + 4.0 / 44 * Fg) * r;
    }
    if (o_.bonusSecondBuy == 1) {
      q *= 1 + r * 3 / 44;
      beaten *= 1 + r * 3 / 44;
    }
    const double bet1 = o_.bet + 1.0, pNG = h_.noGame, cost = o_.buyGameCost;
    const double t = (pb_ * q - 1 - beaten * bet1) * pNG - cost;
    if (t > 0) {
      gain = t;
      moment = (q * pb_ * pb_ + beaten * bet1 * bet1) * pNG - cost * cost;
    }
  }

  const JokerPassSetup& pass_;
  const JokerSettings& o_;
  const JokerOptionHand& h_;
  int category_;
  double pb_ = 0;                          // what a bought game pays
  double flush_ = 0, open_ = 0, inside_ = 0;  // the dealer's draw shares F, Fo, Fg
  double r4_ = 0, r5_ = 0;                 // the bought card misses the open card's rank
  double pairing_ = 0;                     // cards that pair the open card
  double straight_ = 0;                    // the player's straight height against a straight draw
};

}  // namespace

int jokerPayColumn(double value) {
  if (value == kRoyalWithJoker) return joker::PayRoyalWithJoker;
  if (value == kNaturalRoyal) return joker::PayRoyalWithoutJoker;
  return std::clamp(static_cast<int>(value / 100), 0, 10);
}

JokerBet jokerBet(const JokerSettings& o, const JokerPayRow& pays, int notPaid, double playerValue,
                  const JokerDealerOutcome& d) {
  // A win returns the ante and the Bet's pay (without the ante when it is
  // not paid), up to the largest payout; a tie returns the stakes.
  JokerBet b;
  const int column = jokerPayColumn(playerValue);
  b.noGamePay = o.noGamePay[column];
  b.pay = pays[column];
  b.payout = std::min(b.pay, o.maxPayout) - notPaid;
  const double G = b.noGamePay, P = b.payout, bet1 = o.bet + 1.0;
  b.value = d.dealerNoGame * G - bet1 * d.playerLoses + d.playerWins * P;
  b.moment = d.dealerNoGame * G * G + bet1 * bet1 * d.playerLoses + d.playerWins * P * P;
  return b;
}

JokerBet jokerBet(const JokerSettings& o, double playerValue, bool holdsJoker, const JokerDealerOutcome& d) {
  const int notPaid = o.anteNotPaid[NoExchange] == 1 || (holdsJoker && o.jokerComboWithoutAnte == 1) ? 1 : 0;
  return jokerBet(o, o.betPayNoExchange, notPaid, playerValue, d);
}

int jokerFinalHandNotPaid(const JokerSettings& o, int k, bool holdsJoker) {
  if (o.jokerComboWithoutAnte == 1) return holdsJoker ? 1 : 0;
  return o.anteNotPaid[studKindOf(k)] == 1 ? 1 : 0;
}

JokerOptionHand jokerOptionHand(double playerValue, const JokerBet& bet, const JokerDealerOutcome& d,
                                const int* deck, const JokerUnseenFigures& figures, int openRank,
                                int openCardMayBeJoker, int qualifier, int buyWithoutAnte) {
  JokerOptionHand h;
  h.playerValue = playerValue;
  h.pay = bet.pay;
  h.noGamePay = bet.noGamePay;
  h.payout = bet.payout;
  h.buyWithoutAnte = buyWithoutAnte;
  h.qualifier = qualifier;
  h.kings = deck[13];
  h.aces = deck[14];
  h.jokers = deck[kJokerCode];
  h.openRankLeft = openRank ? deck[openRank] : 0;
  h.noGame = d.dealerNoGame;
  h.wins = d.playerWins;
  h.loses = d.playerLoses;
  h.matching = figures.matching;
  h.dealerOther = figures.dealerOther;
  h.unseenOther = figures.unseenOther;
  h.openCardMayBeJoker = openCardMayBeJoker;
  h.openRank = openRank;
  return h;
}

void addInsuranceAndPurchase(const JokerPassSetup& pass, const JokerOptionHand& h, double& E, double& Q) {
  const JokerSettings& o = pass.options;
  const double pNG = h.noGame, pW = h.wins, pL = h.loses, G = h.noGamePay;
  const double bet1 = o.bet + 1.0;
  // Insurance against a dealer without a game.
  double insuranceGain = 0, insuranceMoment = Q;
  if (o.insurance == 1 && h.playerValue >= o.insuranceFrom) {
    const double insured = std::min(h.pay - 1 + o.insuranceExtraAnte, o.maxPayout) * o.insurancePayout;
    const double C = o.insuranceCost, wA = o.insuranceWithoutAnte, s = o.safeInsurance;
    const double gain = (insured - wA) * pNG - C - insured * ((1 - pNG) - s * ((1 - pNG) - pW));
    if (gain > 0) {
      insuranceGain = gain;
      const double a = insured + G - wA - C, b = bet1 + C + (1 - s) * insured, c = h.payout - C - insured;
      insuranceMoment = a * a * pNG + b * b * pL + c * c * pW;
      if (o.insuranceOrBuy == 0) {
        E += insuranceGain;
        Q = insuranceMoment;
      }
    }
  }
  if (o.insuranceOrBuy == 0 && o.buyGame == 0) return;
  // Buying a game; with "either insurance or a purchase" the better of the
  // two (insurance on a tie, and always when no game can be bought).
  double buyGain = 0, buyMoment = 0;
  if (o.buyGame == 1 && h.mayBuy) Purchase(pass, h).value(buyGain, buyMoment);
  if (buyGain > insuranceGain * o.insuranceOrBuy) {
    E += buyGain;
    Q += buyMoment - G * G * pNG;
  } else if (o.insuranceOrBuy == 1) {
    E += insuranceGain;
    Q = insuranceMoment;
  }
}

}  // namespace ps
