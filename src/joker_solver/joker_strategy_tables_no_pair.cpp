// The tables of hands without a pair: the one-card exchange and the sixth
// card by draw class (minimal sums of points), and the three- and four-card
// exchanges by the dealer's open card.
#include <vector>

#include "common/record.h"
#include "joker_solver/joker_strategy_files.h"
#include "stud_eval/hand_values.h"

namespace ps {

using namespace joker_tables;

namespace {

// A cell pays under the same thresholds the made-hand tables use.
constexpr FavourRule kPaysRule{{0.005, false}, true, {0.5, false}};

// ---- One-card exchange and sixth card without a pair ----

constexpr int kNeverSum = 70, kNoSumData = 71, kAlwaysSum = 13;

// The sum from which a low code counts as "always" (13), per kind (1 one
// card, 2 sixth card), draw class and open-card row; 0: no rule.
int alwaysUpTo(const JokerStrategyContext& c, int kind, int drawClass, int row, int kb) {
  // A single box at kb 1 gets the higher limit in some sixth-card rows; e.g. sixth card, draw
  // class 4, row 12 gives 28 instead of 22.
  const bool oneBoxKb1 = c.boxes == 1 && kb == 1;
  if (kind == 2) {
    switch (drawClass) {
      case 6:
      case 0: return row == 1 ? 30 : row == 12 && oneBoxKb1 ? 30 : 27;
      case 4: return row <= 2 ? 30 : row == 13 ? 28 : row == 12 && oneBoxKb1 ? 28 : 22;
      case 3: return row == 1 ? 26 : row == 2 || row == 6 ? 24 : row == 4 ? 33 : 22;
      case 2: return row <= 2 ? 28 : row == 4 ? 30 : row == 5 ? 23 : row == 13 ? 30 : 22;
      default: return 0;
    }
  }
  switch (drawClass) {
    case 6:
    case 0: return row == 1 ? 22 : 19;
    case 4: return row == 1 ? 18 : 0;
    case 3: return row == 1 ? 15 : 0;
    case 2: return row == 1 ? 17 : row == 8 || row == 11 ? 21 : 0;
    case 1: return row == 1 ? 23 : row == 9 ? 15 : 0;
    default: return 0;
  }
}

// The code is the smallest point sum from which the play is favoured, searched up to 59 from 12
// (one card) or 21 (sixth card), else kNeverSum. A cell whose weights sum below 1e-7 is
// kNoSumData, and a code at or under alwaysUpTo's limit becomes kAlwaysSum.
int oneCardCode(const JokerStrategyContext& c, int kind, int drawClass, int ka1, int row, int kb) {
  const StrategyFamily& f = c.sums.oneCardNoPair;
  const double margin = drawClass >= 3 ? 0.0025 : kind == 1 ? 0.01 : 0.005;
  const FavourRule rule{{margin, false}, true, {0.5, false}};
  int code = firstWhere(kind == 1 ? 12 : 21, 59,
                        [&](int sum) { return rule.favours(cell(f, kind, drawClass, ka1, row, kb, sum)); }, kNeverSum);
  double weight = 0;
  for (int sum = 12; sum <= 59; ++sum) weight += f.weight(kind, drawClass, ka1, row, kb, sum);
  if (weight < 1e-7) return kNoSumData;
  // One-card, draw class 4, open row 8: only a code of exactly 36 becomes always; alwaysUpTo gives
  // 0 there anyway.
  if (kind == 1 && drawClass == 4 && row == 8) return code == 36 ? kAlwaysSum : code;
  // A limit of 0 turns nothing into always, since codes start at 12 or 21.
  return code <= alwaysUpTo(c, kind, drawClass, row, kb) ? kAlwaysSum : code;
}

std::string oneCardSumText(int code) {
  if (code == kNoSumData) return "* ";
  // Every code below 15, among them kAlwaysSum 13, prints as "+ "; the rest go to twoCharCount
  // over 15..60.
  if (code < 15) return "+ ";
  return twoCharCount(code, 15, 60);
}

// Only draw classes 6, 4, 2 and 0 have titles; classes 1 and 3 get null and their tables follow
// untitled.
const char* oneCardTitle(int kind, int drawClass) {
  if (kind == 2) {
    switch (drawClass) {
      case 6: return "  Покупка 6-й карты, без пары, flush (минимальная сумма 5 карт)";
      case 4: return "  Покупка 6-й карты, без пары, strit2 (минимальная сумма 5 карт).";
      case 2: return "  Покупка 6-й карты, без пары, strit1 (минимальная сумма 5 карт).";
      case 0: return "  Покупка 6-й карты, без пары, nothing (минимальная сумма 5 карт)";
      default: return nullptr;
    }
  }
  switch (drawClass) {
    case 6: return "  Обмен 1 карты, без пары, flush (минимальная сумма 4-х карт).";
    case 4: return "  Обмен 1 карты, без пары, strit2 (минимальная сумма 3-х карт).";
    case 2: return "  Обмен 1 карты, без пары, strit1 (минимальная сумма 3-х карт).";
    case 0: return "  Обмен 1 карты, без пары, nothing (минимальная сумма 4-х карт).";
    default: return nullptr;
  }
}

// The rows of a sub-table with one open card: label fields and open-card row.
struct OneCardRow {
  std::vector<TableField> label;
  int row;
};

// Row numbers are the open-card rows the sums index, not label order: the sixth card takes rows
// 1..11 in order, the one-card exchange maps e.g. "A4<B<A3" to row 9.
std::vector<OneCardRow> oneCardRows(const JokerStrategyContext& c, int kind, int drawClass) {
  std::vector<OneCardRow> rows;
  auto add = [&](const char* label, int row) { rows.push_back({{{label, 12}, {"", 2}}, row}); };
  if (kind == 2) {
    const char* const labels[] = {"B<A5", "A5<B<A4", "A4<B<A3", "A3<B<A2", "A2<B<A1", "B>A1",
                                  "B=A5", "B=A4",    "B=A3",    "B=A2",    "B=A1"};
    for (int r = 1; r <= 11; ++r) add(labels[r - 1], r);
  } else {
    const std::pair<const char*, int> labels[] = {{"B<A4", 1}, {"A4<B<A3", 9}, {"A3<B<A2", 10},
                                                  {"A2<B<A1", 11}, {"B>A1", 6}, {"B=A4", 2},
                                                  {"B=A3", 3}, {"B=A2", 4}, {"B=A1", 5}};
    for (const auto& [label, row] : labels) add(label, row);
  }
  // The K/A, ace-first and joker rows sit at 12, 13, 14 for the sixth card and 7, 8, 12 for the
  // one-card exchange.
  const int kingAceRow = kind == 2 ? 12 : 7, aceFirstRow = kind == 2 ? 13 : 8, jokerRow = kind == 2 ? 14 : 12;
  const int q = c.qualifier();
  if (q < 200) {
    if (drawClass <= 2) {
      add("B=A(K),B/=A1", kingAceRow);
      add("B=A(K),B=A1", aceFirstRow);
    } else {
      add("B=A(K)", kingAceRow);
    }
  }
  // Above a pair of twos the king-ace row holds the open ranks below the pair and is labelled with
  // them; qualifiers from 200 up to a pair of twos get no such row.
  if (q > kPairOfTwos) rows.push_back({{{"B=2..", 11}, {std::string(1, rankLetter(q - 201)), 1}, {"", 2}}, kingAceRow});
  add("B=JOKER", jokerRow);
  return rows;
}

void writeOneCardClass(const JokerStrategyContext& c, int kind, int drawClass, TextLines& out) {
  // ka1 runs to 3, except the flush class (6), which runs to 1 with informationExchange 1 and to 8
  // otherwise.
  const int lastKa1 = drawClass != 6 ? 3 : c.settings.informationExchange == 1 ? 1 : 8;
  const int rowCount = kind == 2 ? 14 : 12;
  // Row 0 of each [ka1] block stays unused, since open-card rows start at 1.
  std::vector<std::vector<std::vector<int>>> codes(lastKa1 + 1);  // [ka1][row][kb]
  for (int ka1 = 0; ka1 <= lastKa1; ++ka1) {
    codes[ka1].assign(rowCount + 1, std::vector<int>(c.columns()));
    for (int row = 1; row <= rowCount; ++row)
      for (int kb = 0; kb <= c.kbMax; ++kb) codes[ka1][row][kb] = oneCardCode(c, kind, drawClass, ka1, row, kb);
  }
  // A row of kNeverSum in every column sums to exactly rowLimit (210 with 3 columns), so a row sum
  // below it needs at least one column with a code below kNeverSum.
  const long long rowLimit = static_cast<long long>(kNeverSum) * c.columns();
  auto rowSum = [&](int ka1, int row) {
    long long sum = 0;
    for (int v : codes[ka1][row]) sum += v;
    return sum;
  };
  // The sixth card looks at the rows 1, 2, 7, 12 and 14; the one-card
  // exchange at the sum of its rows 1..12.
  auto subTableDue = [&](int ka1) {
    if (kind == 2) {
      for (int row : {1, 2, 7, 12, 14})
        if (rowSum(ka1, row) < rowLimit) return true;
      return false;
    }
    long long sum = 0;
    for (int row = 1; row <= 12; ++row) sum += rowSum(ka1, row);
    return sum < 12 * rowLimit;
  };
  // Only the nothing class (0) checks for a due sub-table before writing its title: the sixth card
  // over ka1 0..3 per chosen row, the one-card exchange over ka1 0..2.
  bool titleDue = drawClass != 0;
  if (drawClass == 0) {
    if (kind == 2) {
      for (int row : {1, 2, 7, 12, 14}) {
        long long sum = 0;
        for (int ka1 = 0; ka1 <= 3; ++ka1) sum += rowSum(ka1, row);
        titleDue = titleDue || sum < 4 * rowLimit;
      }
    } else {
      for (int ka1 = 0; ka1 <= 2; ++ka1) titleDue = titleDue || subTableDue(ka1);
    }
  }
  if (const char* title = oneCardTitle(kind, drawClass); title != nullptr && titleDue) freeLine(out, title);

  TableLayout t;
  t.columns = c.columns();
  t.format = oneCardSumText;
  t.filter = RowFilter::sumBelowPerColumn(kNeverSum);
  const int q = c.qualifier();
  for (int ka1 = 0; ka1 <= lastKa1; ++ka1) {
    // Each ka1 gets a sub-table only when subTableDue finds a row worth showing.
    if (!subTableDue(ka1)) continue;
    t.rows.clear();
    if (c.openCard()) {
      out.push_back(Record().A("ka1=", 17).I(ka1, 1).str());
      t.header = {{"kb", 11}, {"", 2}};
      out.push_back(tableHeader(t));
      if (q > kPairOfTwos) out.push_back(Record().A("B=", 8).A(std::string(1, rankLetter(q - 200)), 1).A("..A").str());
      for (const OneCardRow& r : oneCardRows(c, kind, drawClass)) t.rows.push_back({r.label, codes[ka1][r.row], {}});
      // The kb header was already pushed through tableHeader, before the pair line, so it is
      // cleared ahead of writeTable.
      t.header.clear();
    } else {
      out.push_back(Record().A("ka1=", 8).I(ka1, 1).str());
      t.header.clear();
      if (c.kbMax >= 1) out.push_back(kbLine({{"kb", 2}}, c.columns()));
      // Without an open card only open-card row 1 is shown.
      t.rows.push_back({{{"", 2}}, codes[ka1][1], {}});
    }
    writeTable(out, t);
  }
}

// ---- Three- and four-card exchanges without a pair ----

// The kept cards of a row: two ranks and the suited flag (three-card), or
// one rank (four-card).
struct KeptCards {
  // Four-card keys set high and low both to the kept rank.
  int high = 0, low = 0, suited = 0;
};

struct NoPairCellCodes {
  int top = 0, bottom = 0, kingAce = 0, joker = 0;
};

void writeNoPairRangeTable(const JokerStrategyContext& c, bool threeCards, TextLines& out) {
  const StrategyFamily& f = threeCards ? c.sums.threeCardNoPair : c.sums.fourCardNoPair;
  const int lastKa1 = threeCards ? 6 : 3;
  const int q = c.qualifier();
  std::vector<KeptCards> keys;
  if (threeCards) {
    // Three-card keys: offsuit before suited, each with the lower rank from K down and the higher
    // from A down above it, 78 rank pairs per suitedness.
    for (int suited = 0; suited <= 1; ++suited)
      for (int low = 13; low >= 2; --low)
        for (int high = 14; high > low; --high) keys.push_back({high, low, suited});
  } else {
    for (int rank = 14; rank >= 2; --rank) keys.push_back({rank, rank, 0});
  }
  auto pays = [&](int ka1, const KeptCards& k, int kb, int b) {
    return threeCards ? kPaysRule.favours(cell(f, ka1, k.suited, k.high, k.low, kb, b))
                      : kPaysRule.favours(cell(f, ka1, k.high, kb, b));
  };
  auto codesOf = [&](int ka1, const KeptCards& k, int kb) {
    NoPairCellCodes v;
    // The top search starts at Q (or A for a pair qualifier) but below the kept low card; e.g. low
    // 9 with ranks 8, 7, 6 paying and 5 not: start 8, top 8, b stops at 5, bottom 6.
    int start = q < 200 ? 12 : 14;
    if (start >= k.low) start = k.low - 1;
    // A start below 2 (kept low card 2) or no paying rank gives 1, stored as top 0 with no bottom.
    const int top = start >= 2 ? firstWhere(start, 2, [&](int b) { return pays(ka1, k, kb, b); }, 1) : 1;
    v.top = top == 1 ? 0 : top;
    if (v.top != 0) {
      int b = top;
      while (b >= 2 && pays(ka1, k, kb, b)) --b;
      v.bottom = b + 1 == 1 ? 0 : b + 1;
    }
    const bool king = pays(ka1, k, kb, 13), ace = pays(ka1, k, kb, 14);
    // K gives 1, A gives 2, both 3, indexing the same K/A marks as the five-card table.
    v.kingAce = king ? (ace ? 3 : 1) : (ace ? 2 : 0);
    v.joker = pays(ka1, k, kb, 15) ? 3 : 0;
    return v;
  };
  auto keyLabel = [&](const KeptCards& k) -> std::vector<TableField> {
    if (threeCards)
      return {{std::string(1, rankLetter(k.high)), 1},
              {std::string(1, rankLetter(k.low)), 1},
              {k.suited ? "s" : "o", 1}};
    return {{"A1=", 3}, {std::string(1, rankLetter(k.high)), 1}};
  };

  freeLine(out, threeCards ? "  Обмен 3 карт, без пары, без джокера." : "  Обмен 4 карт, без пары, без джокера.");
  for (int ka1 = 0; ka1 <= lastKa1; ++ka1) {
    if (!c.openCard()) {
      out.push_back(Record().A("   ka1=", 7).I(ka1, 1).str());
      for (const KeptCards& k : keys) {
        // Without an open card only kb 0 and open rank 0 decide, and a key is listed with a "+"
        // only when it pays.
        if (!pays(ka1, k, 0, 0)) continue;
        std::vector<TableField> row = keyLabel(k);
        row.push_back({"+", 6});
        out.push_back(tableLine(row));
      }
      continue;
    }
    std::vector<std::vector<NoPairCellCodes>> cells;  // [key][kb]
    long long topSum = 0, kingAceSum = 0, jokerSum = 0;
    for (const KeptCards& k : keys) {
      std::vector<NoPairCellCodes>& row = cells.emplace_back();
      for (int kb = 0; kb <= c.kbMax; ++kb) {
        row.push_back(codesOf(ka1, k, kb));
        topSum += row.back().top;
        kingAceSum += row.back().kingAce;
        jokerSum += row.back().joker;
      }
    }
    // A ka1 whose top, K/A and joker codes are all 0 gets no sub-table.
    if (topSum < 1 && kingAceSum < 1 && jokerSum < 1) continue;
    out.push_back(Record().A("   ka1=", 7).I(ka1, 1).str());
    const std::string header = kbLine({{"kb", threeCards ? 2 : 3}}, c.columns());
    // One group of rows: its header, the kb line and the keys whose code
    // adds up to at least 1 over the kb columns.
    auto group = [&](const char* head, long long sum, int NoPairCellCodes::*member, bool blank,
                     const std::function<std::string(const NoPairCellCodes&)>& text) {
      if (sum < 1) return;
      freeLine(out, head);
      out.push_back(header);
      for (std::size_t i = 0; i < keys.size(); ++i) {
        long long rowSum = 0;
        for (const NoPairCellCodes& v : cells[i]) rowSum += v.*member;
        if (rowSum < 1) continue;
        std::vector<TableField> row = keyLabel(keys[i]);
        if (blank) row.push_back({"", 1});
        for (const NoPairCellCodes& v : cells[i]) row.push_back({text(v), 6});
        out.push_back(tableLine(row));
      }
    };
    const char* rangeHead = q < 200 ? (threeCards ? "     B=2..Q, A2>B" : "     B=2..Q, A1>B")
                                    : (threeCards ? "     A2>B" : "     A1>B");
    group(rangeHead, topSum, &NoPairCellCodes::top, false,
          [&](const NoPairCellCodes& v) { return c.labels.rankPair(v.bottom, v.top); });
    if (q < 200) {
      static const char* const kKingAceMarks[] = {" -  ", " K  ", " A  ", "K,A "};
      group("     B=A(K)", kingAceSum, &NoPairCellCodes::kingAce, true,
            [](const NoPairCellCodes& v) { return std::string(kKingAceMarks[v.kingAce]); });
    }
    group("     B=JOKER", jokerSum, &NoPairCellCodes::joker, false,
          [](const NoPairCellCodes& v) { return decisionMark(v.joker); });
  }
  out.emplace_back();
}

}  // namespace

void writeJokerOneCardNoPairTables(const JokerStrategyContext& c, StrategySection& s) {
  for (int kind = 1; kind <= 2; ++kind) {
    if (!c.available(kind == 1 ? Exchange1 : SixthCard) || (kind == 1 && c.sixthCardOnly())) continue;
    for (int drawClass : {6, 4, 3, 2, 1, 0}) {
      // Draw classes 3 and above go to the draws section, the others to the main one.
      TextLines& out = drawClass >= 3 ? s.draws : s.main;
      writeOneCardClass(c, kind, drawClass, out);
      out.emplace_back();
    }
  }
}

void writeJokerFourCardTable(const JokerStrategyContext& c, StrategySection& s) {
  writeNoPairRangeTable(c, false, s.main);
}

void writeJokerThreeCardTable(const JokerStrategyContext& c, StrategySection& s) {
  writeNoPairRangeTable(c, true, s.main);
}

}  // namespace ps
