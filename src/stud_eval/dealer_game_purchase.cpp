// Buying a game ("покупка игры"): when the dealer has no game the player may
// pay buyGameCost antes so that the dealer changes his hand (throws away his
// highest or his lowest card and draws, or takes a sixth card) and may then
// qualify. The gain is estimated, not counted: from fixed drawing chances
// and from the shares of the dealer's no-game hands that one card completes
// (a four-flush, 9 outs; an open-ended straight draw, 8; an inside one, 4)
// or turns into an ace-king, which the solver loads per open rank.
//   blind            decided without seeing the dealer's hand;
//   after seeing     worth making only against some of his hands; a paid
//                    second purchase may follow when the first one fails;
//   a bonus second purchase ("бонусная(русский)") adds to either.
// With "либо страховка, либо покупка" only the better of the insurance and
// the purchase joins the play value.
#include <algorithm>
#include <cmath>

#include "stud_eval/dealer_branches.h"
#include "stud_eval/hand_values.h"

namespace ps::dealer {

namespace {

double ratio(double num, double den) { return den > 0 ? num / den : 0.0; }

// The purchase model's shares at the dealer's first open rank: of his
// no-game hands, those that one drawn card completes with 9 outs (four of a
// suit), 8 (an open straight draw) or 4 (an inside one), those that a drawn
// king (he holds an ace) or a drawn ace (he holds a king) turns into an
// ace-king, and the chance that the card he exchanges is his open one.
struct Shares {
  double nineOuts, eightOuts, fourOuts, kingDraw, aceDraw, preset;
};
Shares sharesAt(const DealerRules& rules, const DealerSituation& at) {
  const int r = rules.openDealerCards >= 1 ? std::clamp(at.dealerOpenRanks[0], 0, 14) : 0;
  const BuyGameShares& b = rules.purchaseShares;
  return {b.flushDraw[r], b.openStraight[r], b.insideStraight[r], b.aceHeld[r], b.kingHeld[r], b.openCardExchanged[r]};
}

// The dealer's chance of making a game that the player beats, after one
// purchase (`second`: after a second one, with one card fewer to draw from).
double gameChance(const DealerRules& rules, const DealerSituation& at, const DealerQuery& query, int category,
                  bool second) {
  const int open = rules.openDealerCards, K = at.openRankPool, P = at.dealerPool, U = at.unseenPool;
  const int rank = open >= 1 ? std::clamp(at.dealerOpenRanks[0], 0, 14) : 0;
  const Shares share = sharesAt(rules, at);
  const double preset = share.preset;
  double g;
  if (rules.dealerDiscards < 6 && rules.dealerCards == 5) {
    if (open == 1) {
      const double T = K + P - (second ? 5 : 4);
      g = second ? (ratio(K * 34.0 / 43, T) + 9.0 / 43) * (1 - preset) + (1 - ratio(K, T)) * 12.0 / 43 * preset
                 : (ratio(K * 35.0 / 44, T) + 9.0 / 44) * (1 - preset) + (1 - ratio(K, T)) * 12.0 / 44 * preset;
    } else {
      g = second ? 6.0 / 23 : 12.0 / 47;
    }
  } else if (open == 1) {
    g = second ? ratio(K * 31.0 / 43, K + P - 5) + 12.0 / 43 : ratio(K * 8.0 / 11, K + P - 4) + 3.0 / 11;
  } else {
    g = second ? 15.0 / 46 : 15.0 / 47;
  }
  if (category == 7) g *= 1.02;
  if (category == 8) g *= 1.07;
  if (rules.deckCount > 1) g *= rules.deckPairFactor;
  if (rules.dealerDiscards > 4 && query.dealerQualifier < 105) {
    // An ace-king qualifies: a drawn king to an ace, or an ace to a king.
    const RankCounts& cnt = *query.remainingRankCounts;
    const double R = 1 - ratio(K, K + P - 5 + open);
    const double partners =
        rank < 13 ? cnt[13] * share.kingDraw + cnt[14] * share.aceDraw : double(cnt[at.aceKingPartnerRank]);
    g += R * (1 - share.nineOuts * 0.25) * ratio(partners, U - 5 + open);
  }
  return g;
}

}  // namespace

void applyGamePurchase(const DealerOutcomeContext& context, const DealerQuery& query, const HandPays& pays,
                       DealerResult& result) {
  const DealerRules& rules = *context.rules;
  const DealerSituation& at = context.situation;
  const double v = pays.value;
  const int open = rules.openDealerCards, K = at.openRankPool, P = at.dealerPool;
  const Shares s = sharesAt(rules, at);
  // A player's straight 505..513 beats (k + 0.5) / 9 of the dealer's drawn
  // straights (ST); a wrap-around straight (504) none.
  const int height = static_cast<int>(v - 500) - 5;
  const double ST = v >= 500 && v < kFlush && height >= 0 && height <= 8
                        ? rules.setup->straightHeightShare(height, std::clamp(rules.dealerDiscards / 5, 0, 1))
                        : 0.0;

  const int a = (query.anteNotPaid == 1 || rules.buyWithoutAnte == 1) ? 1 : 0;
  const double m = std::trunc(std::min(query.doubleCombinationPay + pays.winPay - a, rules.maxPayout));
  const double b = pays.b, n = pays.noGamePay, d = result.outcomes.dealerNoGame;
  const double cost = rules.buyGameCost;
  double g = gameChance(rules, at, query, pays.category, false);
  double gain = 0, gainMoment = 0;

  if (rules.buyBlind == 1) {
    const double R4 = 1 - ratio(K, K + P - 4);
    const double draws = s.nineOuts * 9 / 44 + s.eightOuts * 8 / 44 + s.fourOuts * 4 / 44;
    double h;  // the dealer's chance of a game that beats the player
    if (v >= 700) {
      g += draws * R4;
      h = 0;
    } else if (v >= kFlush) {
      h = s.nineOuts * 9 / 44 * 0.5 * R4;
      g += (s.eightOuts * 8 / 44 + s.fourOuts * 4 / 44 + s.nineOuts * 9 / 44 * 0.5) * R4;
    } else if (v >= 500) {
      const double straightDraws = s.eightOuts * 8 / 44 + s.fourOuts * 4 / 44;
      g += straightDraws * R4 * ST;
      h = (s.nineOuts * 9 / 44 + straightDraws * (1 - ST)) * R4;
    } else {
      h = draws * R4;
    }
    if (rules.bonusSecondBuy == 1) {
      const double e = R4 * 3 / 44;
      g += g * e;
      h += h * e;
    }
    const double V = (m * g - b * h - n) * d - cost;
    result.purchaseValue = V;
    if (V > 0) {
      gain = V;
      gainMoment = (m * m * g + b * b * h) * d - cost * cost;
    }
  } else {
    const double e = 1 + rules.bonusSecondBuy * (1 - ratio(K, K + P - 4)) * 3 / 44;
    const double S0 = 1 - s.eightOuts - s.fourOuts - s.nineOuts;  // no-game hands without a draw
    // Buying against such a hand: the win pay when the bought game comes,
    // less the cost; it gives up the no-game pay n.
    const double buyReturn = m * e * g - cost;
    result.purchaseValue = S0 * d * (buyReturn - n);
    if (buyReturn > n) {
      gain = S0 * d * (buyReturn - n);
      gainMoment = (cost * cost * (1 - e * g) + e * g * (m - cost) * (m - cost)) * d;
    }
    // Against the drawing hands (9, 8 and 4 outs): the dealer's draw may
    // also beat the player.
    const double D = 47 - 3 * open;
    const double R5 = 1 - ratio(K, K + P - 5 + open);
    const double shares[3] = {s.nineOuts, s.eightOuts, s.fourOuts};
    const int outs[3] = {9, 8, 4};
    for (int i = 0; i < 3; ++i) {
      const double t = outs[i] / D * R5;
      double X;
      if (v >= 700 || (v >= kFlush && i > 0)) {
        X = m * e * (t + g) - cost;
      } else if (v >= kFlush) {
        const double t9 = 4.5 / D * R5;
        X = (m * (g + t9) - t9 * b) * e - cost;
      } else if (v >= 500 && i > 0) {
        X = (m * (t * ST + g) - t * b * (1 - ST)) * e - cost;
      } else {
        X = (m * g - t * b) * e - cost;
      }
      if (X > n) gain += d * shares[i] * (X - n);
      result.purchaseValue += d * shares[i] * (X - n);
    }
    if (rules.paidSecondBuy == 1) {
      // A second purchase when the first brought no game.
      const double sc = rules.secondBuyCost;
      const double g2 = gameChance(rules, at, query, pays.category, true);
      if (m * g2 - sc > 0) {
        gain += S0 * d * (1 - g) * (m * g2 - sc);
        gainMoment += (1 - g) * d * (sc * sc * (1 - g2) + g2 * (m - sc) * (m - sc));
      }
      const double R5b = 1 - ratio(K, K + P - 5);
      const double firstMissed[3] = {35.0 / 44, 0.8181818181818181, 10.0 / 11};
      for (int i = 0; i < 3; ++i) {
        const double u = R5b * outs[i] / 43;
        double Y;
        if (v >= 700 || (v >= kFlush && i > 0)) {
          Y = m * (u + g2) - sc;
        } else if (v >= kFlush) {
          const double u9 = R5b * 9 / 86;
          Y = m * (g2 + u9) - sc - u9 * b;
        } else if (v >= 500 && i > 0) {
          Y = m * (u * ST + g2) - sc - u * b * (1 - ST);
        } else {
          Y = m * g2 - sc - u * b;
        }
        if (Y > 0) gain += d * shares[i] * (firstMissed[i] - g) * Y;
      }
    }
  }

  // The purchase, or with "либо страховка, либо покупка" the better of it
  // and the insurance (the insurance on equality).
  if (gain > rules.insuranceOrBuy * pays.insuranceGain) {
    result.playExpectedValue += gain;
    result.playSecondMoment += gainMoment - d * n * n;
  } else if (rules.insuranceOrBuy == 1) {
    result.playExpectedValue += pays.insuranceGain;
    result.playSecondMoment = pays.insuredSecondMoment;
  }
}

}  // namespace ps::dealer
