// The tables of pair hands: exchanges of two or three cards to a pair, and
// the one-card exchange and sixth card with a pair (with a four-card draw,
// to a pair, with a joker). A cell holds the highest pair for which the play
// pays; lower pairs are played too.
#include <string>
#include <vector>

#include "common/record.h"
#include "joker_solver/joker_strategy_files.h"
#include "stud_eval/hand_values.h"

namespace ps {

using namespace joker_tables;

namespace {

constexpr int kNoPair = 201;  // " -": the play never pays

// The highest pair 202..214 for which `pays(p)` holds, scanning down from
// aces; or, for the equal pair against a dealer who qualifies below a pair,
// the run of paying pairs upward from threes (twos only when threes do not
// pay).
int pairLimit(bool upward, const std::function<bool(int)>& pays, const std::function<bool(int)>& paysUpward) {
  if (!upward) return firstWhere(kPairOfAces, kPairOfTwos, pays, kNoPair);
  if (!paysUpward(kPairOfTwos + 1)) return pays(kPairOfTwos) ? kPairOfTwos : kNoPair;
  int p = kPairOfTwos + 1;
  while (p < kPairOfAces && paysUpward(p + 1)) ++p;
  return p;
}

// The codes of one table, [g 1..5][kb], with their sum.
struct PairCells {
  std::vector<std::vector<int>> cells;  // index 0 unused
  long long sum = 0;
  long long groupSum(int g) const {
    long long s = 0;
    for (int v : cells[g]) s += v;
    return s;
  }
};

// "2-2" .. "K-K" and " +" for the aces: the pay limits of the joker tables.
std::string pairLimitCode(int code) {
  static const char* const kTexts[] = {"2-2", "3-3", "4-4", "5-5", "6-6", "7-7", "8-8",
                                       "9-9", "T-T", "J-J", "Q-Q", "K-K", " +"};
  std::string text = code >= kPairOfTwos && code <= kPairOfAces ? kTexts[code - kPairOfTwos] : " -";
  text.resize(5, ' ');
  return text;
}

// ---- One-card exchange and sixth card with a pair ----

// The limits of one kind, computed once: ka1 index 0..2 (only the first
// table shows more than 0), draw row 1..24, group 1..5, kb.
struct OneCardPairTables {
  OneCardPairTables(const JokerStrategyContext& context, int kindOfPlay)
      : c(context), kind(kindOfPlay), groups(pairGroupLabels(context)) {
    limits.assign(3 * 25 * 6 * c.columns(), kNoPair);
    for (int index = 0; index <= 2; ++index)
      for (int row = 1; row <= 24; ++row)
        for (int g = 1; g <= 5; ++g)
          for (int kb = 0; kb <= c.kbMax; ++kb) limits[at(index, kb, row, g)] = compute(index, kb, row, g);
  }

  const JokerStrategyContext& c;
  int kind;  // 1 one card, 2 sixth card
  std::vector<std::string> groups;
  std::vector<int> limits;

  std::size_t at(int index, int kb, int row, int g) const {
    return ((static_cast<std::size_t>(index) * 25 + row) * 6 + g) * c.columns() + kb;
  }
  int limit(int index, int kb, int row, int g) const { return limits[at(index, kb, row, g)]; }
  int compute(int index, int kb, int row, int g) const {
    const StrategyFamily& f = c.sums.oneCardPair;
    const double margin = row <= 3 && kind == 1 ? 0.035 : 0.01;
    auto pays = [&](int p) {
      const CellSums s = cell(f, kind, index, p, kb, row, g);
      return s.meanGain() >= margin && s.share() >= 0.5;
    };
    const bool upward = g == 4 && row != 9 && row != 12 && c.qualifier() < 200;
    return pairLimit(upward, pays, pays);
  }
  long long sum(int index, int fromRow, int toRow) const {
    long long s = 0;
    for (int r = fromRow; r <= toRow; ++r)
      for (int g = 1; g <= 5; ++g)
        for (int kb = 0; kb <= c.kbMax; ++kb) s += limit(index, kb, r, g);
    return s;
  }
  // The kb line and the rows of the shapes, each group whose limits are not
  // all " -".
  void body(TextLines& out, int index, int firstRow, const std::vector<const char*>& shapes,
            const std::function<std::string(int)>& text) const {
    TableLayout t;
    t.columns = c.columns();
    if (c.openCard() || c.kbMax > 0) t.header = {{"kb", 15}, {"", 2}};
    t.filter = RowFilter::sumAbove(static_cast<long long>(kNoPair) * c.columns());
    t.format = text;
    for (std::size_t i = 0; i < shapes.size(); ++i)
      for (int g = 1; g <= 5; ++g) {
        TableRow r;
        const std::string label = c.openCard() ? std::string(shapes[i]) + "," + groups[g - 1] : shapes[i];
        r.label = {{label, 18}, {"", 2}};
        for (int kb = 0; kb <= c.kbMax; ++kb) r.codes.push_back(limit(index, kb, firstRow + static_cast<int>(i), g));
        t.rows.push_back(std::move(r));
      }
    writeTable(out, t);
  }
  long long gate(int rows) const { return static_cast<long long>(kNoPair) * 5 * rows * c.columns(); }
};

}  // namespace

void writeJokerOneCardPairTables(const JokerStrategyContext& c, StrategySection& s) {
  for (int kind = 1; kind <= 2; ++kind) {
    if (!c.available(kind == 1 ? Exchange1 : SixthCard) || (kind == 1 && c.sixthCardOnly())) continue;
    const OneCardPairTables t{c, kind};
    const bool one = kind == 1;
    const auto names = [&c](int code) { return c.labels.handCode(code); };

    // A pair with a four-card straight-flush draw ("strateg0.txt"), then
    // with a flush or straight draw.
    if (t.sum(0, 9, 11) > t.gate(3)) {
      freeLine(s.draws, one ? "  Обмен 1 карты, без джокера, разбивание пары на стрит-флеш из 4 карт."
                            : "  Покупка 6-й карты, без джокера, пара + стрит-флеш из 4 карт.");
      t.body(s.draws, 0, 9, {"royal", "s-flush2", "s-flush1"}, names);
      s.draws.emplace_back();
    }
    if (t.sum(0, 1, 3) > t.gate(3)) {
      freeLine(s.main, one ? "Обмен 1 карты, без джокера, разбивание пары на флеш из 4 карт(стрит из 4 карт)."
                           : "  Покупка 6-й карты, без джокера, пара + флеш из 4 карт (стрит из 4 карт).");
      t.body(s.main, 0, 1, {"flush", "strit2", "strit1"}, names);
      s.main.emplace_back();
    }

    // To a pair without a joker, by ka1.
    const std::vector<const char*> pairShapes = {"flush", "strit3", "strit2", "strit1", "nothing"};
    if (t.sum(0, 4, 8) > t.gate(5)) {
      freeLine(s.main, one ? "  Обмен 1 карты к паре, без джокера." : "  Покупка 6-й карты к паре, без джокера.");
      for (int ka1 = 0; ka1 <= 2; ++ka1) {
        if (t.sum(ka1, 4, 8) <= t.gate(5)) continue;
        s.main.push_back(Record().A("   ka1=", 7).I(ka1, 1).str());
        t.body(s.main, ka1, 4, pairShapes, names);
      }
      s.main.emplace_back();
    }

    // The joker with a pair and a four-card draw.
    if (t.sum(0, 12, 19) > t.gate(8)) {
      static const char* const kBreaks[] = {"джокер+пара", "2 пар с джокером", "тройной с джокером"};
      static const char* const kKeeps[] = {"джокер + пара", "2 пары с джокером", "тройная с джокером"};
      const int rule = c.settings.rules.plusPair;
      if (one) {
        freeLine(s.main, rule == 0 ? std::string("  Обмен 1 карты, джокер+пара, разбивание пары")
                                   : std::string("  Обмен 1 карты, разбивание ") + kBreaks[rule]);
        freeLine(s.main, "    на стрит-флеш, флеш, стрит из 4 карт");
        freeLine(s.main, "   (напр., j 8 7 5 (8),  j Ad 7d 3d (3s)).");
      } else {
        freeLine(s.main, std::string("  Покупка 6-й карты, ") + kKeeps[rule] +
                             " + флеш из 4 карт (стрит, стрит-флеш)");
        freeLine(s.main, "          (напр., j 8 8 7 5,  j Ad 7d 3d 3s).");
      }
      t.body(s.main, 0, 12, {"royal", "s-flush4", "s-flush3", "s-flush2", "flush", "strit4", "strit3", "strit2"},
             pairLimitCode);
      s.main.emplace_back();
    }

    // A pair made with the joker and a four-card flush or straight draw.
    if (t.sum(0, 20, 24) > t.gate(5)) {
      if (one) {
        freeLine(s.main, " Обмен 1 карты, пара c джокером + флеш из 4 карт (стрит из 4 карт)");
        freeLine(s.main, "   Сброшенная карта меньше старшей карты, остающейся на руке.");
        freeLine(s.main, "      (напр., j A Q 10 (3),  j Ad 9d 3d (7s)).");
      } else {
        freeLine(s.main, " Покупка 6-й карты, пара c джокером + флеш из 4 карт (стрит из 4 карт)");
        freeLine(s.main, "          (напр., j A Q 10 3,  j Ad 9d 3d 2s).");
      }
      t.body(s.main, 0, 20, {"flush", "strit4", "strit3", "strit2", "nothing"}, pairLimitCode);
      if (one) {
        freeLine(s.main, " Случай, когда сброшенная карта больше старшей карты,");
        freeLine(s.main, " остающейся на руке, не рассматривается.");
      }
      s.main.emplace_back();
    }
  }
}

void writeJokerPairExchangeTables(const JokerStrategyContext& c, StrategySection& s) {
  const StrategyFamily& f = c.sums.pairExchange;
  const std::vector<std::string> groups = pairGroupLabels(c);
  const int q = c.qualifier();
  // Without an open card the situations are filed under group 3, or under
  // group 1 when the dealer needs a pair of threes or more.
  const int noCardGroup = q >= 203 ? 1 : 3;
  for (int k : {3, 2}) {
    if (!c.available(k == 3 ? Exchange3 : Exchange2)) continue;
    // [ka1 index 0..3][g 1..5][kb]
    std::vector<std::vector<std::vector<int>>> limits(4, std::vector<std::vector<int>>(6, std::vector<int>(c.columns())));
    long long total = 0;
    for (int m = 0; m <= 3; ++m) {
      const double share = k == 3 && m == 1 && c.available(Exchange2) ? 0.25 : 0.5;
      for (int g = 1; g <= 5; ++g)
        for (int kb = 0; kb <= c.kbMax; ++kb) {
          auto paysWith = [&](double minShare) {
            return [&, minShare](int p) {
              const CellSums cs = cell(f, k, m, p, kb, g);
              return cs.meanGain() >= 0.0075 && cs.share() >= minShare;
            };
          };
          const bool upward = g == 4 && q < 200;
          const int v = pairLimit(upward, upward ? paysWith(share) : paysWith(0.5), paysWith(share));
          limits[m][g][kb] = v;
          total += v;
        }
    }
    const long long columns = c.columns();
    if (total <= 4020 * columns) continue;
    freeLine(s.main, k == 3 ? "  Обмен 3 карт, пара без джокера." : "  Обмен 2 карт, пара без джокера.");
    static const char* const kTwoCardHeads[3][2] = {{"  ka1=0", " ka2=0"}, {"  ka1=0", " ka2=1"}, {"  ka1=1", " ka2=0"}};
    TableLayout t;
    t.columns = c.columns();
    t.format = [&c](int code) { return c.labels.handCode(code); };
    t.filter = RowFilter::sumAbove(kNoPair * columns);
    const int labelWidth = q < 200 ? 11 : 10;
    for (int m = 0; m <= 2; ++m) {
      long long sum = 0;
      for (int g = 1; g <= 5; ++g)
        for (int v : limits[m][g]) sum += v;
      if (sum <= 1005 * columns) continue;
      if (k == 3)
        s.main.push_back(Record().A("   ka1=", 7).I(m, 1).str());
      else
        s.main.push_back(Record().A(kTwoCardHeads[m][0], 8).A(kTwoCardHeads[m][1], 8).str());
      t.rows.clear();
      if (c.openCard()) {
        t.header = {{"kb", labelWidth - 3}, {"", 2}};
        for (int g = 1; g <= 5; ++g) t.rows.push_back({{{groups[g - 1], labelWidth}, {"", 2}}, limits[m][g], {}});
      } else {
        t.header.clear();
        if (c.kbMax >= 1) t.header = {{"kb", 1}, {"", 2}};
        t.rows.push_back({{{"", 6}}, limits[m][noCardGroup], {}});
      }
      writeTable(s.main, t);
    }
    s.main.emplace_back();
  }
}

}  // namespace ps
