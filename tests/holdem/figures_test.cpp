// The expected value of casino hold'em (a bet or a fold on the flop alone)
// and Omaha: the decision pass's own mean, with the always-bet pass's mean
// as a control variate where that lowers the sampling error; and the range
// of results the pays allow, which no figure may leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "../support/script_runner.h"
#include "driver/computation.h"
#include "holdem/holdem_control_variate.h"
#include "holdem/holdem_intake.h"
#include "holdem/holdem_payoff.h"
#include "holdem/holdem_settings.h"
#include "omaha/omaha_dialogs.h"

namespace {

// --- the combination, on sums made by hand ----------------------------------------

struct Situation {
  double weight, alwaysBet, chosen;
};

ps::ControlVariateSums sumsOf(const std::vector<Situation>& situations) {
  ps::ControlVariateSums s;
  for (const Situation& x : situations) s.add(x.weight, x.alwaysBet, x.chosen);
  return s;
}

// Where the chosen value never moves, the figure is that value exactly,
// however far the two always-bet means lie apart; where the player always
// bets and the always-bet pass is exact, it is that pass's mean.
TEST(ControlVariate, ExactCases) {
  const struct {
    const char* name;
    std::vector<Situation> situations;
    ps::SampledMean alwaysBet;
    double mean, weight;
  } cases[] = {
      {"every hand folded",
       {{6, -855.2, -1}, {24, -1201.7, -1}, {12, -3.5, -1}, {1, -640, -1}},
       {-857.1, 19.8},
       -1,
       0},
      {"every hand folded at a Blind of one",
       {{6, -85.2, -2}, {24, -120.7, -2}, {12, -3.5, -2}},
       {-90, 2},
       -2,
       0},
      {"every hand bet, the always-bet pass exact", {{1, -0.5, -0.5}, {3, 0.5, 0.5}, {2, 1.25, 1.25}}, {0.2, 0}, 0.2, 1},
      {"the same always-bet value everywhere, the pass exact", {{1, 0.5, 0.5}, {2, 0.5, 1}}, {0.5, 0}, 5.0 / 6, 0},
      {"no situation", {}, {0.3, 0.01}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ps::CombinedMean m = ps::CombineWithAlwaysBet(sumsOf(c.situations), c.alwaysBet);
    EXPECT_NEAR(m.mean, c.mean, 1e-12);
    EXPECT_NEAR(m.weight, c.weight, 1e-12);
    if (c.weight == 0 && !c.situations.empty()) {
      EXPECT_EQ(m.mean, c.mean) << "exactly";
    }
  }
}

// The variance of a weighted mean with card-combination weights: a value
// of weight 2 counts as two of weight 1 taken together, not as two apart.
TEST(ControlVariate, TheVarianceOfAWeightedMean) {
  const std::vector<double> weights{2, 1, 1}, values{1, 4, 7};
  double w = 0, ww = 0, wwx = 0, wwxx = 0, wx = 0;
  for (int i = 0; i < 3; ++i) {
    w += weights[i], wx += weights[i] * values[i];
    ww += weights[i] * weights[i], wwx += weights[i] * weights[i] * values[i];
    wwxx += weights[i] * weights[i] * values[i] * values[i];
  }
  const double mean = wx / w;  // 3.25
  EXPECT_NEAR(ps::WeightedMeanVariance(w, ww, wwx, wwxx, mean),
              (4 * 2.25 * 2.25 + 0.75 * 0.75 + 3.75 * 3.75) / 16, 1e-12);
  EXPECT_EQ(ps::WeightedMeanVariance(0, 0, 0, 0, 0), 0);
}

// Where every value is the same, the raw sums' difference can round to just
// below 0 (-5e-11 for three values of -855.2): the estimate is 0 or a
// rounding above it, never a negative variance for the control variate's
// weight.
TEST(ControlVariate, NoNegativeVarianceWhereEveryValueIsTheSame) {
  const struct {
    std::vector<double> weights;
    double value;
  } cases[] = {
      {{1, 1, 1}, -855.2}, {{6, 24, 12, 1}, 1.1}, {{1, 3, 2}, 2.6}, {{0.5, 1.5, 2.5}, -0.8}, {{2, 1, 1}, 0.7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    double w = 0, wx = 0, ww = 0, wwx = 0, wwxx = 0;
    for (double wi : c.weights) {
      w += wi, wx += wi * c.value;
      ww += wi * wi, wwx += wi * wi * c.value, wwxx += wi * wi * c.value * c.value;
    }
    const double variance = ps::WeightedMeanVariance(w, ww, wwx, wwxx, wx / w);
    EXPECT_GE(variance, 0.0);
    EXPECT_LE(variance, 1e-15 * c.value * c.value);
  }
}

// A model of the two passes, sampled many times with a fixed seed: each
// situation's always-bet value A is its pattern's value plus a sampling
// error, the chosen value is the better of A and a fold at -1, and the
// always-bet pass's mean is the true always-bet mean plus an error of its
// own. The combined figure keeps the decision pass's expectation, and its
// spread over the samples is no larger than that of either the decision
// pass's own mean or the always-bet mean plus the fold gain, whether the
// always-bet pass is far more precise than the decision pass or far less.
TEST(ControlVariate, KeepsTheExpectationAndLowersTheSpread) {
  const struct {
    const char* name;
    double alwaysBetError;  // the standard error of the always-bet pass's mean
  } cases[] = {{"precise always-bet pass", 0.002}, {"imprecise always-bet pass", 0.3}};
  constexpr int kSituations = 200, kSamples = 2000;
  std::mt19937_64 random(20240917);
  std::normal_distribution<double> normal;
  std::vector<double> pattern(kSituations), weight(kSituations);
  for (int i = 0; i < kSituations; ++i) pattern[i] = -2.0 + 3.0 * i / kSituations, weight[i] = 1 + i % 4;
  double trueAlwaysBet = 0, totalWeight = 0;
  for (int i = 0; i < kSituations; ++i) trueAlwaysBet += weight[i] * pattern[i], totalWeight += weight[i];
  trueAlwaysBet /= totalWeight;

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    struct Spread {
      double sum = 0, squares = 0;
      void add(double x) { sum += x, squares += x * x; }
      double mean() const { return sum / kSamples; }
      double deviation() const { return std::sqrt(squares / kSamples - mean() * mean()); }
    } combined, decisionMean, alwaysBetPlusGain;
    for (int n = 0; n < kSamples; ++n) {
      ps::ControlVariateSums s;
      double gain = 0;
      for (int i = 0; i < kSituations; ++i) {
        const double a = pattern[i] + 0.8 * normal(random), v = std::max(a, -1.0);
        s.add(weight[i], a, v);
        gain += weight[i] * (v - a);
      }
      const ps::SampledMean alwaysBet{trueAlwaysBet + c.alwaysBetError * normal(random),
                                      c.alwaysBetError * c.alwaysBetError};
      combined.add(ps::CombineWithAlwaysBet(s, alwaysBet).mean);
      decisionMean.add(s.wV / s.w);
      alwaysBetPlusGain.add(alwaysBet.mean + gain / s.w);
    }
    EXPECT_NEAR(combined.mean(), decisionMean.mean(), 3 * decisionMean.deviation() / std::sqrt(kSamples));
    EXPECT_LE(combined.deviation(), 1.1 * decisionMean.deviation());
    EXPECT_LE(combined.deviation(), 1.1 * alwaysBetPlusGain.deviation());
  }
}

// --- the results the pays allow ---------------------------------------------------------

std::string payName(const char* stake, const char* row, int category) {
  return ps::PayFieldName(stake, row, category);
}

TEST(ResultRange, BoundsAndTheFieldsThatSetThem) {
  using Fields = std::vector<std::string>;
  const int kStraightFlush = 9, kRoyal = 10, kHighCard = 0;
  ps::OmahaSettings omaha = ps::DefaultOmahaSettings();  // Bet 2, royal flush: Ante 100, Bet 1
  ps::OmahaSettings omahaStraightFlushLoses = omaha;
  omahaStraightFlushLoses.payoff.betPays[kStraightFlush] = -1e6;
  ps::OmahaSettings omahaCapped = omaha;
  omahaCapped.payoff.maxPayout = 40;
  ps::HoldemSettings casino = ps::DefaultHoldemSettings();  // flop bet 2, royal flush: Ante 100, Bet 1
  ps::HoldemSettings casinoWithBlindAndExchanges = casino;
  casinoWithBlindAndExchanges.payoff.blindStake = 3;
  casinoWithBlindAndExchanges.exchangeAvailable = {true, false};
  casinoWithBlindAndExchanges.exchangeCost = {0.5, 7};
  ps::HoldemSettings casinoNoGameLoses = casino;
  casinoNoGameLoses.payoff.antePaysNoGame[kHighCard] = -500;
  const struct {
    const char* name;
    ps::ResultRange range;
    double lowest;
    Fields lowestFields;
    double highest;
    Fields highestFields;
  } cases[] = {
      {"Omaha", ps::OmahaResultRange(omaha), -3, {"Bet"}, 102,
       {payName("Ante", "есть игра", kRoyal), payName("Bet", "есть игра", kRoyal), "Bet"}},
      {"Omaha, a straight flush's Bet pay -10^6", ps::OmahaResultRange(omahaStraightFlushLoses), 50 - 2e6,
       {payName("Ante", "есть игра", kStraightFlush), payName("Bet", "есть игра", kStraightFlush), "Bet"}, 102,
       {payName("Ante", "есть игра", kRoyal), payName("Bet", "есть игра", kRoyal), "Bet"}},
      {"Omaha, capped", ps::OmahaResultRange(omahaCapped), -3, {"Bet"}, 40, {"максимальная выплата (антэ)"}},
      {"casino hold'em", casino.resultRange(), -3, {"Размер ставки, Bet Flop"}, 102,
       {payName("Ante", "есть игра", kRoyal), payName("Bet", "есть игра", kRoyal), "Размер ставки, Bet Flop"}},
      {"casino hold'em with a Blind and an exchange", casinoWithBlindAndExchanges.resultRange(), -6.5,
       {"Размер ставки, Blind", "Размер ставки, Bet Flop", "Стоимость обмена, 1 карта"}, 102,
       {payName("Ante", "есть игра", kRoyal), payName("Bet", "есть игра", kRoyal), "Размер ставки, Bet Flop"}},
      {"casino hold'em, the dealer's no game costs 500", casinoNoGameLoses.resultRange(), -500,
       {payName("Ante", "нет игры", kHighCard)}, 102,
       {payName("Ante", "есть игра", kRoyal), payName("Bet", "есть игра", kRoyal), "Размер ставки, Bet Flop"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.range.lowest, c.lowest);
    EXPECT_EQ(c.range.lowestFields, c.lowestFields);
    EXPECT_EQ(c.range.highest, c.highest);
    EXPECT_EQ(c.range.highestFields, c.highestFields);
    EXPECT_NO_THROW(ps::RequireWithinRules(c.lowest, c.range));
    EXPECT_NO_THROW(ps::RequireWithinRules(c.highest, c.range));
    EXPECT_THROW(ps::RequireWithinRules(c.lowest - 0.01, c.range), ps::ComputationStopped);
    EXPECT_THROW(ps::RequireWithinRules(c.highest + 0.01, c.range), ps::ComputationStopped);
  }
}

// The range works out each stake's result itself, to name the fields that
// set a bound; it must agree with the pays the passes use. Under pay tables
// with negative and extreme pays, a Blind, minimum games apart and a cap,
// every showdown paid by HoldemPayoff at no bet and at the whole stake lies
// inside the range made of those two stakes, and its bounds are reached.
TEST(ResultRange, HoldsEveryShowdownThePaysGive) {
  const ps::PayoffRules defaults = ps::DefaultHoldemSettings().payoff;
  ps::PayoffRules negative = defaults;
  negative.betPays[9] = -1e6;
  negative.antePaysNoGame[0] = -500;
  negative.antePaysGame[3] = -2;
  ps::PayoffRules winsLose = defaults;  // a tie, which returns every stake, is the best result
  winsLose.betPays.fill(-5);
  winsLose.antePaysGame.fill(-5);
  winsLose.antePaysNoGame.fill(-3);
  ps::PayoffRules blindAndCap = defaults;  // the lost Blind the worst result, the cap the best
  blindAndCap.blindStake = 50;
  blindAndCap.blindPaysGame[10] = 1e6;
  blindAndCap.blindPaysNoGame[5] = -40;
  blindAndCap.maxPayout = 1000;
  // Each stake's own minimum game decides the best result: the Ante always
  // in play (its 900 never paid), the Blind's 700 paid below 9-9 while the
  // Bet is returned there.
  ps::PayoffRules minimumGames = defaults;
  minimumGames.blindStake = 1;
  minimumGames.blindPaysNoGame[10] = 700;
  minimumGames.antePaysNoGame[10] = 900;
  minimumGames.anteThreshold = ps::DealerLevelValue(0);
  minimumGames.blindThreshold = ps::DealerLevelValue(9);
  minimumGames.betThreshold = ps::DealerLevelValue(ps::kHighestLevel);
  const struct {
    const char* name;
    ps::PayoffRules rules;
    double stake;
  } cases[] = {
      {"casino hold'em", defaults, 2},
      {"Omaha", ps::DefaultOmahaSettings().payoff, 2},
      {"negative pays", negative, 100},
      {"every win paid negatively", winsLose, 2},
      {"a Blind of 50, capped", blindAndCap, 1.5},
      {"minimum games apart", minimumGames, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ps::ResultRange range;
    range.offerShowdowns(c.rules, 0, {});
    range.offerShowdowns(c.rules, c.stake, {"Bet"});
    const ps::HoldemPayoff payoff(c.rules);
    double lowest = 1e300, highest = -1e300;
    for (double stake : {0.0, c.stake})
      for (int outcome = 0; outcome < ps::kOutcomes; ++outcome)
        for (int level = 0; level < ps::kDealerLevels; ++level)
          for (int k = 0; k < ps::kHandCategories; ++k) {
            const double result = payoff(k, level, outcome, stake);
            lowest = std::min(lowest, result), highest = std::max(highest, result);
          }
    EXPECT_DOUBLE_EQ(range.lowest, lowest);
    EXPECT_DOUBLE_EQ(range.highest, highest);
  }
}

// A figure outside the range stops the computation, naming the fields that
// set the bound it passed.
TEST(ResultRange, TheStopNamesTheFields) {
  ps::OmahaSettings s = ps::DefaultOmahaSettings();
  s.payoff.betPays[9] = -1e6;
  try {
    ps::RequireWithinRules(-2e6, ps::OmahaResultRange(s));
    ADD_FAILURE() << "no stop";
  } catch (const ps::ComputationStopped& e) {
    EXPECT_EQ(std::string(e.what()),
              "Ошибка выборки превышает сам результат: МО -2000000.000 антэ на руку, а по правилам рука теряет не "
              "больше 1999950 антэ («Выплаты по ставке Ante, есть игра, с-флеш», «Выплаты по ставке Bet, есть "
              "игра, с-флеш», «Bet») и выигрывает не больше 102 антэ («Выплаты по ставке Ante, есть игра, роял», "
              "«Выплаты по ставке Bet, есть игра, роял», «Bet»). Уменьшите ставки.");
  }
}

// --- whole computations on the ranks 9 .. A, one suit sample a pattern ------------------

const std::string kNineToAce =
    "text 1220 \"0\"\ntext 1221 \"0\"\ntext 1223 \"0\"\ntext 1224 \"0\"\n"
    "text 1225 \"0\"\ntext 1227 \"0\"\ntext 1228 \"0\"\n";

// The results dialog's МО, СКО and bet share as shown, or the message
// that stopped the computation.
struct ShownFigures {
  std::string expectedValue, deviation, betShare, stop;
};
ShownFigures computeFigures(const char* menu, const std::string& actions, int seed) {
  const pstest::ScriptRun r = pstest::runScript(std::string("menu \"") + menu + "\"\n" + kNineToAce + actions +
                                                    "press 1006\ndump 1005 1408 1063\n",
                                                "--seed " + std::to_string(seed));
  EXPECT_EQ(r.status, 0) << r.err;
  ShownFigures f;
  if (const std::size_t at = r.out.find("message \""); at != std::string::npos)
    f.stop = r.out.substr(at, r.out.find('\n', at) - at);
  const auto controls = pstest::dumpedControls(r.out + "\n", "dialog 12");
  f.expectedValue = pstest::dumpedText(controls, 1005);
  f.deviation = pstest::dumpedText(controls, 1408);
  f.betShare = pstest::dumpedText(controls, 1063);
  return f;
}

// Pays under which every hand is better folded: the results say so (no
// bet, no spread), and the expected value is the ante lost, exactly. The
// always-bet mean plus the fold gain of a pass sampled apart showed here
// -195.254 and -148.898 (casino hold'em) and -12.056 and -51.054 (Omaha).
TEST(HoldemOmahaFigures, FoldingEveryHandLosesTheAnte) {
  const struct {
    const char* menu;
    const char* pays;
  } cases[] = {
      {"&техас", "text 1396 \"-1000\"\n"},  // every Bet pay
      {"&техас", "text 1321 \"-1000\"\n"},  // every Ante pay
      {"&омаха", "text 1396 \"-1000\"\n"},
      {"&омаха", "text 1321 \"-1000\"\n"},
      {"&омаха", "text 1396 \"-1e6\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.menu) + " " + c.pays);
    const ShownFigures f = computeFigures(c.menu, c.pays, 1);
    EXPECT_EQ(f.stop, "");
    EXPECT_EQ(f.betShare, "0.000");
    EXPECT_EQ(f.deviation, "0.000");
    EXPECT_EQ(f.expectedValue, "-100.000");
  }
}

// A worse pay for a straight flush never raises the expected value beyond
// its sampling error, here about 2 % of the ante with the default pays and
// 5 % with this one (the spread over seeds): on the same seed it may not
// rise by more than 15. The always-bet mean plus the fold gain of a pass
// sampled apart showed Omaha at 254.832 against 99.333 on seed 1.
TEST(HoldemOmahaFigures, AWorsePayNeverRaisesTheFigure) {
  for (const char* menu : {"&техас", "&омаха"})
    for (int seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(std::string(menu) + " seed " + std::to_string(seed));
      const ShownFigures usual = computeFigures(menu, "", seed);
      const ShownFigures worse = computeFigures(menu, "text 1397 \"-1000\"\n", seed);
      ASSERT_FALSE(usual.expectedValue.empty());
      ASSERT_FALSE(worse.expectedValue.empty()) << worse.stop;
      EXPECT_LE(std::stod(worse.expectedValue), std::stod(usual.expectedValue) + 15);
    }
}

// A straight flush that costs 10^6 antes a unit of the Bet, the Bet made
// blind: a hand can lose two million antes, so a mean loss of 5504 antes is
// sound and shown (too wide for the МО field, which fills with asterisks);
// a loss of 55 antes a hand at 10^4 reads in full. The range check of a
// loss of at most three antes stopped both.
TEST(HoldemOmahaFigures, ALossTheNegativePaysAllowIsShown) {
  const struct {
    const char* pay;
    const char* expectedValue;
  } cases[] = {{"-1e6", "**********"}, {"-1e4", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pay);
    const ShownFigures f = computeFigures("&омаха", std::string("check 1085 on\ntext 1397 \"") + c.pay + "\"\n", 1);
    EXPECT_EQ(f.stop, "");
    EXPECT_EQ(f.betShare, "100.000");
    ASSERT_FALSE(f.deviation.empty());
    EXPECT_GT(std::stod(f.deviation), 100);
    if (*c.expectedValue) {
      EXPECT_EQ(f.expectedValue, c.expectedValue);
    } else {
      EXPECT_LT(std::stod(f.expectedValue), -300);
    }
  }
}

}  // namespace
