// The tables of standing decisions: minimal combinations and bluff,
// insurance, purchase of a game.
#include "stud_solver/strategy_files.h"

namespace ps {

void writeMinimalCombinationTables(const StrategyTableContext&, StrategySection&) {}
void writeInsuranceTable(const StrategyTableContext&, StrategySection&) {}
void writeBuyGameTable(const StrategyTableContext&, StrategySection&) {}

}  // namespace ps
