/*
 * Builds the stop exception whose message names the missing dealer-evaluator part, and keeps that
 * part.
 */
#include "stud_solver/dealer_call.h"

#include <string>

namespace ps {

StudEvaluatorMissing::StudEvaluatorMissing(DealerPart p)
    : ComputationStopped(std::string("Расчет для этих правил пока невозможен: не готова оценка исходов дилера (") +
                         dealerPartName(p) + ")."),
      part(p) {}

}  // namespace ps
