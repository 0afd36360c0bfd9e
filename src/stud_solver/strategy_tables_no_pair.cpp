// The tables of exchanges of three, two and five cards on a hand without a
// pair.
#include "stud_solver/strategy_files.h"

namespace ps {

void writeThreeCardExchangeTables(const StrategyTableContext&, StrategySection&) {}
void writeTwoCardExchangeTable(const StrategyTableContext&, StrategySection&) {}
void writeFiveCardExchangeTable(const StrategyTableContext&, StrategySection&) {}

}  // namespace ps
