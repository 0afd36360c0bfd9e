// The dealer-outcome evaluator: entry, dispatch and the result assembly. The
// counting branches live in files of their own (dealer_branches.h).
#include "stud_eval/dealer_outcomes.h"

#include <algorithm>
#include <cassert>

#include "stud_eval/dealer_branches.h"

namespace ps {

namespace {

using dealer::BranchCount;
using dealer::HandPays;

// The counting branches by DealerBranch.
constexpr dealer::CountingBranch kCountingBranches[kDealerBranches] = {
    // SeveralDecks
    dealer::countSeveralDecks,
    // OneOpenCard
    dealer::countOneOpenCard,
    // TwoOpenCards
    dealer::countTwoOpenCards,
    // DrawingDealer
    dealer::countDrawingDealer,
    // OtherOpenCounts
    dealer::countOtherOpenCounts,
    // SixDealerCards
    dealer::countSixDealerCards,
};
dealer::CountingBranch countingOf(DealerBranch branch) { return kCountingBranches[static_cast<int>(branch)]; }

bool needsPurchase(const DealerRules& rules, double v) { return rules.buyGame == 1 && v > 0; }
bool needsFourCardView(const DealerRules& rules, double v) {
  return rules.viewFourDealerCards == 1 && v < 300 && rules.openDealerCards == 1;
}

int categoryOf(double v) { return std::clamp(static_cast<int>(v / 100), 0, 10); }


// Weights to probabilities, the losses as the remainder.
void normalise(OutcomeProbabilities& out, double total) {
  out.playerWins /= total;
  out.tie /= total;
  out.dealerNoGame /= total;
  out.playerWinsLowQualifier /= total;
  out.playerLoses = 1 - out.dealerNoGame - out.playerWins - out.playerWinsLowQualifier - out.tie;
}

// The tie split (tie keeps its value) and the ace-king rule:
// without "АК платит 1:1" a win against a dealer's ace-king is an ordinary
// win.
void settle(OutcomeProbabilities& out, bool splitTie, int k) {
  if (splitTie) {
    out.playerWins += out.tie / 2;
    out.playerLoses += out.tie / 2;
  }
  out.tieApart = splitTie ? 0.0 : out.tie;
  if (k == 0)
    out.playerWins += out.playerWinsLowQualifier;
  else
    out.lowQualifierWinsApart = out.playerWinsLowQualifier;
}


// The insurance's value, and the play value with it when it pays. With
// "либо страховка, либо покупка" it waits for the purchase step when a
// purchase is in play; without one it is the only option and is taken like
// any other.
void insurance(const DealerRules& rules, const DealerQuery& query, bool purchaseInPlay, HandPays& p,
               DealerResult& r) {
  p.insuranceGain = 0;
  p.insuredSecondMoment = r.playSecondMoment;
  if (rules.insurance != 1 || p.value < rules.insuranceFrom) return;
  const OutcomeProbabilities& out = r.outcomes;
  const double maxPayout = rules.maxPayout;
  const int k = p.k, b = p.b, anteNotPaid = query.anteNotPaid;
  const double d = out.dealerNoGame, win = out.playerWins, q = out.playerWinsLowQualifier;
  const double without = rules.insuranceWithoutAnte, safe = rules.safeInsurance, cost = rules.insuranceCost;
  const double insured =
      std::min(p.winPay - 1 + rules.insuranceExtraAnte + query.doubleCombinationPay, maxPayout) * rules.insurancePayout;
  // The stake is lost whenever the dealer qualifies, with safe insurance
  // only when the player wins.
  const double lostShare = (1 - d) - safe * ((1 - d) - win - k * q);
  const double gain = (insured - without) * d - cost - lostShare * insured;
  if (gain > 0) {
    const double x0 = p.noGamePay - without - cost + insured;
    const double x1 = b + cost + (1 - safe) * insured;
    const double x2 = b - cost - insured;
    const double x3 = p.cappedWin - cost - anteNotPaid - insured;
    p.insuranceGain = gain;
    p.insuredSecondMoment = d * x0 * x0 + out.playerLoses * x1 * x1 + k * q * x2 * x2 + win * x3 * x3;
    if (rules.insuranceOrBuy == 0 || !purchaseInPlay) {
      r.playExpectedValue += gain;
      r.playSecondMoment = p.insuredSecondMoment;
    }
  }
  const double insured2 =
      std::min(p.winPay - 1 + anteNotPaid + (1 - anteNotPaid) * rules.insuranceExtraAnte, maxPayout) *
      rules.insurancePayout;
  r.insuranceValue = (insured2 - without) * d - cost - lostShare * insured2;
}

}  // namespace

DealerBranch selectDealerBranch(const DealerRules& rules) {
  if (rules.deckCount != 1) return DealerBranch::SeveralDecks;
  if (rules.dealerCards != 5) return DealerBranch::SixDealerCards;
  switch (rules.openDealerCards) {
    case 1: return DealerBranch::OneOpenCard;
    case 2: return DealerBranch::TwoOpenCards;
    case 0: return rules.dealerDraws ? DealerBranch::DrawingDealer : DealerBranch::OtherOpenCounts;
    default: return DealerBranch::OtherOpenCounts;
  }
}

DealerEvaluator::DealerEvaluator(const DealerRules& rules)
    : counting_(countingOf(selectDealerBranch(rules))), branch_(selectDealerBranch(rules)) {}

DealerCount DealerEvaluator::count(const DealerOutcomeContext& context, const DealerQuery& query,
                                   DealerCountMemo* memo) const {
  assert(context.rules != nullptr && counting_ != nullptr);
  const double v = withDeucesRule(query.playerHandValue, context.rules->deucesBeatAnyPair);
  DealerCount count = memo != nullptr && branch_ == DealerBranch::OneOpenCard
                          ? memo->countOneOpenCard(context, query, v)
                          : counting_(context, query, v);
  count.playerHandValue = v;
  count.dealerQualifier = query.dealerQualifier;
  count.category = categoryOf(v);
  if (!count.dealerHandExists) return count;
  // The outcomes as every Bet prices them.
  const DealerRules& rules = *context.rules;
  if (count.form == BranchCount::Form::Weights) {
    normalise(count.outcomes, count.total);
    count.splitTie = count.category != 5 && !(count.category == 1 && rules.aceKingVersusAceKing == 0);
  }
  settle(count.outcomes, count.splitTie, rules.aceKingPaysEven != 0 ? 1 : 0);
  count.settled = true;
  return count;
}

void DealerEvaluator::priceOptions(const DealerOutcomeContext& context, const DealerQuery& query,
                                   dealer::HandPays pays, DealerResult& result) {
  const DealerRules& rules = *context.rules;
  const bool purchaseInPlay = needsPurchase(rules, pays.value);
  const bool viewInPlay = needsFourCardView(rules, pays.value);
  insurance(rules, query, purchaseInPlay, pays, result);
  if (purchaseInPlay) dealer::applyGamePurchase(context, query, pays, result);
  if (viewInPlay) dealer::applyFourCardView(context, query, pays, result);
}

DealerResult EvaluateDealerOutcomes(const DealerOutcomeContext& context, const DealerQuery& query) {
  assert(context.rules != nullptr);
  return DealerEvaluator(*context.rules).evaluate(context, query);
}

}  // namespace ps
