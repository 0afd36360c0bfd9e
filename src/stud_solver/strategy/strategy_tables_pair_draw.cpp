// The tables of the one-card exchange and the sixth card on a one-pair
// hand: the highest pair with which the pair is broken for a four-card
// straight flush ("strateg0.txt"), flush or straight draw, or kept while
// drawing to a three-card combination beside it ("strateg.txt").
#include <string>
#include <vector>

#include "stud_shared/kinds_of_play.h"
#include "stud_solver/strategy/strategy_tables_pairs.h"
#include "stud_solver/stud_labels.h"
#include "stud_solver/stud_settings.h"

namespace ps {

namespace {

constexpr int kNoPair = 201;
constexpr int kKas = 9, kDrawRows = 14;
// Without an open dealer card a row is named by its draw alone, in a field
// wide enough for "s-flush1" (a narrower one would cut the three
// straight-flush names to one text).
constexpr int kNoOpenCardLabelWidth = 8;

const char* const kDrawRowNames[kDrawRows + 1] = {"",        "flush",    "strit2",   "strit1",   "flush",
                                                  "strit3",  "strit2",   "strit1",   "nothing",  "royal",
                                                  "s-flush2", "s-flush1", "s-flush3", "s-flush2", "s-flush1"};

// The highest pair per ka, draw row, class and kb, for one kind.
struct PairDrawTable {
  const StrategyTableContext& c;
  int classes;
  std::vector<int> codes;

  std::size_t index(int ka, int drawRow, int pairClass, int kb) const {
    return ((static_cast<std::size_t>(ka) * kDrawRows + drawRow - 1) * classes + pairClass - 1) * c.columns() + kb;
  }
  std::vector<int> row(int ka, int drawRow, int pairClass) const {
    const auto first = codes.begin() + static_cast<std::ptrdiff_t>(index(ka, drawRow, pairClass, 0));
    return {first, first + c.columns()};
  }
  bool anyPair(int ka, std::initializer_list<int> drawRows) const {
    for (int d : drawRows)
      for (int pairClass = 1; pairClass <= classes; ++pairClass)
        for (int v : row(ka, d, pairClass))
          if (v > kNoPair) return true;
    return false;
  }

  PairDrawTable(const StrategyTableContext& context, int kind) : c(context), classes(pairClassCount(c.openCards())) {
    codes.assign(static_cast<std::size_t>(kKas) * kDrawRows * classes * c.columns(), kNoPair);
    const int open = c.openCards();
    for (int ka = 0; ka < kKas; ++ka)
      for (int drawRow = 1; drawRow <= kDrawRows; ++drawRow)
        for (int pairClass = 1; pairClass <= classes; ++pairClass) {
          // A pair level with a dealer's card (and, with two cards, the pairs
          // against an ace and a king) counts up from 3-3; the others take
          // the highest paying pair.
          const bool downward =
              drawRow == 9 || (open <= 1 ? pairClass < 4 : pairClass < 6 || pairClass > 9);
          const double gain = kind == 1 && drawRow <= 3 ? 0.035 : 0.01;
          const FavourRule rule{{gain, true}, true, {0.5, true}};
          for (int kb = 0; kb <= c.maxKb; ++kb) {
            auto favours = [&](int p) {
              return rule.favours(c.sums(statKey(StatTable::PairDraw, kind, ka, drawRow, pairClass, kb, p)));
            };
            codes[index(ka, drawRow, pairClass, kb)] = highestPair(!downward, favours);
          }
        }
  }
};

// The header and the rows of the draw rows given, at one ka.
void writeRows(const StrategyTableContext& c, const PairDrawTable& t, int ka, std::initializer_list<int> drawRows,
               TextLines& out) {
  const int open = c.openCards();
  const bool longLabels = c.qualifier < 200 && open > 0;
  TableLayout table;
  table.columns = c.columns();
  table.format = [&](int code) { return c.labels.handCode(code); };
  table.filter = RowFilter::sumAbove(static_cast<long long>(kNoPair) * c.columns());
  if (open > 0) table.header = {{"kb", 15}, {"", 2}};
  for (int d : drawRows)
    for (int pairClass = 1; pairClass <= t.classes; ++pairClass) {
      std::string label = kDrawRowNames[d];
      if (open > 0) {
        const std::string& classLabel = pairClassLabel(open, pairClass, longLabels);
        if (classLabel.empty()) continue;
        label += "," + classLabel;
      }
      table.rows.push_back({{{label, open > 0 ? 18 : kNoOpenCardLabelWidth}, {"", 2}}, t.row(ka, d, pairClass), {}});
    }
  writeTable(out, table);
}

void writeKind(const StrategyTableContext& c, int kind, StrategySection& s) {
  const PairDrawTable t(c, kind);
  const bool sixth = kind == 2;
  if (c.settings.playerCards == 5) {
    // Breaking the pair for four to a straight flush, then for four to a
    // flush or a straight.
    if (t.anyPair(0, {9, 10, 11})) {
      freeLine(s.draws, sixth ? "  Покупка 6-й карты (пара + стрит-флеш из 4 карт)."
                              : "  Обмен 1 карты, разбивание пар (стрит-флеш из 4 карт).");
      writeRows(c, t, 0, {9, 10, 11}, s.draws);
      freeLine(s.draws, "");
    }
    if (t.anyPair(0, {1, 2, 3})) {
      freeLine(s.main, sixth ? "  Покупка 6-й карты (пара + флеш из 4 карт, пара + стрит из 4 карт)."
                             : "  Обмен 1 карты, разбивание пар (флеш из 4 карт, и стрит из 4 карт).");
      writeRows(c, t, 0, {1, 2, 3}, s.main);
      freeLine(s.main, "");
    }
  }
  // Keeping the pair and drawing to three cards beside it.
  const std::initializer_list<int> keeping{12, 13, 14, 4, 5, 6, 7, 8};
  if (!t.anyPair(0, keeping)) return;
  const bool secondExchange = c.settings.secondExchangeAvailable[sixth ? SixthCard : Exchange1] != 0;
  if (sixth)
    freeLine(s.main, secondExchange ? "  Покупка 6-й карты к паре (с учетом 3-карточных комбинаций)."
                                    : "  Покупка 6-й карты к паре");
  else
    freeLine(s.main, secondExchange ? "  Обмен 1 карты к паре (с учетом 3-карточных комбинаций)."
                                    : "  Обмен 1 карты к паре.");
  for (int ka = 0; ka <= 2; ++ka) {
    if (!t.anyPair(ka, keeping)) continue;
    if (c.seesOtherBoxes()) s.main.push_back(tableLine(std::vector<TableField>{{"   ka1=", 7}, intField(ka, 1)}));
    writeRows(c, t, ka, keeping, s.main);
  }
  freeLine(s.main, "");
}

}  // namespace

void writePairDrawTables(const StrategyTableContext& c, StrategySection& s) {
  if (c.available(Exchange1) && !sixthCardStandsForExchange1(c)) writeKind(c, 1, s);
  if (c.available(SixthCard)) writeKind(c, 2, s);
}

}  // namespace ps
