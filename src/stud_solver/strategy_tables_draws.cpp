// The tables of one-card exchanges and the sixth card (minimal sums, pair
// hands), of exchanges to a pair and of four-card exchanges without a pair.
#include "stud_solver/strategy_files.h"

namespace ps {

void writeNoPairMinimalSumTables(const StrategyTableContext&, StrategySection&) {}
void writePairDrawTables(const StrategyTableContext&, StrategySection&) {}
void writePairExchangeTables(const StrategyTableContext&, StrategySection&) {}
void writeFourCardExchangeTables(const StrategyTableContext&, StrategySection&) {}

}  // namespace ps
