// The joker game's strategy files: the frame (result line, "ruk=", legend
// once, kb columns, three empty lines), and the tables on sums filled here:
// thresholds, row gates and layouts.
#include "joker_solver/joker_strategy_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../support/golden_file.h"
#include "../support/recording_shell.h"
#include "../support/script_runner.h"
#include "../support/temp_dir.h"
#include "driver/computation.h"
#include "common/encoding.h"
#include "joker_solver/joker_solver.h"

namespace ps {
namespace {

bool has(const TextLines& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}
// The index of the first line starting with `prefix`, or -1.
int find(const TextLines& lines, const std::string& prefix) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
  return -1;
}
// The `n` lines after the first line starting with `title` (fewer when the
// file ends; none when there is no such line).
TextLines following(const TextLines& lines, const std::string& title, int n) {
  const int at = find(lines, title);
  if (at < 0) return {};
  const auto from = lines.begin() + at + 1;
  return TextLines(from, from + std::min<std::ptrdiff_t>(n, lines.end() - from));
}
int countPrefix(const TextLines& lines, const std::string& prefix) {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

TEST(JokerStrategyFiles, KbMaxByOpenCardRuleBoxesAndJokers) {
  struct Case {
    int open, pairRule, boxes, jokers, kbMax;
  };
  const Case cases[] = {{0, 1, 1, 1, 1}, {0, 1, 3, 4, 4}, {0, 0, 2, 2, 0}, {1, 0, 1, 1, 3}, {1, 1, 1, 2, 3},
                        {1, 1, 1, 4, 3}, {1, 1, 2, 1, 4}, {1, 1, 3, 4, 7}, {1, 0, 2, 4, 3}};
  for (const Case& c : cases) {
    JokerSettings s;
    s.openDealerCards = c.open;
    s.rules.plusHighCard = c.pairRule;
    s.jokerCount = c.jokers;
    EXPECT_EQ(jokerStrategyKbMax(s, c.boxes), c.kbMax) << c.open << c.pairRule << c.boxes << c.jokers;
  }
}

TEST(JokerStrategyFiles, LegendWithoutExchangesEndsAtAnyCard) {
  JokerSettings s;
  s.exchangeAvailable = {};
  const TextLines legend = jokerStrategyLegend(s);
  EXPECT_EQ(legend.front(), "");
  EXPECT_EQ(legend[1], "    Обозначения:");
  EXPECT_EQ(legend.back(), " x - любая карта (карты, комбинации карт);");
  EXPECT_TRUE(has(legend, " j (JOK,JOKER) - джокер;"));
  EXPECT_TRUE(has(legend, " kb - число совпадений с картой дилера на руках у игроков;"));
}

TEST(JokerStrategyFiles, LegendKbLinesByRuleAndQualifier) {
  JokerSettings s;
  s.exchangeAvailable[Exchange2] = 1;
  s.rules.plusHighCard = 1;
  s.noExchangeQualifier = 214;  // "A-A"
  TextLines legend = jokerStrategyLegend(s);
  EXPECT_TRUE(has(legend, " Если B=A..A, kb - сумма числа совпадений с картой дилера"));
  EXPECT_TRUE(has(legend, " Если B=2..K, kb - число джокеров на руках у игроков;"));
  s.noExchangeQualifier = 208;  // "8-8"
  legend = jokerStrategyLegend(s);
  EXPECT_EQ(legend[find(legend, " Если B=8")], " Если B=8..A, kb - сумма числа совпадений с картой дилера");
  EXPECT_TRUE(has(legend, "   и числа джокеров на руках у игроков;"));
  s.noExchangeQualifier = 100;
  legend = jokerStrategyLegend(s);
  EXPECT_TRUE(has(legend, " kb - сумма числа совпадений с картой дилера и числа джокеров"));
  EXPECT_EQ(find(legend, " Если"), -1);
  s.openDealerCards = 0;
  s.rules.plusHighCard = 0;
  legend = jokerStrategyLegend(s);
  EXPECT_TRUE(has(legend, " kb - число джокеров на руках у игроков;"));
  EXPECT_FALSE(has(legend, " MP - младшая пара;"));
  EXPECT_EQ(legend.back(), " 6) Забиваем bet, или уходим в соответствии с таблицей минимальных комбинаций.");
}

// Settings, sums and labels of one section.
struct Tables : ::testing::Test {
  JokerSettings settings;
  JokerStrategySums sums;
  HandLabelTables labels;
  int boxes = 1;

  Tables() {
    labels.build(HandLabelTables::Game::Joker);
    settings.exchangeAvailable = {};
    settings.minGameCode.fill(100);
  }
  void allocate() { sums.allocate(settings.jokerCount); }
  StrategySection section(bool legend = false) {
    if (sums.bytes() == 0) allocate();
    const JokerStrategyContext c{settings, boxes, jokerStrategyKbMax(settings, boxes), sums, labels};
    return jokerStrategySection(c, "ruk=1    MO= -3.374%   CKO= 1.639", legend);
  }
  // A cell of a family with its mean gain and share.
  template <class... I>
  static void set(StrategyFamily& f, double gain, double share, I... index) {
    f.gain(index...) = gain;
    f.weight(index...) = 1;
    f.share(index...) = share;
  }
};

TEST_F(Tables, NoExchangeGivesTheMinimalCombinationsOnly) {
  const StrategySection s = section(true);
  EXPECT_EQ(s.main.front(), "ruk=1    MO= -3.374%   CKO= 1.639");
  const int legendEnd = find(s.main, " x - любая карта");
  ASSERT_GT(legendEnd, 0);
  // The legend, an empty line, the section, an empty line, three closing.
  const TextLines expected = {"",
                              "    Минимальные комбинации.",
                              " Применяем таблицу, если у нас младшая пара, А-К или пустой бокс,",
                              " во всех остальных случаях забиваем bet.",
                              "   kb       0     1     2     3",
                              "  B=A(K)    -     -     -     -   ",
                              "  B=2..Q    -     -     -     -   ",
                              "   B=JOK    -     -     -     -   ",
                              "",
                              "",
                              "",
                              ""};
  EXPECT_EQ(TextLines(s.main.begin() + legendEnd + 1, s.main.end()), expected);
  EXPECT_EQ(s.draws, (TextLines{"ruk=1", "", "", ""}));
}

TEST_F(Tables, MinimalHandIsTheFirstCodeAboveTheMargin) {
  allocate();
  // Row 2 (B=A(K)), kb 1: code 202 exactly on the margin, 203 above it.
  sums.minimalHandGain(2, 1, 202) = 0.003;
  sums.minimalHandWeight(2, 1, 202) = 1;
  sums.minimalHandGain(2, 1, 203) = 0.0031;
  sums.minimalHandWeight(2, 1, 203) = 1;
  sums.minimalHandGain(3, 0, 100) = 1;  // B=JOK, kb 0: "AKx"
  sums.minimalHandWeight(3, 0, 100) = 1;
  const StrategySection s = section();
  EXPECT_TRUE(has(s.main, "  B=A(K)    -    3-3    -     -   "));
  EXPECT_TRUE(has(s.main, "   B=JOK   AKx    -     -     -   "));
}

TEST_F(Tables, BluffTableWithSeveralBoxesThatSeeEachOther) {
  boxes = 2;
  allocate();
  sums.bluffGain(2, 0, 7) = 0.0021;
  sums.bluffWeight(2, 0, 7) = 1;
  sums.bluffGain(1, 3, 12) = 0.002;  // exactly on the margin: none
  sums.bluffWeight(1, 3, 12) = 1;
  StrategySection s = section();
  const int at = find(s.main, "     Минимальное число ka");
  ASSERT_GT(at, 0);
  EXPECT_EQ(s.main[at - 1], "");
  EXPECT_EQ(s.main[at + 3], "   kb       0     1     2     3");
  EXPECT_EQ(s.main[at + 4], "  B=A(K)    7     -     -     - ");
  EXPECT_EQ(s.main[at + 5], "  B=2..Q    -     -     -     - ");
  settings.informationExchange = 1;
  EXPECT_EQ(find(section().main, "     Минимальное число ka"), -1);
  settings.informationExchange = 0;
  boxes = 1;
  EXPECT_EQ(find(section().main, "     Минимальное число ka"), -1);
}

TEST_F(Tables, MinimalCombinationFormsByQualifier) {
  settings.noExchangeQualifier = 112;  // "AKQ": fourteen rows, joker first
  TextLines main = section().main;
  const int first = find(main, "   B= j");
  ASSERT_GT(first, 0);
  EXPECT_EQ(main[first + 13].substr(0, 10), "   B= 2   ");
  settings.noExchangeQualifier = 208;  // "8-8"
  sums.minimalHandGain(1, 0, 3) = 1;
  sums.minimalHandWeight(1, 0, 3) = 1;
  labels.markHighCardCounts();
  main = section().main;
  EXPECT_TRUE(has(main, "  8-8 и ниже приравниваются к пустой руке."));
  EXPECT_TRUE(has(main, "  B=2..7   x3     -     -     -   "));
  EXPECT_EQ(find(main, "  B=8..A  "), find(main, "  B=2..7") + 1);
  EXPECT_TRUE(has(main, "x1 - пустая рука с 1-й картой, старшей 7, x2 - пустая рука с 2-я старшими картами,"));
  EXPECT_TRUE(has(main, " x3 - c 3-я, x4 - с 4-я, x5 - с 5-ю."));
  // No open card: the header starts the line, the row has five blanks.
  settings.openDealerCards = 0;
  settings.rules.plusHighCard = 0;
  main = section().main;
  EXPECT_EQ(main[find(main, "kb") + 1], "      x3   ");
  EXPECT_TRUE(has(main, "kb     0"));
}

TEST_F(Tables, KbColumnsFollowTheJokersAndTheRule) {
  for (int jokers : {1, 2, 4}) {
    settings.jokerCount = jokers;
    sums.release();
    EXPECT_TRUE(has(section().main, "   kb       0     1     2     3")) << jokers;
  }
  // No open card and "пустая": one column, and the tables have no kb line.
  settings.openDealerCards = 0;
  settings.rules.plusHighCard = 0;
  settings.exchangeAvailable[SixthCard] = 1;
  sums.release();
  allocate();
  set(sums.madeFlushStraight, 0.01, 0.9, 2, 5, 3, 1, 0);
  const TextLines main = section().main;
  EXPECT_EQ(following(main, "     Покупка 6-й карты, готовый стрит.", 2),
            (TextLines{"       +",
                       ""}));
}

TEST_F(Tables, MadeFlushStraightCellsAreStrict) {
  settings.exchangeAvailable[SixthCard] = 1;
  allocate();
  // Exactly on the gain or the share: nothing at all is written.
  set(sums.madeFlushStraight, 0.005, 0.6, 2, 6, 1, 1, 0);
  set(sums.madeFlushStraight, 0.006, 0.5, 2, 6, 2, 1, 1);
  EXPECT_EQ(find(section().main, "     Покупка 6-й карты, готовый флеш."), -1);
  set(sums.madeFlushStraight, 0.0051, 0.6, 2, 6, 1, 1, 0);  // two-way draw: "1"
  set(sums.madeFlushStraight, 0.006, 0.51, 2, 6, 3, 3, 2);  // any draw: "+"
  const TextLines main = section().main;
  EXPECT_EQ(following(main, "     Покупка 6-й карты, готовый флеш.", 5),
            (TextLines{"     kb     0     1     2     3",
                       " B=2..Q     1     -     -     -",
                       "B=JOKER     -     -     +     -",
                       "  2 - покупаем на стрит-флеш с 1-2в., 1 - покупаем только на стрит-флеш с 2в.",
                       ""}));
}

TEST_F(Tables, OneCardAndSixthCardOnEqualTermsWriteTheSixthCardOnly) {
  settings.exchangeAvailable[Exchange1] = settings.exchangeAvailable[SixthCard] = 1;
  settings.exchangeCost[Exchange1] = settings.exchangeCost[SixthCard] = 1;
  allocate();
  for (int kind = 1; kind <= 2; ++kind) {
    // A sum that pays for the flush and nothing classes, every ka1 0.
    set(sums.oneCardNoPair, 1.0, 1.0, kind, 6, 0, 1, 0, 40);
    set(sums.oneCardNoPair, 1.0, 1.0, kind, 0, 0, 1, 0, 40);
  }
  StrategySection s = section();
  for (const TextLines* file : {&s.main, &s.draws}) {
    EXPECT_EQ(countPrefix(*file, "   Обмен 1 карты"), 0);
    EXPECT_GT(countPrefix(*file, "   Покупка 6-й карты"), 0);
  }
  settings.exchangeCost[Exchange1] = 2;
  s = section();
  EXPECT_EQ(countPrefix(s.draws, "   Обмен 1 карты, без пары, flush"), 1);
  // "nothing" is headed only when a sub-table of ka1 0..2 would be written:
  // one paying cell among the "no data" cells of the other rows is not enough.
  EXPECT_EQ(countPrefix(s.main, "   Обмен 1 карты, без пары, nothing"), 0);
}

TEST_F(Tables, OneCardNoPairRowsAndTheirGate) {
  settings.exchangeAvailable[SixthCard] = 1;
  allocate();
  // Row 1 (B<A5), flush: 40 at kb 0; the other kb have no data ("* ").
  set(sums.oneCardNoPair, 1.0, 1.0, 2, 6, 0, 1, 0, 40);
  // Row 3: a search that pays at 59 at kb 0, no data elsewhere: written.
  set(sums.oneCardNoPair, 1.0, 1.0, 2, 6, 0, 3, 0, 59);
  // Row 4: weight but nothing pays at kb 0 ("- " 70), "* " elsewhere:
  // 70 + 3 x 71 is not below 4 x 70.
  set(sums.oneCardNoPair, 0.0, 0.0, 2, 6, 0, 4, 0, 40);
  // Row 2 (A5<B<A4): exactly on the margin 0.0025 at 30: none.
  set(sums.oneCardNoPair, 0.0025, 1.0, 2, 6, 0, 2, 0, 30);
  const StrategySection s = section();
  EXPECT_EQ(following(s.draws, "   Покупка 6-й карты, без пары, flush", 5),
            (TextLines{"             ka1=0",
                       "         kb       0     1     2     3",
                       "        B<A5      40    *     *     * ",
                       "     A4<B<A3      59    *     *     * ",
                       ""}));
  // A row of three "no data" cells and one code of 69 would sum to 282.
  EXPECT_FALSE(RowFilter::sumBelowPerColumn(70).keeps(std::vector<int>{71, 71, 71, 69}));
}

TEST_F(Tables, OneCardNoPairLowCodesShowAlways) {
  settings.exchangeAvailable[SixthCard] = 1;
  allocate();
  // Sixth card, strit1 (class 2), row 4: up to 30 is "+ ", 31 stays.
  set(sums.oneCardNoPair, 1.0, 1.0, 2, 2, 0, 4, 0, 30);
  set(sums.oneCardNoPair, 1.0, 1.0, 2, 2, 0, 4, 1, 31);
  // Only the rows 1, 2, 7, 12 and 14 open a sub-table.
  EXPECT_EQ(find(section().main, "     A3<B<A2"), -1);
  set(sums.oneCardNoPair, 1.0, 1.0, 2, 2, 0, 1, 0, 40);
  const StrategySection s = section();
  const int at = find(s.main, "     A3<B<A2");
  ASSERT_GT(at, 0);
  EXPECT_EQ(s.main[at], "     A3<B<A2      +     31    *     * ");
}

TEST_F(Tables, PairLimitsAreInclusiveAndTheEqualPairScansUp) {
  settings.exchangeAvailable[Exchange3] = 1;
  allocate();
  // MP,B=2..Q, kb 0: 9-9 exactly on 0.0075 and 0.5, higher pairs below.
  set(sums.pairExchange, 0.0075, 0.5, 3, 0, 209, 0, 1);
  set(sums.pairExchange, 0.0074, 0.9, 3, 0, 210, 0, 1);
  // RP, kb 1: the run from 3-3 to 5-5, 7-7 paying too but after a gap.
  for (int p : {203, 204, 205, 207}) set(sums.pairExchange, 0.01, 0.9, 3, 0, p, 1, 4);
  const StrategySection s = section();
  EXPECT_EQ(following(s.main, "   Обмен 3 карт, пара без джокера.", 5),
            (TextLines{"   ka1=0",
                       "      kb       0     1     2     3",
                       "  MP,B=2..Q   9-9    -     -     -   ",
                       "         RP    -    5-5    -     -   ",
                       ""}));
}

TEST_F(Tables, OneCardPairMarginsByKindAndRow) {
  settings.exchangeAvailable[Exchange1] = 1;
  allocate();
  // Breaking a pair for a flush draw needs 0.035: exactly on it pays, the
  // straight-flush rows need 0.01.
  set(sums.oneCardPair, 0.035, 0.5, 1, 0, 208, 0, 1, 1);
  set(sums.oneCardPair, 0.034, 0.9, 1, 0, 212, 0, 2, 1);
  set(sums.oneCardPair, 0.01, 0.9, 1, 0, 214, 2, 10, 5);
  const StrategySection s = section();
  EXPECT_EQ(following(s.main, " Обмен 1 карты, без джокера, разбивание пары на флеш", 3),
            (TextLines{"             kb       0     1     2     3",
                       "   flush,MP,B=2..Q   8-8    -     -     -   ",
                       ""}));
  const int straightFlush = find(s.draws, "   Обмен 1 карты, без джокера, разбивание пары на стрит-флеш");
  ASSERT_GT(straightFlush, 0);
  EXPECT_EQ(s.draws[straightFlush + 2], "  s-flush2,B=JOKER    -     -    A-A    -   ");
}

TEST_F(Tables, FiveCardRowsByDealerCard) {
  settings.exchangeAvailable[Exchange5] = 1;
  allocate();
  auto gain = [&](int kb, int b, double g) {
    sums.fiveCardGain(kb, b) = g;
    sums.fiveCardWeight(kb, b) = 1;
  };
  gain(0, 9, 0.006);
  gain(0, 12, 0.005);  // exactly on the margin
  gain(1, 14, 0.01);
  gain(2, 13, 0.01);
  gain(2, 14, 0.01);
  const StrategySection s = section();
  EXPECT_EQ(following(s.main, "   Обмен 5 карт, без пары.", 4),
            (TextLines{"     kb     0     1     2     3",
                       " B=2..Q     9     -     -     -",
                       " B=A(K)     -     A    K,A    -  ",
                       ""}));
}

TEST_F(Tables, TwoCardTableMinimalSums) {
  settings.exchangeAvailable[Exchange2] = 1;
  allocate();
  // nothing,B<A3: kb 0 pays from 25; kb 1 weighed but never pays.
  set(sums.twoCard, 0.01, 0.9, 0, 1, 0, 25);
  set(sums.twoCard, 0.0, 0.0, 0, 1, 1, 25);
  set(sums.twoCard, 0.01, 0.9, 4, 1, 0, 10);  // flush from the lowest sums
  const StrategySection s = section();
  EXPECT_EQ(following(s.main, "   Обмен 2 карт, без пары, без джокера", 4),
            (TextLines{"                 kb       0     1     2     3",
                       "        nothing,B<A3      25    -     *     * ",
                       "          flush,B<A3      +     *     *     * ",
                       ""}));
}

TEST_F(Tables, TwoCardRelationBelowTheQualifyingPair) {
  settings.exchangeAvailable[Exchange2] = 1;
  settings.noExchangeQualifier = 209;  // "9-9"
  allocate();
  set(sums.twoCard, 0.01, 0.9, 2, 8, 0, 30);
  const StrategySection s = section();
  const int at = find(s.main, "   Обмен 2 карт, без пары, без джокера");
  ASSERT_GT(at, 0);
  EXPECT_EQ(s.main[at + 2], "              B=9..A");
  EXPECT_EQ(s.main[at + 3], "       strit2,B=2..8      30    *     *     * ");
}

TEST_F(Tables, JokerPairTablesShowAcesAsAlways) {
  settings.exchangeAvailable[Exchange1] = settings.exchangeAvailable[SixthCard] = 1;
  settings.exchangeCost[SixthCard] = 2;
  settings.rules.plusPair = 1;
  allocate();
  for (int kind = 1; kind <= 2; ++kind) {
    set(sums.oneCardPair, 0.02, 0.9, kind, 0, 214, 0, 12, 1);  // royal with the joker: every pair
    set(sums.oneCardPair, 0.02, 0.9, kind, 0, 210, 0, 8, 1);   // to a pair, "nothing": up to tens
  }
  const StrategySection s = section();
  const int one = find(s.main, "   Обмен 1 карты, разбивание 2 пар с джокером");
  ASSERT_GT(one, 0);
  EXPECT_EQ(s.main[one + 4], "   royal,MP,B=2..Q    +     -     -     -   ");
  const int six = find(s.main, "   Покупка 6-й карты, 2 пары с джокером + флеш из 4 карт (стрит, стрит-флеш)");
  ASSERT_GT(six, one);
  const int pair = find(s.main, "   Покупка 6-й карты к паре, без джокера.");
  ASSERT_GT(pair, 0);
  EXPECT_EQ(s.main[pair + 1], "   ka1=0");
  EXPECT_EQ(s.main[pair + 3], " nothing,MP,B=2..Q   10-10  -     -     -   ");
}

TEST_F(Tables, ThreeAndFourCardRanges) {
  settings.exchangeAvailable[Exchange4] = settings.exchangeAvailable[Exchange3] = 1;
  allocate();
  // Four-card, kept ace: pays against 5..8 at kb 0 and against the joker.
  for (int b : {5, 6, 7, 8, 15}) set(sums.fourCardNoPair, 0.01, 0.9, 0, 14, 0, b);
  // Three-card KQ suited: against an ace only at kb 1.
  set(sums.threeCardNoPair, 0.01, 0.9, 0, 1, 13, 12, 1, 14);
  const StrategySection s = section();
  const int four = find(s.main, "   Обмен 4 карт, без пары, без джокера.");
  ASSERT_GT(four, 0);
  const TextLines fourLines(s.main.begin() + four + 1, s.main.begin() + four + 9);
  EXPECT_EQ(fourLines, (TextLines{"   ka1=0", "      B=2..Q, A1>B", " kb     0     1     2     3",
                                  "A1=A   5-8    -     -     - ", "      B=JOKER", " kb     0     1     2     3",
                                  "A1=A     +     -     -     -", ""}));
  const int three = find(s.main, "   Обмен 3 карт, без пары, без джокера.");
  ASSERT_GT(three, four);
  EXPECT_EQ(s.main[three + 2], "      B=A(K)");
  EXPECT_EQ(s.main[three + 4], "KQs    -     A     -     -  ");
}

TEST_F(Tables, MadeHandsByKa1) {
  settings.exchangeAvailable[Exchange1] = 1;
  allocate();
  // One card, trips (class 4), ka1 1, B=2..Q, kb 2: pays with 2..Q only.
  set(sums.madeHand, 0.01, 0.9, 1, 4, 1, 1, 2, 1);
  // Quads, ka1 0, joker group: with K or A too.
  set(sums.madeHand, 0.01, 0.9, 1, 8, 0, 3, 0, 1);
  set(sums.madeHand, 0.01, 0.9, 1, 8, 0, 3, 0, 2);
  const StrategySection s = section();
  const int trips = find(s.main, "     Обмен 1 карты, тройная.");
  ASSERT_GT(trips, 0);
  EXPECT_EQ(s.main[trips + 1], "   ka1=1");
  EXPECT_EQ(s.main[trips + 3], " B=2..Q     -     -     1     -");
  EXPECT_EQ(s.main[trips + 4], "  1 - меняем, если A1=2..Q (напр. JJJ52 - меняем, KKK52 - не меняем).");
  const int quads = find(s.main, "     Обмен 1 карты, карэ.");
  ASSERT_GT(quads, trips);
  EXPECT_EQ(s.main[quads + 3], "B=JOKER     +     -     -     -");
  EXPECT_EQ(s.main[quads + 4], "");
}

// The frame through a computation: boxes 1..3 with a stand-in enumeration.
TEST(JokerStrategyFrame, BoxesOneToThreeAppendAPassEach) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  JokerSettings s;
  for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 4;
  s.minGameCode.fill(100);
  s.exchangeAvailable = {};
  s.boxesFrom = 1;
  s.boxesTo = 3;
  ComputationRun run(1, 1);
  const JokerPassEnumeration standIn = [](const JokerPassSetup&, JokerStrategySums&, JokerClassFiles&,
                                          ComputationRun&) {
    StudPassSums sums;
    sums.totalWeight = 1;
    return sums;
  };
  const JokerComputationResult r = ComputeJokerGame(s, run, standIn);
  EXPECT_TRUE(r.strategyFilesWritten);
  const std::string main = cp1251ToUtf8(pstest::readFile("strateg.txt"));
  const std::string draws = pstest::readFile("strateg0.txt");
  auto count = [](const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(main, "Обозначения:"), 1);
  EXPECT_EQ(count(main, "ruk="), 3);
  EXPECT_EQ(draws, "ruk=1\r\n\r\n\r\n\r\nruk=2\r\n\r\n\r\n\r\nruk=3\r\n\r\n\r\n\r\n");
  EXPECT_LT(main.find("ruk=1"), main.find("Обозначения:"));
  EXPECT_LT(main.find("Обозначения:"), main.find("ruk=2"));
}

// "РАСЧЕТ" with every exchange unchecked writes both files, and the
// results dialog's strategy buttons show them in the viewer.
TEST(JokerStrategyFrameScript, NoExchangeFromTheDialog) {
  pstest::TempDir dir;
  const auto run = pstest::runScriptHere(
      "menu \"&покер с джокером\"\ncheck 1112 off\ncheck 1113 off\ncheck 1077 off\ncheck 1201 off\n"
      "check 1114 off\ncheck 1080 off\nselect 1007 \"2\"\npress 1006\ndump 1543 1544\npress 1543\npress 1544\nclose\n"
      "close\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string main = cp1251ToUtf8(pstest::readFile("strateg.txt"));
  EXPECT_EQ(pstest::readFile("strateg0.txt"), "ruk=1\r\n\r\n\r\n\r\nruk=2\r\n\r\n\r\n\r\n");
  const std::size_t anyCard = main.find(" x - любая карта (карты, комбинации карт);\r\n\r\n    Минимальные комбинации.");
  EXPECT_NE(anyCard, std::string::npos) << main;
  EXPECT_EQ(main.find("Обмен"), std::string::npos);
  EXPECT_NE(run.out.find("1543 button enabled"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("launch \".\\resource\\wordpad.exe\" \"strateg.txt\"\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("launch \".\\resource\\wordpad.exe\" \"strateg0.txt\"\n"), std::string::npos) << run.out;
}

// The defaults (every exchange the game offers, one open card) for one and
// two boxes: both strategy files as a whole, read back through code page
// 1251, against the recorded ones.
TEST(JokerStrategyFrameScriptHeavy, DefaultsGolden) {
  pstest::TempDir dir;
  const auto run =
      pstest::runScriptHere("menu \"&покер с джокером\"\nselect 1007 \"2\"\npress 1006\nclose\nclose\n", "--seed 3 --threads 2");
  ASSERT_EQ(run.status, 0) << run.err;
  std::string text;
  for (const char* file : {"rezult.txt", "strateg.txt", "strateg0.txt"})
    text += std::string(file) + ":\n" + pstest::cp1251FileLines(pstest::readFile(file));
  pstest::expectGoldenFile(std::filesystem::path(PS_SOURCE_DIR) / "tests/joker_solver/golden/strateg_defaults.txt", text);
}

}  // namespace
}  // namespace ps
