// The tables of the one-card exchange and the sixth card (minimal sums, pair
// hands), of exchanges to a pair and of four cards without a pair, written
// from sums put in by hand; and the tables in the files of a computation.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "../support/classic_stud.h"
#include "../support/recording_shell.h"
#include "../support/script_runner.h"
#include "../support/temp_dir.h"
#include "common/encoding.h"
#include "stud_shared/kinds_of_play.h"
#include "stud_solver/strategy/strategy_files.h"
#include "stud_solver/stud_labels.h"
#include "stud_solver/stud_settings.h"
#include "stud_solver/stud_solver.h"

namespace ps {
namespace {

struct DrawTables : ::testing::Test {
  StudSettings settings;
  StrategyStats stats;
  StudLabelTables labels;
  int boxes = 1, qualifier = 100;

  DrawTables() {
    labels.build();
    settings.exchangeAvailable = {};
    settings.openDealerCards = 1;
    settings.playerCards = 5;
  }
  // A cell whose mean gain and share are exactly `gain` and `share`: its
  // weight is so large that the starting 1e-12 vanishes in the sum.
  void put(std::uint64_t key, double gain, double share = 1) {
    const double w = 1 << 20;
    StrategyStatsLog log;
    log.add(key, gain * w, share * w, true);
    log.add(key, 0, (1 - share) * w, false);
    stats.add(log);
  }
  StrategySection section() {
    const StrategyTableContext c{settings, boxes, qualifier,
                                 strategyMaxKb(settings.openDealerCards, boxes, 1), stats, labels};
    StrategySection s;
    writeNoPairMinimalSumTables(c, s);
    writePairDrawTables(c, s);
    writePairExchangeTables(c, s);
    writeFourCardExchangeTables(c, s);
    return s;
  }
};

bool has(const TextLines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}
// The line after `line`, or "" when there is none.
std::string after(const TextLines& lines, const std::string& line, int n = 1) {
  auto it = std::find(lines.begin(), lines.end(), line);
  return it == lines.end() || lines.end() - it <= n ? "" : *(it + n);
}
// The `n` lines after `line` (fewer at the end of the lines).
TextLines block(const TextLines& lines, const std::string& line, int n) {
  auto it = std::find(lines.begin(), lines.end(), line);
  if (it == lines.end()) return {};
  ++it;
  return TextLines(it, it + std::min<std::ptrdiff_t>(n, lines.end() - it));
}

// One case per table family: a sum exactly on the gain threshold counts
// in the pair tables (inclusive) and not in the minimal sums (strict).
TEST_F(DrawTables, ThresholdsOnTheLevel) {
  settings.exchangeAvailable[Exchange1] = settings.exchangeAvailable[Exchange3] = 1;
  // Minimal sums, one-card exchange, one-way straight (dealer without the
  // out), B below A4, kb 1: 30 exactly on 0.01 does not count, 31 above it
  // does; 29 above the gain with a share of exactly 0.5 does not.
  put(statKey(StatTable::DrawExchange, 1, 2, 0, 1, 1, 29), 0.02, 0.5);
  put(statKey(StatTable::DrawExchange, 1, 2, 0, 1, 1, 30), 0.01);
  put(statKey(StatTable::DrawExchange, 1, 2, 0, 1, 1, 31), 0.01 + 1.0 / 1024);
  // Pair exchange of three cards, low pair, kb 0: 9-9 exactly on 0.0075
  // and 0.5 counts; 10-10 just below the gain does not.
  put(statKey(StatTable::PairKicker, 0, 3, 0, 1, 0, 209), 0.0075, 0.5);
  put(statKey(StatTable::PairKicker, 0, 3, 0, 1, 0, 210), 0.0075 - 1.0 / (1 << 20));
  // Pair broken for a flush by the one-card exchange, low pair, kb 2:
  // 0.035 exactly counts at 8-8; so does 0.01 exactly on the "nothing" row.
  put(statKey(StatTable::PairDraw, 1, 0, 1, 1, 2, 208), 0.035, 0.5);
  put(statKey(StatTable::PairDraw, 1, 0, 1, 1, 2, 212), 0.035 - 1.0 / (1 << 20));
  put(statKey(StatTable::PairDraw, 1, 0, 8, 3, 0, 205), 0.01);
  const StrategySection s = section();
  EXPECT_EQ(after(s.main, "   Обмен 1 карты, без пары, strit1, B/=A* (минимальная сумма 3-х карт).", 2),
            "        B<A4      *     31    * ");
  EXPECT_EQ(after(s.main, "   Обмен 3 карт, пара.", 2), "  MP,B=2..Q   9-9    -     -   ");
  EXPECT_EQ(after(s.main, "   Обмен 1 карты, разбивание пар (флеш из 4 карт, и стрит из 4 карт).", 2),
            "   flush,MP,B=2..Q    -     -    8-8  ");
  EXPECT_EQ(after(s.main, "   Обмен 1 карты к паре.", 2), "        nothing,SP   5-5    -     -   ");
}

// The cells of the minimal sums: "+" for a first sum of 14 or less and for
// the sums the always-rules cover, "-" for a cell reached but never
// favourable, "*" for one no hand reached; a row all "*" is not shown.
TEST_F(DrawTables, MinimalSumCells) {
  settings.exchangeAvailable[Exchange1] = 1;
  // strit1, B/=A*: row 1 (B<A4) is "always" up to 17, row 9 (A4<B<A3) is not.
  put(statKey(StatTable::DrawExchange, 1, 2, 0, 1, 0, 17), 0.5);
  put(statKey(StatTable::DrawExchange, 1, 2, 0, 9, 0, 17), 0.5);
  put(statKey(StatTable::DrawExchange, 1, 2, 0, 9, 1, 14), 0.5);
  put(statKey(StatTable::DrawExchange, 1, 2, 0, 9, 2, 40), -0.5);
  const StrategySection s = section();
  const std::string title = "   Обмен 1 карты, без пары, strit1, B/=A* (минимальная сумма 3-х карт).";
  EXPECT_EQ(block(s.main, title, 4), (TextLines{"         kb       0     1     2",
                                                "        B<A4      +     *     * ",
                                                "     A4<B<A3      17    +     - ",
                                                ""}));
  // The flush and straight titles stand even with no row; "nothing" has none.
  EXPECT_TRUE(has(s.draws, "   Обмен 1 карты, без пары, flush (минимальная сумма 4-х карт)."));
  EXPECT_TRUE(has(s.main, "   Обмен 1 карты, без пары, strit1, B=A* (минимальная сумма 3-х карт)."));
  EXPECT_FALSE(std::any_of(s.main.begin(), s.main.end(),
                           [](const std::string& l) { return l.find("nothing") != std::string::npos; }));
}

// The sixth card on the same terms as the one-card exchange stands for
// both; other terms give both sets of tables.
TEST_F(DrawTables, SixthCardStandsForTheOneCardExchangeOnTheSameTerms) {
  settings.exchangeAvailable[Exchange1] = settings.exchangeAvailable[SixthCard] = 1;
  auto titles = [](const TextLines& l, const char* head) {
    return std::count_if(l.begin(), l.end(), [&](const std::string& x) { return x.rfind(head, 0) == 0; });
  };
  StrategySection s = section();
  EXPECT_EQ(titles(s.draws, "   Обмен 1 карты"), 0);
  EXPECT_GT(titles(s.draws, "   Покупка 6-й карты"), 0);
  settings.exchangeCost[SixthCard] = settings.exchangeCost[Exchange1] + 1;
  s = section();
  EXPECT_GT(titles(s.draws, "   Обмен 1 карты"), 0);
  EXPECT_GT(titles(s.draws, "   Покупка 6-й карты"), 0);
}

// Two open cards, the sixth card: rows by ks, the ace-king row without ks,
// and with a pair-or-better qualifier no ace-or-king rows.
TEST_F(DrawTables, MinimalSumsWithTwoOpenCards) {
  settings.openDealerCards = 2;
  settings.exchangeAvailable[SixthCard] = 1;
  put(statKey(StatTable::DrawExchange, 2, 0, 0, 5, 0, 40), 0.5);   // B1=2..Q, ks=6
  put(statKey(StatTable::DrawExchange, 2, 0, 0, 19, 1, 45), 0.5);  // B1=A, B2=K
  put(statKey(StatTable::DrawExchange, 2, 0, 0, 20, 2, 50), 0.5);  // B1=B2, ks=5
  StrategySection s = section();
  const std::string title = "   Покупка 6-й карты, без пары, nothing (минимальная сумма 5 карт)";
  EXPECT_EQ(block(s.main, title, 5), (TextLines{"             ka1=0",
                                                "          kb        0     1     2",
                                                "B1=2..Q, ks= 6      40    *     * ",
                                                "  B1=A, B2=K        *     45    * ",
                                                "  B1=B2, ks= 5      *     *     50"}));
  qualifier = 202;
  s = section();
  EXPECT_EQ(block(s.main, title, 5), (TextLines{"             ka1=0",
                                                "          kb        0     1     2",
                                                " B1/=B2, ks= 6      40    *     * ",
                                                "  B1=B2, ks= 5      *     *     50",
                                                ""}));
}

// Pair hands: a label longer than its field is cut; classes without a
// short label are left out with a pair-or-better qualifier.
TEST_F(DrawTables, PairDrawLabels) {
  settings.openDealerCards = 2;
  settings.exchangeAvailable[SixthCard] = 1;
  put(statKey(StatTable::PairDraw, 2, 0, 11, 4, 0, 206), 0.5);  // s-flush1, SMP,B1=A(K)
  put(statKey(StatTable::PairDraw, 2, 0, 11, 5, 1, 207), 0.5);  // s-flush1, SP
  StrategySection s = section();
  const std::string title = "   Покупка 6-й карты (пара + стрит-флеш из 4 карт).";
  EXPECT_EQ(block(s.draws, title, 4), (TextLines{"             kb       0     1     2",
                                                 "s-flush1,SMP,B1=A(   6-6    -     -   ",
                                                 "       s-flush1,SP    -    7-7    -   ",
                                                 ""}));
  qualifier = 200;
  s = section();
  EXPECT_EQ(block(s.draws, title, 3), (TextLines{"             kb       0     1     2",
                                                 "       s-flush1,SP    -    7-7    -   ",
                                                 ""}));
  // Without an open card the row is the draw's name, whole.
  settings.openDealerCards = 0;
  stats.clear();
  put(statKey(StatTable::PairDraw, 2, 0, 10, 3, 0, 210), 0.5);
  s = section();
  EXPECT_EQ(after(s.draws, title, 1), "s-flush2   10-10");
}

// A pair level with an ace or king up takes the top of the run of paying
// pairs from 3-3; the three-card exchange's share threshold drops to 0.25
// at ka1 = 1 when the two-card exchange is offered too.
TEST_F(DrawTables, PairExchangeUpwardRunAndQuarterShare) {
  settings.exchangeAvailable[Exchange2] = settings.exchangeAvailable[Exchange3] = 1;
  boxes = 2;
  for (int p : {203, 204, 205, 207}) put(statKey(StatTable::PairKicker, 0, 3, 1, 4, 0, p), 0.01, 0.25);
  put(statKey(StatTable::PairKicker, 0, 2, 1, 4, 0, 203), 0.01, 0.25);  // two cards: the share is short
  const StrategySection s = section();
  EXPECT_EQ(block(s.main, "   Обмен 3 карт, пара.", 4), (TextLines{"   ka1=1",
                                                                 "      kb       0     1     2     3",
                                                                 "         RP   5-5    -     -     -   ",
                                                                 ""}));
  EXPECT_FALSE(has(s.main, "   Обмен 2 карт, пара."));
}

TEST_F(DrawTables, FourCardRanges) {
  settings.exchangeAvailable[Exchange4] = 1;
  // An ace kept: favourable against 4..9 (a run broken at 3) and against a king.
  for (int b : {3, 4, 5, 6, 7, 8, 9, 13}) put(statKey(StatTable::FourCardExchange, 0, 14, 0, b), b == 3 ? 0 : 0.01);
  const StrategySection s = section();
  const std::string caption = "      B=2..Q, A1>B";
  EXPECT_EQ(block(s.main, caption, 2), (TextLines{" kb     0     1     2", "A1=A   4-9    -     - "}));
  EXPECT_EQ(after(s.main, "      B=A(K)", 2), "A1=A    K     -     -  ");
}

// A small computation with the one-card exchange offered: its tables are in
// both files (code page 1251), the flush and two-way straight ones in
// "strateg0.txt".
TEST(DrawTablesScript, TablesInTheFilesOfAComputation) {
  pstest::TempDir dir;
  const pstest::ScriptRun r = pstest::runScriptHere(
      "menu \"&келво\"\nselect 1004 \"Q\"\npress 1006\nclose\nclose\n", "--seed 3 --threads 2");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string main = cp1251ToUtf8(pstest::readFile("strateg.txt"));
  const std::string draws = cp1251ToUtf8(pstest::readFile("strateg0.txt"));
  EXPECT_NE(main.find("   Обмен 1 карты, без пары, strit1, B/=A* (минимальная сумма 3-х карт).\r\n"),
            std::string::npos);
  EXPECT_NE(draws.find("   Обмен 1 карты, без пары, flush (минимальная сумма 4-х карт).\r\n"), std::string::npos);
  EXPECT_NE(draws.find("   Обмен 1 карты, без пары, strit2, B/=A* (минимальная сумма 3-х карт).\r\n"),
            std::string::npos);
  EXPECT_EQ(main.find("flush (минимальная сумма"), std::string::npos);
}

// The pair-draw rows a computation fills: with a second exchange after the
// sixth card, the pair kept draws to three cards beside it (straights,
// flushes and straight flushes of three cards); without one, the pair is
// kept for nothing or broken for a four-card draw.
TEST(PairDrawStatistics, RowsWithAndWithoutASecondExchange) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  StudSettings s = pstest::studDefaults();
  s.exchangeAvailable[SixthCard] = 1;
  s.playerFixedCard = 12;
  s.dealerFixedCard = 9;
  s.writeFiles = 1;
  auto rows = [&] {
    std::set<int> out;
    RunStudComputation(s, 5, 4).strategyStats.forEach([&](std::uint64_t key, const StatCell&) {
      if (statTableOf(key) == StatTable::PairDraw && statIndexOf(key, 1) == 2) out.insert(statIndexOf(key, 3));
    });
    return out;
  };
  EXPECT_EQ(rows(), (std::set<int>{1, 2, 3, 8, 9, 10, 11}));
  s.secondExchangeAvailable[SixthCard] = 1;
  const std::set<int> second = rows();
  for (int row : {5, 6, 7, 8, 4, 12, 13, 14}) EXPECT_TRUE(second.count(row)) << row;
  EXPECT_LE(*second.rbegin(), 14);
}

}  // namespace
}  // namespace ps
