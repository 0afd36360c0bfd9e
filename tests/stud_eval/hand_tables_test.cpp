// The per-box-count tables: binomials, straight windows, value slots, the
// five-card shares, and the hand values of every rank tuple.
#include "stud_eval/hand_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "../support/reference_stud_hand.h"

namespace ps {
namespace {

TEST(BinomialTable, RecurrenceRowZeroAndOutOfRange) {
  BinomialTable c;
  EXPECT_DOUBLE_EQ(c(47, 5), 1533939.0);
  EXPECT_DOUBLE_EQ(c(52, 5), 2598960.0);
  EXPECT_DOUBLE_EQ(c(48, 4), 194580.0);
  EXPECT_DOUBLE_EQ(c(0, 0), 1.0);
  EXPECT_DOUBLE_EQ(c(0, 1), 0.0);
  EXPECT_DOUBLE_EQ(c(3, 4), 0.0);  // more cards than there are
  EXPECT_DOUBLE_EQ(c(-1, 2), 0.0);
  EXPECT_DOUBLE_EQ(c(10, -1), 0.0);
  EXPECT_DOUBLE_EQ(c(417, 1), 0.0);
  EXPECT_NEAR(c(416, 5) / 1.0e11, 416.0 * 415 * 414 * 413 * 412 / 120 / 1.0e11, 1e-9);
  c.fill(52);  // one deck: rows above 52 read 0
  EXPECT_EQ(c.filledRows(), 52);
  EXPECT_DOUBLE_EQ(c(52, 2), 1326.0);
  EXPECT_DOUBLE_EQ(c(53, 2), 0.0);
}

TEST(StudSetupTables, StraightWindowsSlotsAndHeights) {
  const StudSetupTables t;
  EXPECT_EQ(t.straightWindowCount(14, 14), 1);
  EXPECT_EQ(t.straightWindowCount(5, 5), 5);
  EXPECT_EQ(t.straightWindowCount(14, 2), 1);   // only the wheel
  EXPECT_EQ(t.straightWindowCount(14, 10), 1);  // only T-A
  EXPECT_EQ(t.straightWindowCount(9, 5), 1);    // 5-9
  EXPECT_EQ(t.straightWindowCount(10, 5), 0);
  EXPECT_EQ(t.straightWindowCount(8, 8), 5);
  EXPECT_EQ(t.straightWindowCount(5, 14), t.straightWindowCount(14, 5));
  // Over every rank a, the straights through it pair with the other ranks
  // four times each: the sum over b != a of the windows is 4 x those through a.
  for (int a = 2; a <= 14; ++a) {
    int sum = 0;
    for (int b = 2; b <= 14; ++b)
      if (b != a) sum += t.straightWindowCount(a, b);
    EXPECT_EQ(sum, 4 * straightsThroughRank(a)) << a;
  }
  EXPECT_EQ(t.categoryRankIndex(14, 2), 44);
  EXPECT_EQ(t.categoryRankIndex(13, 5), 88);
  EXPECT_EQ(t.categoryRankIndex(0, 0), 0);
  EXPECT_EQ(t.categoryRankIndex(15, 3), 0);  // not a slot
  EXPECT_DOUBLE_EQ(t.straightHeightShare(0, 0), 0.5 / 9);
  EXPECT_DOUBLE_EQ(t.straightHeightShare(8, 1), 8.5 / 9);
}

TEST(SetupShares, FlushAndStraightFlushShares) {
  const BinomialTable c;
  EXPECT_DOUBLE_EQ(straightFlushShare(1, c), 40.0 / 2598960);
  EXPECT_DOUBLE_EQ(flushShare(1, c), 5108.0 / 2598960);
  // Eight decks read C(416, 5).
  EXPECT_NEAR(straightFlushShare(8, c), 40.0 * std::pow(8, 5) / c(416, 5), 1e-18);
  EXPECT_GT(flushShare(8, c), 0.0);
  EXPECT_LT(flushShare(8, c), 0.01);
}

TEST(SetupShares, StatisticsExtentsByOpenCards) {
  const StatisticsExtents two = statisticsExtents(2);
  EXPECT_EQ(two.drawRows, 25);
  EXPECT_EQ(two.pairRows, 11);
  EXPECT_EQ(two.exchangeRows, 49);
  EXPECT_EQ(two.twoCardRows, 17);
  for (int open : {0, 1}) {
    const StatisticsExtents e = statisticsExtents(open);
    EXPECT_EQ(e.drawRows, 13);
    EXPECT_EQ(e.pairRows, 4);
    EXPECT_EQ(e.exchangeRows, 15);
    EXPECT_EQ(e.twoCardRows, 9);
  }
}

HandTableSettings tableSettings(AceKingRule rule, int kickerWeight, int wrap, int qualifier, int playerCards) {
  HandTableSettings s;
  s.aceKingRule = rule;
  s.kickerWeight = kickerWeight;
  s.wrapAroundStraight = wrap;
  s.standingQualifier = qualifier;
  s.playerCards = playerCards;
  return s;
}

double value(const HandTableSettings& s, int flush, std::array<int, 5> r, int open) {
  return fiveCardHandValue(s, flush, r.data(), open);
}

struct ValueCase {
  const char* what;
  std::array<int, 5> ranks;
  int flush;
  int open;
  double expected;
  int kickerWeight = 1;
  AceKingRule rule = AceKingRule::ByThirdCard;
  int wrap = 0;
  int qualifier = 100;
  int playerCards = 5;
};

// "2-2 старше любой пары": a pair of twos, whatever its kickers, goes above
// every other pair and stays below two pairs; nothing else moves.
TEST(HandValues, DeucesAboveAnyPairRule) {
  struct Case {
    double value;
    int rule;
    double expected;
  } cases[] = {
      {kPairOfTwos, 1, kDeucesAboveAnyPair},  {kPairOfTwos + 0.14, 1, kDeucesAboveAnyPair},
      {kPairOfTwos + 0.14, 0, kPairOfTwos + 0.14}, {kPairOfTwos + 1, 1, kPairOfTwos + 1},
      {kPairOfAces + 0.13, 1, kPairOfAces + 0.13}, {303, 1, 303}, {113, 1, 113},
  };
  for (const Case& c : cases) EXPECT_EQ(withDeucesRule(c.value, c.rule), c.expected) << c.value << " " << c.rule;
  EXPECT_GT(kDeucesAboveAnyPair, kPairOfAces + 0.14);
  EXPECT_LT(kDeucesAboveAnyPair, 302);
}

TEST(HandValues, FiveCardValuesOfThisGame) {
  const ValueCase cases[] = {
      {"wheel", {14, 5, 4, 3, 2}, 0, 0, 505},
      {"six-high straight", {6, 5, 4, 3, 2}, 0, 0, 505},
      {"broadway", {10, 11, 12, 13, 14}, 0, 0, 513},
      {"steel wheel", {14, 5, 4, 3, 2}, 1, 0, 905},
      {"six-high straight flush", {2, 3, 4, 5, 6}, 1, 0, 905},
      {"royal", {14, 13, 12, 11, 10}, 1, 0, 913},
      {"flush", {14, 9, 7, 4, 2}, 1, 7, 600},
      {"pair as flush", {9, 9, 7, 4, 2}, 1, 9, 600},
      {"wrap on", {13, 14, 2, 3, 4}, 0, 0, 504, 1, AceKingRule::ByThirdCard, 1},
      {"wrap off: ace-king", {13, 14, 2, 3, 4}, 0, 0, 104},
      {"wrap Q-K-A-2-3", {12, 13, 14, 2, 3}, 0, 0, 504, 1, AceKingRule::ByThirdCard, 1},
      {"wrap J-Q-K-A-2", {11, 12, 13, 14, 2}, 0, 0, 504, 1, AceKingRule::ByThirdCard, 1},
      {"sevens, open 7, kicker A", {7, 7, 14, 5, 3}, 0, 7, 207.14},
      {"sevens, open 8", {7, 7, 14, 5, 3}, 0, 8, 207},
      {"aces, open A, kicker", {14, 14, 9, 5, 3}, 0, 14, 214.09},
      {"kings and fives, open K", {13, 13, 5, 5, 2}, 0, 13, 313.05},
      {"kings and fives, no kicker weight", {13, 13, 5, 5, 2}, 0, 13, 313, 0},
      {"kings and fives, open 5", {13, 13, 5, 5, 2}, 0, 5, 313},
      {"trips", {8, 8, 8, 14, 2}, 0, 8, 408},
      {"full house", {3, 3, 3, 14, 14}, 0, 3, 703},
      {"quads", {2, 14, 14, 14, 14}, 0, 14, 814},
      {"ace-king by third card, kicker", {14, 13, 9, 5, 3}, 0, 9, 109.05},
      {"ace-king by third card", {14, 13, 9, 5, 3}, 0, 8, 109},
      {"ace-king always wins", {14, 13, 9, 5, 3}, 0, 9, 113, 1, AceKingRule::AlwaysWin},
      {"ace-king always ties", {14, 13, 9, 5, 3}, 0, 9, 100, 1, AceKingRule::AlwaysTie},
      {"ace-king always loses", {14, 13, 9, 5, 3}, 0, 9, 100, 1, AceKingRule::AlwaysLose},
      {"ace-high AK qualifier", {14, 12, 9, 5, 3}, 0, 0, 12},
      {"no ace", {13, 12, 9, 5, 3}, 0, 0, 0},
      {"high cards vs 9-9", {14, 12, 9, 5, 3}, 0, 0, 3, 1, AceKingRule::ByThirdCard, 0, 209},
      {"high cards vs 4-4, five cards", {14, 12, 9, 4, 3}, 0, 0, 0, 1, AceKingRule::ByThirdCard, 0, 204, 5},
      {"high cards vs 4-4, four cards", {14, 12, 9, 4, 3}, 0, 0, 4, 1, AceKingRule::ByThirdCard, 0, 204, 4},
      {"high cards vs A-A", {14, 12, 9, 5, 3}, 0, 0, 1, 1, AceKingRule::ByThirdCard, 0, 214},
  };
  for (const ValueCase& c : cases) {
    const HandTableSettings s = tableSettings(c.rule, c.kickerWeight, c.wrap, c.qualifier, c.playerCards);
    EXPECT_DOUBLE_EQ(value(s, c.flush, c.ranks, c.open), c.expected) << c.what;
  }
}

// One build serves the table checks below (with the six-card dealer's table
// for one open card).
class HandValueTablesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    settings_ = new HandTableSettings;
    settings_->wrapAroundStraight = 1;
    settings_->doubleCombinations = 1;
    settings_->doubleCombinationPays = kDefaultDoubleCombinationPays;
    settings_->doubleCombinationPays[FirstPair][AceKingOnFiveCards] = 3;
    settings_->doubleCombinationPays[FirstTwoPairs][AceKingOnFiveCards] = 4;
    settings_->doubleCombinationPays[FirstFullHouse][AceKingOnFiveCards] = 6;
    settings_->doubleCombinationPays[FirstTrips][AceKingOnFiveCards] = kNotPaid;
    settings_->dealerCards = 6;
    settings_->openDealerCards = 1;
    settings_->fourCardTable = true;
    tables_ = new HandValueTables;
    tables_->build(*settings_);
  }
  static void TearDownTestSuite() {
    delete tables_;
    delete settings_;
  }
  static HandTableSettings* settings_;
  static HandValueTables* tables_;
};
HandTableSettings* HandValueTablesTest::settings_ = nullptr;
HandValueTables* HandValueTablesTest::tables_ = nullptr;

// Every cell of the tables against the card-level reference (written from
// the game's rules, tests/support/reference_stud_hand.h): the reference
// values each multiset of ranks once, and every ordered tuple of it, with
// every flush flag and open rank, must hold that value.
struct FiveCardExpected {
  double value[2][15];
  int pattern;
  int doublePay[2];
};

std::array<pstest::Card, 5> cardsOf(const int (&ranks)[5], int flush) {
  std::array<pstest::Card, 5> cards{};
  for (int i = 0; i < 5; ++i) cards[i] = {ranks[i], flush ? 1 : i % 4 + 1};
  return cards;
}

pstest::StudHandRules rulesOf(const HandTableSettings& s) {
  pstest::StudHandRules r;
  r.kickerWeight = s.kickerWeight;
  r.aceKingRule = s.aceKingRule;
  r.wrapAroundStraight = s.wrapAroundStraight;
  r.qualifier = s.standingQualifier;
  r.playerCards = s.playerCards;
  return r;
}

// The mismatches of a built table with the reference, over every cell.
long fiveCardMismatches(const HandValueTables& t, const HandTableSettings& settings) {
  const pstest::StudHandRules rules = rulesOf(settings);
  std::map<std::size_t, FiveCardExpected> expected;  // by the index of the sorted tuple
  int m[5];
  for (m[0] = 14; m[0] >= 2; --m[0])
    for (m[1] = m[0]; m[1] >= 2; --m[1])
      for (m[2] = m[1]; m[2] >= 2; --m[2])
        for (m[3] = m[2]; m[3] >= 2; --m[3])
          for (m[4] = m[3]; m[4] >= 2; --m[4]) {
            FiveCardExpected& e = expected[HandValueTables::fiveIndex(m[0], m[1], m[2], m[3], m[4])];
            std::set<int> distinct(m, m + 5);
            e.pattern = 5 - static_cast<int>(distinct.size());
            for (int flush = 0; flush < 2; ++flush) {
              const auto cards = cardsOf(m, flush);
              e.doublePay[flush] =
                  pstest::referenceDoublePay(cards, rules, settings.doubleCombinations, settings.doubleCombinationPays);
              for (int open = 0; open <= 14; ++open)
                e.value[flush][open] = pstest::referenceFiveCardValue(cards, open, rules);
            }
          }
  long mismatches = 0;
  int r[5];
  for (r[0] = 2; r[0] <= 14; ++r[0])
    for (r[1] = 2; r[1] <= 14; ++r[1])
      for (r[2] = 2; r[2] <= 14; ++r[2])
        for (r[3] = 2; r[3] <= 14; ++r[3])
          for (r[4] = 2; r[4] <= 14; ++r[4]) {
            int sorted[5] = {r[0], r[1], r[2], r[3], r[4]};
            std::sort(sorted, sorted + 5, std::greater<int>());
            const FiveCardExpected& e =
                expected.at(HandValueTables::fiveIndex(sorted[0], sorted[1], sorted[2], sorted[3], sorted[4]));
            if (t.rankPattern(r[0], r[1], r[2], r[3], r[4]) != e.pattern) ++mismatches;
            for (int flush = 0; flush < 2; ++flush) {
              if (t.doublePay(flush, r[0], r[1], r[2], r[3], r[4]) != e.doublePay[flush]) ++mismatches;
              for (int open = 0; open <= 14; ++open)
                if (t.handValue(flush, r[0], r[1], r[2], r[3], r[4], open) != e.value[flush][open]) ++mismatches;
            }
          }
  return mismatches;
}

long fourCardMismatches(const HandValueTables& t, const HandTableSettings& settings) {
  const pstest::StudHandRules rules = rulesOf(settings);
  long mismatches = 0;
  std::array<int, 4> r;
  for (r[0] = 2; r[0] <= 14; ++r[0])
    for (r[1] = 2; r[1] <= 14; ++r[1])
      for (r[2] = 2; r[2] <= 14; ++r[2])
        for (r[3] = 2; r[3] <= 14; ++r[3])
          for (int open = 0; open <= 14; ++open)
            if (t.fourCardValue(r[0], r[1], r[2], r[3], open) != pstest::referenceFourCardValue(r, open, rules))
              ++mismatches;
  return mismatches;
}

// The six-card dealer's table for each number of open cards: every entry (a
// multiset of open ranks and one of hidden ranks) holds the level of the
// reference value of the six ranks and their pattern class, and every level
// of the table is reached.
long sixCardMismatches(const HandTableSettings& settings) {
  const pstest::StudHandRules rules = rulesOf(settings);
  // The reference value of each six-rank multiset, once.
  std::vector<double> reference(SixCardDealerTable::multisetCount(6));
  forEachRankMultiset(6, [&](const int* r) {
    reference[SixCardDealerTable::multisetIndex(r, 6)] =
        pstest::referenceSixCardValue({r[0], r[1], r[2], r[3], r[4], r[5]}, rules);
  });
  long mismatches = 0;
  for (int open = 0; open <= 5; ++open) {
    SixCardDealerTable t;
    t.build(settings, open, 4);
    const int hidden = 6 - open;
    std::vector<bool> reached(t.levelCount(), false);
    reached[t.flushLevel()] = true;
    std::size_t entries = 0;
    forEachRankMultiset(open, [&](const int* openRanks) {
      const std::uint16_t* entry = t.entries(openRanks);
      forEachRankMultiset(hidden, [&](const int* hiddenRanks) {
        std::array<int, 6> six;
        std::copy(openRanks, openRanks + open, six.begin());
        std::copy(hiddenRanks, hiddenRanks + hidden, six.begin() + open);
        const int distinct = static_cast<int>(std::set<int>(six.begin(), six.end()).size());
        const std::uint16_t e = *entry++;
        reached[SixCardDealerTable::entryLevel(e)] = true;
        if (t.levelValue(SixCardDealerTable::entryLevel(e)) != reference[SixCardDealerTable::multisetIndex(six.data(), 6)] ||
            SixCardDealerTable::entryPattern(e) != std::min(6 - distinct, 2))
          ++mismatches;
        ++entries;
      });
    });
    if (entries != SixCardDealerTable::multisetCount(open) * SixCardDealerTable::multisetCount(hidden)) ++mismatches;
    if (t.levelValue(t.flushLevel()) != 600.0) ++mismatches;
    mismatches += std::count(reached.begin(), reached.end(), false);
  }
  return mismatches;
}

TEST_F(HandValueTablesTest, EveryCellHoldsTheValueOfItsCards) {
  EXPECT_EQ(fiveCardMismatches(*tables_, *settings_), 0);
  EXPECT_EQ(fourCardMismatches(*tables_, *settings_), 0);
  EXPECT_EQ(sixCardMismatches(*settings_), 0);
}

// The rules that change the values: the ace-king rule, no kicker weight, no
// wrap-around, a pair qualifier (high cards counted) with four and five
// player cards.
TEST(HandValueTables, EveryCellUnderOtherRules) {
  struct Variant {
    AceKingRule rule;
    int kickerWeight, wrap, qualifier, playerCards;
  } variants[] = {
      {AceKingRule::AlwaysWin, 0, 0, 209, 4},
      {AceKingRule::AlwaysTie, 1, 1, 214, 5},
      {AceKingRule::AlwaysLose, 1, 0, 204, 5},
  };
  HandValueTables t;
  for (const Variant& v : variants) {
    HandTableSettings s = tableSettings(v.rule, v.kickerWeight, v.wrap, v.qualifier, v.playerCards);
    s.fourCardTable = true;
    t.build(s, 4);
    SCOPED_TRACE(v.qualifier);
    EXPECT_EQ(fiveCardMismatches(t, s), 0);
    EXPECT_EQ(fourCardMismatches(t, s), 0);
  }
}

TEST_F(HandValueTablesTest, OrderOfRanksDoesNotMatter) {
  const HandValueTables& t = *tables_;
  EXPECT_DOUBLE_EQ(t.handValue(0, 7, 14, 3, 7, 5, 7), 207.14);
  EXPECT_DOUBLE_EQ(t.handValue(0, 3, 5, 7, 7, 14, 7), 207.14);
  EXPECT_DOUBLE_EQ(t.handValue(1, 12, 14, 10, 13, 11, 0), 913.0);
  EXPECT_DOUBLE_EQ(t.handValue(0, 2, 3, 14, 4, 5, 9), 505.0);
  EXPECT_DOUBLE_EQ(t.handValue(0, 4, 3, 2, 14, 13, 0), 504.0);  // wrap-around on
  EXPECT_EQ(t.rankPattern(9, 2, 9, 2, 9), 3);
  EXPECT_EQ(t.rankPattern(5, 6, 7, 8, 10), 0);
}

TEST_F(HandValueTablesTest, AceKingDoublePays) {
  const HandValueTables& t = *tables_;
  EXPECT_EQ(t.doublePay(0, 14, 14, 13, 7, 2), 3);   // pair of aces with a king
  EXPECT_EQ(t.doublePay(0, 12, 12, 14, 13, 3), 3);  // pair of queens with A and K
  EXPECT_EQ(t.doublePay(0, 14, 14, 13, 13, 7), 0);  // aces and kings
  EXPECT_EQ(t.doublePay(0, 14, 14, 14, 13, 13), 0); // aces full of kings
  EXPECT_EQ(t.doublePay(0, 13, 13, 13, 14, 14), 0); // kings full of aces
  EXPECT_EQ(t.doublePay(0, 14, 14, 7, 7, 13), 4);   // two pairs with the other of A, K
  EXPECT_EQ(t.doublePay(0, 14, 13, 9, 5, 3), 0);    // no pair
  EXPECT_EQ(t.doublePay(0, 14, 14, 12, 7, 2), 0);   // no king
  EXPECT_EQ(t.doublePay(0, 14, 14, 14, 13, 7), 0);  // trips with a king: the cell pays nothing (-1)
}

TEST_F(HandValueTablesTest, FourCardValues) {
  const HandValueTables& t = *tables_;
  ASSERT_TRUE(t.hasFourCardTable());
  EXPECT_DOUBLE_EQ(t.fourCardValue(7, 14, 7, 3, 7), 207.14);
  EXPECT_DOUBLE_EQ(t.fourCardValue(7, 14, 7, 3, 8), 207.0);
  EXPECT_DOUBLE_EQ(t.fourCardValue(13, 5, 13, 5, 13), 313.05);
  EXPECT_DOUBLE_EQ(t.fourCardValue(9, 9, 2, 9, 0), 409.0);
  EXPECT_DOUBLE_EQ(t.fourCardValue(6, 6, 6, 6, 6), 806.0);
  EXPECT_DOUBLE_EQ(t.fourCardValue(14, 13, 9, 5, 9), 109.05);
  EXPECT_DOUBLE_EQ(t.fourCardValue(14, 12, 9, 5, 0), 0.0);  // no value for an ace-high four-card hand
  HandTableSettings s;
  s.standingQualifier = 209;
  s.playerCards = 4;
  s.fourCardTable = true;
  HandValueTables small;
  small.build(s);
  EXPECT_DOUBLE_EQ(small.fourCardValue(14, 12, 9, 5, 0), 3.0);
}

TEST_F(HandValueTablesTest, SixCardDealerValues) {
  struct Case {
    std::array<int, 6> ranks;
    double value;
  } cases[] = {
      {{13, 13, 13, 13, 14, 14}, 813.0}, {{13, 13, 13, 14, 14, 12}, 713.0}, {{9, 8, 7, 6, 5, 5}, 508.0},
      {{5, 5, 5, 9, 9, 9}, 709.0},       // two threes
      {{4, 4, 8, 8, 11, 11}, 311.0},     // three pairs
      {{10, 9, 8, 7, 6, 2}, 509.0},      {{14, 9, 5, 4, 3, 2}, 505.0},  // 2-6 not there: the wheel
      {{14, 6, 5, 4, 3, 2}, 505.0},      {{14, 13, 9, 7, 4, 2}, 109.0},
      {{14, 13, 8, 4, 3, 2}, 504.0},     // K-A-2-3-4 with wrap-around
      {{14, 12, 9, 7, 4, 2}, 12.0},      {{7, 7, 7, 7, 7, 2}, 1007.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(sixCardHandValue(*settings_, c.ranks.data()), c.value);
  // The table of one open card: the open king's row, hidden K-K-K-A-A.
  const SixCardDealerTable& t = tables_->sixCardDealer();
  ASSERT_TRUE(t.built());
  const int open[1] = {13};
  std::size_t at = 0, found = SIZE_MAX;
  forEachRankMultiset(5, [&](const int* r) {
    if (r[0] == 13 && r[1] == 13 && r[2] == 13 && r[3] == 14 && r[4] == 14) found = at;
    ++at;
  });
  const std::uint16_t e = t.entries(open)[found];
  EXPECT_EQ(t.levelValue(SixCardDealerTable::entryLevel(e)), 813.0);
  EXPECT_EQ(SixCardDealerTable::entryPattern(e), 2);
  // The size a failed allocation names counts every table the settings ask for.
  HandTableSettings fiveOnly = *settings_;
  fiveOnly.dealerCards = 5;
  fiveOnly.fourCardTable = false;
  const std::size_t five = HandValueTables::bytesNeeded(fiveOnly);
  EXPECT_GE(five, 2 * HandValueTables::kFiveTuples * sizeof(double));
  EXPECT_GE(HandValueTables::bytesNeeded(*settings_),
            five + HandValueTables::kFourTuples * sizeof(double) + 6188 * 13 * sizeof(std::uint16_t));
}

// The fill runs in chunks on several threads: every entry is the one a fill
// on one thread makes, and a rebuild in the same storage forgets nothing of
// the earlier settings.
TEST_F(HandValueTablesTest, ParallelFillAndRebuildMatchOneThread) {
  HandTableSettings other = *settings_;
  other.aceKingRule = AceKingRule::AlwaysWin;
  other.kickerWeight = 0;
  other.wrapAroundStraight = 0;
  HandValueTables parallel;
  parallel.build(other, 8);
  parallel.build(*settings_, 8);  // same sizes: the storage of the first build
  const HandValueTables& serial = *tables_;
  long mismatches = 0;
  int r[6];
  for (r[0] = 2; r[0] <= 14; ++r[0])
    for (r[1] = 2; r[1] <= 14; ++r[1])
      for (r[2] = 2; r[2] <= 14; ++r[2])
        for (r[3] = 2; r[3] <= 14; ++r[3]) {
          for (int open = 0; open <= 14; ++open)
            if (parallel.fourCardValue(r[0], r[1], r[2], r[3], open) != serial.fourCardValue(r[0], r[1], r[2], r[3], open))
              ++mismatches;
          for (r[4] = 2; r[4] <= 14; ++r[4]) {
            if (parallel.rankPattern(r[0], r[1], r[2], r[3], r[4]) != serial.rankPattern(r[0], r[1], r[2], r[3], r[4]))
              ++mismatches;
            for (int flush = 0; flush < 2; ++flush) {
              if (parallel.doublePay(flush, r[0], r[1], r[2], r[3], r[4]) !=
                  serial.doublePay(flush, r[0], r[1], r[2], r[3], r[4]))
                ++mismatches;
              for (int open = 0; open <= 14; ++open)
                if (parallel.handValue(flush, r[0], r[1], r[2], r[3], r[4], open) !=
                    serial.handValue(flush, r[0], r[1], r[2], r[3], r[4], open))
                  ++mismatches;
            }
          }
        }
  const SixCardDealerTable &a = parallel.sixCardDealer(), &b = serial.sixCardDealer();
  ASSERT_EQ(a.bytes(), b.bytes());
  for (int open = 2; open <= 14; ++open)
    for (std::size_t i = 0; i < a.hiddenMultisets(); ++i)
      if (a.entries(&open)[i] != b.entries(&open)[i]) ++mismatches;
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace ps
