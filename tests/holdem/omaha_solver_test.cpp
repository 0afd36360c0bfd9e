// The Omaha passes against the game played with real cards: the always-bet
// pass against a plain simulation, the dealer's categories against an exact
// count, the value of betting against a count of every turn, river and
// dealer hand.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <memory>
#include <thread>

#include "omaha/omaha_pass_tools.h"
#include "omaha/omaha_solver.h"
#include "omaha_game.h"

namespace {

using omahatest::deckOf;
using omahatest::settingsWithDeck;

const ps::OmahaHandValues& values() {
  static const auto v = std::make_unique<ps::OmahaHandValues>(4);
  return *v;
}

int threads() { return static_cast<int>(std::max(2u, std::thread::hardware_concurrency())); }

// The one-box deviation of a pass's result.
template <class Figures>
double deviation(const Figures& f) {
  return std::sqrt(f.moment - f.value * f.value);
}

// What folding adds to always betting, antes per flop situation: the
// chosen value's mean less the always-bet value's (exactly 0 where nothing
// is folded, the two sums then being made of the same terms).
double foldGain(const ps::OmahaFlopFigures& f) {
  return (f.betAndChoice.wV - f.betAndChoice.wA) / f.betAndChoice.w;
}

// Combined standard errors apart, at most.
constexpr double kErrors = 4.0;

// The spread of a pass's figure over seeds: its standard error.
template <class Figure>
omahatest::SampleFigures overSeeds(int seeds, Figure figure) {
  omahatest::Moments m;
  for (int seed = 1; seed <= seeds; ++seed) m.add(figure(static_cast<std::uint64_t>(seed)));
  omahatest::SampleFigures f = m.figures();
  f.meanError = f.deviation;  // one run's error
  return f;
}

// A deck of the ranks 9 .. A: the pass enumerates few patterns and the
// simulation deals the same cards.
TEST(OmahaPasses, AlwaysBetMatchesASimulationOnAShortDeck) {
  const ps::OmahaSettings s = settingsWithDeck(9);
  const ps::OmahaSolver solver(s, values());
  const auto value = overSeeds(4, [&](std::uint64_t seed) { return solver.blindBetPass(seed, threads()).value; });
  const ps::OmahaBlindFigures pass = solver.blindBetPass(1, threads());
  const omahatest::SampleFigures sim = omahatest::simulateAlwaysBet(s, deckOf(9), 400000, 5);
  const double error = std::hypot(sim.meanError, value.meanError);
  EXPECT_NEAR(value.mean, sim.mean, kErrors * error) << "simulated " << sim.mean << " +- " << sim.meanError;
  EXPECT_NEAR(deviation(pass), sim.deviation, kErrors * sim.deviationError);
}

// The always-bet pass of a deck of the ranks low .. A with the dialog's
// other defaults.
ps::OmahaBlindFigures alwaysBet(int low) {
  return ps::OmahaSolver(settingsWithDeck(low), values()).blindBetPass(3, threads());
}

// The dealer's categories of the always-bet pass against the exact count
// of eight-card deals; the shares add up to one.
void expectDealerShares(const ps::OmahaBlindFigures& pass, int low, double tolerance) {
  const std::array<double, 11> exact = omahatest::exactCategoryShares(low);
  double sum = 0;
  for (int c = 0; c < 11; ++c) {
    EXPECT_NEAR(pass.dealerCategoryShare[c], exact[c], tolerance) << "category " << c;
    sum += pass.dealerCategoryShare[c];
  }
  EXPECT_NEAR(sum, 1.0, 1e-12);
}

TEST(OmahaPasses, DealerCategoriesMatchAnExactCountOnAShortDeck) { expectDealerShares(alwaysBet(9), 9, 0.002); }

// The full deck (one pass for both checks): the value and deviation
// against a simulation of 4 million deals, the dealer's categories against
// the exact count to 0.02 percentage points.
TEST(OmahaPassesSlow, AlwaysBetOnTheFullDeck) {
  const ps::OmahaBlindFigures pass = alwaysBet(2);
  const omahatest::SampleFigures sim =
      omahatest::simulateAlwaysBet(ps::DefaultOmahaSettings(), deckOf(2), 1000000, 11, 4);
  // The pass's own spread over seeds is below 0.0001 antes.
  EXPECT_NEAR(pass.value, sim.mean, kErrors * std::hypot(sim.meanError, 1e-4));
  EXPECT_NEAR(deviation(pass), sim.deviation, kErrors * sim.deviationError);
  expectDealerShares(pass, 2, 0.0002);
}

// Smaller pays of the straight flush and the royal keep the noise of the
// sampled suits small on a short deck, where they are frequent.
ps::OmahaSettings withSmallTopPays(ps::OmahaSettings s) {
  s.payoff.antePaysGame[9] = s.payoff.antePaysNoGame[9] = 5;
  s.payoff.antePaysGame[10] = s.payoff.antePaysNoGame[10] = 10;
  return s;
}

// Every card of the short deck 9 .. A but `kept`.
std::vector<int> allBut(const std::vector<int>& kept) {
  std::vector<int> cards;
  for (int c : deckOf(9))
    if (std::find(kept.begin(), kept.end(), c) == kept.end()) cards.push_back(c);
  return cards;
}

// The value of betting with known hole cards and flop, some cards gone:
// the mean over seeds against the mean result of every turn, river and
// dealer hand from the cards left.
TEST(OmahaPasses, BetValueMatchesACountOfEveryDeal) {
  const ps::OmahaSettings s = withSmallTopPays(settingsWithDeck(9));
  const ps::OmahaSolver solver(s, values());
  struct Case {
    std::array<int, 6> cards;  // hole cards, flop
    std::vector<int> gone;
  } cases[] = {
      {{141, 131, 92, 121, 111, 103}, {}},          // a flush draw with two hole cards of the suit
      {{141, 132, 93, 124, 112, 101}, {}},          // a rainbow flop
      {{101, 102, 93, 104, 134, 141}, {}},          // trips of tens, the flop's suits all different
      {{121, 122, 91, 123, 134, 142}, {144, 133}},  // a set, two cards of other boxes out
      {{91, 101, 111, 121, 131, 92}, {}},            // a straight and a straight flush draw
      // Other boxes took all but five cards: the turn, river and dealer.
      {{91, 101, 111, 121, 131, 92}, allBut({91, 101, 111, 121, 131, 92, 93, 112, 134, 143, 104})},
  };
  for (const Case& c : cases) {
    std::vector<int> left;
    for (int card : deckOf(9))
      if (std::find(c.cards.begin(), c.cards.end(), card) == c.cards.end() &&
          std::find(c.gone.begin(), c.gone.end(), card) == c.gone.end())
        left.push_back(card);
    omahatest::Moments exact;
    const int n = static_cast<int>(left.size());
    for (int t = 0; t < n; ++t)
      for (int r = t + 1; r < n; ++r)
        for (int x = 0; x < n; ++x)
          for (int y = x + 1; y < n; ++y)
            for (int z = y + 1; z < n; ++z) {
              if (x == t || x == r || y == t || y == r || z == t || z == r) continue;
              const int board[5] = {c.cards[3], c.cards[4], c.cards[5], left[t], left[r]};
              const int dealer[3] = {left[x], left[y], left[z]};
              exact.add(omahatest::showdownResult(s, c.cards.data(), dealer, board));
            }
    const omahatest::SampleFigures e = exact.figures();
    const auto value = overSeeds(8, [&](std::uint64_t seed) { return solver.betValue(c.cards, c.gone, seed).value; });
    const auto moment = overSeeds(8, [&](std::uint64_t seed) { return solver.betValue(c.cards, c.gone, seed).moment; });
    EXPECT_NEAR(value.mean, e.mean, kErrors * value.meanError / std::sqrt(8.0) + 1e-12) << c.cards[0];
    const double exactMoment = e.deviation * e.deviation + e.mean * e.mean;
    EXPECT_NEAR(moment.mean, exactMoment, kErrors * moment.meanError / std::sqrt(8.0) + 1e-12) << c.cards[0];
  }
}

// The showdown results by category and outcome come from the hold'em
// payoff: the bet at its size, the pays capped; the dealer qualifies from
// the lowest hand of the minimum game up.
TEST(OmahaPasses, ShowdownResultsAndQualifier) {
  ps::OmahaSettings s = ps::DefaultOmahaSettings();
  s.bet = 1.5;
  s.payoff.betPays[9] = 40;
  s.payoff.maxPayout = 50;
  struct Case {
    int item;
    double lowest, highestBelow;  // the lowest qualifying hand, the highest below it
  } cases[] = {{2, 114.13040302, 14.12111009}, {8, 207.040302, 206.141312}, {15, 214.040302, 213.141211}};
  for (const Case& c : cases) {
    s.payoff.betThreshold = s.payoff.anteThreshold = ps::MinGameThreshold(c.item);
    const ps::OmahaSolver solver(s, values());
    const ps::HandOrder q = solver.qualifyingOrder();
    EXPECT_NEAR(values().valueOf(q), c.lowest, 1e-9) << c.item;
    EXPECT_NEAR(values().valueOf(static_cast<ps::HandOrder>(q - 1)), c.highestBelow, 1e-9) << c.item;
  }
  s.payoff.betThreshold = s.payoff.anteThreshold = 0;  // "x": every dealer qualifies
  EXPECT_EQ(ps::OmahaSolver(s, values()).qualifyingOrder(), 0);
  s.payoff.betThreshold = s.payoff.anteThreshold = ps::MinGameThreshold(8);
  const ps::OmahaSolver solver(s, values());
  using ps::omaha_detail::kNoGame;
  struct Result {
    int category, outcome;
    double value;
  } results[] = {
      {2, ps::Lose, -2.5},          {2, ps::Tie, 0},           {2, ps::Win, 1 + 1.5},  {2, kNoGame, 1},
      {7, ps::Win, 2 + 1.5},        {9, ps::Win, 50},  // 50 + 40 * 1.5, capped
      {10, kNoGame, 50},            {0, ps::Lose, -2.5},
  };
  for (const Result& r : results) EXPECT_EQ(solver.results(r.category)[r.outcome], r.value) << r.category;
}

// The progress counter: each first hole rank once, in order.
TEST(OmahaPasses, ProgressCounterInOrder) {
  const ps::OmahaSolver solver(settingsWithDeck(9), values());
  std::vector<int> ranks;
  ps::OmahaPassHooks hooks;
  hooks.firstRank = [&](int rank) { ranks.push_back(rank); };
  solver.run(true, true, 1, 3, 4, hooks);
  EXPECT_EQ(ranks, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

// A seed gives the same figures on any number of threads.
TEST(OmahaPassesHeavy, FiguresDoNotDependOnTheThreads) {
  const ps::OmahaSolver solver(settingsWithDeck(9), values());
  const ps::OmahaBlindFigures b1 = solver.blindBetPass(17, 1), b4 = solver.blindBetPass(17, 4);
  EXPECT_EQ(b1.value, b4.value);
  EXPECT_EQ(b1.moment, b4.moment);
  EXPECT_EQ(b1.dealerCategoryShare, b4.dealerCategoryShare);
  EXPECT_EQ(b1.meanVariance, b4.meanVariance);
  const ps::OmahaFlopFigures f1 = solver.flopDecisionPass(3, 17, 1), f4 = solver.flopDecisionPass(3, 17, 4);
  EXPECT_EQ(f1.betAndChoice, f4.betAndChoice);
  EXPECT_EQ(f1.foldShare, f4.foldShare);
  EXPECT_EQ(f1.moment, f4.moment);
  EXPECT_NE(foldGain(solver.flopDecisionPass(3, 18, 4)), foldGain(f4));
}

// A bet of nothing never loses more than the ante: nothing is folded (a
// bet worth exactly the ante is made), and the deviation is that of always
// betting.
TEST(OmahaPasses, ABetOfNothingIsNeverFolded) {
  ps::OmahaSettings s = withSmallTopPays(settingsWithDeck(9));
  s.bet = 0;
  const ps::OmahaSolver solver(s, values());
  const ps::OmahaFlopFigures f = solver.flopDecisionPass(1, 5, threads());
  EXPECT_EQ(f.foldShare, 0.0);
  EXPECT_EQ(foldGain(f), 0.0);
  EXPECT_NEAR(deviation(f), deviation(solver.blindBetPass(5, threads())), 0.05);
}

// Without pays the player only loses when he bets: he folds where the
// dealer wins more than a third of the time, and gains by it.
TEST(OmahaPasses, FoldingWhereBettingLosesMore) {
  ps::OmahaSettings s = settingsWithDeck(9);
  s.payoff.betPays.fill(0);
  s.payoff.antePaysNoGame.fill(0);
  s.payoff.antePaysGame.fill(0);
  const ps::OmahaSolver solver(s, values());
  const ps::OmahaFlopFigures f = solver.flopDecisionPass(1, 5, threads());
  EXPECT_GT(f.foldShare, 0.05);
  EXPECT_LT(f.foldShare, 0.95);
  EXPECT_GT(foldGain(f), 0.0);
  // Eight boxes on a deck of 32 cards: 21 cards out, all five left dealt.
  const ps::OmahaSolver tight(settingsWithDeck(7), values());
  const ps::OmahaFlopFigures eight = tight.flopDecisionPass(8, 5, threads());
  EXPECT_GT(eight.totalWeight, 0.0);
  EXPECT_GT(deviation(eight), 0.0);
}

}  // namespace
