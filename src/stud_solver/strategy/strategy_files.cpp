/*
 * Builds the strategy section of one box count. strategySection works out whether any kind of play
 * from Exchange1 through SixthCard is available, builds the legend when asked, and passes the
 * context, result line, legend and the fixed list of table families to strategySectionOf. The
 * context methods give the table writers the settings, the box count and the sums of the
 * statistics cells. The legend's lines depend on the number of open dealer cards, and its exchange
 * parts appear only when an exchange kind is available.
 */
#include "stud_solver/strategy/strategy_files.h"

#include "common/record.h"
#include "stud_shared/kinds_of_play.h"
#include "stud_shared/strategy_legend.h"
#include "stud_solver/stud_labels.h"
#include "stud_solver/stud_settings.h"

namespace ps {

int StrategyTableContext::openCards() const { return settings.openDealerCards; }

// With one box there are no other boxes to see, whatever informationExchange holds.
bool StrategyTableContext::seesOtherBoxes() const { return boxes > 1 && settings.informationExchange == 0; }

bool StrategyTableContext::available(int kind) const { return settings.exchangeAvailable[kind] != 0; }

CellSums StrategyTableContext::sums(std::uint64_t key) const {
  const StatCell& c = stats.cell(key);
  return {c.gain, c.weight, c.chosen};
}

// Codes outside 0..14 give '-' without touching the table, so no index can fall outside it.
std::string strategyRankLetter(int rank) {
  return std::string(1, rank >= 0 && rank <= 14 ? kStudRankLetters[rank] : '-');
}

// Traced in order: no open cards gives 0 (one column), then one box gives 2, then one open card
// with fewer than two decks gives 3, and everything else gives 6. For example, two open cards,
// three boxes and one deck give 6.
int strategyMaxKb(int openDealerCards, int boxes, int deckCount) {
  if (openDealerCards == 0) return 0;
  if (boxes == 1) return 2;
  if (openDealerCards == 1 && deckCount < 2) return 3;
  return 6;
}

TextLines strategyLegend(int openDealerCards, bool anyExchange) {
  TextLines out;
  auto line = [&](std::string_view text) { freeLine(out, text); };
  line("");
  line("   Обозначения:");
  line("A1,A2,A3,A4,A5 - карты на руке;");
  // Only one or two open cards add the B and kb lines; any other count leaves them out.
  if (openDealerCards == 1) {
    line("B - открытая карта дилера;");
    line("kb - число совпадений с картой дилера на руках у игроков;");
  } else if (openDealerCards == 2) {
    line("B1 - старшая открытая карта дилера;");
    line("B2 - младшая открытая карта дилера;");
    line("kb - число совпадений с картами дилера на руках у игроков;");
  }
  legend::add(out, legend::kCellSigns);
  // Without any exchange, the legend stops after the cell signs.
  if (!anyExchange) return out;

  legend::add(out, legend::kMatchCounts);
  if (openDealerCards == 2) {
    line("ks - суммарное число карт игрока, старших открытых карт дилера,");
    line("  (напр. 9875/72 ks=2+4=6, 9875/A2 ks=0+4=4);");
  }
  if (openDealerCards == 1) {
    line("MP - младшая пара;");
    line("SP - старшая пара;");
    line("RP - равная пара;");
  } else if (openDealerCards == 2) {
    line("MP - младшая пара;");
    line("SMP - средняя пара;");
    line("SP - старшая пара;");
    line("RMP - равная младшей карте пара;");
    line("RSP - равная старшей карте пара;");
  }
  legend::add(out, legend::kSuitsAndPoints);
  for (const char* text : {
           "  Комбинации из 4 карт:",
           "strit2 - стрит с 2 вариантами (KQJ10, 5432);",
           "strit1 - стрит с 1 вариантом (AKQJ, AQJ10, 7643, A542);",
           "flush - флеш (Ad Jd 9d 2d);",
           "royal - рояль-флеш (Ad Qd Jd 10d);",
           "s-flush2 - стрит-флеш с 2 вариантами (8d 7d 6d 5d);",
           "s-flush1 - стрит-флеш с 1 вариантом (8d 7d 5d 4d);",
           "nothing - отсутствие комбинаций (K J 8 7);",
           "  Комбинации из 3 карт:",
       })
    line(text);
  legend::add(out, legend::kThreeCardCombinationsAndNotes);
  // One open card takes the shared ranges block, and two take the note on B1+B2 bounds; any other
  // count takes neither.
  if (openDealerCards == 1) {
    legend::add(out, legend::kOneOpenCardRanges);
  } else if (openDealerCards == 2) {
    line("В таблицах обмена 3-5 карт без пары указаны карты дилера, против которых");
    line(" обмен целесообразен, либо нижняя и верхняя границы суммы B1+B2, при");
    line(" которой обмен целесообразен.");
  }
  legend::add(out, legend::kExchangeAlgorithm);
  return out;
}

namespace {

// The families of a section in their order.
const StrategyTableFamily<StrategyTableContext> kFamilies[] = {
    {writeMinimalCombinationTables, {}},
    {writeInsuranceTable, {}},
    {writeBuyGameTable, {}},
    {writeNoPairMinimalSumTables, {Exchange1, SixthCard}},
    {writePairDrawTables, {Exchange1, SixthCard}},
    {writePairExchangeTables, {Exchange2, Exchange3}},
    {writeFourCardExchangeTables, {Exchange4}},
    {writeThreeCardExchangeTables, {Exchange3}},
    {writeTwoCardExchangeTable, {Exchange2}},
    {writeFiveCardExchangeTable, {Exchange5}},
    {writeMadeHandTables, {Exchange1, Exchange2, SixthCard}},
    {writeMadeDrawHandTables, {Exchange1, SixthCard}},
};

}  // namespace

StrategySection strategySection(const StrategyTableContext& c, const std::string& resultLine, bool withLegend) {
  TextLines legend;
  if (withLegend) {
    bool anyExchange = false;
    // The loop walks every kind code from Exchange1 to SixthCard and stops counting once one is
    // available.
    for (int kind = Exchange1; kind <= SixthCard; ++kind) anyExchange = anyExchange || c.available(kind);
    legend = strategyLegend(c.openCards(), anyExchange);
  }
  // The order of kFamilies is the order the tables take in the section.
  return strategySectionOf<StrategyTableContext>(c, resultLine, legend, kFamilies);
}

}  // namespace ps
