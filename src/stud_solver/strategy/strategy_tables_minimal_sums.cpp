// The tables of the one-card exchange and the sixth card on a hand without
// a pair: per draw (nothing, one- or two-way straight, flush), the smallest
// sum of card points from which the exchange pays, by the dealer's open
// cards, kb and the matching cards seen. Flushes and two-way straights go to
// "strateg0.txt", the rest to "strateg.txt".
#include <algorithm>
#include <string>
#include <vector>

#include "stud_shared/kinds_of_play.h"
#include "stud_solver/strategy/strategy_tables_pairs.h"
#include "stud_solver/stud_settings.h"

namespace ps {

namespace {

// Cell codes beside the sums 15..59: at most 14 always pays ("+"), 70 never
// ("-"), 71 no hand reached the cell ("*").
constexpr int kAlways = 13, kNever = 70, kImpossible = 71;

std::string sumCell(int value) {
  if (value <= 14) return "+ ";
  if (value <= 59) return std::to_string(value);
  return value == kImpossible ? "* " : "- ";
}

// Draw codes: 0 nothing, 1 and 2 one-way straights with and without the
// dealer holding the card needed, 3 and 4 two-way straights likewise, 6 flush.
bool toDrawsFile(int code) { return code == 3 || code == 4 || code == 6; }

// Sums at or below `bound` (or exactly `bound`) show as "always": the hands
// below them are too few to fill the cells by themselves. Only with at most
// one open dealer card; row 0 stands for every row.
struct AlwaysBound {
  int code, kind, row1, row2, bound;
  bool exact = false;
  bool oneBoxKb1 = false;  // only with one box, in column kb 1
};
const AlwaysBound kAlwaysBounds[] = {
    {2, 1, 1, 1, 17},  {2, 1, 8, 11, 21}, {2, 2, 0, 0, 22},  {2, 2, 1, 2, 28},  {2, 2, 4, 13, 30},
    {2, 2, 5, 5, 23},  {4, 1, 1, 1, 18},  {4, 1, 8, 8, 36, true},                 {4, 2, 0, 0, 22},
    {4, 2, 1, 2, 30},  {4, 2, 13, 13, 28}, {4, 2, 12, 12, 28, false, true},       {1, 1, 1, 1, 23},
    {1, 1, 9, 9, 15},  {3, 1, 1, 1, 15},  {3, 2, 0, 0, 22},  {3, 2, 1, 1, 26},  {3, 2, 2, 6, 24},
    {3, 2, 4, 4, 33},  {0, 1, 0, 0, 19},  {0, 1, 1, 1, 22},  {0, 2, 0, 0, 27},  {0, 2, 1, 1, 30},
    {0, 2, 12, 12, 30, false, true},
};

// The derived table of one kind and draw code: per ka, row and kb, the
// smallest favourable sum or its code.
struct MinimalSums {
  const StrategyTableContext& c;
  int kind, code;
  int rows;  // 1 .. rows
  int kas;   // 0 .. kas - 1
  std::vector<int> values;

  MinimalSums(const StrategyTableContext& context, int kind_, int code_)
      : c(context), kind(kind_), code(code_), rows(12 * std::max(c.openCards(), 1) + 1), kas(code == 6 ? 9 : 4) {
    values.resize(static_cast<std::size_t>(kas) * rows * c.columns());
    for (int ka = 0; ka < kas; ++ka)
      for (int row = 1; row <= rows; ++row)
        for (int kb = 0; kb <= c.maxKb; ++kb) values[index(ka, row, kb)] = derive(ka, row, kb);
  }
  std::size_t index(int ka, int row, int kb) const {
    return (static_cast<std::size_t>(ka) * rows + (row - 1)) * c.columns() + kb;
  }
  int derive(int ka, int row, int kb) const {
    const double gain = toDrawsFile(code) ? 0.0025 : kind == 1 ? 0.01 : 0.005;
    const FavourRule rule{{gain, false}, true, {0.5, false}};
    int first = kNever;
    double weight = 0;
    for (int t = 12; t <= 59; ++t) {
      const CellSums s = c.sums(statKey(StatTable::DrawExchange, kind, code, ka, row, kb, t));
      weight += s.weight;
      if (first == kNever && t >= (kind == 1 ? 12 : 21) && rule.favours(s)) first = t;
    }
    if (weight < 1e-7) return kImpossible;
    if (c.openCards() <= 1) {
      const int ruleCode = code == 6 ? 0 : code;
      for (const AlwaysBound& b : kAlwaysBounds) {
        if (b.code != ruleCode || b.kind != kind) continue;
        if (b.row1 != 0 && row != b.row1 && row != b.row2) continue;
        if (b.oneBoxKb1 && !(c.boxes == 1 && kb == 1)) continue;
        if (b.exact ? first == b.bound : first <= b.bound) return kAlways;
      }
    }
    return first;
  }
  std::vector<int> rowValues(int ka, int row) const {
    const auto first = values.begin() + static_cast<std::ptrdiff_t>(index(ka, row, 0));
    return {first, first + c.columns()};
  }
  // The mean of the values of these rows over kb (and over ka from kaFirst
  // to kaLast) is below "never".
  bool meanBelowNever(int kaFirst, int kaLast, const std::vector<int>& rowList) const {
    long long sum = 0, count = 0;
    for (int ka = kaFirst; ka <= kaLast; ++ka)
      for (int row : rowList)
        for (int v : rowValues(ka, row)) sum += v, ++count;
    return sum < kNever * count;
  }
  // The rows whose means decide the sixth card's blocks and "nothing" title:
  // 1, 2, 7, 12 (and 20 with two open cards).
  std::vector<int> sixthCardTestRows() const {
    std::vector<int> r{1, 2, 7, 12};
    if (c.openCards() == 2) r.push_back(20);
    return r;
  }
  bool blockShown(int ka) const {
    if (kind == 1) return meanBelowNever(ka, ka, firstRows(10 * c.openCards() + 1));
    for (int row : sixthCardTestRows())
      if (meanBelowNever(ka, ka, {row})) return true;
    return false;
  }
  static std::vector<int> firstRows(int last) {
    std::vector<int> r(last);
    for (int i = 0; i < last; ++i) r[i] = i + 1;
    return r;
  }
};

std::string title(int kind, int code, bool open) {
  const std::string head = kind == 1 ? "  Обмен 1 карты, без пары, " : "  Покупка 6-й карты, без пары, ";
  const std::string tail3 = kind == 1 ? " (минимальная сумма 3-х карт)." : " (минимальная сумма 5 карт).";
  switch (code) {
    case 0:
      return head + (kind == 1 ? "nothing (минимальная сумма 4-х карт)." : "nothing (минимальная сумма 5 карт)");
    case 6: return head + (kind == 1 ? "flush (минимальная сумма 4-х карт)." : "flush (минимальная сумма 5 карт)");
    case 1: return open ? head + "strit1, B=A*" + tail3 : "";
    case 2: return head + (open ? "strit1, B/=A*" : "strit1") + tail3;
    case 3: return open ? head + "strit2, B=A*" + tail3 : "";
    default: return head + (open ? "strit2, B/=A*" : "strit2") + tail3;
  }
}

// One kind and draw code: title, blocks per ka, one empty line.
void writeDrawCode(const StrategyTableContext& c, int kind, int code, TextLines& out) {
  const int open = c.openCards();
  const MinimalSums sums(c, kind, code);
  const bool lowQualifier = c.qualifier < 200;

  // The "nothing" tables are titled only when some block could show a row.
  bool titled = code != 0;
  if (code == 0 && kind == 1)
    for (int ka = 0; ka <= 2; ++ka) titled = titled || sums.meanBelowNever(ka, ka, MinimalSums::firstRows(11));
  if (code == 0 && kind == 2)
    for (int row : sums.sixthCardTestRows()) titled = titled || sums.meanBelowNever(0, 3, {row});
  const std::string head = title(kind, code, open > 0);
  if (titled && !head.empty()) freeLine(out, head);

  const int lastKa = code == 6 && c.settings.informationExchange == 1 ? 1 : sums.kas - 1;
  for (int ka = 0; ka <= lastKa; ++ka) {
    if (!sums.blockShown(ka)) continue;
    if ((c.seesOtherBoxes() && code != 1 && code != 3) || ((code == 6 || code == 0) && open > 0))
      out.push_back(tableLine(std::vector<TableField>{{"             ka1=", 17}, intField(ka, 1)}));

    TableLayout t;
    t.columns = c.columns();
    t.format = sumCell;
    t.filter = RowFilter::sumBelowPerColumn(kNever);
    auto row = [&](int r, std::vector<TableField> label) { t.rows.push_back({std::move(label), sums.rowValues(ka, r), {}}); };
    if (open == 0) {
      row(1, {{"", 2}});
    } else if (open == 1) {
      t.header = {{"kb", 11}, {"", 2}};
      const bool straightOrFlush = toDrawsFile(code);
      if (kind == 1) {
        const char* labels[] = {"",       "B<A4",    "B=A4",    "B=A3",   "B=A2",
                                "B=A1",   "B>A1",    "",        "B=A(K),B=A1",
                                "A4<B<A3", "A3<B<A2", "A2<B<A1"};
        for (int r : {1, 9, 10, 11, 6, 2, 3, 4, 5}) row(r, {{labels[r], 12}, {"", 2}});
        if (lowQualifier) {
          row(7, {{straightOrFlush ? "B=A(K)" : "B=A(K),B/=A1", 12}, {"", 2}});
          if (!straightOrFlush) row(8, {{labels[8], 12}, {"", 2}});
        }
      } else {
        const char* labels[] = {"",        "B<A5", "A5<B<A4", "A4<B<A3", "A3<B<A2", "A2<B<A1", "B>A1",
                                "B=A5",    "B=A4", "B=A3",    "B=A2",    "B=A1",    "",        "B=A(K),B=A1"};
        for (int r = 1; r <= 11; ++r) row(r, {{labels[r], 12}, {"", 2}});
        if (lowQualifier) {
          row(12, {{straightOrFlush ? "B=A(K)" : "B=A(K),B/=A1", 12}, {"", 2}});
          if (!straightOrFlush) row(13, {{labels[13], 12}, {"", 2}});
        }
      }
    } else {
      const int ksWidth = kind == 1 ? 1 : 2;
      t.header = {{"kb", 12}, {"", kind == 1 ? 2 : 3}};
      // The groups of rows: the open cards' case and its rows, ks counting down.
      const int plainRows = kind == 1 ? 9 : 11, aceKingRows = kind == 1 ? 6 : 7, pairRows = kind == 1 ? 5 : 6;
      int r = 1;
      for (int i = 0; i < plainRows; ++i, ++r)
        row(r, {{lowQualifier ? "B1=2..Q, ks=" : "B1/=B2, ks=", 12}, intField(plainRows - 1 - i, ksWidth), {"", 2}});
      for (int i = 0; i < aceKingRows; ++i, ++r)
        if (lowQualifier) row(r, {{"B1=A(K), ks=", 12}, intField(aceKingRows - 1 - i, ksWidth), {"", 2}});
      if (lowQualifier) row(r, {{"B1=A, B2=K", 12}, {"", kind == 1 ? 3 : 4}});
      ++r;
      for (int i = 0; i < pairRows; ++i, ++r)
        row(r, {{"B1=B2, ks=", 12}, intField(pairRows - 1 - i, ksWidth), {"", 2}});
    }
    writeTable(out, t);
  }
  freeLine(out, "");
}

}  // namespace

void writeNoPairMinimalSumTables(const StrategyTableContext& c, StrategySection& s) {
  for (int kind = 1; kind <= 2; ++kind) {
    if (kind == 1 && (!c.available(Exchange1) || sixthCardStandsForExchange1(c))) continue;
    if (kind == 2 && !c.available(SixthCard)) continue;
    for (int code : {6, 4, 3, 2, 1, 0}) writeDrawCode(c, kind, code, toDrawsFile(code) ? s.draws : s.main);
  }
}

}  // namespace ps
