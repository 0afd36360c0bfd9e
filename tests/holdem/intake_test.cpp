// Reading the hold'em settings back from the dialog, its refusals, and the
// figures of a pass.
#include <gtest/gtest.h>

#include <string>

#include "../support/recording_shell.h"
#include "driver/computation.h"
#include "holdem/holdem_dialog.h"
#include "holdem/holdem_intake.h"
#include "holdem/holdem_settings.h"
#include "holdem/holdem_solver.h"
#include "holdem_test.h"

namespace {

class HoldemIntakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(d.init(ps::holdem::kSettingsDialog));
    ps::PrepareHoldemSettings(d);
    ASSERT_EQ(d.userCheck(1085, true), ps::UserResult::Ok);
  }
  std::string read() { return ps::ReadHoldemSettings(d, s); }
  pstest::RecordingShell shell;
  ps::Dialog d;
  ps::HoldemSettings s;
};

TEST_F(HoldemIntakeTest, CasinoHoldemDefaults) {
  ASSERT_EQ(read(), "");
  EXPECT_EQ(s.deckSize(), 52);
  EXPECT_EQ(s.streetMode, (std::array<int, 4>{0, 1, 0, 0}));
  EXPECT_EQ(s.betSize, (std::array<double, 4>{0, 2, 0, 0}));
  EXPECT_EQ(s.firstBetStreet(), 2);
  EXPECT_EQ(s.firstBet(), 2.0);
  EXPECT_TRUE(s.flopBetOrFoldOnly());
  EXPECT_EQ(s.suitSamples(), 1);
  const ps::PayoffRules& p = s.payoff;
  EXPECT_EQ(p.blindStake, 0);
  EXPECT_EQ(p.betThreshold, 204);
  EXPECT_EQ(p.anteThreshold, 204);
  EXPECT_EQ(p.blindThreshold, 204);
  EXPECT_EQ(p.maxPayout, 1000);
  EXPECT_EQ(p.antePaysNoGame, (std::array<double, 11>{1, 1, 1, 1, 1, 1, 2, 3, 10, 20, 100}));
  EXPECT_EQ(p.antePaysGame, p.antePaysNoGame);
  EXPECT_EQ(p.betPays, (std::array<double, 11>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(s.boxesFrom, 1);
  EXPECT_EQ(s.boxesTo, 1);
  EXPECT_EQ(s.accuracy, 1);
  EXPECT_EQ(s.onlyOneBet, 1);
  EXPECT_EQ(s.blindBet, 1);
  EXPECT_EQ(s.writeFiles, 0);
  EXPECT_EQ(s.exchangeAvailable, (std::array<bool, 2>{false, false}));
}

TEST_F(HoldemIntakeTest, UltimateHoldemPreset) {
  ASSERT_EQ(d.userSelect(1316, 2), ps::UserResult::Ok);
  ASSERT_EQ(d.userCheck(1085, true), ps::UserResult::Ok);
  ASSERT_EQ(read(), "");
  EXPECT_EQ(s.streetMode, (std::array<int, 4>{2, 2, 0, 1}));
  EXPECT_EQ(s.betSize, (std::array<double, 4>{4, 2, 0, 1}));
  EXPECT_EQ(s.firstBet(), 4.0);
  EXPECT_EQ(s.payoff.blindStake, 1);
  EXPECT_EQ(s.payoff.betThreshold, 0);
  EXPECT_EQ(s.payoff.anteThreshold, 202);
  EXPECT_EQ(s.payoff.blindThreshold, 0);
  EXPECT_EQ(s.payoff.blindPaysGame, (std::array<double, 11>{0, 0, 0, 0, 0, 1, 1.5, 3, 10, 50, 500}));
  EXPECT_FALSE(s.flopBetOrFoldOnly());
}

// A check allowed on a street without a bet is not read; a street's bet
// size is read either way.
TEST_F(HoldemIntakeTest, StreetModes) {
  ASSERT_EQ(d.userCheck(1111, true), ps::UserResult::Ok);  // a check on every street
  ASSERT_EQ(d.userCheck(1338, true), ps::UserResult::Ok);
  ASSERT_EQ(d.userText(1344, "1,5"), ps::UserResult::Ok);
  ASSERT_EQ(read(), "");
  EXPECT_EQ(s.streetMode, (std::array<int, 4>{0, 2, 0, 2}));
  EXPECT_EQ(s.betSize[ps::holdem::Tern], 1.5);
  for (int id : {1335, 1336, 1337, 1338}) ASSERT_EQ(d.userCheck(id, false), ps::UserResult::Ok);
  ASSERT_EQ(read(), "");
  EXPECT_EQ(s.firstBetStreet(), 5);
  EXPECT_EQ(s.firstBet(), 0.0);
}

TEST_F(HoldemIntakeTest, FieldsOfStakesNotMadeAreNotRead) {
  // The Blind is off: its stake and pays may hold anything.
  ASSERT_EQ(d.userText(1342, "abc"), ps::UserResult::Ok);
  ASSERT_EQ(d.userText(1050, "?"), ps::UserResult::Ok);
  ASSERT_EQ(d.userText(1065, "?"), ps::UserResult::Ok);  // the exchange of one card is not offered
  ASSERT_EQ(read(), "");
  EXPECT_EQ(s.payoff.blindStake, 0);
  ASSERT_EQ(d.userCheck(1353, true), ps::UserResult::Ok);
  EXPECT_EQ(read(), "Поле «Размер ставки, Blind»: «abc» не читается как число. Расчет не выполнен.");
}

TEST_F(HoldemIntakeTest, RefusalsNameTheField) {
  struct Case {
    int id;
    const char* text;
    const char* message;
  } cases[] = {
      {1071, "0", "Поле «точность»: «0» вне допустимых значений 1..1000. Расчет не выполнен."},
      {1071, "1001", "Поле «точность»: «1001» вне допустимых значений 1..1000. Расчет не выполнен."},
      {1237, "2.5", "Поле «состав колоды, 10»: «2.5» не целое число. Расчет не выполнен."},
      {1237, "-1", "Поле «состав колоды, 10»: «-1» вне допустимых значений 0..4. Расчет не выполнен."},
      {1343, "-2", "Поле «Размер ставки, Bet Flop»: «-2» меньше нуля: допускается 0 или больше. Расчет не выполнен."},
      {1178, "0", "Поле «максимальная выплата (антэ)»: «0»: допускается только число больше нуля. Расчет не выполнен."},
      {1363, "x", "Поле «Выплаты по ставке Ante, нет игры, флеш»: «x» не читается как число. Расчет не выполнен."},
      // Typed into "есть игра", the text goes into "нет игры" too, which is read first.
      {1374, "x", "Поле «Выплаты по ставке Ante, нет игры, флеш»: «x» не читается как число. Расчет не выполнен."},
      {1391, "", "Поле «Выплаты по ставке Bet, есть игра, роял»: «» не читается как число. Расчет не выполнен."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ps::Dialog fresh;
    ASSERT_TRUE(fresh.init(ps::holdem::kSettingsDialog));
    ps::PrepareHoldemSettings(fresh);
    ASSERT_EQ(fresh.userCheck(1085, true), ps::UserResult::Ok);
    ASSERT_EQ(fresh.userText(c.id, c.text), ps::UserResult::Ok);
    EXPECT_EQ(ps::ReadHoldemSettings(fresh, s), c.message);
  }
}

// Casino hold'em values its flop bet as always-bet plus the fold gain of
// another sampled pass: its bet is bounded where that stays sound (at 100
// antes the figure moves by about 1 % between seeds; at 10^6 antes seeds 1
// and 2 gave +4611.452 % and +39049.331 %). A game that decides on other
// streets takes the largest amount of every field.
TEST_F(HoldemIntakeTest, TheCasinoHoldemBetIsBoundedWhereTheModelHolds) {
  ASSERT_EQ(d.userText(1343, "100"), ps::UserResult::Ok);
  ASSERT_EQ(read(), "");
  EXPECT_EQ(s.betSize[ps::holdem::Flop], 100);
  ASSERT_EQ(d.userText(1343, "1e6"), ps::UserResult::Ok);
  EXPECT_EQ(read(), "Поле «Размер ставки, Bet Flop»: «1e6» слишком велико: допускается не больше 100 по величине. "
                    "Расчет не выполнен.");
  ASSERT_EQ(d.userText(1343, "100.5"), ps::UserResult::Ok);
  EXPECT_NE(read(), "");
  // The Blind moves the figure by far less (0.02 % at 2000 antes): unbounded.
  ASSERT_EQ(d.userText(1343, "2"), ps::UserResult::Ok);
  ASSERT_EQ(d.userCheck(1353, true), ps::UserResult::Ok);
  ASSERT_EQ(d.userText(1342, "2000"), ps::UserResult::Ok);
  EXPECT_EQ(read(), "");
  // Ultimate hold'em decides before the flop: no such bound.
  ASSERT_EQ(d.userSelect(1316, 2), ps::UserResult::Ok);
  ASSERT_EQ(d.userText(1343, "1e6"), ps::UserResult::Ok);
  EXPECT_EQ(read(), "");
}

TEST_F(HoldemIntakeTest, TheDeckMustHoldTheCardsDealt) {
  // Two ranks of four and a single one: 9 cards for one box, the dealer and the board.
  for (int id : {1220, 1221, 1223, 1224, 1225, 1227, 1228, 1236, 1237, 1238}) ASSERT_EQ(d.userText(id, "0"), ps::UserResult::Ok);
  ASSERT_EQ(d.userText(1239, "1"), ps::UserResult::Ok);
  EXPECT_EQ(read(), "");
  ASSERT_EQ(d.userSelect(1007, 2), ps::UserResult::Ok);
  EXPECT_EQ(read(),
            "Поле «состав колоды»: в колоде 9 карт, а для 2 бокс(ов), дилера и борда нужно не меньше 11. Расчет не "
            "выполнен.");
  // An empty range of box counts deals nothing.
  ASSERT_EQ(d.userSelect(1074, 3), ps::UserResult::Ok);
  ASSERT_EQ(d.userSelect(1007, 1), ps::UserResult::Ok);
  EXPECT_EQ(read(), "");
}

// The exchanges are computed with or without the first bet made blind; an
// offered exchange's cost is read and must be a number not below 0.
TEST_F(HoldemIntakeTest, OfferedExchangesAreRead) {
  ASSERT_EQ(d.userCheck(1085, false), ps::UserResult::Ok);
  ASSERT_EQ(d.userCheck(1113, true), ps::UserResult::Ok);
  ASSERT_EQ(d.userCheck(1091, true), ps::UserResult::Ok);
  ASSERT_EQ(d.userText(1064, "2,5"), ps::UserResult::Ok);
  ASSERT_EQ(read(), "");
  EXPECT_EQ(s.exchangeAvailable, (std::array<bool, 2>{false, true}));
  EXPECT_EQ(s.exchangeCost, (std::array<double, 2>{0, 2.5}));
  EXPECT_EQ(s.blindExchange, (std::array<bool, 2>{false, true}));
  ASSERT_EQ(d.userText(1064, "-1"), ps::UserResult::Ok);
  EXPECT_NE(read().find("Стоимость обмена, 2 карты"), std::string::npos);
  ASSERT_EQ(d.userText(1064, "x"), ps::UserResult::Ok);
  EXPECT_EQ(read(), "Поле «Стоимость обмена, 2 карты»: «x» не читается как число. Расчет не выполнен.");
}

// --- the figures of a pass -------------------------------------------------------

ps::BlindBetFigures someBlindBetFigures() {
  ps::BlindBetFigures b;
  b.blindBetValue = -0.08;
  b.standardDeviation = 2.8;
  b.noGameProbability = 0.24;
  b.dealerCategoryProbabilities[2] = 0.44;
  return b;
}

TEST(HoldemPassFigures, TheBlindFirstBetIsThePassResultForEveryBoxCount) {
  ps::HoldemSettings s = ps::DefaultHoldemSettings();
  s.blindBet = 1;
  s.streetMode = {ps::BetOrFold, ps::NoBet, ps::NoBet, ps::NoBet};
  for (int boxes : {1, 3}) {
    const ps::HoldemPassFigures f = ps::HoldemFiguresOfPass(s, boxes, someBlindBetFigures(), {});
    EXPECT_EQ(f.shown.expectedValue, -0.08);  // no addition for the extra boxes
    EXPECT_EQ(f.shown.standardDeviation, 2.8);  // the deviation of one box
    EXPECT_EQ(f.shown.betProbability, 1);
    EXPECT_EQ(f.shown.noGameProbability, 0.24);
    EXPECT_EQ(f.shown.dealerCategoryShare[2], 0.44);
  }
}

TEST(HoldemPassFigures, TheMainEnumeration) {
  ps::HoldemSettings s = ps::DefaultHoldemSettings();
  s.blindBet = 0;
  ps::MainEnumerationSums main;
  main.totalHandWeight = 4;
  main.totalValueSum = -0.4;  // a mean of -0.1
  main.totalMomentSum = 4.04;  // a second moment of 1.01: deviation 1
  main.betTakenWeight = 3;
  main.betOpportunityWeight = 4;
  // The flop situations: two bet (worth -0.2 and 0), one of weight 2
  // folded (betting worth -1.5, folding -1).
  main.flopBetAndChoice.add(1, -0.2, -0.2);
  main.flopBetAndChoice.add(1, 0.0, 0.0);
  main.flopBetAndChoice.add(2, -1.5, -1.0);
  // A bet or fold on the flop alone: the flop situations' mean, the
  // always-bet pass's mean B = -0.08 (exact) as a control variate; the main
  // enumeration's deviation and bet share. By hand: Ā = -0.8, V̄ = -0.55,
  // Σw²(A-Ā)² = 2.96, Σw²(A-Ā)(V-V̄) = 1.91, so c = 1.91 / 2.96 = 0.645270
  // and V̄ - c·(Ā - B) = -0.0854054.
  ps::HoldemPassFigures f = ps::HoldemFiguresOfPass(s, 3, someBlindBetFigures(), main);
  EXPECT_NEAR(f.shown.expectedValue, -0.0854054, 1e-7);
  EXPECT_NEAR(f.shown.standardDeviation, 1, 1e-12);
  EXPECT_EQ(f.shown.betProbability, 0.75);
  // Every flop situation folded: the ante lost, whatever the always-bet pass says.
  ps::MainEnumerationSums folded = main;
  folded.flopBetAndChoice = {};
  folded.flopBetAndChoice.add(1, -3.7, -1);
  folded.flopBetAndChoice.add(4, -0.9 - 0.2, -1);
  EXPECT_EQ(ps::HoldemFiguresOfPass(s, 1, someBlindBetFigures(), folded).shown.expectedValue, -1);
  // A decision before the flop: the mean, and 5 % of the ante per extra box.
  s.streetMode = {ps::BetCheckOrFold, ps::BetOrFold, ps::NoBet, ps::NoBet};
  f = ps::HoldemFiguresOfPass(s, 3, someBlindBetFigures(), main);
  EXPECT_NEAR(f.shown.expectedValue, -0.1 + 0.10, 1e-15);
  f = ps::HoldemFiguresOfPass(s, 1, someBlindBetFigures(), main);
  EXPECT_NEAR(f.shown.expectedValue, -0.1, 1e-15);
}

// No figure where no hand can be: below the worst result the rules and
// pays allow or above the best (holdem/figures_test.cpp has the range); the
// figures of a pass are checked.
TEST(HoldemPassFigures, AValueOutsideWhatTheRulesAllowStopsTheComputation) {
  ps::HoldemSettings s = ps::DefaultHoldemSettings();  // ante 1, flop bet 2, best result 102
  ps::MainEnumerationSums main;
  main.totalHandWeight = 1;
  main.flopBetAndChoice.add(1, 2000, 2000);
  EXPECT_THROW(ps::HoldemFiguresOfPass(s, 1, someBlindBetFigures(), main), ps::ComputationStopped);
  main.flopBetAndChoice = {};
  main.flopBetAndChoice.add(1, 102, 102);
  EXPECT_NO_THROW(ps::HoldemFiguresOfPass(s, 1, someBlindBetFigures(), main));
}

}  // namespace
