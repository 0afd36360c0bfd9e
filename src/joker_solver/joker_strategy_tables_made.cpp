// The tables of made hands (two pairs to quads, made straights and
// flushes) and of the five- and two-card exchanges without a pair.
#include <array>

#include "common/record.h"
#include "joker_solver/joker_strategy_files.h"
#include "stud_eval/hand_values.h"

namespace ps {

using namespace joker_tables;

namespace {

// A cell of the made-hand tables favours the play.
constexpr FavourRule kMadeRule{{0.005, false}, true, {0.5, false}};

// kind 1 is the one-card exchange and 2 the sixth card; category 5 titles a straight, any other
// category a flush.
const char* madeFlushStraightTitle(int kind, int category) {
  if (kind == 1) return category == 5 ? "    Обмен 1 карты, готовый стрит." : "    Обмен 1 карты, готовый флеш.";
  return category == 5 ? "    Покупка 6-й карты, готовый стрит." : "    Покупка 6-й карты, готовый флеш.";
}

// Titles of the made-hand tables by kind (0 sixth card, 1 one card, 2 two
// cards) and class 3..8; class 5 by the joker-with-a-pair rule.
std::string madeHandTitle(int kind, int handClass, int jokerPlusPair) {
  // Indexed by kind: 0 the sixth card, 1 the one-card exchange, 2 the two-card exchange.
  static const char* const heads[] = {"    Покупка 6-й карты, ", "    Обмен 1 карты, ", "    Обмен 2 карт, "};
  // Two pairs under the two-card exchange has no title; the caller skips the empty string and
  // writes its tables untitled.
  if (kind == 2 && handClass == 3) return {};
  std::string what;
  switch (handClass) {
    case 3: what = "2 пары."; break;
    case 4: what = "тройная."; break;
    // Class 5 reads as two pairs with a joker when the rules' plusPair is 1, otherwise as three of
    // a kind with a joker.
    case 5: what = jokerPlusPair == 1 ? "2 пары с джокером." : "тройная с джокером."; break;
    case 6: what = "фул-хаус с джокером."; break;
    case 7: what = kind == 0 ? "фул-хаус без джокера." : kind == 1 ? "фул-хаус" : "фул-хаус."; break;
    default: what = "карэ."; break;
  }
  return heads[kind] + what;
}

// The note explaining code 1 (play only when A1 is 2..Q); classes 3 and 4 add an example pair of
// hands, one played and one not.
std::string madeHandNote(int kind, int handClass) {
  const bool buy = kind == 0;
  const char* act = buy ? "покупаем" : "меняем";
  const char* notAct = buy ? "не покупаем" : "не меняем";
  const std::string head = std::string(" 1 - ") + act + ", если A1=2..Q";
  if (handClass == 3) return head + " (напр. JJ883 - " + act + ", KK883 - " + notAct + ").";
  if (handClass == 4) return head + " (напр. JJJ52 - " + act + ", KKK52 - " + notAct + ").";
  return head + ".";
}

}  // namespace

// For each offered kind and categories 5 and 6, writes per dealer group and kb the largest draw
// class whose cell favours the play; a category where every code is 0 writes nothing.
void writeJokerMadeFlushStraightTables(const JokerStrategyContext& c, StrategySection& s) {
  const StrategyFamily& f = c.sums.madeFlushStraight;
  for (int kind = 1; kind <= 2; ++kind) {
    if (!c.available(kind == 1 ? Exchange1 : SixthCard)) continue;
    for (int category = 5; category <= 6; ++category) {
      // The largest draw class that pays, per open-card group and kb.
      auto code = [&](int group, int kb) {
        int result = 0;
        // d rises 1..3 and each favoured d overwrites the last, so the largest wins: with d 1 and
        // 3 favoured the code is 3, with none 0.
        for (int d = 1; d <= 3; ++d)
          if (kMadeRule.favours(cell(f, kind, category, d, group, kb))) result = d;
        return result;
      };
      // any decides whether the table is written at all; oneOrTwo whether the note explaining
      // codes 1 and 2 follows it.
      bool any = false, oneOrTwo = false;
      for (int g = 1; g <= 4; ++g)
        for (int kb = 0; kb <= c.kbMax; ++kb) {
          const int v = code(g, kb);
          any = any || v != 0;
          oneOrTwo = oneOrTwo || v == 1 || v == 2;
        }
      if (!any) continue;
      freeLine(s.main, madeFlushStraightTitle(kind, category));
      writeDealerGroupTable(c, s.main, code);
      if (oneOrTwo)
        freeLine(s.main, kind == 1 ? " 2 - меняем на стрит-флеш с 1-2в., 1 - меняем только на стрит-флеш с 2в."
                                   : " 2 - покупаем на стрит-флеш с 1-2в., 1 - покупаем только на стрит-флеш с 2в.");
      // A blank line closes each written table.
      s.main.emplace_back();
    }
  }
}

void writeJokerMadeHandTables(const JokerStrategyContext& c, StrategySection& s) {
  const StrategyFamily& f = c.sums.madeHand;
  // Maps the kind index the sums use (0 sixth card, 1 one card, 2 two cards) to the exchange
  // availability checks; kinds are walked 2, 1, 0 so the two-card tables come first.
  constexpr int kKindOf[] = {SixthCard, Exchange1, Exchange2};
  for (int kind : {2, 1, 0}) {
    if (!c.available(kKindOf[kind])) continue;
    for (int handClass = 3; handClass <= 8; ++handClass) {
      // 1: the play pays with a combination of 2..Q; 3: with K or A too.
      auto code = [&](int ka1, int group, int kb) {
        // Top-rank class 1 (combinations of 2..Q) must favour the play for any code; class 2 (K or
        // A) then lifts it to 3. A cell favouring only class 2 still gives 0.
        if (!kMadeRule.favours(cell(f, kind, handClass, ka1, group, kb, 1))) return 0;
        return kMadeRule.favours(cell(f, kind, handClass, ka1, group, kb, 2)) ? 3 : 1;
      };
      // One flag per ka1 0..2, so a ka1 with no favoured cell gets no sub-table; one decides
      // whether the note about code 1 is due.
      std::array<bool, 3> anyOfKa1{};
      bool one = false;
      for (int ka1 = 0; ka1 <= 2; ++ka1)
        for (int g = 1; g <= 3; ++g)
          for (int kb = 0; kb <= c.kbMax; ++kb) {
            const int v = code(ka1, g, kb);
            anyOfKa1[ka1] = anyOfKa1[ka1] || v != 0;
            one = one || v == 1;
          }
      if (!anyOfKa1[0] && !anyOfKa1[1] && !anyOfKa1[2]) continue;
      const std::string title = madeHandTitle(kind, handClass, c.settings.rules.plusPair);
      if (!title.empty()) freeLine(s.main, title);
      for (int ka1 = 0; ka1 <= 2; ++ka1) {
        if (!anyOfKa1[ka1]) continue;
        // The ka1 label line is written only with an open card; without one the ka1 sub-tables
        // follow each other unlabelled.
        if (c.openCard()) s.main.push_back(Record().A("   ka1=", 7).I(ka1, 1).str());
        writeDealerGroupTable(c, s.main, [&](int group, int kb) { return code(ka1, group, kb); });
      }
      if (one) freeLine(s.main, madeHandNote(kind, handClass));
      s.main.emplace_back();
    }
  }
}

void writeJokerFiveCardTable(const JokerStrategyContext& c, StrategySection& s) {
  const JokerStrategySums& sums = c.sums;
  // A cell pays when its mean gain over (kb, open rank b) exceeds 0.005.
  auto pays = [&](int kb, int b) { return meanGain(sums.fiveCardGain, sums.fiveCardWeight, kb, b) > 0.005; };
  const int q = c.qualifier();
  freeLine(s.main, "  Обмен 5 карт, без пары.");
  // Without an open card only the cell kb 0, rank 0 counts: one "+" line when it pays, nothing but
  // the blank line otherwise.
  if (!c.openCard()) {
    if (pays(0, 0)) s.main.push_back(Record().A("", 5).A("+", 2).str());
    s.main.emplace_back();
    return;
  }
  std::vector<int> high, kingAce, joker;
  for (int kb = 0; kb <= c.kbMax; ++kb) {
    const int start = q < 200 ? 12 : 14;
    // Searches from start down to 2 for the highest open rank at which the exchange pays, 0 when
    // none; start is 12 (Q) for a qualifier below 200, else 14.
    high.push_back(firstWhere(start, 2, [&](int b) { return pays(kb, b); }, 0));
    int ka = 0;
    if (q < 200) {
      // K adds 1 and A adds 2, so 3 means both; the value indexes the marks " - ", " K ", " A ",
      // "K,A ".
      ka = (pays(kb, 13) ? 1 : 0) + (pays(kb, 14) ? 2 : 0);
    } else if (q > kPairOfTwos) {
      // Against a pair qualifier above twos, the open ranks below the pair are judged together by
      // their summed mean gains, giving 3 or 0; e.g. q = 206 sums ranks 2..5.
      double sum = 0;
      for (int b = 2; b <= q - 201; ++b) sum += meanGain(sums.fiveCardGain, sums.fiveCardWeight, kb, b);
      ka = sum > 0.005 ? 3 : 0;
    }
    kingAce.push_back(ka);
    joker.push_back(pays(kb, 15) ? 3 : 0);
  }
  auto letters = [](const std::vector<int>& ranks) {
    std::vector<std::string> texts;
    for (int r : ranks) texts.emplace_back(1, rankLetter(r));
    return texts;
  };
  auto marks = [](const std::vector<int>& codes) {
    std::vector<std::string> texts;
    for (int v : codes) texts.push_back(decisionMark(v));
    return texts;
  };
  TableLayout t;
  t.columns = c.columns();
  t.header = {{"kb", 7}};
  t.filter = RowFilter::sumAbove(0);
  auto row = [&](std::vector<TableField> label, const std::vector<int>& codes, std::vector<std::string> cells) {
    t.rows.push_back({std::move(label), codes, std::move(cells)});
  };
  if (q < 200) {
    static const char* const kKingAceMarks[] = {" -  ", " K  ", " A  ", "K,A "};
    std::vector<std::string> kingAceCells;
    for (int v : kingAce) kingAceCells.emplace_back(kKingAceMarks[v]);
    row({{"B=2..Q", 7}}, high, letters(high));
    row({{"B=A(K)", 7}, {"", 2}}, kingAce, kingAceCells);
    row({{"B=JOKER", 7}}, joker, marks(joker));
  } else if (q == kPairOfTwos) {
    row({{"B/=JOK", 7}}, high, letters(high));
    row({{"B=JOK", 7}}, joker, marks(joker));
  } else {
    // Above a pair of twos the kingAce codes hold the ranks below the pair, and the high letters
    // the ranks from the pair's rank up.
    row({{std::string("B=2..") + rankLetter(q - 201), 7}}, kingAce, marks(kingAce));
    row({{std::string("B=") + rankLetter(q - 200) + "..A", 7}}, high, letters(high));
    row({{"B=JOKER", 7}}, joker, marks(joker));
  }
  writeTable(s.main, t);
  s.main.emplace_back();
}

void writeJokerTwoCardTable(const JokerStrategyContext& c, StrategySection& s) {
  // kNever lies past the searched sums 9..39; kNoData marks a cell whose weights over those 31
  // sums stay below 1e-7, which unreached cells (31 x 1e-12) always do.
  constexpr int kNever = 42, kNoData = 43;
  const StrategyFamily& f = c.sums.twoCard;
  auto code = [&](int drawType, int relation, int kb) {
    double weight = 0;
    for (int sum = 9; sum <= 39; ++sum) weight += f.weight(drawType, relation, kb, sum);
    if (weight < 1e-7) return kNoData;
    // The smallest kept rank sum from which the play is favoured, or kNever.
    return firstWhere(9, 39, [&](int sum) { return kMadeRule.favours(cell(f, drawType, relation, kb, sum)); },
                      kNever);
  };
  static const char* const kDrawTypes[] = {"nothing", "strit1", "strit2", "strit3",
                                           "flush",   "s-flush1", "s-flush2", "s-flush3"};
  static const char* const kRelations[] = {"B<A3",        "B=A3",          "A3<B<A2",     "B=A2",
                                           "A2<B<A1",     "B=A1",          "B>A1",        "B=A(K),B/=A1",
                                           "B=A(K),B=A1", "B=JOKER"};
  TableLayout t;
  t.columns = c.columns();
  // Sums below 12 (always "+ "), 12..39, never "- ", no data "* ".
  t.format = [](int v) { return v == kNoData ? std::string("* ") : v < 12 ? std::string("+ ") : twoCharCount(v, 12, 40); };
  t.filter = RowFilter::sumBelowPerColumn(kNever);
  auto row = [&](std::string label, int width, int relation, int drawType) {
    TableRow r;
    r.label = {{std::move(label), width}, {"", 2}};
    for (int kb = 0; kb <= c.kbMax; ++kb) r.codes.push_back(code(drawType, relation, kb));
    t.rows.push_back(std::move(r));
  };
  freeLine(s.main, "  Обмен 2 карт, без пары, без джокера (минимальная сумма 3-х карт)");
  if (!c.openCard()) {
    // The kb header is written only when there is more than one column.
    if (c.kbMax > 0) t.header = {{"kb", 11}, {"", 2}};
    // Without an open card only dealer relation 1 is read, one row per draw type 0..7.
    for (int h = 0; h <= 7; ++h) row(kDrawTypes[h], 12, 1, h);
    writeTable(s.main, t);
  } else {
    s.main.push_back(kbLine({{"kb", 19}, {"", 2}}, c.columns()));
    const int q = c.qualifier();
    // Above a pair of twos a line first names the open ranks from the pair's rank to A.
    if (q > kPairOfTwos)
      s.main.push_back(Record().A("B=", 16).A(std::string(1, rankLetter(q - 200)), 1).A("..A", 3).str());
    // Against a dealer who needs a pair of threes or more, relation 8 holds
    // the open cards below the qualifying pair: it is labelled so.
    const std::string belowPair = std::string("B=2..") + rankLetter(q - 201);
    // Ten relations by eight draw types give 80 rows before the filter drops any.
    for (int g = 1; g <= 10; ++g)
      for (int h = 0; h <= 7; ++h)
        row(std::string(kDrawTypes[h]) + "," + (g == 8 && q > kPairOfTwos ? belowPair : kRelations[g - 1]), 20, g, h);
    writeTable(s.main, t);
  }
  s.main.emplace_back();
}

}  // namespace ps
