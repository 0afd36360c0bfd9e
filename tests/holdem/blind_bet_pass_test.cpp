// The always-bet pass against references written here: the dealer's hands
// against an exact count of all seven-card hands, and the value of always
// making the first bet against a plain Monte Carlo game of each rule preset.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "holdem/holdem_dialog.h"
#include "holdem/holdem_solver.h"
#include "platform/dialog.h"
#include "reference.h"
#include "shared_table.h"

namespace {

using hetest::Card;

constexpr int kThreads = 8;

const ps::RankPatternValues& table() { return hetest::sharedTable(); }

ps::BlindBetFigures runPass(const ps::HoldemSettings& s, std::uint64_t seed) {
  return ps::RunBlindBetPass(s, table(), seed, kThreads);
}

// The settings of a rule preset as the dialog gives them, the first bet made blind.
ps::HoldemSettings presetSettings(int item) {
  ps::Dialog d;
  EXPECT_TRUE(d.init(ps::holdem::kSettingsDialog));
  ps::PrepareHoldemSettings(d);
  EXPECT_EQ(d.userSelect(ps::holdem::kVariant, item), ps::UserResult::Ok);
  EXPECT_EQ(d.userCheck(ps::holdem::kBlindBet, true), ps::UserResult::Ok);
  ps::HoldemSettings s;
  EXPECT_EQ(ps::ReadHoldemSettings(d, s), "");
  return s;
}

// --- the dealer's seven cards, counted exactly ---------------------------------

// The category of a flush whose suit holds the ranks of `ranks` (5..7 of them).
int flushCategory(const std::vector<int>& ranks) {
  auto has = [&](int r) { return std::find(ranks.begin(), ranks.end(), r == 1 ? 14 : r) != ranks.end(); };
  for (int top = 14; top >= 5; --top) {
    bool run = true;
    for (int r = top; r > top - 5; --r) run = run && has(r);
    if (run) return top == 14 ? 10 : 9;
  }
  return 6;
}

// Seven-card hands of a 52-card deck by category: every multiset of ranks,
// its suit assignments split into those with five or more cards of one suit
// (valued as that flush) and the rest (valued by the ranks).
std::array<double, 11> sevenCardCategoryCounts() {
  constexpr int kChoose4[5] = {1, 4, 6, 4, 1};
  constexpr int kChoose3[5] = {1, 3, 3, 1, 0};
  std::array<double, 11> counts{};
  hetest::forEachSevenRanks([&](const std::array<int, 7>& r) {
    std::array<int, 15> n{};
    for (int x : r) ++n[x];
    std::vector<int> distinct;
    double all = 1;
    for (int x = 2; x <= 14; ++x) {
      if (n[x] == 0) continue;
      distinct.push_back(x);
      all *= kChoose4[n[x]];
    }
    // Suit assignments with the ranks of F in one suit s (4 ways).
    double flushes = 0;
    const int m = static_cast<int>(distinct.size());
    for (int subset = 0; subset < (1 << m); ++subset) {
      std::vector<int> F;
      double ways = 4;
      for (int i = 0; i < m; ++i) {
        const int c = n[distinct[i]];
        if (subset & (1 << i)) {
          F.push_back(distinct[i]);
          ways *= kChoose3[c - 1];
        } else {
          ways *= kChoose3[c];
        }
      }
      if (F.size() < 5 || ways == 0) continue;
      counts[flushCategory(F)] += ways;
      flushes += ways;
    }
    counts[static_cast<int>(hetest::sevenCardValue(hetest::withoutFlush(r)) / 100)] += all - flushes;
  });
  return counts;
}

// The casino game with the first bet made blind; one suit sample.
ps::HoldemSettings casinoHoldem() { return presetSettings(1); }

TEST(HoldemBlindBetPassSlow, DealerHandsAgreeWithAnExactCount) {
  const std::array<double, 11> exact = sevenCardCategoryCounts();
  double total = 0;
  for (double c : exact) total += c;
  ASSERT_EQ(total, 133784560.0);  // C(52, 7)
  EXPECT_EQ(exact[9] + exact[10], 41584.0);
  EXPECT_EQ(exact[6], 4047644.0);

  const ps::BlindBetFigures f = runPass(casinoHoldem(), 3);
  double sum = 0;
  for (int c = 0; c < 11; ++c) {
    EXPECT_NEAR(100 * f.dealerCategoryProbabilities[c], 100 * exact[c] / total, 0.02) << "category " << c;
    sum += f.dealerCategoryProbabilities[c];
  }
  EXPECT_NEAR(sum, 1.0, 1e-12);
}

TEST(HoldemBlindBetPassSlow, NoGameShareIsStableAcrossSeeds) {
  double low = 1, high = 0;
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    const double share = runPass(casinoHoldem(), seed).noGameProbability;
    low = std::min(low, share);
    high = std::max(high, share);
  }
  EXPECT_LT(100 * (high - low), 0.02);
  // A dealer below a pair of fours: high card, ace-king, or a pair of 2s or 3s.
  EXPECT_NEAR(100 * low, 24.22, 0.02);
}

// --- a plain Monte Carlo game -----------------------------------------------

// A rule preset as the casino plays it: the player's result of one deal,
// in antes, from the player's and the dealer's seven-card values.
struct Game {
  const char* name;
  ps::HoldemSettings settings;  // the same rules for the pass
  double (*result)(double player, double dealer);
};

int category(double value) { return static_cast<int>(value / 100); }

// Casino hold'em: ante 1, a bet of 2 on the flop. A dealer below a pair of
// fours pays the ante by the table and returns the bet; otherwise a win pays
// the ante by the table and the bet even, a loss loses both.
double casinoResult(double p, double d) {
  static const double antePays[11] = {1, 1, 1, 1, 1, 1, 2, 3, 10, 20, 100};
  const bool qualifies = d >= 204;
  if (!qualifies) return antePays[category(p)];
  if (p > d) return antePays[category(p)] + 2;
  return p < d ? -3 : 0;
}

// Ultimate hold'em: ante 1, blind 1, a bet of 4 before the flop. The bet
// always plays even; the ante plays even against a dealer with a pair or
// better and pushes otherwise; the blind pays by its table on a win with a
// straight or better, pushes on a smaller win and is lost on a loss.
double ultimateResult(double p, double d) {
  static const double blindPays[11] = {0, 0, 0, 0, 0, 1, 1.5, 3, 10, 50, 500};
  const double ante = d >= 202 ? 1 : 0;
  if (p > d) return 4 + ante + blindPays[category(p)];
  return p < d ? -4 - ante - 1 : 0;
}

// Hold'em bonus: ante 1, a bet of 2 before the flop; the dealer always
// plays; a win pays the bet even and the ante only with a straight or
// better (else it pushes).
double bonusResult(double p, double d) {
  if (p > d) return 2 + (category(p) >= 5 ? 1 : 0);
  return p < d ? -3 : 0;
}

std::vector<Game> presets() {
  return {{"casinoholdem", presetSettings(1), casinoResult},
          {"ultimateholdem", presetSettings(2), ultimateResult},
          {"holdembonus", presetSettings(3), bonusResult}};
}

// The mean result of `deals` deals of a shuffled deck, its deviation and
// their standard errors.
struct MonteCarlo {
  double mean, deviation, meanError, deviationError;
};

MonteCarlo playDeals(const Game& game, int deals, std::uint32_t seed) {
  std::array<double, kThreads> s1{}, s2{}, s3{}, s4{};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      std::mt19937_64 random(seed * 1000 + t);
      std::array<Card, 52> deck;
      for (int i = 0; i < 52; ++i) deck[i] = {2 + i / 4, 1 + i % 4};
      for (int n = t; n < deals; n += kThreads) {
        for (int i = 0; i < 9; ++i) std::swap(deck[i], deck[i + random() % (52 - i)]);
        // Cards 0, 1 the player's, 2, 3 the dealer's, 4 .. 8 the board.
        std::array<Card, 7> player{deck[0], deck[1], deck[4], deck[5], deck[6], deck[7], deck[8]};
        std::array<Card, 7> dealer{deck[2], deck[3], deck[4], deck[5], deck[6], deck[7], deck[8]};
        const double x = game.result(hetest::sevenCardValue(player), hetest::sevenCardValue(dealer));
        s1[t] += x;
        s2[t] += x * x;
        s3[t] += x * x * x;
        s4[t] += x * x * x * x;
      }
    });
  for (auto& t : threads) t.join();
  double m1 = 0, m2 = 0, m4 = 0;
  for (int t = 0; t < kThreads; ++t) m1 += s1[t], m2 += s2[t], m4 += s4[t];
  m1 /= deals, m2 /= deals, m4 /= deals;
  const double variance = m2 - m1 * m1;
  MonteCarlo mc;
  mc.mean = m1;
  mc.deviation = std::sqrt(variance);
  mc.meanError = std::sqrt(variance / deals);
  // The second moment's error carries the deviation's (the mean's share is small).
  mc.deviationError = std::sqrt((m4 - m2 * m2) / deals) / (2 * mc.deviation);
  return mc;
}

TEST(HoldemBlindBetPassSlow, EachPresetAgreesWithAMonteCarloGame) {
  for (const Game& game : presets()) {
    SCOPED_TRACE(game.name);
    const ps::BlindBetFigures f = runPass(game.settings, 5);
    const MonteCarlo mc = playDeals(game, 2000000, 17);
    // The pass's own error (its suits are sampled) is far below the game's.
    EXPECT_NEAR(f.blindBetValue, mc.mean, 4 * mc.meanError);
    EXPECT_NEAR(f.standardDeviation, mc.deviation, 4 * mc.deviationError);
  }
}

}  // namespace
