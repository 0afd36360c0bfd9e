/*
 * Builds the joker game's strategy section. It holds the legend that explains the signs, the limit
 * of the kb columns, and the table groups in writing order, each paired with the kinds of play it
 * covers. The legend is added only when the caller asks for it, and its lines vary with the open
 * card, the joker pair rule, the standing qualifier and whether any exchange exists. The
 * joker_tables helpers give the table writers rank letters, decision marks, kb headers and the
 * dealer-group rows.
 */
#include "joker_solver/joker_strategy_files.h"

#include "common/record.h"
#include "stud_eval/hand_values.h"
#include "stud_shared/kinds_of_play.h"
#include "stud_shared/strategy_legend.h"

namespace ps {

bool JokerStrategyContext::sixthCardOnly() const {
  return available(Exchange1) && available(SixthCard) && sixthCardOnOneCardTerms(settings);
}

// With no open card, kb runs up to the joker count under the pair rule and is otherwise absent.
// With an open card, kb runs to 3 for one box or without the pair rule, and to jokerCount + 3
// otherwise: two jokers with three boxes give columns 0..5.
int jokerStrategyKbMax(const JokerSettings& o, int boxes) {
  const bool pairRule = o.rules.plusHighCard == 1;
  if (o.openDealerCards == 0) return pairRule ? o.jokerCount : 0;
  if (boxes == 1 || !pairRule) return 3;
  return o.jokerCount + 3;
}

TextLines jokerStrategyLegend(const JokerSettings& o) {
  TextLines out;
  auto line = [&](std::string_view text) { freeLine(out, text); };
  const bool open = o.openDealerCards == 1;
  const bool pairRule = o.rules.plusHighCard == 1;
  const int q = o.noExchangeQualifier;
  line("");
  line("   Обозначения:");
  line("A1,A2,A3,A4,A5 - карты на руке;");
  if (open) line("B - открытая карта дилера;");
  if (open && !pairRule) line("kb - число совпадений с картой дилера на руках у игроков;");
  if (open && pairRule && q <= kPairOfTwos) {
    line("kb - сумма числа совпадений с картой дилера и числа джокеров");
    line("  на руках у игроков;");
  }
  // Above the pairs of twos, the legend is split by the open card. With qualifier 208, an open
  // card of 8..A counts matches plus jokers, while 2..7 counts only jokers.
  if (open && pairRule && q > kPairOfTwos) {
    const std::string r(1, joker_tables::rankLetter(q - 200)), below(1, joker_tables::rankLetter(q - 201));
    out.push_back(Record()
                      .A(" Если B=", 8)
                      .A(r, 1)
                      .A("..A", 3)
                      .A(", kb - сумма числа совпадений с картой дилера", 45)
                      .str());
    line("  и числа джокеров на руках у игроков;");
    out.push_back(Record().A(" Если B=2..", 11).A(below, 1).A(", kb - число джокеров на руках у игроков;", 41).str());
  }
  if (!open && !pairRule) line("kb - число джокеров на руках у игроков;");
  line("j (JOK,JOKER) - джокер;");
  legend::add(out, legend::kCellSigns);
  bool anyExchange = false;
  // Without any exchange kind, the legend ends after the cell signs.
  for (int kind = Exchange1; kind <= SixthCard; ++kind) anyExchange = anyExchange || o.exchangeAvailable[kind] != 0;
  if (!anyExchange) return out;

  legend::add(out, legend::kMatchCounts);
  for (const char* text : {
           "  Джокеры также вкючаются в число ka1 и ka2, если они могут образовывать",
           "  соответствующую комбинацию.",
       })
    line(text);
  if (open) {
    line("MP - младшая пара;");
    line("SP - старшая пара;");
    line("RP - равная пара;");
  }
  legend::add(out, legend::kSuitsAndPoints);
  for (const char* text : {
           "  Комбинации из 4 карт без джокера:",
           "royal - рояль-флеш (Ad Qd Jd 10d);",
           "strit2 - стрит с 2 вариантами (KQJ10, 5432);",
           "strit1 - стрит с 1 вариантом (AKQJ, AQJ10, 7643, A542);",
           "flush - флеш (Ad Jd 9d 2d);",
           "s-flush2 - стрит-флеш с 2 вариантами (8d 7d 6d 5d);",
           "s-flush1 - стрит-флеш с 1 вариантом (8d 7d 5d 4d);",
           "nothing - отсутствие комбинаций (K J 8 7).",
           "  Комбинации из 4 карт с джокером:",
           "strit4 - стрит с 4 вариантами (jQJ10, j543);",
           "strit3 - стрит с 3 вариантами (jKQJ, jQJ9);",
           "strit2 - стрит с 2 вариантами (jAQJ, j975, jA42);",
           "flush - флеш (j Qd 8d 3d);",
           "royal - рояль-флеш (j Ad Kd Qd, j Ad Jd 10d);",
           "s-flush4 - стрит-флеш с 4 вариантами (j 7d 6d 5d);",
           "s-flush3 - стрит-флеш с 3 вариантами (j 7d 6d 4d);",
           "s-flush2 - стрит-флеш с 2 вариантами (j 7d 6d 3d);",
           "nothing - отсутствие комбинаций (j J 8 6).",
           "  Комбинации из 3 карт без джокера:",
       })
    line(text);
  legend::add(out, legend::kThreeCardCombinationsAndNotes);
  if (open) {
    legend::add(out, legend::kOneOpenCardRanges);
  }
  legend::add(out, legend::kExchangeAlgorithm);
  return out;
}

namespace {

// The minimal combinations and a blank line after them.
void writeJokerMinimalSection(const JokerStrategyContext& c, StrategySection& s) {
  // The blank line separates the minimal combinations from the first table group.
  writeJokerMinimalCombinations(c, s);
  s.main.emplace_back();
}

// The table groups in their order.
const StrategyTableFamily<JokerStrategyContext> kGroups[] = {
    {writeJokerMinimalSection, {}},
    {writeJokerOneCardNoPairTables, {Exchange1, SixthCard}},
    {writeJokerOneCardPairTables, {Exchange1, SixthCard}},
    {writeJokerPairExchangeTables, {Exchange2, Exchange3}},
    {writeJokerFourCardTable, {Exchange4}},
    {writeJokerThreeCardTable, {Exchange3}},
    {writeJokerTwoCardTable, {Exchange2}},
    {writeJokerFiveCardTable, {Exchange5}},
    {writeJokerMadeHandTables, {Exchange1, Exchange2, SixthCard}},
    {writeJokerMadeFlushStraightTables, {Exchange1, SixthCard}},
};

}  // namespace

StrategySection jokerStrategySection(const JokerStrategyContext& c, const std::string& resultLine,
                                          bool withLegend) {
  return strategySectionOf<JokerStrategyContext>(c, resultLine,
                                                 withLegend ? jokerStrategyLegend(c.settings) : TextLines{}, kGroups);
}

namespace joker_tables {

// Ranks outside 0..15 print as '-'.
char rankLetter(int rank) { return rank >= 0 && rank <= 15 ? kJokerRankLetters[rank] : '-'; }

std::string decisionMark(int code) {
  // Codes 0..3 map to '-', '1', '2' and '+', and any other code prints as '-'.
  static constexpr std::string_view kMarks = "-12+";
  return std::string(1, code >= 0 && code <= 3 ? kMarks[code] : '-');
}

std::string kbLine(std::vector<TableField> label, int columns) {
  TableLayout t;
  t.header = std::move(label);
  t.columns = columns;
  return tableHeader(t);
}

// Writes one row per dealer group, with one cell for each kb from 0 to kbMax, and calls code once
// for each group and kb. Group 1 covers the low open cards, group 2 the high ones and group 3 the
// joker.
void writeDealerGroupTable(const JokerStrategyContext& c, TextLines& out,
                           const std::function<int(int group, int kb)>& code) {
  TableLayout t;
  t.columns = c.columns();
  t.format = decisionMark;
  t.filter = RowFilter::sumAbove(0);
  auto row = [&](std::string label, int width, int group) {
    TableRow r;
    r.label = {{std::move(label), width}};
    for (int kb = 0; kb <= c.kbMax; ++kb) r.codes.push_back(code(group, kb));
    t.rows.push_back(std::move(r));
  };
  if (!c.openCard()) {
    if (c.kbMax > 0) t.header = {{"kb", 2}};
    row("", 2, 1);
  } else {
    t.header = {{"kb", 7}};
    const int q = c.qualifier();
    // Ace-king qualifiers split the open card into 2..Q, A(K) and the joker. A pair qualifier
    // above twos splits at the rank below its own, so 208 gives B=2..7.
    if (q < 200) {
      row("B=2..Q", 7, 1);
      row("B=A(K)", 7, 2);
      row("B=JOKER", 7, 3);
    } else if (q == kPairOfTwos) {
      row("B/=JOK", 7, 1);
      row("B=JOK", 7, 3);
    } else {
      row(std::string("B=2..") + rankLetter(q - 201), 7, 1);
      row(std::string("B=") + rankLetter(q - 200) + "..A", 7, 2);
      row("B=JOKER", 7, 3);
    }
  }
  writeTable(out, t);
}

// Always returns five labels, one per pair group. Low pairs (MP) come twice, split by the open
// card where the qualifier does so, followed by the high pair (SP), the equal pair (RP) and the
// joker.
std::vector<std::string> pairGroupLabels(const JokerStrategyContext& c) {
  const int q = c.qualifier();
  if (q < 200) return {"MP,B=2..Q", "MP,B=A(K)", "SP", "RP", "B=JOKER"};
  if (q <= kPairOfTwos) return {"MP", "MP", "SP", "RP", "B=JOKER"};
  const std::string high = std::string("B=") + rankLetter(q - 200) + "..A";
  return {std::string("B=2..") + rankLetter(q - 201), high + ",MP", high + ",SP", "RP", "B=JOKER"};
}

}  // namespace joker_tables

}  // namespace ps
