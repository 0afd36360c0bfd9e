// The strategy statistics of one situation: the dealt hand and the dealer's
// open cards classified into the cells of each table, with the value gained
// by the table's action over its alternative.
#include "stud_solver/situation_walker.h"

namespace ps {

void SituationWalker::strategyStatistics(const ExchangeSearchResult*) {}

}  // namespace ps
