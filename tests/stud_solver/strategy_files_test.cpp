/*
 * Checks the strategy-file helpers: the kb bound `strategyMaxKb` gives for open dealer cards,
 * boxes and decks, and the legend `strategyLegend` writes with and without exchanges. It also
 * checks the section `strategySection` builds for the main file and the draws file. The section
 * tests share a fixture that builds the label tables and clears every exchange, so only standing
 * decisions reach the files.
 */
#include "stud_solver/strategy/strategy_files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "stud_shared/kinds_of_play.h"
#include "stud_solver/stud_labels.h"
#include "stud_solver/stud_settings.h"

namespace ps {
namespace {

TEST(StrategyFiles, MaxKbByOpenCardsBoxesAndDecks) {
  struct Case {
    int open, boxes, decks, maxKb;
  };
  // No open card gives 0 whatever the boxes and decks. One open card with one box gives 2 even
  // with four decks; two or five boxes give 3 with one deck, and two boxes give 6 with two decks.
  const Case cases[] = {{0, 1, 1, 0}, {0, 3, 2, 0}, {1, 1, 1, 2}, {1, 1, 4, 2}, {1, 2, 1, 3},
                        {1, 5, 1, 3}, {1, 2, 2, 6}, {2, 1, 1, 2}, {2, 2, 1, 6}, {2, 4, 3, 6}};
  for (const Case& c : cases)
    EXPECT_EQ(strategyMaxKb(c.open, c.boxes, c.decks), c.maxKb) << c.open << " open, " << c.boxes << " boxes";
}

TEST(StrategyFiles, LegendWithoutExchangesStopsAtAnyCard) {
  for (int open = 0; open <= 2; ++open) {
    const TextLines legend = strategyLegend(open, false);
    ASSERT_FALSE(legend.empty());
    EXPECT_EQ(legend.front(), "");
    EXPECT_EQ(legend[1], "    Обозначения:");
    EXPECT_EQ(legend.back(), " x - любая карта (карты, комбинации карт);");
    // The B lines and kb line: none, two, three.
    EXPECT_EQ(legend.size(), 7u + (open == 1 ? 2 : open == 2 ? 3 : 0)) << open;
  }
}

TEST(StrategyFiles, LegendWithExchangesByOpenCards) {
  auto has = [](const TextLines& l, const std::string& text) { return std::find(l.begin(), l.end(), text) != l.end(); };
  const TextLines none = strategyLegend(0, true), one = strategyLegend(1, true), two = strategyLegend(2, true);
  EXPECT_EQ(none.back(), " 6) Забиваем bet, или уходим в соответствии с таблицей минимальных комбинаций.");
  EXPECT_FALSE(has(none, " B - открытая карта дилера;"));
  EXPECT_FALSE(has(none, " MP - младшая пара;"));
  EXPECT_FALSE(has(none, " В таблицах обмена 3-5 карт без пары указаны карты дилера (нижняя и верхняя"));
  EXPECT_TRUE(has(one, " B - открытая карта дилера;"));
  EXPECT_TRUE(has(one, " RP - равная пара;"));
  EXPECT_FALSE(has(one, " ks - суммарное число карт игрока, старших открытых карт дилера,"));
  EXPECT_TRUE(has(one, "  границы диапазона), против которых обмен целесообразен."));
  EXPECT_TRUE(has(two, " RSP - равная старшей карте пара;"));
  EXPECT_TRUE(has(two, "   (напр. 9875/72 ks=2+4=6, 9875/A2 ks=0+4=4);"));
  EXPECT_TRUE(has(two, "  которой обмен целесообразен."));
  // Every item of the legend, the lines of the open cards included.
  EXPECT_EQ(one.size(), 55u);
  EXPECT_EQ(two.size(), 61u);
  EXPECT_EQ(none.size(), 48u);
}

struct SectionFixture : ::testing::Test {
  StudSettings settings;
  StrategyStats stats;
  StudLabelTables labels;
  SectionFixture() {
    labels.build();
    // With no exchange offered, the section holds only the standing tables, which keeps the draws
    // file down to its head and close.
    settings.exchangeAvailable = {};
  }
  StrategySection section(int boxes, bool legend) {
    // One deck and a qualifier of 100; the kb bound is taken from the same open-card count the
    // settings hold.
    const StrategyTableContext c{settings, boxes, 100, strategyMaxKb(settings.openDealerCards, boxes, 1), stats,
                                 labels};
    return strategySection(c, "ruk=2    MO= -5.228%   CKO= 2.244", legend);
  }
};

TEST_F(SectionFixture, HeadLegendOnceAndThreeEmptyLines) {
  const StrategySection first = section(2, true), next = section(2, false);
  for (const StrategySection* s : {&first, &next}) {
    EXPECT_EQ(s->main.front(), "ruk=2    MO= -5.228%   CKO= 2.244");
    // The draws file's head keeps only the leading "ruk=2" of the head line given to the section.
    EXPECT_EQ(s->draws.front(), "ruk=2");
    for (const TextLines* f : {&s->main, &s->draws}) {
      ASSERT_GE(f->size(), 4u);
      // Each file must close with exactly three empty lines, so at least four lines are needed
      // before looking at the last three.
      EXPECT_TRUE(std::all_of(f->end() - 3, f->end(), [](const std::string& l) { return l.empty(); }));
    }
  }
  auto legends = [](const StrategySection& s) { return std::count(s.main.begin(), s.main.end(), "    Обозначения:"); };
  EXPECT_EQ(legends(first), 1);
  // The legend appears only in a section built with `legend` set.
  EXPECT_EQ(legends(next), 0);
  // With nothing but standing, "strateg0.txt" gets its head and the close.
  EXPECT_EQ(first.draws.size(), 4u);
}

}  // namespace
}  // namespace ps
