#pragma once
// "strateg.txt" and "strateg0.txt" of the joker game: at the end of every
// pass made with file writing on, one section is appended to each.
// "strateg.txt" gets the pass's result line, the legend (first pass of the
// box range only), the minimal-combination section and the table groups in
// their order; "strateg0.txt" gets "ruk=n" and the draw tables (pair with a
// straight-flush draw, one-card flush and two-way straight classes). Each
// section ends with three empty lines. The tables read the pass's strategy
// sums (means are taken on the fly: the sums are left as they are).
#include <functional>
#include <string>
#include <vector>

#include "common/strategy_table.h"
#include "joker_solver/joker_settings.h"
#include "joker_solver/joker_strategy_sums.h"
#include "stud_shared/hand_labels.h"

namespace ps {

// The two files' lines of one section.

// What the tables of a section read.
struct JokerStrategyContext {
  const JokerSettings& settings;
  int boxes = 1;
  int kbMax = 0;  // the last kb column of every table
  const JokerStrategySums& sums;
  const HandLabelTables& labels;

  int columns() const { return kbMax + 1; }
  bool openCard() const { return settings.openDealerCards == 1; }
  int qualifier() const { return settings.noExchangeQualifier; }
  bool available(int kind) const { return settings.exchangeAvailable[kind] != 0; }
  // Both the one-card exchange and the sixth card are offered on the same
  // terms (cost, dealer minimum, blind, ante): only the sixth card's tables
  // are written.
  bool sixthCardOnly() const;
};

// The largest kb shown as a column.
int jokerStrategyKbMax(const JokerSettings& settings, int boxes);

// The legend of the first section, from its empty first line to its last.
TextLines jokerStrategyLegend(const JokerSettings& settings);

// The section of one pass; `resultLine` is the line "rezult.txt" has just
// received.
StrategySection jokerStrategySection(const JokerStrategyContext& context, const std::string& resultLine,
                                          bool withLegend);

// The table groups, in the order of a section. Each writes what is due for
// the kinds of play offered.
void writeJokerMinimalCombinations(const JokerStrategyContext& c, StrategySection& s);
void writeJokerOneCardNoPairTables(const JokerStrategyContext& c, StrategySection& s);
void writeJokerOneCardPairTables(const JokerStrategyContext& c, StrategySection& s);
void writeJokerPairExchangeTables(const JokerStrategyContext& c, StrategySection& s);
void writeJokerFourCardTable(const JokerStrategyContext& c, StrategySection& s);
void writeJokerThreeCardTable(const JokerStrategyContext& c, StrategySection& s);
void writeJokerTwoCardTable(const JokerStrategyContext& c, StrategySection& s);
void writeJokerFiveCardTable(const JokerStrategyContext& c, StrategySection& s);
void writeJokerMadeHandTables(const JokerStrategyContext& c, StrategySection& s);
void writeJokerMadeFlushStraightTables(const JokerStrategyContext& c, StrategySection& s);

// Shared by the tables.
namespace joker_tables {

// The rank letter of a rank code 0..15 ("j" for the joker).
char rankLetter(int rank);
// A decision code 0..3 as its mark: "-", "1", "2", "+".
std::string decisionMark(int code);

// A kb line: the label fields, then kb = 0 .. kbMax 6 wide.
std::string kbLine(std::vector<TableField> label, int columns);

// The sums of one cell of a family.
template <class... I>
CellSums cell(const StrategyFamily& f, I... index) {
  return {f.gain(index...), f.weight(index...), f.share(index...)};
}
template <class... I>
double meanGain(const SumArray& gain, const SumArray& weight, I... index) {
  return gain(index...) / weight(index...);
}

// The rows of the dealer's open card of the made-hand tables: with one open
// card "B=2..Q", "B=A(K)", "B=JOKER" (qualifier below a pair), "B/=JOK",
// "B=JOK" ("2-2") or "B=2..r-1", "B=r..A", "B=JOKER" (a higher pair); a
// single row of group 1 without an open card. Rows with a nonzero code only;
// the header as the layout asks. `code(group, kb)`.
void writeDealerGroupTable(const JokerStrategyContext& c, TextLines& out,
                           const std::function<int(int group, int kb)>& code);

// The dealer-card group labels of the pair tables, groups 1..5 (an empty
// label for a group that receives no situations).
std::vector<std::string> pairGroupLabels(const JokerStrategyContext& c);

}  // namespace joker_tables

}  // namespace ps
