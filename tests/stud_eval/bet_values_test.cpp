// The best Bet of a plain count found at an end of the range: wherever it
// is told, it must be the Bet (and, to the last bit, the value) a loop over
// every Bet finds, the first of the highest values; near a flat value, a
// capped win or pays that fall it must not be told.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "stud_eval/dealer_outcomes.h"

namespace ps {
namespace {

struct Range {
  int minBet, maxBet;
};

struct PayTable {
  CategoryPays pays[11];  // by Bet 0..10
};

// Win pays of every category Bet x step + 1 (as the exchanges form them).
PayTable linearPays(double step) {
  PayTable t;
  for (int bet = 0; bet <= 10; ++bet)
    for (int c = 0; c < 11; ++c) t.pays[bet][c] = bet * step + 1;
  return t;
}

struct LoopBest {
  int bet = -1;
  double value = -999;
};

// The loop the exchanges ran: the first Bet, then each that raises the value.
LoopBest loopBest(const dealer::BetValues& v, const PayTable& t, Range r) {
  LoopBest best;
  for (int bet = r.minBet; bet <= r.maxBet; ++bet) {
    const double value = v.at(bet, t.pays[bet], 0.0);
    if (value > best.value) {
      best.value = value;
      best.bet = bet;
    }
  }
  return best;
}

int endBest(const dealer::BetValues& v, const PayTable& t, Range r) {
  double least = t.pays[r.minBet + 1][v.category] - t.pays[r.minBet][v.category], most = least;
  for (int bet = r.minBet + 1; bet < r.maxBet; ++bet) {
    least = std::min(least, t.pays[bet + 1][v.category] - t.pays[bet][v.category]);
    most = std::max(most, t.pays[bet + 1][v.category] - t.pays[bet][v.category]);
  }
  return v.monotoneBest(r.minBet, r.maxBet, t.pays[r.minBet][v.category], t.pays[r.maxBet][v.category], least, most);
}

// Checks one count; returns whether the end was told.
bool checkOne(const dealer::BetValues& v, const PayTable& t, Range r) {
  const LoopBest loop = loopBest(v, t, r);
  const int end = endBest(v, t, r);
  if (end < 0) return false;
  EXPECT_EQ(end, loop.bet) << "lossTerm " << v.lossTerm << " wins " << v.wins << " Bets " << r.minBet << ".."
                           << r.maxBet;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(v.at(end, t.pays[end], 0.0)), std::bit_cast<std::uint64_t>(loop.value));
  return true;
}

dealer::BetValues plainCount(double lossTerm, double noGameTerm, double wins, double doublePay, int anteNotPaid) {
  dealer::BetValues v;
  v.lossTerm = lossTerm;
  v.noGameTerm = noGameTerm;
  v.wins = wins;
  v.doublePay = doublePay;
  v.maxPayout = 1e9;
  v.anteNotPaid = anteNotPaid;
  v.category = 3;
  return v;
}

// Random counts and pays over ranges of three Bets and more: the ends are
// told for most of them and each agrees with the loop.
TEST(BetValuesTest, AnEndToldIsTheLoopsBest) {
  std::uint64_t x = 0x9E3779B97F4A7C15ull;
  auto unit = [&] {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return static_cast<double>(x >> 11) / 9007199254740992.0;
  };
  const Range ranges[] = {{1, 10}, {0, 10}, {1, 3}, {2, 6}, {4, 10}};
  const double steps[] = {1, 2, 3.5, 0.5, 0.1, 0};
  int told = 0, counts = 0;
  for (int i = 0; i < 20000; ++i) {
    const double wins = unit();
    const double losses = unit() * (1 - wins);
    const dealer::BetValues v =
        plainCount(0.3 * unit() - losses, unit() - 0.5, wins, i % 3 == 0 ? 5 * unit() : 0.0, i % 2);
    const PayTable t = linearPays(steps[i % 6]);
    told += checkOne(v, t, ranges[i % 5]) ? 1 : 0;
    ++counts;
  }
  EXPECT_GT(told, counts * 3 / 4);
}

// A value flat in the Bet to within its rounding, a win the cap may reach,
// pays that fall with the Bet: no end is told, every Bet is priced.
TEST(BetValuesTest, NoEndWhereTheValueMayNotBeMonotone) {
  const Range range{1, 10};
  struct Case {
    const char* what;
    dealer::BetValues v;
    PayTable t;
  };
  std::vector<Case> cases;
  // Losses per Bet that the wins' pay growth makes up exactly, and to a
  // few units of the last bit.
  for (double wins : {0.37, 0.5, 0.123456789}) {
    const double step = 2;
    cases.push_back({"flat", plainCount(-step * wins, 0.25, wins, 0.0, 1), linearPays(step)});
    cases.push_back({"flat by a hair", plainCount(-step * wins * (1 + 1e-14), 0.25, wins, 0.0, 0), linearPays(step)});
  }
  dealer::BetValues capped = plainCount(-0.1, 0.0, 0.6, 3.0, 0);
  capped.maxPayout = 12;  // the largest Bets' wins are capped
  cases.push_back({"capped", capped, linearPays(2)});
  PayTable falling = linearPays(1);
  falling.pays[6][3] = falling.pays[5][3] - 0.5;
  cases.push_back({"falling pays", plainCount(0.1, 0.0, 0.5, 0.0, 0), falling});
  for (const Case& c : cases) {
    EXPECT_EQ(endBest(c.v, c.t, range), -1) << c.what;
    // And the loop still finds its own best.
    EXPECT_GE(loopBest(c.v, c.t, range).bet, range.minBet) << c.what;
  }
}

// Clear slopes: the last Bet where every Bet pays more than it risks, the
// first where it risks more.
TEST(BetValuesTest, ClearSlopesTellTheEnds) {
  const Range range{1, 10};
  EXPECT_EQ(endBest(plainCount(-0.2, 0.1, 0.5, 0.0, 1), linearPays(2), range), 10);
  EXPECT_EQ(endBest(plainCount(-0.8, 0.1, 0.1, 0.0, 1), linearPays(2), range), 1);
  EXPECT_EQ(endBest(plainCount(-0.2, 0.1, 0.5, 0.0, 1), linearPays(2), {3, 3}), -1);  // a single Bet
}

}  // namespace
}  // namespace ps
