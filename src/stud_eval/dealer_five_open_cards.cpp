// Five open cards of a five-card dealer: his whole hand is known. Its value
// is looked up like any enumerated dealer hand (a flush when the open cards
// share a suit) and the one hand is sorted with weight 1, so the outcome is
// certain: no game, a win, a tie or a loss.
#include <cassert>

#include "stud_eval/dealer_branches.h"

namespace ps::dealer {

BranchCount countFiveOpenCards(const DealerOutcomeContext& context, const DealerQuery& query, double v) {
  const DealerRules& rules = *context.rules;
  assert(rules.handTables != nullptr);
  const auto& open = context.situation.dealerOpenRanks;
  const int flush = context.situation.dealerOpenSuit != 0 ? 1 : 0;
  const double dealerValue = rules.handTables->handValue(flush, open[0], open[1], open[2], open[3], open[4], open[0]);
  BranchCount count;
  count.total = 1;
  sortByDealerValue(dealerValue, 1.0, query.dealerQualifier, v, count.outcomes);
  return count;
}

}  // namespace ps::dealer
