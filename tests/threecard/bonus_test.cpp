// The poker bonus calculator: its fixed tables, the minimum paying hand with
// its "-1" step and pair split, and what a pay that does not read does.
#include <gtest/gtest.h>

#include <string>

#include "../support/recording_shell.h"
#include "platform/dialog.h"
#include "threecard/threecard_dialogs.h"
#include "threecard_test.h"

namespace {

constexpr int kPayIds[11] = {1406, 1405, 1404, 1403, 1402, 1401, 1400, 1399, 1398, 1397, 1391};
constexpr int kProbabilityIds[11] = {1283, 1284, 1285, 1286, 1287, 1288, 1289, 1290, 1022, 1021, 1024};

using tctest::text;

class BonusDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(d.init(ps::kBonusDialog));
    ps::PrepareBonusCalculator(d);
  }
  pstest::RecordingShell shell;
  ps::Dialog d;
};

TEST_F(BonusDialogTest, Defaults) {
  EXPECT_EQ(d.caption(), "БОНУСЫ");
  std::string item;
  d.get(1000, item);
  EXPECT_EQ(item, "5  (келво)");
  d.get(1207, item);
  EXPECT_EQ(item, "A-A");
  const char* pays[11] = {"-1", "-1", "0", "2", "7", "40", "60", "100", "400", "700", "1500"};
  for (int c = 0; c < 11; ++c) EXPECT_EQ(text(d, kPayIds[c]), pays[c]);
  // Pairs of twos to kings lose the ante, a pair of aces is paid 0.
  EXPECT_EQ(text(d, 1005), "-12.124");
  EXPECT_EQ(text(d, 1283), "43.6813");
  EXPECT_EQ(text(d, 1024), "0.0002");
}

TEST_F(BonusDialogTest, MinimumSetsLowerPaysToMinusOneAndKeepsThem) {
  ASSERT_EQ(d.userSelect(1207, "2пары"), ps::UserResult::Ok);
  EXPECT_EQ(text(d, 1406), "-1");
  EXPECT_EQ(text(d, 1405), "-1");
  EXPECT_EQ(text(d, 1404), "-1");
  EXPECT_EQ(text(d, 1403), "2");
  // Back to "A-A": the pair keeps its "-1", so the aces lose too.
  ASSERT_EQ(d.userSelect(1207, "A-A"), ps::UserResult::Ok);
  EXPECT_EQ(text(d, 1404), "-1");
  std::array<double, 11> pays = {-1, -1, -1, 2, 7, 40, 60, 100, 400, 700, 1500};
  const double ev = ps::BonusExpectedValue(5, 214, pays);
  EXPECT_NEAR(ev, -12.124 - 42.2569 / 13, 5e-4);
  EXPECT_EQ(text(d, 1005), "-15.375");
  // "роял" sets every pay below it.
  ASSERT_EQ(d.userSelect(1207, "роял"), ps::UserResult::Ok);
  for (int c = 0; c < 10; ++c) EXPECT_EQ(text(d, kPayIds[c]), "-1") << c;
  EXPECT_EQ(text(d, 1391), "1500");
}

TEST_F(BonusDialogTest, OtherInputsNeverSetMinusOne) {
  ASSERT_EQ(d.userText(1404, "3"), ps::UserResult::Ok);
  ASSERT_EQ(d.userSelect(1000, 4), ps::UserResult::Ok);
  EXPECT_EQ(text(d, 1404), "3");
  EXPECT_EQ(text(d, 1405), "-1");
}

TEST_F(BonusDialogTest, ProbabilitiesPerNumberOfCards) {
  struct Case {
    int item;
    std::array<int, 3> zeroCategories;
  } cases[] = {{1, {3, 7, 8}}, {2, {5, 6, 7}}};
  for (const Case& c : cases) {
    ASSERT_EQ(d.userSelect(1000, c.item), ps::UserResult::Ok);
    for (int cat : c.zeroCategories) EXPECT_EQ(text(d, kProbabilityIds[cat]), "0.0000") << c.item << " " << cat;
  }
  // The first column of every table, and the value of paying 1 for every
  // hand with the minimum "AK" (the whole table, about 100).
  const char* empty[6] = {"", "71.6742", "62.4102", "43.6813", "12.5101", "5.2746"};
  ASSERT_EQ(d.userSelect(1207, "AK"), ps::UserResult::Ok);
  for (int c = 0; c < 11; ++c) ASSERT_EQ(d.userText(kPayIds[c], "1"), ps::UserResult::Ok);
  for (int item = 1; item <= 5; ++item) {
    ASSERT_EQ(d.userSelect(1000, item), ps::UserResult::Ok);
    EXPECT_EQ(text(d, 1283), empty[item]) << item;
    EXPECT_EQ(text(d, 1005), "100.000") << item;
  }
  ASSERT_EQ(d.userSelect(1000, 2), ps::UserResult::Ok);
  EXPECT_EQ(text(d, 1290), "0.0000");
  EXPECT_EQ(text(d, 1024), "0.0000");
  EXPECT_EQ(text(d, 1022), "0.0048");
}

TEST_F(BonusDialogTest, UnreadablePayShowsNoValue) {
  ASSERT_EQ(d.userText(1402, "7x"), ps::UserResult::Ok);
  EXPECT_EQ(text(d, 1005), "");
  EXPECT_NE(text(d, 1600).find("тройка"), std::string::npos);
  EXPECT_TRUE(shell.messages.empty());  // typing is not interrupted
  ASSERT_EQ(d.userText(1402, "7"), ps::UserResult::Ok);
  EXPECT_EQ(text(d, 1005), "-12.124");
  EXPECT_EQ(text(d, 1600), "");
}

TEST(BonusTables, EveryTableAddsUpToAHundred) {
  for (int cards : {3, 4, 5, 7, 8}) {
    const ps::BonusTable& t = ps::BonusTableFor(cards);
    double sum = 0, pairs = 0;
    for (double p : t.category) sum += p;
    for (double p : t.pairRank) pairs += p;
    EXPECT_NEAR(sum, 100.0, 1e-4) << cards;
    EXPECT_NEAR(pairs, t.category[2], 2e-3) << cards;
  }
  EXPECT_DOUBLE_EQ(ps::BonusTableFor(3).pairRank[5], 16.94118 / 13);
  EXPECT_EQ(ps::BonusTableFor(8).pairRank[12], 3.33639);
  EXPECT_EQ(ps::BonusTableFor(7).category[3], 23.49551);
  EXPECT_EQ(ps::BonusTableFor(4).category[8], 0.0048);
}

TEST(BonusTables, ItemsAndThresholds) {
  const int cards[6] = {0, 3, 4, 5, 7, 8};
  for (int item = 1; item <= 5; ++item) EXPECT_EQ(ps::BonusCardsOfItem(item), cards[item]);
  struct Case {
    int item;
    double threshold;
  } cases[] = {{0, 0}, {1, 100}, {2, 202}, {10, 210}, {14, 214}, {15, 300}, {16, 400},
               {17, 500}, {18, 600}, {19, 700}, {20, 800}, {21, 900}, {22, 914}, {23, 0}};
  for (const Case& c : cases) EXPECT_EQ(ps::BonusThresholdOfItem(c.item), c.threshold) << c.item;
}

// The pair split takes the pair ranks of the table of the number of cards.
TEST(BonusTables, PairSplitUsesPairRanks) {
  std::array<double, 11> pays{};
  pays[2] = 1;
  // Seven cards, minimum "J-J": jacks to aces win 1, twos to tens lose 1.
  const double won = 3.3655 + 3.3921 + 3.4188 + 3.4188;
  const double lost = 3.4188 + 3.3921 + 3.3655 + 3.3388 + 4 * 3.3433 + 3.3388;
  EXPECT_NEAR(ps::BonusExpectedValue(7, 211, pays), won - lost, 1e-9);
  // Minimum "AK" (100): no split, every pair paid.
  EXPECT_NEAR(ps::BonusExpectedValue(7, 100, pays), 43.82244, 1e-9);
  // Minimum two pairs: the pairs are paid their pay (the "-1" step is the
  // dialog's), not split.
  EXPECT_NEAR(ps::BonusExpectedValue(8, 300, pays), 38.05454, 1e-9);
  // Three cards, minimum "Q-Q": the thirteenth parts of the pairs.
  EXPECT_NEAR(ps::BonusExpectedValue(3, 212, pays), 16.94118 / 13 * (3 - 10), 1e-9);
}

}  // namespace
