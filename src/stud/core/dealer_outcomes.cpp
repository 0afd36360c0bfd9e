/*
 * Picks the dealer's counting branch from the context's run and deck settings, and answers every
 * evaluation with cleared outcomes, zeroed results and NotAvailableYet naming OneOpenCard as the
 * missing part.
 */
#include "stud/core/dealer_outcomes.h"

namespace ps {

// The checks run in order: any deck count other than one wins first, so deckCount 2 with six
// dealer cards gives SeveralDecks, not SixDealerCards.
DealerBranch selectDealerBranch(const DealerOutcomeContext& context) {
  if (context.run.deckCount != 1) return DealerBranch::SeveralDecks;
  if (context.deck.dealerCards != 5) return DealerBranch::SixDealerCards;
  switch (context.run.openDealerCards) {
    case 1: return DealerBranch::OneOpenCard;
    case 2: return DealerBranch::TwoOpenCards;
    // With no open card only a drawing dealer has its own branch; otherwise it joins three to five
    // open cards.
    case 0: return context.deck.dealerDraws ? DealerBranch::DrawingDealer : DealerBranch::OtherOpenCounts;
    default: return DealerBranch::OtherOpenCounts;
  }
}

DealerPart dealerOutcomeSupport(const DealerOutcomeContext&) { return DealerPart::OneOpenCard; }

const char* dealerPartName(DealerPart) { return ""; }

DealerOutcomeStatus EvaluateDealerOutcomes(DealerOutcomeContext& context, double&, int, const RankCounts&,
                                           const CardCounts&, double, int, double, int, const CategoryPays&,
                                           double, const CategoryPays&, double, const FoldLosses&,
                                           double& playExpectedValue, double& playSecondMoment,
                                           double& insuranceValue, double& purchaseValue) {
  // Clearing the outcomes keeps no probabilities from an earlier call on the same context.
  context.outcomes = {};
  playExpectedValue = playSecondMoment = insuranceValue = purchaseValue = 0;
  context.missingPart = DealerPart::OneOpenCard;
  return DealerOutcomeStatus::NotAvailableYet;
}

}  // namespace ps
