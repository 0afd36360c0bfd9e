// The tables of exchanges of three, two and five cards on a hand without a
// pair.
#include <array>

#include "common/record.h"
#include "stud_solver/strategy/strategy_files.h"
#include "stud_solver/stud_labels.h"
#include "stud_solver/stud_settings.h"

namespace ps {

namespace {

using KbCodes = std::vector<int>;

// Cells for a two-bit flag value: 1 means a dealer king pays and 2 means a dealer ace pays. So 3
// prints "K,A " and 0 prints " -  ". The value must stay within 0..3.
const char* const kFlagCells[4] = {" -  ", " K  ", " A  ", "K,A "};

// Builds one rank-range cell per kb from the matching low and high codes. The loop runs over
// high's length, so low needs at least as many entries.
std::vector<std::string> rankPairCells(const StudLabelTables& labels, const KbCodes& low, const KbCodes& high) {
  std::vector<std::string> cells;
  for (std::size_t kb = 0; kb < high.size(); ++kb) cells.push_back(labels.rankPair(low[kb], high[kb]));
  return cells;
}

}  // namespace

// Against which open dealer cards a hand without a pair is best thrown away
// whole: the highest paying rank, sum or pair rank of the dealer per kb.
void writeFiveCardExchangeTable(const StrategyTableContext& c, StrategySection& s) {
  const int q = c.qualifier, n = c.openCards(), cols = c.columns();
  // Tells whether throwing away all five cards pays in this kb against dealer column `column`,
  // tested with the five-card rule on that statistic cell.
  auto pays = [&](int kb, int column) {
    return kFiveCardRule.favours(c.sums(statKey(StatTable::FiveCardExchange, kb, column)));
  };
  // One code list per table row, each holding one code per kb. With two open cards all four lists
  // are filled; with at most one, only the first two are.
  std::array<KbCodes, 4> slot;
  for (int kb = 0; kb < cols; ++kb) {
    // Returns the first column from `from` towards `to` at which the exchange pays, or 0 when none
    // does, so 0 always means never.
    auto highest = [&](int from, int to) { return firstWhere(from, to, [&](int t) { return pays(kb, t); }, 0); };
    if (n <= 1) {
      // With a qualifier of 200 or more the scan starts at the ace (14). Below 200 it starts at
      // the queen (12), because king and ace go to the flag row. Example: paying against 9 but not
      // against 10..12 gives 9.
      slot[0].push_back(highest(q >= 200 ? 14 : 12, 2));
      // The flag is 1 when a dealer king pays, plus 2 when an ace pays, so both give 3. It is
      // always 0 under the higher qualifier, whose first row already covers A and K.
      slot[1].push_back(q < 200 ? (pays(kb, 13) ? 1 : 0) + (pays(kb, 14) ? 2 : 0) : 0);
    } else {
      // Takes the highest paying sum B1+B2. Under the lower qualifier the scan runs from 23 down
      // to 5, and a paying 23 is recorded as 27. Under the higher qualifier it starts at 27.
      slot[0].push_back(q < 200 && pays(kb, 23) ? 27 : highest(q >= 200 ? 27 : 23, 5));
      // Columns 24..34 hold B1=A(K) against B2 = 2..12, so subtracting 22 gives B2's rank; for
      // example, column 30 becomes 8. No paying column stays 0.
      const int b2 = q < 200 ? highest(34, 24) : 0;
      slot[1].push_back(b2 == 0 ? 0 : b2 - 22);
      // Column 35 is B1=A, B2=K. The code is 2 when it pays, and the row prints that as "+".
      slot[2].push_back(q < 200 && pays(kb, 35) ? 2 : 0);
      // Pair columns 36..48 map to pair ranks 2..14 by subtracting 34; for example, column 40
      // becomes 6. Both qualifiers show this row.
      const int pair = highest(48, 36);
      slot[3].push_back(pair == 0 ? 0 : pair - 34);
    }
  }

  TextLines& out = s.main;
  freeLine(out, "  Обмен 5 карт, без пары.");
  // With no open dealer card only column 0 of kb 0 matters. It gives a single "+" line when it
  // pays, then a blank line and no table.
  if (n == 0) {
    if (pays(0, 0)) out.push_back(Record().A("", 5).A("+", 2).str());
    freeLine(out, "");
    return;
  }
  TableLayout t;
  t.columns = cols;
  // Rows are filtered by the sum of their codes against 0; a row that never pays holds only zeros.
  t.filter = RowFilter::sumAbove(0);
  // Adds a row labelled `label` whose codes come from one slot and whose cells come from
  // formatting each code with `cell`. Captureless lambdas convert to the function pointer.
  auto row = [&](const char* label, int width, int slotIndex, std::string (*cell)(int)) {
    std::vector<std::string> cells;
    for (int v : slot[slotIndex]) cells.push_back(cell(v));
    t.rows.push_back({{{label, width}}, slot[slotIndex], cells});
  };
  auto sum = [](int v) { return twoCharCount(v, 2, 28); };
  if (n == 1) {
    t.header = {{"kb", 7}};
    if (q < 200) {
      row("B=2..Q", 7, 0, strategyRankLetter);
      row("B=A(K)", 7, 1, [](int flags) { return std::string(kFlagCells[flags]); });
      t.rows.back().label.push_back({"", 2});
    } else {
      // The higher qualifier needs only one row, because its slot already reaches up to the ace.
      row("    B<=", 7, 0, strategyRankLetter);
    }
  } else {
    t.header = {{"kb", 12}, {"", 4}};
    if (q < 200) {
      row("B1=2..Q, B1+B2<=", 16, 0, sum);
      row("B1=A(K),    B2<=", 16, 1, strategyRankLetter);
      row("B1=A,B2=K       ", 16, 2, [](int v) { return std::string(v == 2 ? "+" : v == 1 ? "1" : "-"); });
      row("B1=B2,      B1<=", 16, 3, strategyRankLetter);
    } else {
      // Under the higher qualifier, slots 1 and 2 hold only zeros and are left out; only sums and
      // pairs are shown.
      row("B1/=B2, B1+B2<=", 16, 0, sum);
      row("B1=B2,     B1<=", 16, 3, strategyRankLetter);
    }
  }
  writeTable(out, t);
  freeLine(out, "");
}

// The smallest sum of the three kept ranks with which exchanging the other
// two cards pays, by the kind of three cards kept, the dealer's cards
// against them and kb.
void writeTwoCardExchangeTable(const StrategyTableContext& c, StrategySection& s) {
  const int q = c.qualifier, n = c.openCards(), cols = c.columns();
  // Names of the eight kinds of kept three cards, indexed by the code used in the statistic key.
  static const char* const kNames[8] = {"nothing", "strit1", "strit2", "strit3",
                                        "flush",   "s-flush1", "s-flush2", "s-flush3"};
  // The smallest worthwhile sum; 42 when none is, 43 when the case never occurred.
  auto minimalSum = [&](int code, int column) {
    KbCodes sums;
    for (int kb = 0; kb < cols; ++kb) {
      double weight = 0;
      int result = 42;
      // Sums of three distinct ranks run from 9 (2+3+4) to 39 (A+K+Q). Weight keeps adding up
      // after the first favourable sum, so 43 needs the whole range to be empty.
      for (int sum = 9; sum <= 39; ++sum) {
        const CellSums cell = c.sums(statKey(StatTable::TwoCardExchange, code, column, kb, sum));
        weight += cell.weight;
        if (result == 42 && kExchangeRule.favours(cell)) result = sum;
      }
      // A total weight under 1e-7 counts as a case that never occurred, and it overrides any
      // result found.
      sums.push_back(weight < 1e-7 ? 43 : result);
    }
    return sums;
  };

  TextLines& out = s.main;
  freeLine(out, "  Обмен 2 карт, без пары (минимальная сумма 3-х карт)");
  TableLayout t;
  t.columns = cols;
  t.filter = RowFilter::sumBelowPerColumn(42);
  // A minimum of 11 or less prints "+ ". A value of 12..39 prints the sum itself, so 25 prints
  // "25". The code 42 prints "- " and 43 prints "* ".
  t.format = [](int v) {
    if (v <= 11) return std::string("+ ");
    if (v <= 39) return std::to_string(v);
    return std::string(v == 43 ? "* " : "- ");
  };
  // Writes the pending table, then clears its header and rows but keeps columns, filter and
  // format. The next group therefore reuses the same layout.
  auto flush = [&] {
    writeTable(out, t);
    t.header.clear();
    t.rows.clear();
  };
  if (n == 0) {
    // With no open dealer card there is one row per kind, all taken from column 1.
    for (int code = 0; code <= 7; ++code) t.rows.push_back({{{kNames[code], 12}, {"", 2}}, minimalSum(code, 1), {}});
    flush();
  } else if (n == 1) {
    static const char* const kColumns[10] = {"",     "B<A3", "B=A3",          "A3<B<A2",       "B=A2",
                                             "A2<B<A1", "B=A1", "B>A1", "B=A(K),B/=A1", "B=A(K),B=A1"};
    t.header = {{"kb", 19}, {"", 2}};
    // Rows go by dealer column 1..9 and, within each column, by the eight kinds, giving 72 rows in
    // one table.
    for (int column = 1; column <= 9; ++column)
      for (int code = 0; code <= 7; ++code)
        t.rows.push_back({{{std::string(kNames[code]) + "," + kColumns[column], 20}, {"", 2}},
                          minimalSum(code, column),
                          {}});
    flush();
  } else {
    t.header = {{"kb", 12}, {"", 2}};
    // The kb header is written once here and then cleared, so the group tables that follow print
    // without one.
    out.push_back(tableHeader(t));
    t.header.clear();
    // Each group prints its caption indented by 10, then rows for columns first..last times the
    // eight kinds, as one table. With ksTop 7, column 1 is labelled ks=6 and column 7 ks=0. A
    // ksTop of -1 keeps the plain label.
    auto group = [&](const char* caption, int width, int first, int last, int ksTop) {
      out.push_back(Record().A("", 10).A(caption, width).str());
      for (int column = first; column <= last; ++column)
        for (int code = 0; code <= 7; ++code) {
          // The label names the kept cards and ks, the count of them above the dealer's.
          std::vector<TableField> label{{kNames[code], 14}, {"", 2}};
          if (ksTop >= 0)
            label = {{std::string(kNames[code]) + ",", 10}, {" ks=", 4}, intField(ksTop - column, 1), {"", 1}};
          t.rows.push_back({label, minimalSum(code, column), {}});
        }
      flush();
    };
    group("B1=2..Q, B2=2..Q", 17, 1, 7, 7);
    // The A(K) groups exist only under a qualifier below 200, as in the five-card table.
    if (q < 200) {
      group("B1=A(K), B2=2..Q", 17, 8, 12, 12);
      group("B1=A, B2=K", 13, 13, 13, -1);
    }
    group("B1=B2", 11, 14, 17, 17);
  }
  freeLine(out, "");
}

namespace {

// The derived tables of one ka1, per (suited, A1, A2), each a value per kb.
struct Ranges {
  // Each field holds one value per kb. They are the lower and upper ends of the paying sum or rank
  // range, the same ends for B1=A(K) and for a dealer pair, and the A-K flag (0 or 2). With one
  // open card, akUpper holds the 0..3 king/ace flags.
  KbCodes upper, lower, akUpper, akLower, akFlag, pairUpper, pairLower;
};

// Flattens suited 0..1 and ranks 0..14 into 0..449, which is the size the caller allocates. For
// example, suited A-K is (15+14)*15+13 = 448.
int rangeIndex(int suited, int a1, int a2) { return (suited * 15 + a1) * 15 + a2; }

// The ranges of one ka1 for every pair of kept ranks (A1, A2), off-suit and
// suited, and which kinds of range any of them has.
void deriveThreeCardRanges(const StrategyTableContext& c, int ka1, const std::vector<std::pair<int, int>>& pairs,
                           std::vector<Ranges>& ranges, bool& anyUpper, bool& anyAk, bool& anyAkFlag,
                           bool& anyPair) {
  const int q = c.qualifier, n = c.openCards(), cols = c.columns();
  const bool lowQualifier = q < 200;
  for (int suited = 0; suited <= 1; ++suited)
    for (const auto& [a1, a2] : pairs) {
      // Each pair's entry is reset before it is refilled, because the same vector serves every
      // ka1.
      Ranges& r = ranges[rangeIndex(suited, a1, a2)];
      r = Ranges{};
      // True for a dealer rank equal to a kept rank; the rank scans pass over such ranks.
      auto kept = [&](int rank) { return rank == a1 || rank == a2; };
      for (int kb = 0; kb < cols; ++kb) {
        auto fav = [&](int t) {
          return kExchangeRule.favours(c.sums(statKey(StatTable::ThreeCardExchange, ka1, suited, a1, a2, kb, t)));
        };
        // The favourable run below an upper bound; kept ranks (`skip`) neither
        // end it nor count as its bound.
        auto lowerBound = [&](int upper, int offset, int floor, bool skipKept) {
          // No upper bound returns the floor itself, so the lower end is not 0 even when no range
          // exists.
          if (upper == 0) return floor;
          int t = upper;
          while (t >= floor && (fav(t + offset) || (skipKept && kept(t)))) --t;
          // Example: with upper 9, paying at 9, 8 and 7 but not at 6, the loop stops at t = 6 and
          // returns 7. With skipKept set, a kept 6 would be stepped over and the run would go on.
          return std::max(t + 1, floor);
        };
        auto upperBound = [&](int from, int to, int offset, bool skipKept) {
          // Returns the first t from `from` towards `to` whose column t + offset pays and which is
          // not a skipped kept rank, or 0 when there is none.
          return firstWhere(from, to, [&](int t) { return fav(t + offset) && !(skipKept && kept(t)); }, 0);
        };
        int upper = 0, lower = 0, akUpper = 0, akLower = 0, akFlag = 0, pairUpper = 0, pairLower = 0;
        if (n <= 1) {
          int start = q >= 200 ? 14 : 12;
          // The dealer's card must lie below the smaller kept rank (A2>B). With A2 = 9 the scan
          // starts at 8; with A2 = 2 it would start at 1, which leaves upper at 0.
          if (a2 <= start) start = a2 - 1;
          upper = start >= 2 ? upperBound(start, 2, 0, true) : 0;
          lower = lowerBound(upper, 0, 2, true);
          akUpper = n == 1 && lowQualifier ? (fav(13) ? 1 : 0) + (fav(14) ? 2 : 0) : 0;
        } else {
          // With two open cards this scans sum columns from 23 or 27 down to 5. There is no
          // kept-rank skip, because a sum is not a rank.
          upper = upperBound(lowQualifier ? 23 : 27, 5, 0, false);
          lower = lowerBound(upper, 0, 5, false);
          if (lowQualifier) {
            // Reads B2 ranks 12..2 from columns 24..34 through offset 22, as in the five-card
            // table.
            akUpper = upperBound(12, 2, 22, true);
            akLower = lowerBound(akUpper, 22, 2, true);
            // The A-K flag compares only the mean gain of column 35 with the rule's gain level,
            // not the rule's full test.
            akFlag = c.sums(statKey(StatTable::ThreeCardExchange, ka1, suited, a1, a2, kb, 35)).meanGain() >
                             kExchangeRule.gain.level
                         ? 2
                         : 0;
          }
          // Reads pair ranks 14..2 from columns 36..48 through offset 34.
          pairUpper = upperBound(14, 2, 34, true);
          pairLower = lowerBound(pairUpper, 34, 2, true);
        }
        r.upper.push_back(upper);
        r.lower.push_back(lower);
        r.akUpper.push_back(akUpper);
        r.akLower.push_back(akLower);
        r.akFlag.push_back(akFlag);
        r.pairUpper.push_back(pairUpper);
        r.pairLower.push_back(pairLower);
        // The any-flags only ever turn on; the caller resets them before each ka1.
        anyUpper = anyUpper || upper > 0;
        anyAk = anyAk || akUpper > 0;
        anyAkFlag = anyAkFlag || akFlag > 0;
        anyPair = anyPair || pairUpper > 0;
      }
    }
}

}  // namespace

// Against which open dealer cards keeping the two highest cards of a hand
// without a pair and exchanging three pays, per pair of kept ranks, off-suit
// and suited.
void writeThreeCardExchangeTables(const StrategyTableContext& c, StrategySection& s) {
  const int q = c.qualifier, n = c.openCards(), cols = c.columns();
  const bool lowQualifier = q < 200;

  std::vector<Ranges> ranges(2 * 15 * 15);
  std::vector<std::pair<int, int>> pairs;  // (A1, A2): A2 = K down to 2, A1 = A down to A2 + 1
  // This gives 78 pairs: A-K first, then the pairs with A2 = Q, and so on down to A2 = 2.
  for (int a2 = 13; a2 >= 2; --a2)
    for (int a1 = 14; a1 > a2; --a1) pairs.emplace_back(a1, a2);

  TextLines& out = s.main;
  freeLine(out, "  Обмен 3 карт, без пары.");
  for (int ka1 = 0; ka1 <= 6; ++ka1) {
    bool anyUpper = false, anyAk = false, anyAkFlag = false, anyPair = false;
    deriveThreeCardRanges(c, ka1, pairs, ranges, anyUpper, anyAk, anyAkFlag, anyPair);
    // A ka1 where nothing pays is skipped, except with no open dealer card, whose lines are read
    // straight from the statistics.
    if (!(anyUpper || anyAk || anyAkFlag || anyPair || n == 0)) continue;
    if (c.seesOtherBoxes()) out.push_back(Record().A("   ka1=", 7).I(ka1, 1).str());

    // One table over every pair of kept ranks, off-suit then suited.
    auto table = [&](std::vector<TableField> header, int width, bool gap, KbCodes Ranges::*codes,
                     auto cells) {
      // `codes` picks the per-kb values the filter tests, and `cells` turns one Ranges into
      // printed cells. There are 156 rows: the 78 pairs off-suit, then suited, labelled like
      // "AKo".
      TableLayout t;
      t.columns = cols;
      t.header = std::move(header);
      t.columnWidth = width;
      t.cellWidth = width;
      t.filter = RowFilter::sumAbove(0);
      for (int suited = 0; suited <= 1; ++suited)
        for (const auto& [a1, a2] : pairs) {
          const Ranges& r = ranges[rangeIndex(suited, a1, a2)];
          std::vector<TableField> label{{strategyRankLetter(a1), 1}, {strategyRankLetter(a2), 1}, {suited ? "s" : "o", 1}};
          if (gap) label.push_back({"", 1});
          t.rows.push_back({label, r.*codes, cells(r)});
        }
      writeTable(out, t);
    };
    auto rankRange = [&](KbCodes Ranges::*low, KbCodes Ranges::*high) {
      // The returned lambda copies the member pointers but refers to c, so it must be used within
      // this call.
      return [&, low, high](const Ranges& r) { return rankPairCells(c.labels, r.*low, r.*high); };
    };

    if (n == 0) {
      // With no open dealer card, each pair whose kb 0, column 0 cell pays gets one "+" line, and
      // no table is written.
      for (int suited = 0; suited <= 1; ++suited)
        for (const auto& [a1, a2] : pairs)
          if (kExchangeRule.favours(c.sums(statKey(StatTable::ThreeCardExchange, ka1, suited, a1, a2, 0, 0))))
            out.push_back(Record()
                              .A(strategyRankLetter(a1), 1)
                              .A(strategyRankLetter(a2), 1)
                              .A(suited ? "s" : "o", 1)
                              .A("+", 6)
                              .str());
    } else if (n == 1) {
      if (anyUpper) {
        freeLine(out, lowQualifier ? "     B=2..Q, A2>B" : "     A2>B");
        table({{"kb", 2}}, 6, false, &Ranges::upper, rankRange(&Ranges::lower, &Ranges::upper));
      }
      if (lowQualifier && anyAk) {
        freeLine(out, "     B=A(K)");
        table({{"kb", 2}}, 6, true, &Ranges::akUpper, [](const Ranges& r) {
          std::vector<std::string> cells;
          for (int flags : r.akUpper) cells.push_back(kFlagCells[flags]);
          return cells;
        });
      }
    } else {
      if (lowQualifier) {
        freeLine(out, "    B1=2..Q, B2=2..Q, A2>B1.");
        freeLine(out, " Меняем 3 карты, если сумма карт B1+B2 лежит в указанном диапазоне.");
      }
      if (anyUpper) {
        if (!lowQualifier) freeLine(out, "A2>B1. Меняем 3 карты, если сумма карт B1+B2 лежит в указанном диапазоне");
        table({{"kb", 2}}, 7, true, &Ranges::upper, [&](const Ranges& r) {
          std::vector<std::string> cells;
          // Each cell is the sum range lower..upper, taken from the label tables' count-pair
          // cells, such as "7-15".
          for (std::size_t kb = 0; kb < r.upper.size(); ++kb) cells.push_back(c.labels.countPair(r.lower[kb], r.upper[kb]));
          return cells;
        });
      }
      if (lowQualifier && anyAk) {
        freeLine(out, "  B1=A(K), B2=2..Q, A2>B2. Меняем 3 карты, если B2 лежит в указанном диапазоне.");
        table({{"kb", 3}}, 6, true, &Ranges::akUpper, rankRange(&Ranges::akLower, &Ranges::akUpper));
      }
      if (lowQualifier && anyAkFlag) {
        freeLine(out, "     B1=A, B2=K");
        table({{"kb", 3}}, 6, false, &Ranges::akFlag, [](const Ranges& r) {
          std::vector<std::string> cells;
          for (int flag : r.akFlag) cells.push_back(flag == 2 ? "+" : "-");
          return cells;
        });
      }
      if (anyPair) {
        freeLine(out, "    B1=B2, A2>B1. Меняем 3 карты, если B1 лежит в указанном диапазоне.");
        table({{"kb", 3}}, 6, true, &Ranges::pairUpper, rankRange(&Ranges::pairLower, &Ranges::pairUpper));
      }
    }
  }
  freeLine(out, "");
}

}  // namespace ps
