// The label tables of the strategy files: minimal-hand names, rank pairs and
// card names, for the stud game and the joker game.
#include <gtest/gtest.h>

#include "stud_shared/hand_labels.h"

namespace {

using ps::HandLabelTables;

TEST(HandLabels, JokerGameNames) {
  HandLabelTables t;
  t.build(HandLabelTables::Game::Joker);
  const std::pair<int, const char*> codes[] = {
      {0, " x   "},   {4, "x    "},   {13, "x    "},  {100, "AKx  "}, {105, "AKx  "}, {106, "AK6  "},
      {110, "AK10 "}, {112, "AKQ  "}, {113, "AKx  "}, {200, " -   "}, {201, " -   "}, {202, "2-2  "},
      {210, "10-10"}, {214, "A-A  "}, {215, " -   "}, {216, " *   "}, {999, " -   "}, {1, ""},
      {3, ""},        {14, ""},       {500, ""},
  };
  // Each code is checked against its padded five-character label, or an empty string where the
  // table has none; streaming the code names the failing entry.
  for (const auto& [code, name] : codes) EXPECT_EQ(t.handCode(code), name) << code;
  EXPECT_EQ(t.rankPair(10, 10), "T-T");  // while the minimal hand of the tens is "10-10"
  EXPECT_EQ(t.rankPair(3, 11), "3-J");
  EXPECT_EQ(t.rankPair(10, 14), "T-A");
  EXPECT_EQ(t.rankPair(2, 2), "2-2");
  // Pairs given high rank first, or ranks below 2, read as the blank " - ".
  EXPECT_EQ(t.rankPair(11, 3), " - ");
  EXPECT_EQ(t.rankPair(1, 5), " - ");
  EXPECT_EQ(t.rankPair(0, 0), " - ");
  EXPECT_EQ(t.cardName(0), "  ");
  // Card codes are ten times the rank plus the suit digit, so 21 is the two of suit 1 and 142 the
  // ace of suit 2.
  EXPECT_EQ(t.cardName(21), "2s");
  EXPECT_EQ(t.cardName(104), "Th");
  EXPECT_EQ(t.cardName(142), "Ac");
  for (int c = 150; c <= 154; ++c) EXPECT_EQ(t.cardName(c), "jo");
  EXPECT_EQ(t.cardName(15), "");  // no card
  EXPECT_EQ(ps::kJokerRankLetters[15], 'j');

  // After markHighCardCounts, codes 1 and 5 carry their count after the x, while code 6 keeps the
  // plain label.
  t.markHighCardCounts();
  EXPECT_EQ(t.handCode(1), "x1   ");
  EXPECT_EQ(t.handCode(5), "x5   ");
  EXPECT_EQ(t.handCode(6), "x    ");
}

TEST(HandLabels, StudGameDiffersInTheAceHighCodesAndHasNoJoker) {
  HandLabelTables t;
  t.build(HandLabelTables::Game::Stud);
  // Code 4 reads "Ax" here but "x" in the joker game; code 13 reads "x" in both.
  EXPECT_EQ(t.handCode(4), "Ax   ");
  EXPECT_EQ(t.handCode(6), "Ax   ");
  EXPECT_EQ(t.handCode(7), "A7   ");
  EXPECT_EQ(t.handCode(10), "A10  ");
  EXPECT_EQ(t.handCode(12), "AQ   ");
  EXPECT_EQ(t.handCode(13), "x    ");
  EXPECT_EQ(t.handCode(210), "10-10");
  EXPECT_EQ(t.cardName(150), "");
}

}  // namespace
