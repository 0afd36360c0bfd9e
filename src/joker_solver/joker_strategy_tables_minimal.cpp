// The minimal-combination section: the weakest dealt hand still bet per
// open-card row and kb, the empty-hand note of the x-codes and, for the
// "AK" dealer with boxes that see each other, the bluff table.
#include "common/record.h"
#include "joker_solver/joker_strategy_files.h"
#include "stud_eval/hand_values.h"

namespace ps {

using namespace joker_tables;

namespace {

// One past the last paying hand code searched and the "none" result of minimalHand; the format
// shows it as " -".
constexpr int kNoMinimalHand = 215;  // " -"
// Likewise the "none" result of bluffKa, beyond ka 0..39.
constexpr int kNoBluff = 40;         // "- "

// The smallest hand code whose mean gain of betting over folding exceeds the
// margin.
int minimalHand(const JokerStrategyContext& c, int row, int kb) {
  const JokerStrategySums& s = c.sums;
  const double margin = c.settings.rules.plusHighCard == 1 ? 0.01 : 0.003;
  // Codes are searched upward from 0, so the first code whose gain clears the margin is the
  // weakest hand still bet.
  return firstWhere(0, kNoMinimalHand,
                    [&](int h) { return meanGain(s.minimalHandGain, s.minimalHandWeight, row, kb, h) > margin; },
                    kNoMinimalHand);
}

// The smallest ka from which the bluff pays. The sums hold kb 0..6: with
// four jokers the column kb = 7 has no data and shows none.
int bluffKa(const JokerStrategyContext& c, int row, int kb) {
  const JokerStrategySums& s = c.sums;
  // range(1) is the kb extent the bluff arrays were allocated with; a kb column past it would lie
  // outside the table, so it shows none.
  if (kb > s.bluffGain.range(1).high) return kNoBluff;
  return firstWhere(0, kNoBluff, [&](int ka) { return meanGain(s.bluffGain, s.bluffWeight, row, kb, ka) > 0.002; },
                    kNoBluff);
}

}  // namespace

void writeJokerMinimalCombinations(const JokerStrategyContext& c, StrategySection& s) {
  const int q = c.qualifier();
  TableLayout t;
  t.columns = c.columns();
  t.format = [&c](int code) { return c.labels.handCode(code); };
  bool emptyHandNote = false;
  auto row = [&](std::vector<TableField> label, int minimalRow) {
    TableRow r;
    r.label = std::move(label);
    for (int kb = 0; kb <= c.kbMax; ++kb) {
      const int code = minimalHand(c, minimalRow, kb);
      // The x-code note is due only when a qualifier above a pair of twos gives a minimal code
      // 1..5, the codes the note below explains as x1..x5.
      emptyHandNote = emptyHandNote || (q > kPairOfTwos && code >= 1 && code <= 5);
      r.codes.push_back(code);
    }
    t.rows.push_back(std::move(r));
  };
  auto labelled = [&](const char* text, int minimalRow) { row({{text, 8}, {"", 2}}, minimalRow); };

  freeLine(s.main, "   Минимальные комбинации.");
  if (c.openCard()) {
    freeLine(s.main, "Применяем таблицу, если у нас младшая пара, А-К или пустой бокс,");
    freeLine(s.main, "во всех остальных случаях забиваем bet.");
    t.header = {{" kb  ", 7}};
  }
  const std::string pairLetter(1, rankLetter(q - 200)), belowLetter(1, rankLetter(q - 201));
  if (!c.openCard()) {
    t.header = {{"kb", 2}};
    // Without an open card one unlabelled row, minimal row 1, covers everything.
    row({{"", 5}}, 1);
  } else if (q == 100) {
    // For the q == 100 dealer the minimal rows are 2 for A(K), 1 for 2..Q and 3 for the joker.
    labelled("B=A(K)", 2);
    labelled("B=2..Q", 1);
    labelled("B=JOK", 3);
  } else if (q < 200) {
    // For any other qualifier without a pair the minimal row is the open rank itself, from 15
    // (joker) down to 2.
    for (int b = 15; b >= 2; --b) row({{"B=", 5}, {std::string(1, rankLetter(b)), 2}, {"", 3}}, b);
  } else if (q <= kPairOfTwos) {
    labelled("B=2..A", 1);
    labelled("B=JOK", 3);
  } else {
    // Above a pair of twos a line first says that the pair's rank and below count as an empty
    // hand; rows 1, 2 and 3 then hold the ranks below the pair, the pair's rank to A, and the
    // joker.
    s.main.push_back(Record()
                         .A(pairLetter, 3)
                         .A("-", 1)
                         .A(pairLetter, 1)
                         .A(" и ниже приравниваются к пустой руке.", 37)
                         .str());
    row({{"B=2..", 7}, {belowLetter, 1}, {"", 2}}, 1);
    row({{"B=", 4}, {pairLetter, 1}, {"..A", 3}, {"", 2}}, 2);
    labelled("B=JOK", 3);
  }
  writeTable(s.main, t);

  // The bluff table is written only for the q == 100 dealer with an open card, at least two boxes
  // and informationExchange 0.
  if (c.openCard() && q == 100 && c.boxes >= 2 && c.settings.informationExchange == 0) {
    s.main.emplace_back();
    freeLine(s.main, "    Минимальное число ka, необходимое для блефа.");
    freeLine(s.main, "Если B=2..Q, ka - суммарное число тузов и королей на руках у игроков.");
    freeLine(s.main, "Если B=A(K), ka - число K(A) на руках у игроков.");
    TableLayout bluff;
    bluff.columns = c.columns();
    bluff.header = {{" kb  ", 7}};
    bluff.format = [](int ka) { return twoCharCount(ka, 0, kNoBluff); };
    // Bluff row 2 is labelled B=A(K) and row 1 B=2..Q, matching the ka explanations above.
    for (const auto& [label, bluffRow] : {std::pair{"B=A(K)", 2}, std::pair{"B=2..Q", 1}}) {
      TableRow r;
      r.label = {{label, 8}};
      for (int kb = 0; kb <= c.kbMax; ++kb) r.codes.push_back(bluffKa(c, bluffRow, kb));
      bluff.rows.push_back(std::move(r));
    }
    writeTable(s.main, bluff);
  }

  if (emptyHandNote) {
    s.main.push_back(Record()
                         .A("x1 - пустая рука с 1-й картой, старшей", 38)
                         .A(belowLetter, 2)
                         .A(", x2 - пустая рука с 2-я старшими картами,", 42)
                         .str());
    freeLine(s.main, "x3 - c 3-я, x4 - с 4-я, x5 - с 5-ю.");
  }
}

}  // namespace ps
