#pragma once
// The grid of the strategy tables that both stud games print: a title, a
// header of column numbers (the kb values 0 .. columns - 1), and rows made
// of label fields followed by one fixed-width cell per column. A table is
// described as data (TableLayout) and written by writeTable; the game's code
// only derives the codes of the cells from its statistics.
//
// Every field of a table line is a text field: right-aligned in its width,
// cut to its first characters when longer (the record writer's A field). An
// integer field is the same as a text field holding the number.
//
// Titles and notes are free-format lines: one blank, then the text; an
// empty text gives an empty line.
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/record.h"

namespace ps {

using TextLines = std::vector<std::string>;

// The lines one computation of one number of boxes adds to the two strategy
// files.
struct StrategySection {
  TextLines main;   // "strateg.txt"
  TextLines draws;  // "strateg0.txt"
};

// A family of tables of a section: the routine that writes it and the kinds
// of play of which one must be on offer (none: always written).
template <typename Context>
struct StrategyTableFamily {
  void (*write)(const Context&, StrategySection&);
  std::initializer_list<int> kinds;
};

// A section of a game whose context `c` knows its `boxes` and whether a kind
// is `available`: the result line opens the main file and "ruk=<boxes>" the
// draws file; the legend (none when empty) and a blank line follow in the
// main file, then the families that are due, in their order; three blank
// lines close both files.
template <typename Context>
StrategySection strategySectionOf(const Context& c, const std::string& resultLine, const TextLines& legend,
                                  std::span<const StrategyTableFamily<Context>> families) {
  StrategySection s;
  s.main.push_back(resultLine);
  s.draws.push_back(Record().A("ruk=").I(c.boxes, 1).str());
  s.main.insert(s.main.end(), legend.begin(), legend.end());
  s.main.emplace_back();
  for (const StrategyTableFamily<Context>& f : families) {
    bool due = f.kinds.size() == 0;
    for (int kind : f.kinds) due = due || c.available(kind);
    if (due) f.write(c, s);
  }
  for (TextLines* file : {&s.main, &s.draws}) file->insert(file->end(), 3, std::string());
  return s;
}

// A field of a table line.
struct TableField {
  std::string text;
  int width = 0;
};
// An integer, right-aligned in `width`.
TableField intField(long long value, int width);

// When a mean counts in a table: above a level, strictly (a mean exactly on
// the level does not count) or inclusively (it does).
struct Threshold {
  double level = 0;
  bool inclusive = false;
  bool met(double value) const { return inclusive ? value >= level : value > level; }
};

// The sums of one cell of a table's statistics: gain and chosen weight are
// divided by the weight, which starts above 0, so a cell never reached has
// mean 0 and share 0.
struct CellSums {
  double gain = 0;
  double weight = 1e-12;
  double chosen = 0;
  double meanGain() const { return gain / weight; }
  double share() const { return chosen / weight; }
};

// When a cell favours the table's action: its mean gain meets `gain` and,
// when `useShare` (tables that count how often the action was the one
// chosen), its chosen share meets `share`.
struct FavourRule {
  Threshold gain;
  bool useShare = false;
  Threshold share{0.5, false};
  bool favours(const CellSums& c) const { return gain.met(c.meanGain()) && (!useShare || share.met(c.share())); }
};

// The first index from `from` to `to`, both included, in either direction,
// for which `holds(index)`; `none` when there is none.
template <class Pred>
int firstWhere(int from, int to, Pred&& holds, int none) {
  const int step = to >= from ? 1 : -1;
  for (int i = from;; i += step) {
    if (holds(i)) return i;
    if (i == to) return none;
  }
}

// Which rows a table writes, by the sum of a row's codes over its columns.
struct RowFilter {
  enum class Rule { All, SumAbove, SumBelowPerColumn } rule = Rule::All;
  long long limit = 0;
  static RowFilter all() { return {}; }
  // Rows whose codes add up to more than `total`.
  static RowFilter sumAbove(long long total) { return {Rule::SumAbove, total}; }
  // Rows whose codes add up to less than `perColumn` x the number of columns
  // (a row with some cell below `perColumn` when no code is above it).
  static RowFilter sumBelowPerColumn(long long perColumn) { return {Rule::SumBelowPerColumn, perColumn}; }
  bool keeps(std::span<const int> codes) const;
};

// A data row: label fields, then one code per column. The cells show the
// table's format of each code, or the texts of `cells` when it is given.
struct TableRow {
  std::vector<TableField> label;
  std::vector<int> codes;
  std::vector<std::string> cells;
};

// A table as data.
struct TableLayout {
  std::vector<std::string> title;  // free-format lines written first
  std::vector<TableField> header;  // text fields before the column numbers; no header line when empty
  int columns = 1;                 // columns 0 .. columns - 1
  int columnWidth = 6;             // width of the header's column numbers
  int cellWidth = 6;
  std::function<std::string(int code)> format;  // the text of a cell's code
  RowFilter filter;
  std::vector<TableRow> rows;
};

// A free-format line: one blank and the text; an empty text is an empty line.
void freeLine(TextLines& out, std::string_view text);
// The fields one after another.
std::string tableLine(std::span<const TableField> fields);
// Writes the title, the header and every row the filter keeps; returns the
// number of rows written.
int writeTable(TextLines& out, const TableLayout& table);
// The header line alone and one row alone, as writeTable writes them.
std::string tableHeader(const TableLayout& table);
std::string tableRow(const TableLayout& table, const TableRow& row);

// Cell texts several tables share.
// A count or sum as two characters: "7 ", "27"; `dash` and above show "- ",
// as does a value below `low`.
std::string twoCharCount(int value, int low, int dash);

}  // namespace ps
