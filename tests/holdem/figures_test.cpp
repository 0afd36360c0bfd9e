// The expected value of casino hold'em (a bet or a fold on the flop alone)
// and Omaha: the decision pass's own mean, with the always-bet pass's mean
// as a control variate where that lowers the sampling error.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "../support/script_runner.h"
#include "holdem/holdem_control_variate.h"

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
  auto value = [&](int id) {
    const auto it = controls.find(id);
    if (it == controls.end()) return std::string();
    const std::string& line = it->second;
    const std::size_t open = line.find('"');
    return line.substr(open + 1, line.rfind('"') - open - 1);
  };
  f.expectedValue = value(1005);
  f.deviation = value(1408);
  f.betShare = value(1063);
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

}  // namespace
