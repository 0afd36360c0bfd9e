// The strategy statistics of single situations put together by hand: for
// each table family, a hand, the dealer's open cards and the qualifier, and
// the cell the situation falls in. The whole-pass checks of
// strategy_stats_test.cpp add cells up over a table, so a swapped column or
// slot passes there; here every index of the cell is checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <vector>

#include "../support/classic_stud.h"
#include "stud_solver/strategy/strategy_records.h"

namespace ps {
namespace {

// A kind of play valued for the hand: its best candidate's value and the
// hand positions (1..5) it throws or keeps.
struct Play {
  int kind;
  double ev;
  int first = 1, second = 1;
};

// One situation: the hand in paired-first order (cards 10 x rank + suit), its
// value, the dealer's open ranks, the qualifier of standing, ranks of other
// cards the player saw, the kinds valued and the best of them; and the
// cells of `table` the situation adds to (indexes as in statKey) with their
// gains.
struct Row {
  const char* what;
  std::vector<int> hand;
  double value;
  std::vector<int> open;
  int qualifier;
  std::vector<int> seen;
  std::vector<Play> plays;
  int best;
  StatTable table;
  std::vector<std::array<int, 6>> cells;
  std::vector<double> gains;  // of each cell, the play weight (2) included
  bool insurance = false, buyGame = false;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.what; }

constexpr double kWeight = 2;
constexpr double kStand = -1;         // standing's value
constexpr double kBetEv = -0.75;      // the best Bet's value
constexpr double kInsurance = 0.25, kPurchase = 0.5;

class OneSituation : public ::testing::TestWithParam<Row> {
 protected:
  // The situation's additions to the row's table.
  std::vector<SumsLog::Entry> record(const Row& row) {
    settings_ = pstest::studDefaults();
    settings_.openDealerCards = static_cast<int>(row.open.size());
    settings_.minGameCode.fill(row.qualifier);
    settings_.insurance = row.insurance ? 1 : 0;
    settings_.insuranceFrom = 200;
    settings_.buyGame = row.buyGame ? 1 : 0;
    unseen_.fill(0);
    for (int r = 2; r <= 14; ++r) unseen_[r] = settings_.deckComposition[r];
    counts_.fill(0);
    for (int r = 2; r <= 14; ++r)
      for (int s = 1; s <= 4; ++s) counts_[cardCountIndex(r, s)] = 1;
    std::fill(std::begin(own_), std::end(own_), 0);
    int i = 1;
    for (int card : row.hand) {
      cards_[i] = card;
      paired_[i] = ranks_[i] = card / 10;
      ++i;
      ++own_[card / 10];
      --unseen_[card / 10];
      counts_[cardCountIndex(card / 10, card % 10)] = 0;
    }
    std::sort(ranks_ + 1, ranks_ + 6, std::greater<int>());
    for (int r : row.open) --unseen_[r];
    for (int r : row.seen) --unseen_[r];
    folds_.fill(-1);

    StudStrategySituation x;
    x.options = &settings_;
    x.b1 = row.open.empty() ? 0 : row.open[0];
    x.b2 = row.open.size() < 2 ? 0 : row.open[1];
    auto seenBeside = [&](int r) { return own_[r] + static_cast<int>(std::count(row.seen.begin(), row.seen.end(), r)); };
    if (row.open.size() == 1 || row.open.size() == 2) {
      x.openRankSeen1 = seenBeside(x.b1);
      if (row.open.size() == 2 && x.b2 != x.b1) x.openRankSeen2 = seenBeside(x.b2);
    }
    x.weight = kWeight;
    x.handValue = row.value;
    x.dealtRanks = ranks_;
    x.pairedFirst = paired_;
    x.dealtCards = cards_;
    x.own = own_;
    x.suitCounts = &counts_;
    x.unseenRanks = &unseen_;
    x.standValue = kStand;
    x.standBetEv = kBetEv;
    x.standInsurance = kInsurance;
    x.standPurchase = kPurchase;
    x.foldBefore = &folds_;

    ExchangeSearchResult ex;
    ex.kindBestEv.fill(-99);
    ex.kindBestFirst.fill(1);
    ex.kindBestSecond.fill(1);
    for (const Play& p : row.plays) {
      ex.kindBestEv[p.kind] = p.ev;
      ex.kindBestFirst[p.kind] = p.first;
      ex.kindBestSecond[p.kind] = p.second;
    }
    if (row.best != 0) {
      ex.best.kind = row.best;
      ex.best.ev = ex.kindBestEv[row.best];
    }
    StrategyStatsLog log;
    recordStrategyStatistics(x, row.plays.empty() ? nullptr : &ex, log);
    std::vector<SumsLog::Entry> out;
    for (const auto& e : log.entries())
      if (statTableOf(e.key) == row.table) out.push_back(e);
    return out;
  }

  StudSettings settings_;
  RankCounts unseen_{};
  CardCounts counts_{};
  FoldLosses folds_{};
  int cards_[6] = {}, ranks_[7] = {}, paired_[6] = {}, own_[16] = {};
};

TEST_P(OneSituation, FillsTheCellOfItsTable) {
  const Row& row = GetParam();
  const std::vector<SumsLog::Entry> entries = record(row);
  ASSERT_EQ(entries.size(), row.cells.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    for (int index = 1; index <= 6; ++index)
      EXPECT_EQ(statIndexOf(entries[i].key, index), row.cells[i][index - 1]) << "index " << index;
    EXPECT_DOUBLE_EQ(entries[i].gain, row.gains[i]);
    EXPECT_DOUBLE_EQ(entries[i].weight, kWeight);
  }
}

const Row kRows[] = {
    // Queens against an open king and an ace-king qualifier: dealer class 2,
    // one king seen in another box; category 2 (a pair).
    {"InsuranceOfAPairAgainstAnOpenKing", {123, 124, 92, 51, 33}, 212.5, {13}, 100, {13}, {}, 0,
     StatTable::Insurance, {{2, 1, 2}}, {kWeight * kInsurance}, true},
    {"PurchaseOfAPairAgainstAnOpenKing", {123, 124, 92, 51, 33}, 212.5, {13}, 100, {13}, {}, 0,
     StatTable::BuyGame, {{1, 1, 2}}, {kWeight * kPurchase}, false, true},
    // Queen high against an open king: column 2, the aces seen (one) by the
    // bluff, the hand code by the minimal combination.
    {"BluffOfQueenHighAgainstAnOpenKing", {121, 112, 93, 54, 31}, 12.5, {13}, 100, {14}, {}, 0,
     StatTable::Bluff, {{2, 0, 1}}, {kWeight * (kBetEv + 1)}},
    {"MinimalQueenHighAgainstAnOpenKing", {121, 112, 93, 54, 31}, 12.5, {13}, 100, {14}, {}, 0,
     StatTable::MinCombination, {{2, 0, 12}}, {kWeight * (kBetEv + 1)}},
    // Below an open nine: column 1; the bluff counts kings and aces seen.
    {"BluffOfQueenHighAgainstAnOpenNine", {121, 112, 83, 54, 31}, 12.5, {9}, 100, {14, 13}, {}, 0,
     StatTable::Bluff, {{1, 0, 2}}, {kWeight * (kBetEv + 1)}},
    // A pair qualifier: fives below an open nine in column 1, by the nines seen.
    {"MinimalFivesAgainstAPairQualifier", {51, 52, 133, 94, 31}, 205.5, {9}, 200, {}, {}, 0,
     StatTable::MinCombination, {{1, 1, 205}}, {kWeight * (kBetEv + 1)}},
    // Two open nines and nines in the hand: column 4, indexed by the kicker.
    {"MinimalNinesAgainstTwoOpenNines", {91, 92, 133, 54, 31}, 209.5, {9, 9}, 100, {}, {}, 0,
     StatTable::MinCombination, {{4, 2, 213}}, {kWeight * (kBetEv + 1)}},
    // Q-J-10-9 kept: two ways (row 4), kings and eights seen (an eight
    // elsewhere), an open five below the kept cards (column 1), Q+J+10.
    {"OneCardExchangeToATwoWayStraight", {121, 112, 103, 94, 31}, 12.5, {5}, 100, {8}, {{Exchange1, -0.4, 5}}, Exchange1,
     StatTable::DrawExchange, {{1, 4, 1, 1, 0, 33}}, {kWeight * 0.6}},
    // The same with the dealer's king, an out: row 3, no outs counted, column 7.
    {"OneCardExchangeWithTheDealerHoldingAnOut", {121, 112, 103, 94, 31}, 12.5, {13}, 100, {8},
     {{Exchange1, -1.5, 5}}, 0, StatTable::DrawExchange, {{1, 3, 0, 7, 0, 33}}, {kWeight * -0.5}},
    // The sixth card on the same hand: three ranks below the open five
    // (column 2), all five ranks summed.
    {"SixthCardToATwoWayStraight", {121, 112, 103, 94, 31}, 12.5, {5}, 100, {8}, {{SixthCard, -0.5}}, SixthCard,
     StatTable::DrawExchange, {{2, 4, 1, 2, 0, 45}}, {kWeight * 0.5}},
    // Sevens below an open nine (pair class 1), a seven seen elsewhere: the
    // two-card exchange keeps a king (match 2 x 1 + 0), the three-card one
    // the pair alone (match 1).
    {"PairExchangesBySevensAndKingSeen", {71, 72, 133, 54, 31}, 207.5, {9}, 100, {7},
     {{Exchange2, -0.8, 4, 5}, {Exchange3, -0.9, 1, 2}}, Exchange2, StatTable::PairKicker,
     {{0, 2, 2, 1, 0, 207}, {0, 3, 1, 1, 0, 207}}, {kWeight * 0.2, kWeight * 0.1}},
    // Sevens over an open five (pair class 3), the five thrown: pair kept,
    // no draw beside it (code 8), the sevens seen outside the hand.
    {"PairDrawKeepingSevensOverAnOpenFive", {71, 72, 133, 94, 31}, 207.5, {5}, 100, {7},
     {{Exchange1, -0.7, 5}}, 0, StatTable::PairDraw, {{1, 1, 8, 3, 0, 207}}, {kWeight * 0.3}},
    // Nines in 9-9-8-7-6, a nine thrown to four in a row; the dealer's ten
    // kills the draw, and a losing dead draw adds nothing.
    {"PairBrokenToFourInARowAgainstItsOut", {91, 92, 83, 74, 61}, 209.5, {10}, 100, {},
     {{Exchange1, -1.2, 1}}, 0, StatTable::PairDraw, {}, {}},
    {"PairBrokenToFourInARowAgainstAnotherRank", {91, 92, 83, 74, 61}, 209.5, {4}, 100, {},
     {{Exchange1, -1.2, 1}}, 0, StatTable::PairDraw, {{1, 0, 2, 3, 0, 209}}, {kWeight * -0.2}},
    // Kings and fives: the one-card exchange's slot 1, a five seen elsewhere,
    // high group 2 (kings).
    {"TwoPairsOneCardExchange", {131, 132, 53, 54, 31}, 313.05, {9}, 100, {5}, {{Exchange1, -0.2, 5}}, Exchange1,
     StatTable::MadeHand, {{1, 3, 1, 1, 0, 2}}, {kWeight * 0.8}},
    // A nine-high flush, four in a row below the ace: draw code 1 for the
    // sixth card (slot 2).
    {"FlushSixthCardFourInARow", {91, 81, 71, 61, 21}, 609.0, {13}, 100, {}, {{SixthCard, -0.3}}, 0,
     StatTable::MadeDrawHand, {{2, 6, 1, 2, 0}}, {kWeight * 0.7}},
    // K-J suited kept against an open nine: the jacks seen (one elsewhere).
    {"ThreeCardExchangeKingJackSuited", {131, 111, 82, 53, 34}, 13.5, {9}, 100, {11},
     {{Exchange3, -0.6, 1, 2}}, Exchange3, StatTable::ThreeCardExchange, {{1, 1, 13, 11, 0, 9}}, {kWeight * 0.4}},
    // A king kept against an open king and nine: column 9 + 22, the kings
    // seen (the hand's and the open one) less one, kb counting the hand's king.
    {"FourCardExchangeKingAgainstKingNine", {131, 111, 82, 53, 34}, 13.5, {13, 9}, 100, {},
     {{Exchange4, -0.6, 1}}, Exchange4, StatTable::FourCardExchange, {{1, 13, 1, 31}}, {kWeight * 0.4}},
    {"FiveCardExchangeAgainstAnOpenNine", {131, 111, 82, 53, 34}, 13.5, {9}, 100, {9}, {{Exchange5, -0.9}}, Exchange5,
     StatTable::FiveCardExchange, {{1, 9}}, {kWeight * 0.1}},
    // Q-J-9 kept (a gap: combination 2), the open ten between 9 and J (column 3).
    {"TwoCardExchangeAroundAnOpenTen", {121, 112, 93, 54, 31}, 12.5, {10}, 100, {}, {{Exchange2, -0.6, 4, 5}},
     Exchange2, StatTable::TwoCardExchange, {{2, 3, 0, 32}}, {kWeight * 0.4}},
};

INSTANTIATE_TEST_SUITE_P(EachFamily, OneSituation, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace ps
