// The lines of the per-class sample files: their fields and widths for every
// kind of play and number of open dealer cards, the heads of the second stage
// and of the third exchange, the class of a hand and the sampling shares.
#include <gtest/gtest.h>

#include <functional>

#include "stud_solver/class_files/class_files.h"
#include "stud_solver/class_files/class_lines.h"

namespace ps {
namespace {

// A dealt hand in hand order: Kd Qs 9h 7c 3s.
constexpr int kHand[5] = {133, 121, 94, 72, 31};

std::string dealtLine(int kind, int openCount, int count = 1) {
  int kept[5], givenUp[5], nk = 0, ng = 0;
  // Positions given up by kind: 1 card, 2, 3, 4, all, none.
  const int thrown = kind == 6 ? 0 : kind;
  for (int i = 0; i < 5; ++i) {
    if (i >= 5 - thrown) givenUp[ng++] = kHand[i];
    else kept[nk++] = kHand[i];
  }
  KbLineHead head{kept, nk, givenUp, ng};
  KbLineTail tail;
  tail.openCount = openCount;
  for (int i = 1; i <= openCount; ++i) tail.openCards[i] = 10 * (15 - i) + 4;
  tail.count = count;
  tail.actionValue = 0.1234;
  tail.alternativeValue = -1;
  return kbClassLine(head, tail);
}

TEST(KbClassLine, EveryHeadIs18AndTheTailFollowsTheOpenCards) {
  const std::size_t expected[6] = {34, 42, 45, 45, 48, 51};
  for (int kind = 1; kind <= 6; ++kind)
    for (int n = 0; n <= 5; ++n) EXPECT_EQ(dealtLine(kind, n).size(), expected[n]) << kind << " " << n;
}

TEST(KbClassLine, Fields) {
  // Exchange2 keeping Kd Qs 9h, no open card: head, then the two values.
  EXPECT_EQ(dealtLine(2, 0), " Kd Qs 9h ( 7c 3s)   12.34 -100.00");
  // The sixth card keeps all five: " ()".
  EXPECT_EQ(dealtLine(6, 1, 2), " Kd Qs 9h 7c 3s () | Ah  2   12.34 -100.00");
  // Two open cards: both cards, then the count; a count of 8 is written as it is.
  EXPECT_EQ(dealtLine(1, 2, 8), " Kd Qs 9h 7c ( 3s) | Ah Kh  8   12.34 -100.00");
  // Three open cards: no count.
  EXPECT_EQ(dealtLine(5, 3), " ( Kd Qs 9h 7c 3s) | Ah Kh Qh   12.34 -100.00");
  // The empty card of a four-card hand is three blanks.
  const int kept[4] = {133, 121, 94, 0};
  const int givenUp[1] = {72};
  EXPECT_EQ(kbClassLine(KbLineHead{kept, 4, givenUp, 1}, KbLineTail{}), " Kd Qs 9h    ( 7c)    0.00    0.00");
}

TEST(KbClassLine, RemainingRanks) {
  RankCounts unseen{};
  for (int r = 2; r <= 14; ++r) unseen[r] = r % 5;
  unseen[14] = 12;
  const std::string line = remainingRanksLine(unseen);
  EXPECT_EQ(line, "    2 3 4 0 1 2 3 4 0 1 2 312");
  EXPECT_EQ(line.size(), 29u);
}

TEST(KbClassLine, SecondStageAndThirdExchangeHeads) {
  const int five[7] = {0, 133, 121, 94, 72, 31};
  const int six[7] = {0, 133, 121, 94, 72, 31, 22};
  struct Case {
    std::string head;
    std::string expected;
  } cases[] = {
      {secondStageHead(five, 5, 3, 0), " Kd Qs 7c 3s ( 9h)"},        // one card after a first exchange
      {secondStageHead(five, 5, 5, 142), " Kd Qs 9h 7c ( Ac 3s)"},   // a card set aside before
      {secondStageHead(five, 5, 0, 0), " Kd Qs 9h 7c 3s ( )"},       // the sixth card after the first exchange
      {secondStageHead(six, 6, 1, 0), " Qs 9h 7c 3s 2c ( Kd)"},      // one card of six
      {secondStageHead(six, 6, 0, 0), " Kd Qs 9h 7c 3s 2c ( )"},     // the seventh card
      {thirdExchangeHead(five, 5, 2), " Kd 9h 7c 3s ( Qs)"},
      {thirdExchangeHead(six, 6, 6), " Kd Qs 9h 7c 3s ( 2c)"},
      {thirdExchangeHead(six, 6, 0), " Kd Qs 9h 7c 3s 2c (  )"},
  };
  const std::size_t widths[] = {18, 21, 19, 21, 22, 18, 21, 23};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].head, cases[i].expected) << i;
    EXPECT_EQ(cases[i].head.size(), widths[i]) << i;
    KbLineTail tail;
    tail.openCount = 1;
    tail.openCards[1] = 91;
    EXPECT_EQ(kbClassLine(cases[i].head, tail).size(), widths[i] + 24) << i;
  }
}

TEST(KbClassLine, ClassOfAPairAgainstTheOpenRank) {
  // A pair of kings: below an ace, level with a king, above a queen, and with no open card.
  EXPECT_EQ(kbClassCode(LowPair, 213, 14), 200);
  EXPECT_EQ(kbClassCode(HighOrEqualPair, 213, 13), 260);
  EXPECT_EQ(kbClassCode(HighOrEqualPair, 213, 12), 240);
  EXPECT_EQ(kbClassCode(HighOrEqualPair, 213, 0), 240);
  EXPECT_EQ(kbClassCode(FourStraightFlushNoPair, 110, 5), 140);
  EXPECT_EQ(kbClassCode(StraightFlushOrBetterShape, 913, 5), 500);
  // Every class code names a file.
  for (int shape = FourStraightFlushNoPair; shape <= StraightFlushOrBetterShape; ++shape) {
    const int code = kbClassCode(static_cast<HandShape>(shape), 205, 3);
    bool named = false;
    for (const KbClassName& c : kKbClasses) named = named || c.code == code;
    EXPECT_TRUE(named) << shape;
  }
}

TEST(KbClassLine, SamplingShares) {
  // The share of u in (0, 1) that keeps a line: the smallest threshold that applies.
  auto share = [](auto keep) {
    int kept = 0;
    const int n = 100000;
    for (int i = 0; i < n; ++i) kept += keep((i + 0.5) / n);
    return kept / double(n);
  };
  struct Case {
    double expected;
    std::function<bool(double)> keep;
  } cases[] = {
      {1.0, [](double u) { return sampleDealtLine(u, 2, false, 150); }},
      {0.25, [](double u) { return sampleDealtLine(u, 3, false, 150); }},
      {0.0625, [](double u) { return sampleDealtLine(u, 4, false, 150); }},
      {0.02, [](double u) { return sampleDealtLine(u, 5, true, 600); }},
      {0.02, [](double u) { return sampleDealtLine(u, 3, true, 150); }},
      {0.1, [](double u) { return sampleDealtLine(u, 3, true, 250); }},
      {0.25, [](double u) { return sampleDealtLine(u, 3, true, 600); }},
      {0.33, [](double u) { return sampleDealtLine(u, 1, true, 600); }},
      {0.1, [](double u) { return sampleSecondStageLine(u, 0, false, 150); }},
      {0.02, [](double u) { return sampleSecondStageLine(u, 5, false, 150); }},
      {0.002, [](double u) { return sampleSecondStageLine(u, 1, true, 150); }},
      {0.006, [](double u) { return sampleSecondStageLine(u, 5, true, 300); }},
      {0.01, [](double u) { return sampleThirdExchangeLine(u, 2, false, 150); }},
      {0.0002, [](double u) { return sampleThirdExchangeLine(u, 2, true, 150); }},
      {0.0006, [](double u) { return sampleThirdExchangeLine(u, 2, true, 200); }},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_NEAR(share(cases[i].keep), cases[i].expected, 1e-5) << i;
}

TEST(KbClassFiles, NamesAndPlan) {
  EXPECT_EQ(kbClassFileName(1, kKbClasses[0], 0), ".\\kb=0\\11(NoHand).txt");
  EXPECT_EQ(kbClassFileName(2, kKbClasses[10], 3), ".\\kb=3\\22(Pair+Flush).txt");
  EXPECT_EQ(kbExchangeFileName(2), ".\\kb=2\\exchange3.txt");
  StudSettings s;
  s.writeFiles = 1;
  s.openDealerCards = 1;
  EXPECT_EQ(classFilePlan(s).folders, 7);
  s.openDealerCards = 0;
  EXPECT_EQ(classFilePlan(s).folders, 1);
  s.openDealerCards = 3;
  EXPECT_EQ(classFilePlan(s).folders, 1);
  s.exchangeAvailable[ThirdExchange] = 1;
  EXPECT_FALSE(classFilePlan(s).secondStage);  // no kind goes on to a second exchange
  EXPECT_FALSE(classFilePlan(s).thirdExchange);
  s.secondExchangeAvailable[SixthCard] = 1;
  EXPECT_TRUE(classFilePlan(s).secondStage);
  EXPECT_TRUE(classFilePlan(s).thirdExchange);
  s.writeFiles = 0;
  EXPECT_EQ(classFilePlan(s).folders, 0);
}

}  // namespace
}  // namespace ps
