// The tables of exchanges of three cards (the pair kept) and of two cards
// (the pair and one card kept) on a one-pair hand, plain and with an ace and
// a king beside the pair: the highest pair with which the exchange pays, by
// the kind of pair against the dealer's open cards, kb and the matching
// cards seen.
#include <string>
#include <vector>

#include "stud_shared/kinds_of_play.h"
#include "stud_solver/strategy/strategy_tables_pairs.h"
#include "stud_solver/stud_labels.h"
#include "stud_solver/stud_settings.h"

namespace ps {

namespace {

constexpr int kNoPair = 201;

// The highest pair per ka 0..3, class and kb, for one table.
struct MaxPairs {
  int classes, columns;
  std::vector<int> codes;
  int& at(int ka, int pairClass, int kb) { return codes[(ka * classes + pairClass - 1) * columns + kb]; }
  int at(int ka, int pairClass, int kb) const { return codes[(ka * classes + pairClass - 1) * columns + kb]; }
  std::vector<int> row(int ka, int pairClass) const {
    const auto first = codes.begin() + (ka * classes + pairClass - 1) * columns;
    return {first, first + columns};
  }
  bool anyPair(int ka) const {
    for (int i = ka * classes * columns; i < (ka + 1) * classes * columns; ++i)
      if (codes[i] > kNoPair) return true;
    return false;
  }
};

MaxPairs derive(const StrategyTableContext& c, int withAceKing, int exchanged) {
  const int kind = exchanged == 3 ? Exchange3 : Exchange2;
  MaxPairs t{pairClassCount(c.openCards()), c.columns(), {}};
  t.codes.assign(static_cast<std::size_t>(4) * t.classes * t.columns, kNoPair);
  for (int ka = 0; ka <= 3; ++ka)
    for (int pairClass = 1; pairClass <= t.classes; ++pairClass)
      for (int kb = 0; kb <= c.maxKb; ++kb) {
        // Class 4 (with one open card a pair level with the dealer's card)
        // under a qualifier below a pair exchanges up to the top of the run
        // of paying pairs from 3-3.
        const bool upward = pairClass == 4 && c.qualifier < 200;
        const double share = upward && exchanged == 3 && c.available(Exchange2) && ka == 1 ? 0.25 : 0.5;
        const FavourRule rule{{0.0075, true}, true, {share, true}};
        auto favours = [&](int p) {
          return rule.favours(c.sums(statKey(StatTable::PairKicker, withAceKing, kind - Exchange1 + 1, ka, pairClass,
                                             kb, p)));
        };
        t.at(ka, pairClass, kb) = highestPair(upward, favours);
      }
  return t;
}

void writePairTable(const StrategyTableContext& c, int withAceKing, int exchanged, const MaxPairs& t, TextLines& out) {
  bool any = false;
  for (int ka = 0; ka <= 3; ++ka) any = any || t.anyPair(ka);
  if (!any) return;
  freeLine(out, std::string(exchanged == 3 ? "  Обмен 3 карт, пара" : "  Обмен 2 карт, пара") +
                    (withAceKing ? "+AK." : "."));
  const int open = c.openCards();
  const bool longLabels = c.qualifier < 200;
  for (int ka = 0; ka <= 3; ++ka) {
    if (!t.anyPair(ka)) continue;
    if (c.seesOtherBoxes()) {
      if (exchanged == 3)
        out.push_back(tableLine(std::vector<TableField>{{"   ka1=", 7}, intField(ka, 1)}));
      else
        out.push_back(tableLine(std::vector<TableField>{{"  ka1=" + std::to_string(ka / 2), 8},
                                                         {" ka2=" + std::to_string(ka % 2), 8}}));
    }
    TableLayout table;
    table.columns = c.columns();
    table.format = [&](int code) { return c.labels.handCode(code); };
    table.filter = RowFilter::sumAbove(static_cast<long long>(kNoPair) * c.columns());
    if (open == 0) {
      table.rows.push_back({{{"", 4}, {"", 2}}, t.row(ka, 3), {}});
    } else {
      table.header = {{"kb", longLabels ? 8 : 7}, {"", 2}};
      for (int pairClass = 1; pairClass <= t.classes; ++pairClass) {
        const std::string& label = pairClassLabel(open, pairClass, longLabels);
        if (label.empty()) continue;
        table.rows.push_back({{{label, longLabels ? 11 : 10}, {"", 2}}, t.row(ka, pairClass), {}});
      }
    }
    writeTable(out, table);
  }
  freeLine(out, "");
}

}  // namespace

void writePairExchangeTables(const StrategyTableContext& c, StrategySection& s) {
  for (int withAceKing = 0; withAceKing <= 1; ++withAceKing)
    for (int exchanged : {3, 2}) {
      if (!c.available(exchanged == 3 ? Exchange3 : Exchange2)) continue;
      writePairTable(c, withAceKing, exchanged, derive(c, withAceKing, exchanged), s.main);
    }
}

}  // namespace ps
