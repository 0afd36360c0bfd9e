// The tables of standing decisions: minimal combinations and bluff,
// insurance, purchase of a game.
#include <array>

#include "common/record.h"
#include "stud_eval/cards.h"
#include "stud_eval/hand_values.h"
#include "stud_solver/strategy/strategy_files.h"
#include "stud_solver/stud_labels.h"
#include "stud_solver/stud_settings.h"

namespace ps {

namespace {

using KbCodes = std::vector<int>;

// Legend printed under the insurance and buy-game tables, after their category marks.
const char* const kCategoryNote = "p-пара, 2p-2пары, 3-тройная, s-стрит, f-флеш, fh-фул, k-карэ, sf-стрит-флеш.";

}  // namespace

// The weakest hand (by hand code) worth a bet, per dealer-card column and
// kb; with the "AK" qualifier and other boxes seen, the aces and kings that
// must be seen before a bluff pays.
void writeMinimalCombinationTables(const StrategyTableContext& c, StrategySection& s) {
  const int q = c.qualifier, n = c.openCards(), cols = c.columns();
  // Searches hand codes from 0 up to kPairOfAces for the first whose MinCombination sums the rule
  // favours; 215 is passed as the result when no code qualifies.
  auto minimalCode = [&](int column, int kb) {
    return firstWhere(
        0, kPairOfAces, [&](int code) { return kMinimalCombinationRule.favours(c.sums(statKey(StatTable::MinCombination, column, kb, code))); },
        215);
  };
  // Sized 15 so dealer-card columns 1..14 index it directly; entry 0 stays empty.
  std::array<KbCodes, 15> codes;
  bool xLinesDue = false;
  for (int column = 1; column <= 14; ++column)
    for (int kb = 0; kb < cols; ++kb) {
      codes[column].push_back(minimalCode(column, kb));
      // With a qualifier above a pair of twos, any cell holding codes 1..5 (the empty hands
      // x1..x5) makes the legend at the end of the section necessary.
      if (q > kPairOfTwos && codes[column].back() >= 1 && codes[column].back() <= 5) xLinesDue = true;
    }
  // Counts of seen cards 0..39 are tried in order; 40 stands for "no count is enough" and is
  // passed as the format's upper bound below.
  auto bluffMinimum = [&](int column, int kb) {
    return firstWhere(
        0, 39, [&](int seen) { return kMinimalCombinationRule.favours(c.sums(statKey(StatTable::Bluff, column, kb, seen))); },
        40);
  };

  TextLines& out = s.main;
  freeLine(out, "   Минимальные комбинации.");
  if (n >= 1) {
    freeLine(out, " Применяем таблицу, если у нас младшая пара, А-К или пустой бокс,");
    freeLine(out, " во всех остальных случаях забиваем bet.");
  }
  TableLayout t;
  t.columns = cols;
  t.format = [&](int code) { return c.labels.handCode(code); };
  auto row = [&](std::vector<TableField> label, int column) { t.rows.push_back({std::move(label), codes[column], {}}); };
  const TableField gap{"", 2};
  // Each branch picks which dealer-card columns become rows: with one open card and qualifier 100,
  // column 2 is B=A(K) and column 1 is B=2..Q.
  if (n == 0) {
    row({{"", 5}}, 1);
  } else if (n == 1 && q == 100) {
    t.header = {{" kb  ", 7}};
    row({{"B=A(K)", 8}, gap}, 2);
    row({{"B=2..Q", 8}, gap}, 1);
  } else if (n == 1 && (q == 200 || q == kPairOfTwos)) {
    t.header = {{"kb", 2}};
    row({{"", 5}}, 1);
  } else if (n == 1 && q > kPairOfTwos) {
    // p is the qualifier's pair rank: with q = 205, p is 5, so column 2 covers dealer cards of
    // rank 5 up to A and column 1 covers 2 up to rank 4.
    const int p = q - 200;
    t.header = {{" kb  ", 7}};
    row({{"B=", 4}, {strategyRankLetter(p), 1}, {"..A", 3}, gap}, 2);
    row({{"B=2..", 7}, {strategyRankLetter(p - 1), 1}, gap}, 1);
  } else if (n == 1) {
    t.header = {{" kb  ", 7}};
    // One row per dealer rank from 14 down to 2, each reading the column equal to that rank.
    for (int b = 14; b >= 2; --b) row({{"B=", 5}, {strategyRankLetter(b), 2}, {"", 3}}, b);
  } else if (q < 200) {
    t.header = {{"   kb  ", 15}};
    row({{"B1=2..Q,B2=2..Q", 16}, gap}, 1);
    row({{"B1=A(K),B2=2..Q", 16}, gap}, 2);
    row({{" B1=A, B2=K  ", 16}, gap}, 3);
  } else {
    t.header = {{"kb", 2}};
    row({{"", 5}}, 1);
  }
  writeTable(out, t);

  // The bluff table needs one open card, qualifier 100 and sight of the other boxes; otherwise no
  // ka counts exist to show.
  if (n == 1 && q == 100 && c.seesOtherBoxes()) {
    freeLine(out, "");
    freeLine(out, "    Минимальное число ka, необходимое для блефа.");
    freeLine(out, "Если B=2..Q, ka - суммарное число тузов и королей на руках у игроков.");
    freeLine(out, "Если B=A(K), ka - число K(A) на руках у игроков.");
    TableLayout bluff;
    bluff.columns = cols;
    bluff.header = {{" kb  ", 7}};
    bluff.format = [](int seen) { return twoCharCount(seen, 0, 40); };
    // Column 2 first, so the B=A(K) row leads as in the main table.
    for (int column : {2, 1}) {
      KbCodes counts;
      for (int kb = 0; kb < cols; ++kb) counts.push_back(bluffMinimum(column, kb));
      bluff.rows.push_back({{{column == 2 ? "B=A(K)" : "B=2..Q", 8}}, counts, {}});
    }
    writeTable(out, bluff);
  }
  if (n == 2) {
    // The player holds the dealer's pair: the weakest kicker worth a bet,
    // with no other card of the pair's rank seen (kb 2).
    const int v = minimalCode(4, 2);
    out.push_back(Record()
                      .A("B1=B2, равная пара - забиваем Bet, если A3>=", 44)
                      .A(v >= kPairOfTwos && v <= kPairOfAces ? strategyRankLetter(v - 200) : "-", 1)
                      .str());
  }
  if (xLinesDue) {
    out.push_back(Record()
                      .A("x1 - пустая рука с 1-й картой, старшей", 37)
                      .A(strategyRankLetter(q - 200 - 1), 2)
                      .A(", x2 - пустая рука с 2-я старшими картами,", 42)
                      .str());
    freeLine(out, "x3 - c 3-я, x4 - с 4-я, x5 - с 5-ю.");
  }
  freeLine(out, "");
}

// From which hand category up (and, when the player chooses between
// insurance and buying a game, up to which) insurance pays.
void writeInsuranceTable(const StrategyTableContext& c, StrategySection& s) {
  const StudSettings& o = c.settings;
  // Insurance tables are written only when the insurance setting is exactly 1.
  if (o.insurance != 1) return;
  const int q = c.qualifier, n = c.openCards(), cols = c.columns();
  auto pays = [&](int d, int kb, int category) {
    const CellSums sums = c.sums(statKey(StatTable::Insurance, d, kb, category));
    // A cell whose weight does not exceed a default CellSums weight counts as not paying, whatever
    // the rule says.
    return sums.weight > CellSums{}.weight && kInsuranceRule.favours(sums);
  };
  std::array<KbCodes, 4> lowest, highest;
  long long lowestSum = 0;
  for (int d = 1; d <= 3; ++d)
    for (int kb = 0; kb < cols; ++kb) {
      // insuranceFrom is stored in hundreds: 500 means categories from 5 are tried; above 9 the
      // cell is 10, "never".
      const int from = o.insuranceFrom / 100;
      const int low = from > 9 ? 10 : firstWhere(from, 9, [&](int cat) { return pays(d, kb, cat); }, 10);
      int high = low;
      while (high < 9 && pays(d, kb, high + 1)) ++high;
      lowest[d].push_back(low);
      highest[d].push_back(high);
      lowestSum += low;
    }
  // low is at most 10, so the sum over three classes reaches 30 per column only when every cell is
  // "never", and the section is dropped.
  if (lowestSum >= 30LL * cols) return;

  TextLines& out = s.main;
  freeLine(out, "   Страхование.");
  // A low-high range is shown only when buying a game is enabled and the player chooses between it
  // and insurance.
  const bool ranges = o.buyGame == 1 && o.insuranceOrBuy == 1;
  freeLine(out, ranges ? "Указаны минимальная и максимальная комбинации с которыми страхуемся."
                       : "Указана минимальная комбинация с которой страхуемся.");
  TableLayout t;
  t.columns = cols;
  t.filter = RowFilter::sumBelowPerColumn(10);
  t.format = [&](int category) { return c.labels.categoryMark(category); };
  auto row = [&](const char* label, int width, int d) {
    std::vector<TableField> fields{{label, width}};
    std::vector<std::string> cells;
    if (ranges) {
      fields.push_back({"", 2});
      for (int kb = 0; kb < cols; ++kb) cells.push_back(c.labels.categoryPair(lowest[d][kb], highest[d][kb]));
    }
    // lowest[d] still feeds the row's values, so the row filter tests the minimal categories even
    // when range text is printed.
    t.rows.push_back({fields, lowest[d], cells});
  };
  if (q < 200 && n == 2) {
    t.header = {{"kb", 8}};
    row("B1=2..Q", 9, 1);
    row("B1=A(K)", 9, 2);
    row("B1=A,B2=K", 9, 3);
  } else if (q < 200 && n == 1) {
    t.header = {{"kb", 6}};
    row("B=2..Q", 7, 1);
    row("B=A(K)", 7, 2);
  } else {
    if (n == 1) t.header = {{"kb", 6}};
    row("", 7, 1);
  }
  writeTable(out, t);
  freeLine(out, kCategoryNote);
  freeLine(out, "");
}

// From which hand category up buying a game from a dealer without one pays.
void writeBuyGameTable(const StrategyTableContext& c, StrategySection& s) {
  // Like insurance, written only when the buy-game setting is 1.
  if (c.settings.buyGame != 1) return;
  const int n = c.openCards(), cols = c.columns();
  KbCodes lowest;
  long long sum = 0;
  for (int kb = 0; kb < cols; ++kb) {
    // Categories 2..9 are tried against dealer class 1; 10 marks a kb where buying never pays.
    lowest.push_back(firstWhere(
        2, 9, [&](int cat) { return kBuyGameRule.favours(c.sums(statKey(StatTable::BuyGame, 1, kb, cat))); }, 10));
    sum += lowest.back();
  }
  // The other four purchase columns never receive a hand: they count as
  // "never bought".
  if (sum >= 10LL * cols) return;

  TextLines& out = s.main;
  freeLine(out, "   Покупка игры.");
  freeLine(out, "Указана минимальная комбинация с которой покупаем игру.");
  TableLayout t;
  t.format = [&](int category) { return c.labels.categoryMark(category); };
  if (n == 1) {
    t.header = {{"kb", 6}};
    t.columns = cols;
    t.rows.push_back({{{"", 7}}, lowest, {}});
  } else {
    // Without one open card the purchase is counted at kb 0 only.
    t.columns = 1;
    // Only the kb 0 value is printed; the other columns computed above go unused here.
    t.rows.push_back({{{"", 7}}, {lowest[0]}, {}});
  }
  writeTable(out, t);
  freeLine(out, kCategoryNote);
  freeLine(out, "");
}

}  // namespace ps
