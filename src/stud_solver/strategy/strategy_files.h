#pragma once
// "strateg.txt" and "strateg0.txt": at the end of every number of boxes
// computed with file writing on and at most two open dealer cards, one
// section is appended to each. "strateg.txt" gets the box count's result
// line, the legend (first box count of the computation only) and the
// decision tables; "strateg0.txt" gets "ruk=n" and the tables of flush and
// straight draws with two ways. Each section ends with three empty lines.
#include <string>

#include "common/strategy_table.h"
#include "stud_solver/strategy/strategy_stats.h"

namespace ps {

struct StudSettings;
class StudLabelTables;

// What the tables of a section read.
struct StrategyTableContext {
  const StudSettings& settings;
  int boxes = 1;
  int qualifier = 100;  // the dealer's minimum game for standing (MinGameCode of NoExchange)
  int maxKb = 0;        // the last kb column
  const StrategyStats& stats;
  const StudLabelTables& labels;

  int columns() const { return maxKb + 1; }
  int openCards() const;
  // More than one box and full information exchange between the boxes.
  bool seesOtherBoxes() const;
  bool available(int kind) const;
  // The sums of a cell of the statistics.
  CellSums sums(std::uint64_t key) const;
};

// When a cell of a table's statistics favours the table's action.
inline constexpr FavourRule kMinimalCombinationRule{{0.002, false}};  // minimal combinations, bluff
inline constexpr FavourRule kInsuranceRule{{-0.01, false}};           // and the cell was reached
inline constexpr FavourRule kBuyGameRule{{0.005, false}};
inline constexpr FavourRule kFiveCardRule{{0.005, false}};
// Made hands, two- and three-card exchanges without a pair.
inline constexpr FavourRule kExchangeRule{{0.005, false}, true, {0.5, false}};

// The letter of a rank 2..14 ("2" .. "9", "T", "J", "Q", "K", "A"); "-" for
// 0, 1 or a code that is no rank.
std::string strategyRankLetter(int rank);

// The largest kb shown as a column.
int strategyMaxKb(int openDealerCards, int boxes, int deckCount);

// The legend of the first section ("Обозначения:"), from its empty first
// line to its last line.
TextLines strategyLegend(int openDealerCards, bool anyExchange);

// The section of one number of boxes. `resultLine` is the line "rezult.txt"
// has just received.
StrategySection strategySection(const StrategyTableContext& context, const std::string& resultLine,
                                bool withLegend);

// The table families, in the order of a section; each writes its own
// tables when its kinds of play are available.
void writeMinimalCombinationTables(const StrategyTableContext& c, StrategySection& s);
void writeInsuranceTable(const StrategyTableContext& c, StrategySection& s);
void writeBuyGameTable(const StrategyTableContext& c, StrategySection& s);
void writeNoPairMinimalSumTables(const StrategyTableContext& c, StrategySection& s);
void writePairDrawTables(const StrategyTableContext& c, StrategySection& s);
void writePairExchangeTables(const StrategyTableContext& c, StrategySection& s);
void writeFourCardExchangeTables(const StrategyTableContext& c, StrategySection& s);
void writeThreeCardExchangeTables(const StrategyTableContext& c, StrategySection& s);
void writeTwoCardExchangeTable(const StrategyTableContext& c, StrategySection& s);
void writeFiveCardExchangeTable(const StrategyTableContext& c, StrategySection& s);
void writeMadeHandTables(const StrategyTableContext& c, StrategySection& s);
void writeMadeDrawHandTables(const StrategyTableContext& c, StrategySection& s);

}  // namespace ps
