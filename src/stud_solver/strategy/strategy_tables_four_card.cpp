// The tables of the four-card exchange on a hand without a pair (the
// highest card A1 kept): against which open dealer cards (a range of ranks
// with one open card; a range of sums B1+B2, of B2 beside an ace or a king,
// or of a dealer's pair with two) the exchange pays, by kb and the cards of
// A1's rank seen.
#include <algorithm>
#include <string>
#include <vector>

#include "stud_shared/kinds_of_play.h"
#include "stud_solver/strategy/strategy_files.h"
#include "stud_solver/stud_labels.h"
#include "stud_solver/stud_settings.h"

namespace ps {

namespace {

constexpr FavourRule kFourCardRule{{0.005, false}, true, {0.5, false}};

// The ranges of one cell (ka1, A1, kb); a range with upper bound 0 is empty.
struct FourCardCell {
  int high = 0, low = 0;          // ranks B (one open card) or sums B1+B2 (two)
  int aceKing = 0;                // one open card: 1 a king up pays, 2 an ace, 3 both
  int b2High = 0, b2Low = 0;      // two open cards: B2 beside an ace or a king
  int aceKingUp = 0;              // two open cards: 2 when an ace and a king up pay
  int pairHigh = 0, pairLow = 0;  // two open cards: a dealer's pair B1 = B2
};

// The top of the first favourable run scanning down from `from` to `bottom`
// (0 when none) and the bottom of that run.
void downRun(int from, int bottom, const std::function<bool(int)>& favours, int& high, int& low) {
  high = from < bottom ? 0 : firstWhere(from, bottom, favours, 0);
  low = high;
  if (high == 0) {
    low = bottom;
    return;
  }
  while (low > bottom && favours(low - 1)) --low;
}

FourCardCell derive(const StrategyTableContext& c, int ka, int a1, int kb) {
  auto favours = [&](int column) {
    return kFourCardRule.favours(c.sums(statKey(StatTable::FourCardExchange, ka, a1, kb, column)));
  };
  const bool lowQualifier = c.qualifier < 200;
  FourCardCell cell;
  if (c.openCards() <= 1) {
    downRun(std::min(lowQualifier ? 12 : 14, a1 - 1), 2, favours, cell.high, cell.low);
    cell.aceKing = (favours(13) ? 1 : 0) + (favours(14) ? 2 : 0);
    return cell;
  }
  downRun(lowQualifier ? 23 : 27, 5, favours, cell.high, cell.low);
  if (lowQualifier) {
    downRun(12, 2, [&](int b2) { return favours(22 + b2); }, cell.b2High, cell.b2Low);
    cell.aceKingUp = c.sums(statKey(StatTable::FourCardExchange, ka, a1, kb, 35)).meanGain() > 0.005 ? 2 : 0;
  }
  downRun(14, 2, [&](int b) { return favours(34 + b); }, cell.pairHigh, cell.pairLow);
  return cell;
}

// One table of a ka block: a caption, a header, and a row per A1 (A down
// to 2) whose `code` summed over kb is positive, its cells given by `text`.
struct RangeTable {
  std::vector<std::string> caption;
  int headerWidth = 3, cellWidth = 6;
  bool spacer = true;  // an empty one-character field after the rank letter
  int (*code)(const FourCardCell&);
  std::function<std::string(const FourCardCell&)> text;
};

void writeRanges(const StrategyTableContext& c, const std::vector<std::vector<FourCardCell>>& cells,
                 const RangeTable& r, TextLines& out) {
  TableLayout t;
  t.title = r.caption;
  t.header = {{"kb", r.headerWidth}};
  t.columns = c.columns();
  t.columnWidth = r.cellWidth;
  t.cellWidth = r.cellWidth;
  t.filter = RowFilter::sumAbove(0);
  for (int a1 = 14; a1 >= 2; --a1) {
    TableRow row;
    row.label = {{"A1=", 3}, {strategyRankLetter(a1), 1}};
    if (r.spacer) row.label.push_back({"", 1});
    for (const FourCardCell& cell : cells[a1]) {
      row.codes.push_back(r.code(cell));
      row.cells.push_back(r.text(cell));
    }
    t.rows.push_back(std::move(row));
  }
  writeTable(out, t);
}

}  // namespace

void writeFourCardExchangeTables(const StrategyTableContext& c, StrategySection& s) {
  TextLines& out = s.main;
  const int open = c.openCards();
  const bool lowQualifier = c.qualifier < 200;
  const StudLabelTables& labels = c.labels;
  freeLine(out, "  Обмен 4 карт, без пары.");
  for (int ka = 0; ka <= 3; ++ka) {
    // cells[A1][kb]
    std::vector<std::vector<FourCardCell>> cells(15);
    bool anyHigh = false, anyAceKing = false, anyB2 = false, anyAceKingUp = false, anyPair = false;
    for (int a1 = 2; a1 <= 14; ++a1)
      for (int kb = 0; kb <= c.maxKb; ++kb) {
        const FourCardCell cell = derive(c, ka, a1, kb);
        anyHigh = anyHigh || cell.high > 0;
        anyAceKing = anyAceKing || cell.aceKing > 0;
        anyB2 = anyB2 || cell.b2High > 0;
        anyAceKingUp = anyAceKingUp || cell.aceKingUp > 0;
        anyPair = anyPair || cell.pairHigh > 0;
        cells[a1].push_back(cell);
      }
    if (open > 0 && !(anyHigh || anyAceKing || anyB2 || anyAceKingUp || anyPair)) continue;
    if (c.seesOtherBoxes()) out.push_back(tableLine(std::vector<TableField>{{"   ka1=", 7}, intField(ka, 1)}));

    if (open == 0) {
      for (int a1 = 14; a1 >= 2; --a1)
        if (kFourCardRule.favours(c.sums(statKey(StatTable::FourCardExchange, ka, a1, 0, 0))))
          out.push_back(tableLine(std::vector<TableField>{{"A1=", 3}, {strategyRankLetter(a1), 1}, {"+", 6}}));
      continue;
    }
    auto rankRange = [&](int low, int high) { return labels.rankPair(low, high); };
    if (open == 1) {
      if (anyHigh)
        writeRanges(c, cells,
                    {{lowQualifier ? "     B=2..Q, A1>B" : "     A1>B"}, 3, 6, false,
                     [](const FourCardCell& x) { return x.high; },
                     [&](const FourCardCell& x) { return rankRange(x.low, x.high); }},
                    out);
      if (lowQualifier && anyAceKing) {
        static const char* const flags[] = {" -  ", " K  ", " A  ", "K,A "};
        writeRanges(c, cells,
                    {{"     B=A(K)"}, 3, 6, true, [](const FourCardCell& x) { return x.aceKing; },
                     [](const FourCardCell& x) { return std::string(flags[x.aceKing]); }},
                    out);
      }
      continue;
    }
    // Two open cards.
    const char* const sumCaption = " Меняем 4 карты, если сумма карт B1+B2 лежит в указанном диапазоне.";
    if (lowQualifier) {
      freeLine(out, "    B1=2..Q, B2=2..Q, A1>B1.");
      freeLine(out, sumCaption);
    }
    if (anyHigh) {
      RangeTable sums{{}, 3, 7, true, [](const FourCardCell& x) { return x.high; },
                      [&](const FourCardCell& x) { return labels.countPair(x.low, x.high); }};
      if (!lowQualifier)
        sums.caption = {"A1>B1. Меняем 4 карты, если сумма карт B1+B2 лежит в указанном диапазоне"};
      writeRanges(c, cells, sums, out);
    }
    if (lowQualifier && anyB2)
      writeRanges(c, cells,
                  {{"  B1=A(K), B2=2..Q, A1>B2. Меняем 4 карты, если B2 лежит в указанном диапазоне."}, 4, 6, true,
                   [](const FourCardCell& x) { return x.b2High; },
                   [&](const FourCardCell& x) { return rankRange(x.b2Low, x.b2High); }},
                  out);
    if (lowQualifier && anyAceKingUp)
      writeRanges(c, cells,
                  {{"     B1=A, B2=K"}, 4, 6, false, [](const FourCardCell& x) { return x.aceKingUp; },
                   [](const FourCardCell& x) { return std::string(x.aceKingUp ? "+" : "-"); }},
                  out);
    if (anyPair)
      writeRanges(c, cells,
                  {{"     B1=B2, A1>B1. Меняем 4 карты, если B1 лежит в указанном диапазоне."}, 4, 6, true,
                   [](const FourCardCell& x) { return x.pairHigh; },
                   [&](const FourCardCell& x) { return rankRange(x.pairLow, x.pairHigh); }},
                  out);
  }
  freeLine(out, "");
}

}  // namespace ps
