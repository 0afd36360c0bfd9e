// The tables of made hands: the sixth card and exchanges of one or two cards
// with two pairs to quads, and with a made straight or flush.
#include "stud_solver/strategy_files.h"

namespace ps {

void writeMadeHandTables(const StrategyTableContext&, StrategySection&) {}
void writeMadeDrawHandTables(const StrategyTableContext&, StrategySection&) {}

}  // namespace ps
