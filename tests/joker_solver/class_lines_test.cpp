// The joker solver's hand classes, kb and sample lines: the class tree as
// a table of dealt hands, the kb of the class lines, the line's fields and
// widths, and the lines a reduced pass writes (the same on any number of
// threads, and writing them changes no figure).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <thread>

#include "../support/joker_standard.h"
#include "../support/recording_shell.h"
#include "../support/temp_dir.h"
#include "driver/computation.h"
#include "joker_solver/joker_class_files.h"
#include "joker_solver/joker_class_lines.h"
#include "joker_solver/joker_pass.h"
#include "joker_solver/joker_solver.h"
#include "joker_solver/joker_strategy_indices.h"
#include "stud_shared/pass_results.h"

namespace {

using namespace ps;
namespace fs = std::filesystem;

struct ClassCase {
  const char* what;
  int sorted[5];
  double value;
  int suitClass, offPosition, openRank;
  bool sixth;
  int shape, classCode;
};

TEST(JokerHandClass, TheTreePicksTheRowAndTheFile) {
  const ClassCase cases[] = {
      {"A-7-5-4-3 with the sixth card", {14, 7, 5, 4, 3}, 114, 1, 0, 0, true, TwoWayStraightNoPair, 120},
      {"A-7-5-4-3 without", {14, 7, 5, 4, 3}, 114, 1, 0, 0, false, OneWayStraightNoPair, 110},
      {"9-8-7-6 and 2", {9, 8, 7, 6, 2}, 9, 1, 0, 0, false, TwoWayStraightNoPair, 120},
      {"K-J-8-5-2", {13, 11, 8, 5, 2}, 13, 1, 0, 0, false, OtherNoPair, 100},
      {"four to a straight flush, the 2 off", {9, 8, 7, 5, 2}, 9, 2, 5, 0, false, FourStraightFlushNoPair, 140},
      {"four to a flush, the 9 off", {9, 8, 7, 5, 2}, 9, 2, 1, 0, false, FourFlushNoPair, 130},
      {"kings against an open king", {13, 13, 9, 5, 2}, 213.09, 1, 0, 13, false, HighOrEqualPair, 260},
      {"kings against an open queen", {13, 13, 9, 5, 2}, 213.09, 1, 0, 12, false, HighOrEqualPair, 240},
      {"fives against an open queen", {9, 5, 5, 3, 2}, 205.09, 1, 0, 12, false, LowPair, 200},
      {"a pair against an open joker", {14, 14, 9, 5, 2}, 214.09, 1, 0, 15, false, LowPair, 200},
      {"a pair in 8-7-6-5", {8, 7, 6, 5, 5}, 205.08, 1, 0, 0, false, TwoWayStraightWithPair, 220},
      {"two pairs", {9, 9, 5, 5, 2}, 309.05, 1, 0, 0, false, TwoPairsShape, 300},
      {"a flush", {13, 9, 7, 5, 2}, 613, 3, 0, 0, false, FlushShape, 500},
      {"joker with three suited", {15, 13, 9, 7, 2}, 114, 2, 5, 0, false, JokerThreeFlushShape, 620},
      {"joker with a pair", {15, 9, 9, 5, 2}, 209, 1, 0, 0, false, JokerPairShape, 630},
      {"joker with K-9-6-2", {15, 13, 9, 6, 2}, 114, 1, 0, 0, false, JokerHighCardShape, 600},
      {"two jokers and three naturals", {15, 15, 13, 9, 2}, 413, 1, 0, 0, false, JokerOtherShape, 650},
      {"two jokers and a natural pair", {15, 15, 9, 9, 2}, 809, 1, 0, 0, false, JokerOtherShape, 640},
  };
  const int hand[5] = {0, 0, 0, 0, 0};
  for (const ClassCase& c : cases) {
    JokerDealtHand h;
    h.hand = hand;
    h.sorted = c.sorted;
    h.value = c.value;
    h.suitClass = c.suitClass;
    h.offPosition = c.offPosition;
    h.openRank = c.openRank;
    h.sixthCardOffered = c.sixth;
    const JokerHandClass got = jokerHandClass(h);
    EXPECT_EQ(got.shape, c.shape) << c.what;
    EXPECT_EQ(got.classCode, c.classCode) << c.what;
  }
}

TEST(JokerClassLineKb, TheKnownCardsOfTheOpenCard) {
  JokerSettings s;
  s.rules.plusHighCard = 0;
  EXPECT_EQ(jokerClassLineKb(s, 0, 0, 2, 0),
            0);  // no open card, the rule "пустая"
  EXPECT_EQ(jokerClassLineKb(s, 15, 3, 2, 0),
            3);  // an open joker: its matching cards
  EXPECT_EQ(jokerClassLineKb(s, 9, 2, 1, 0), 2);
  EXPECT_EQ(jokerClassLineKb(s, 14, 2, 1, 1),
            3);  // the open ace may be the joker
  s.jokerHasSuitAndRank = 0;
  EXPECT_EQ(jokerClassLineKb(s, 14, 2, 1, 1), 3);
  s.rules.plusHighCard = 1;
  EXPECT_EQ(jokerClassLineKb(s, 0, 0, 2, 0), 2);
  EXPECT_EQ(jokerClassLineKb(s, 14, 3, 4, 4),
            11);  // above 6: written so, filed in kb=6
  EXPECT_EQ(jokerKbChannel(400, 11), 1406);
}

// The strategy tables count kb apart from the class lines: under "пара"
// with the dealer qualifying with a pair above the open card only the
// jokers seen count.
TEST(JokerStrategyKb, DiffersFromTheClassLinesUnderAPairQualifierAboveTheOpenCard) {
  JokerSettings s;
  s.rules.plusHighCard = 1;
  s.noExchangeQualifier = 210;  // "10-10"
  EXPECT_EQ(jokerStrategyKb(s, 9, 2, 1, 0), 1);
  EXPECT_EQ(jokerClassLineKb(s, 9, 2, 1, 0), 3);
  EXPECT_EQ(jokerStrategyKb(s, 12, 2, 1, 0), 3);
  s.noExchangeQualifier = 100;
  for (int B : {0, 5, 14, 15})
    for (int h = 0; h <= 3; ++h)
      for (int J = 0; J <= 2; ++J)
        for (int m = 0; m <= 1; ++m)
          EXPECT_EQ(jokerStrategyKb(s, B, h, J, m), jokerClassLineKb(s, B, h, J, m)) << B << h << J << m;
}

TEST(JokerDealerCardGroup, ByTheOpenCardAndTheQualifier) {
  JokerSettings s;
  s.noExchangeQualifier = 100;  // "AK"
  EXPECT_EQ(jokerDealerCardGroup(s, 0), 1);
  EXPECT_EQ(jokerDealerCardGroup(s, 12), 1);
  EXPECT_EQ(jokerDealerCardGroup(s, 13), 2);
  EXPECT_EQ(jokerDealerCardGroup(s, 14), 2);
  EXPECT_EQ(jokerDealerCardGroup(s, 15), 3);
  s.noExchangeQualifier = 210;  // "10-10"
  EXPECT_EQ(jokerDealerCardGroup(s, 9), 1);
  EXPECT_EQ(jokerDealerCardGroup(s, 10), 2);
  EXPECT_EQ(jokerDealerCardGroup(s, 14), 2);
  s.noExchangeQualifier = 202;  // "2-2"
  EXPECT_EQ(jokerDealerCardGroup(s, 14), 1);
}

TEST(JokerClassLine, FieldsAndWidths) {
  // Ks Kd 7h kept, 9c 3d thrown (drawing order: Ks Kd 9c 7h 3d).
  const int hand[5] = {131, 133, 92, 74, 33};
  JokerClassLine l;
  l.hand = hand;
  l.kind = 2;
  l.first = 3;
  l.second = 5;
  l.playValue = 0.12345;
  l.standValue = -0.5;
  std::string out;
  appendJokerClassLine(out, l);
  EXPECT_EQ(out, " Ks Kd 7h ( 9c 3d)   12.35  -50.00   jo=As");
  EXPECT_EQ(out.size(), 42u);

  l.openCard = true;
  l.openCardCode = 121;
  l.kb = 3;
  out.clear();
  appendJokerClassLine(out, l);
  EXPECT_EQ(out, " Ks Kd 7h ( 9c 3d) | Qs  3   12.35  -50.00   jo=As");
  EXPECT_EQ(out.size(), 50u);
  EXPECT_EQ(out[19], '|');

  // The sixth card keeps all five; one card thrown; all five thrown.
  struct Kind {
    int kind, first, second;
    const char* head;
  };
  const Kind kinds[] = {{6, 1, 2, " Ks Kd 9c 7h 3d    |"},
                        {1, 4, 5, " Ks Kd 9c 3d ( 7h) |"},
                        {4, 1, 2, " Ks ( Kd 9c 7h 3d) |"},
                        {3, 1, 2, " Ks Kd ( 9c 7h 3d) |"},
                        {5, 1, 2, " ( Ks Kd 9c 7h 3d) |"}};
  for (const Kind& k : kinds) {
    l.kind = k.kind;
    l.first = k.first;
    l.second = k.second;
    out.clear();
    appendJokerClassLine(out, l);
    EXPECT_EQ(out.substr(0, 20), k.head) << k.kind;
    EXPECT_EQ(out.size(), 50u) << k.kind;
  }
  out.clear();
  int deck[16] = {0, 0, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 1};
  appendRemainingRanks(out, deck);
  EXPECT_EQ(out, "    4 4 4 4 4 4 4 4 4 4 4 4 3 1");
}

TEST(JokerClassLine, Sampling) {
  EXPECT_TRUE(jokerClassLineSampled(1, 100, 0.99));
  EXPECT_TRUE(jokerClassLineSampled(2, 114, 0.02));
  EXPECT_FALSE(jokerClassLineSampled(2, 114, 0.021));
  EXPECT_TRUE(jokerClassLineSampled(3, 613, 0.1));
  EXPECT_FALSE(jokerClassLineSampled(3, 613, 0.11));
}

int allThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

// A reduced pass (the dealer shows a jack, every hand holds the joker)
// with the exchange of one card and the sixth card.
JokerSettings reducedWithExchanges() {
  JokerSettings s = pstest::jokerStandardRules();
  s.dealerFixedCard = 11;
  s.playerFixedCard = 15;
  s.exchangeAvailable[Exchange1] = s.exchangeAvailable[SixthCard] = 1;
  s.writeFiles = 1;
  return s;
}

// Every file of the kb folders, by name, with its text.
std::map<std::string, std::string> kbFiles() {
  std::map<std::string, std::string> files;
  for (int kb = 0; kb <= 6; ++kb) {
    const fs::path folder = "kb=" + std::to_string(kb);
    if (!fs::exists(folder)) continue;
    for (const auto& e : fs::directory_iterator(folder)) files[e.path().generic_string()] = pstest::readFile(e.path());
  }
  return files;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

struct Computed {
  StudFigures figures;
  std::map<std::string, std::string> files;
};

Computed compute(const JokerSettings& s, int threads) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  ComputationRun run(7, threads);
  Computed c;
  EXPECT_TRUE(runPasses([&](ComputationRun& r) { c.figures = ComputeJokerGame(s, r, runJokerPass).figures; }, run));
  c.files = kbFiles();
  return c;
}

TEST(JokerClassLinesOfAPass, OneBoxWithAnOpenCard) {
  const JokerSettings s = reducedWithExchanges();
  const Computed one = compute(s, 1);
  std::size_t lines = 0;
  for (const auto& [name, text] : one.files)
    for (const std::string& line : linesOf(text)) {
      ++lines;
      ASSERT_EQ(line.size(), 50u) << name << ": " << line;
      EXPECT_EQ(line[19], '|') << line;
      EXPECT_EQ(line.substr(42), "   jo=As") << line;
      EXPECT_EQ(line[21], 'J') << line;  // the open jack
    }
  EXPECT_GT(lines, 0u);
  // The same files on every thread count.
  const Computed many = compute(s, allThreads());
  EXPECT_EQ(many.files, one.files);
  // Writing the files changes no figure.
  JokerSettings off = s;
  off.writeFiles = 0;
  const Computed without = compute(off, allThreads());
  EXPECT_TRUE(without.files.empty());
  EXPECT_EQ(without.figures.expectedValue, one.figures.expectedValue);
  EXPECT_EQ(without.figures.standardDeviation, one.figures.standardDeviation);
}

TEST(JokerClassLinesOfAPass, WithoutAnOpenCardALineIs42Characters) {
  JokerSettings s = reducedWithExchanges();
  s.openDealerCards = 0;
  s.dealerFixedCard = 0;
  std::size_t lines = 0;
  for (const auto& [name, text] : compute(s, allThreads()).files)
    for (const std::string& line : linesOf(text)) {
      ++lines;
      ASSERT_EQ(line.size(), 42u) << name << ": " << line;
      EXPECT_EQ(line.find('|'), std::string::npos) << line;
    }
  EXPECT_GT(lines, 0u);
}

TEST(JokerClassLinesOfAPass, WithoutAnExchangeEveryFileIsThereAndEmpty) {
  JokerSettings s = reducedWithExchanges();
  s.exchangeAvailable.fill(0);
  const Computed c = compute(s, allThreads());
  EXPECT_EQ(c.files.size(), 80u);
  for (const auto& [name, text] : c.files) EXPECT_EQ(text, "") << name;
}

// Every situation adds to its shape's standing column, every played
// exchange to its kind's column: the standing column sums to the pass's
// weight and each kind's column to the kind's share, over rows 1..23 only.
TEST(JokerExchangeStats, TheColumnsSumToTheWeightAndToEachKindsShare) {
  pstest::TempDir dir;
  pstest::RecordingShell shell;
  JokerSettings s = reducedWithExchanges();
  s.writeFiles = 0;
  s.exchangeAvailable[Exchange2] = 1;
  auto setup = std::make_unique<JokerPassSetup>();
  setup->build(s, 1);
  JokerStrategySums strategy;
  JokerClassFiles files;
  ComputationRun run(3, allThreads());
  const StudPassSums sums = runJokerPass(*setup, strategy, files, run);
  run.passEnded();
  for (int k = NoExchange; k <= SixthCard; ++k) {
    double column = 0;
    for (int row = 1; row <= 23; ++row) column += sums.exchangeShare[row][k];
    EXPECT_NEAR(column, k == NoExchange ? sums.totalWeight : sums.kindOfPlayShare[k], 1e-9 * sums.totalWeight) << k;
    EXPECT_EQ(sums.exchangeShare[0][k], 0) << k;
    EXPECT_EQ(sums.exchangeShare[24][k], 0) << k;
  }
  EXPECT_GT(sums.kindOfPlayShare[Exchange1] + sums.kindOfPlayShare[Exchange2] + sums.kindOfPlayShare[SixthCard], 0);
  // Every hand here holds the joker: only the joker rows are reached.
  for (int row = 1; row <= 18; ++row) EXPECT_EQ(sums.exchangeShare[row][NoExchange], 0) << row;
}

}  // namespace
