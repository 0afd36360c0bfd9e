// The strategy-table sums of the joker game: cells worked out by hand for
// single situations, and whole passes whose sums do not depend on the
// number of threads and whose figures do not depend on the sums.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>

#include "../support/joker_standard.h"
#include "../support/temp_dir.h"
#include "driver/computation.h"
#include "common/parallel.h"
#include "joker_solver/joker_pass.h"
#include "joker_solver/joker_strategy_records.h"

namespace {

using namespace ps;

// One situation put together by hand: the hand in drawing order, the
// cards the player saw besides it, and what standing and the exchange
// search gave.
class OneSituation : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_ = pstest::jokerStandardRules();
    settings_.jokerCard = 2;  // the jokers stand for deuces: the ranks below see no joker
    for (int k = Exchange1; k <= SixthCard; ++k) settings_.exchangeAvailable[k] = 1;
    exchange_.kindValue.fill(-99);
    exchange_.kindFirst.fill(1);
    exchange_.kindSecond.fill(1);
  }
  // Cards are codes 10 x rank + suit, 150 a joker; `seen` lists ranks of
  // other cards the player saw.
  void deal(std::initializer_list<int> hand, double value, int openRank, std::initializer_list<int> seen = {}) {
    setup_ = std::make_unique<JokerPassSetup>();
    setup_->build(settings_, 1);
    const JokerSettings& o = setup_->options;
    for (int r = 2; r <= 15; ++r) deck_[r] = o.deckComposition[r];
    if (o.fiftyThirdCard == 0) deck_[settings_.jokerCard] -= o.jokerCount;
    std::fill(std::begin(suits_), std::end(suits_), kAllSuits);
    x_ = JokerStrategySituation{};
    dealt_ = JokerExchangeSituation{};
    x_.dealt = &dealt_;
    int i = 0;
    for (int card : hand) {
      dealt_.hand[i++] = card;
      const int rank = card == 150 ? 15 : card / 10;
      --deck_[rank];
      if (card != 150) suits_[rank] &= ~suitBit(card % 10);
      x_.jokers += card == 150;
    }
    for (int r : seen) --deck_[r];
    if (openRank) --deck_[openRank];
    for (int k = 0; k < 5; ++k) dealt_.sorted[k] = dealt_.hand[k] == 150 ? 15 : dealt_.hand[k] / 10;
    std::sort(dealt_.sorted, dealt_.sorted + 5, [](int a, int b) { return a > b; });
    x_.weight = 2;
    dealt_.value = value;
    dealt_.openRank = openRank;
    dealt_.jokerRank = settings_.jokerCard;
    dealt_.dealerDeck = deck_;
    dealt_.suits = suits_;
    x_.exchange = &exchange_;
  }
  // Records the situation into freshly sized sums.
  void record() {
    sums_.allocate(setup_->options.jokerCount);
    SumsLog log;
    DiagnosticLines lines;
    UnitDiagnostics diagnostics(lines);
    recordJokerStrategySums(*setup_, sums_, x_, log, diagnostics);
    logged_ = log.size();
    diagnostics_ = lines.size();
    sums_.add(log);
  }
  void play(int kind, double value, int first = 1, int second = 1) {
    exchange_.kindValue[kind] = value;
    exchange_.kindFirst[kind] = first;
    exchange_.kindSecond[kind] = second;
  }
  void best(int kind) {
    exchange_.best.kind = kind;
    exchange_.best.value = exchange_.kindValue[kind];
  }

  JokerSettings settings_;
  std::unique_ptr<JokerPassSetup> setup_;
  int deck_[16] = {};
  SuitMask suits_[16] = {};
  JokerExchangeResult exchange_;
  JokerExchangeSituation dealt_;
  JokerStrategySituation x_;
  JokerStrategySums sums_;
  std::size_t logged_ = 0, diagnostics_ = 0;
};

TEST_F(OneSituation, AHandWithTwoJokersAddsNothing) {
  settings_.jokerCount = 2;
  deal({150, 150, 93, 72, 41}, 214.5, 9);
  x_.betValue = 0.5;
  play(Exchange1, 0.2, 5);
  record();
  EXPECT_EQ(logged_, 0u);
}

// "AK", an open king, an empty hand: the minimal-hand column 2, and the
// bluff column 2 counting the aces seen (one in another box).
TEST_F(OneSituation, AnEmptyHandUnderAKAgainstAnOpenKingBluffsByTheAcesSeen) {
  deal({121, 92, 74, 53, 31}, 12.5, 13, {14});
  x_.betValue = -1.5;
  record();
  const double L = -1;  // the fold loss
  EXPECT_DOUBLE_EQ(sums_.minimalHandGain(2, 0, 12), 2 * (-1.5 - L));
  EXPECT_DOUBLE_EQ(sums_.minimalHandWeight(2, 0, 12), 2 + 1e-12);
  EXPECT_DOUBLE_EQ(sums_.bluffGain(2, 0, 1), 2 * (-1.5 - L));
  EXPECT_DOUBLE_EQ(sums_.bluffWeight(2, 0, 1), 2 + 1e-12);
  EXPECT_EQ(logged_, 2u);
}

// A-K-Q-J kept: a one-way straight draw whose ka1 counts the tens seen
// (two: one in the hand thrown, one elsewhere), plus the jokers seen when a
// joker completes four to a straight (none here). Open 5 below the kept
// cards: row 1. Standing is the best, so no share.
TEST_F(OneSituation, AceKingQueenJackKeptIsAOneWayDrawCountingTheTens) {
  deal({141, 132, 123, 114, 101}, 14.1, 5, {10});
  x_.standValue = -1;
  play(Exchange1, -0.4, 5);
  best(Exchange1);
  record();
  const int rankSum = 14 + 13 + 12;
  EXPECT_DOUBLE_EQ(sums_.oneCardNoPair.gain(1, 2, 2, 1, 0, rankSum), 2 * 0.6);
  EXPECT_DOUBLE_EQ(sums_.oneCardNoPair.share(1, 2, 2, 1, 0, rankSum), 2);
  // K-Q-J-T kept is two-way: outs aces and nines, one seen (the ace thrown).
  deal({141, 132, 123, 114, 101}, 14.1, 5);
  play(Exchange1, -0.4, 1);
  best(Exchange1);
  record();
  EXPECT_DOUBLE_EQ(sums_.oneCardNoPair.weight(1, 4, 1, 1, 0, 13 + 12 + 11), 2 + 1e-12);
}

// A made flush 9-8-7-6-2 of hearts buying a sixth card: draw class 1.
TEST_F(OneSituation, AFlushWithFourInARowBelowTheAceIsDrawClassOne) {
  deal({92, 82, 72, 62, 22}, 609.08, 11);
  x_.suitClass = 3;
  x_.naturalSuit = 2;
  x_.standValue = 1.2;
  play(SixthCard, 1.0);
  best(SixthCard);
  record();
  EXPECT_DOUBLE_EQ(sums_.madeFlushStraight.gain(2, 6, 1, 1, 0), 2 * -0.2);
  EXPECT_DOUBLE_EQ(sums_.madeFlushStraight.share(2, 6, 1, 1, 0), 2);
}

// Kings full: the made-hand class 7 with ka1 = kings seen - 3 = 0 and the
// top-rank class 2, for each of the sixth card and the one-card exchange.
TEST_F(OneSituation, KingsFullAddToTheMadeHandsWithTheKingsSeen) {
  deal({131, 132, 133, 54, 53}, 713.05, 9);
  x_.standValue = 2;
  play(SixthCard, 1.5);
  play(Exchange1, 1.8, 5);
  best(Exchange1);
  record();
  const int group = 1;  // an open nine under "AK"
  EXPECT_DOUBLE_EQ(sums_.madeHand.gain(0, 7, 0, group, 0, 2), 2 * -0.5);
  EXPECT_DOUBLE_EQ(sums_.madeHand.gain(1, 7, 0, group, 0, 2), 2 * -0.2);
  EXPECT_DOUBLE_EQ(sums_.madeHand.share(1, 7, 0, group, 0, 2), 2);
  EXPECT_DOUBLE_EQ(sums_.madeHand.share(0, 7, 0, group, 0, 2), 0);
}

// A pair of sevens whose two- and three-card exchanges both lose to
// standing adds nothing to the pair-exchange sums.
TEST_F(OneSituation, APairWhoseExchangesLoseAddsNoPairExchange) {
  deal({71, 72, 133, 94, 41}, 207.13, 5);
  x_.standValue = 0.3;
  play(Exchange2, 0.1, 3, 4);
  play(Exchange3, 0.2, 1, 2);
  best(Exchange3);
  record();
  for (double w : sums_.pairExchange.weight.values()) ASSERT_EQ(w, 1e-12);
  // Once the three-card exchange wins, both kinds add (the pair 207, dealer group 3).
  play(Exchange3, 0.5, 1, 2);
  best(Exchange3);
  record();
  EXPECT_DOUBLE_EQ(sums_.pairExchange.gain(3, 0, 207, 0, 3), 2 * 0.2);
  EXPECT_DOUBLE_EQ(sums_.pairExchange.share(3, 0, 207, 0, 3), 2);
  // Exchange2 throws the king and the nine and keeps the four: no other four seen, ka2 0.
  EXPECT_DOUBLE_EQ(sums_.pairExchange.gain(2, 0, 207, 0, 3), 2 * -0.2);
}

// The five-card exchange chosen: its gain over standing at (kb, open rank).
TEST_F(OneSituation, TheFiveCardExchangeAddsItsGainOverStanding) {
  deal({121, 92, 74, 53, 31}, 12.09, 14);
  x_.standValue = -1;
  play(Exchange5, -0.7);
  best(Exchange5);
  record();
  EXPECT_DOUBLE_EQ(sums_.fiveCardGain(0, 14), 2 * 0.3);
  EXPECT_DOUBLE_EQ(sums_.fiveCardWeight(0, 14), 2 + 1e-12);
}

// The four-card sums count the kept rank seen: here two aces (the hand's
// and another box's) of a deck said to hold one, so ka1 = 2 - 1.
TEST_F(OneSituation, TheFourCardSumsCountTheKeptRankSeen) {
  settings_.deckComposition[14] = 1;
  deal({141, 92, 74, 53, 31}, 14.09, 8, {14});
  x_.standValue = -1;
  play(Exchange4, -0.9, 1);
  best(Exchange4);
  record();
  EXPECT_DOUBLE_EQ(sums_.fourCardNoPair.gain(1, 14, 0, 8), 2 * 0.1);
  EXPECT_DOUBLE_EQ(sums_.fourCardNoPair.share(1, 14, 0, 8), 2);
}

// A count of seen cards below zero (bookkeeping that lists the hand's own
// cards as unseen) is reported and adds nothing.
TEST_F(OneSituation, ANegativeCountAddsNothingAndIsReported) {
  deal({141, 92, 74, 53, 31}, 14.09, 8);
  for (int r : {9, 7, 5, 3}) deck_[r] = 4;
  x_.standValue = -1;
  play(Exchange1, -0.5, 1);  // keeps 9-7-5-3: nothing to draw to, ka1 = 0 - 4
  best(Exchange1);
  record();
  EXPECT_EQ(diagnostics_, 1u);
  for (double w : sums_.oneCardNoPair.weight.values()) ASSERT_EQ(w, 1e-12);
}

// Four jokers reach kb 7 (jokers + 3); the bluff tables hold it.
TEST_F(OneSituation, FourJokersReachKbSevenInTheBluffTables) {
  settings_.jokerCount = 4;
  settings_.fiftyThirdCard = 1;
  settings_.jokerHasSuitAndRank = 0;
  settings_.rules.plusHighCard = 1;
  deal({121, 92, 74, 53, 31}, 12.09, 6, {6, 6, 6, 15, 15, 15, 15});
  x_.openRankSeen = 3;
  x_.betValue = -1.2;
  record();
  // kb = h + jokers seen = 3 + 4.
  EXPECT_DOUBLE_EQ(sums_.bluffWeight(1, 7, 0), 2 + 1e-12);
  EXPECT_DOUBLE_EQ(sums_.minimalHandWeight(1, 7, 12), 2 + 1e-12);
}

TEST(JokerOneCardOpenRow, RowsOfTheOpenRankAgainstTheKeptRanks) {
  const int four[4] = {13, 10, 7, 4}, five[5] = {13, 10, 7, 4, 2};
  struct Case {
    int open, qualifier, rowFour, rowFive;
  } cases[] = {
      {0, 100, 1, 1},  {15, 100, 12, 14}, {3, 100, 1, 2},   {4, 100, 2, 8},   {7, 100, 3, 9},
      {10, 100, 4, 10}, {13, 100, 5, 11},  {14, 100, 6, 6},  {5, 100, 9, 3},   {8, 100, 10, 4},
      {11, 100, 11, 5}, {2, 100, 1, 7},    {9, 210, 7, 12},  {12, 210, 11, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(jokerOneCardOpenRow(c.open, c.qualifier, four, 4), c.rowFour) << c.open;
    EXPECT_EQ(jokerOneCardOpenRow(c.open, c.qualifier, five, 5), c.rowFive) << c.open;
  }
}

// Whole passes: a small setting with every kind offered and files on.
JokerSettings smallSetting() {
  JokerSettings s = pstest::jokerStandardRules();
  s.dealerFixedCard = 11;
  s.playerFixedCard = 9;
  s.boxesFrom = s.boxesTo = 2;
  for (int k = Exchange1; k <= SixthCard; ++k) s.exchangeAvailable[k] = 1;
  s.writeFiles = true;
  return s;
}

struct PassOutput {
  StudPassSums sums;
  std::unique_ptr<JokerStrategySums> strategy = std::make_unique<JokerStrategySums>();
};

PassOutput runPass(const JokerSettings& s, int threads) {
  pstest::TempDir dir;  // the time estimate's file
  auto setup = std::make_unique<JokerPassSetup>();
  setup->build(s, s.boxesFrom);
  PassOutput out;
  out.strategy->allocate(s.jokerCount);
  JokerClassFiles files;  // none opened
  ComputationRun run(7, threads);
  out.sums = runJokerPass(*setup, *out.strategy, files, run);
  run.passEnded();
  return out;
}

// Every family's weights: their sum above the start values.
double addedWeight(const SumArray& weights) {
  double total = 0;
  for (double w : weights.values()) total += w - 1e-12;
  return total;
}

TEST(JokerStrategySumsPass, TheSameSumsOnOneAndAllThreadsAndTheFiguresDoNotMove) {
  const JokerSettings s = smallSetting();
  const int all = std::max(2u, std::thread::hardware_concurrency());
  const PassOutput one = runPass(s, 1), many = runPass(s, all);
  const JokerStrategySums &a = *one.strategy, &b = *many.strategy;
  EXPECT_EQ(a.minimalHandGain.values(), b.minimalHandGain.values());
  EXPECT_EQ(a.bluffGain.values(), b.bluffGain.values());
  EXPECT_EQ(a.fiveCardGain.values(), b.fiveCardGain.values());
  int family = 0;
  for (auto member : {&JokerStrategySums::oneCardNoPair, &JokerStrategySums::madeFlushStraight,
                      &JokerStrategySums::twoCard, &JokerStrategySums::threeCardNoPair,
                      &JokerStrategySums::fourCardNoPair, &JokerStrategySums::madeHand,
                      &JokerStrategySums::pairExchange, &JokerStrategySums::oneCardPair}) {
    EXPECT_EQ((a.*member).gain.values(), (b.*member).gain.values());
    EXPECT_EQ((a.*member).weight.values(), (b.*member).weight.values());
    EXPECT_EQ((a.*member).share.values(), (b.*member).share.values());
    EXPECT_GT(addedWeight((a.*member).weight), 0) << "family " << family++;
  }
  // Every situation below two pairs adds to the minimal hands: their weight
  // is that of the pass's hands below two pairs.
  EXPECT_GT(addedWeight(a.minimalHandWeight), 0);
  EXPECT_GT(addedWeight(a.bluffWeight), 0);
  EXPECT_GT(addedWeight(a.fiveCardWeight), 0);

  JokerSettings off = s;
  off.writeFiles = 0;
  const PassOutput without = runPass(off, all);
  EXPECT_EQ(without.sums.evSum, one.sums.evSum);
  EXPECT_EQ(without.sums.evSquareSum, one.sums.evSquareSum);
  EXPECT_EQ(without.sums.resultTable, one.sums.resultTable);
  EXPECT_EQ(addedWeight(without.strategy->minimalHandWeight), 0);
}

}  // namespace
