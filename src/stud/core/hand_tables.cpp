/*
 * Each table routine here does no computing: the fills leave their tables unchanged, every count,
 * share, size and hand value is zero, and statisticsExtents returns a value-initialized result.
 */
#include "stud/core/hand_tables.h"

namespace ps {

void BinomialTable::fill(int maxN) { (void)maxN; }
int straightsThroughRank(int) { return 0; }
void StudSetupTables::fill() {}
double straightFlushShare(int, const BinomialTable&) { return 0; }
double flushShare(int, const BinomialTable&) { return 0; }
StatisticsExtents statisticsExtents(int) { return {}; }
std::size_t HandValueTables::bytesNeeded(const HandTableSettings&) { return 0; }
// Only the settings are kept; release afterwards leaves them in place.
void HandValueTables::build(const HandTableSettings& settings) { settings_ = settings; }
void HandValueTables::release() {}
double fiveCardHandValue(const HandTableSettings&, int, const int*, int) { return 0; }

}  // namespace ps
