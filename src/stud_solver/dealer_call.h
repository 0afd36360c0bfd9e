#pragma once
// The stud solver's call of the dealer-outcome evaluator: a situation that
// needs a part of the evaluator not built yet stops the computation with a
// message naming it (the refusal before the computation normally catches
// such settings first).
#include "app/shared/computation.h"
#include "stud/core/dealer_outcomes.h"

namespace ps {

struct StudEvaluatorMissing : ComputationStopped {
  explicit StudEvaluatorMissing(DealerPart part);
  DealerPart part;
};

inline DealerResult evaluateDealer(const DealerOutcomeContext& context, const DealerQuery& query) {
  DealerResult r = EvaluateDealerOutcomes(context, query);
  if (r.status == DealerOutcomeStatus::NotAvailableYet) [[unlikely]]
    throw StudEvaluatorMissing(r.missingPart);
  return r;
}

}  // namespace ps
