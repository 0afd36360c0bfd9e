// The drawing dealer ("дро-покер") against a simulation of his draw: the
// dealer's five cards are dealt at random from the cards the player has not
// seen, he keeps and draws by his rule, card by card, and his final hand is
// judged the way the evaluator values it (a pat straight 500, a flush 600, a
// pat straight flush beaten by nothing, a straight flush he draws beaten by
// any value above 900; a pair below the qualifier, or no pair, is no game).
//
// The evaluator counts the same draw in closed form with three
// approximations: the cards the dealer throws away are removed from the
// draw on average, not one by one; suits enter as fixed shares (four or
// five of one suit among five ranks, a drawn flush or straight flush); and
// a straight drawn to four open-ended cards is compared at a + 499.5, so a
// player's straight of exactly 500 + a - 1 or 500 + a is judged a win or a
// loss where the deal has a tie. Against a strong player hand the closed
// form books up to 0.4 % more than every hand; the evaluator scales its
// outcomes back to one, so that no loss is negative. The test allows, per
// probability, four standard errors of the simulation plus 0.004 for the
// approximations (against 4 million deals the largest difference is
// 0.0033: the dealer's flushes, which the fixed shares undercount, and his
// no-game hands).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dealer_oracle.h"

namespace ps {
namespace {

using namespace oracle;

// A small fast generator with a fixed seed: the simulation repeats exactly.
struct SplitMix {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int below(int n) { return int((next() >> 11) % std::uint64_t(n)); }
};

struct Five {
  Card c[5];
  int count[15] = {};
  int sorted[5];
  bool flush = true, straight = false;
  explicit Five(const Card (&cards)[5]) {
    for (int i = 0; i < 5; ++i) {
      c[i] = cards[i];
      ++count[cards[i].rank];
      sorted[i] = cards[i].rank;
      flush = flush && cards[i].suit == cards[0].suit;
    }
    std::sort(sorted, sorted + 5, std::greater<int>());
    const bool distinct = sorted[0] != sorted[1] && sorted[1] != sorted[2] && sorted[2] != sorted[3] &&
                          sorted[3] != sorted[4];
    straight = distinct && (sorted[0] - sorted[4] == 4 || (sorted[0] == 14 && sorted[1] == 5));
  }
  int rankWith(int n, int below = 15) const {
    for (int r = below - 1; r >= 2; --r)
      if (count[r] == n) return r;
    return 0;
  }
};

Outcome compare(double v, double dealer) { return v > dealer ? Outcome::Win : v == dealer ? Outcome::Tie : Outcome::Loss; }

// The ranks the dealer keeps to draw one card to a straight: four
// consecutive a..a-3 (a 5..14), else four within a..a-4 with one gap
// (a 6..14, the highest such a); 0 when the hand has no such draw.
int straightDrawTop(const Five& h, bool& consecutive) {
  bool has[16] = {};
  for (int r : h.sorted) has[r] = true;
  for (int a = 14; a >= 5; --a)
    if (has[a] && has[a - 1] && has[a - 2] && has[a - 3]) {
      consecutive = true;
      return a;
    }
  consecutive = false;
  for (int a = 14; a >= 6; --a) {
    int in = 0;
    for (int r = a - 4; r <= a; ++r) in += has[r];
    if (in == 4 && has[a] && has[a - 4]) return a;
  }
  return 0;
}

// The dealer's rule: which of his five cards he keeps (true) and how many
// he draws.
int keepByRule(const Five& h, bool (&keep)[5]) {
  std::fill(keep, keep + 5, true);
  const int pair = h.rankWith(2), trips = h.rankWith(3);
  if (h.straight || h.flush || h.rankWith(4) || (trips && pair)) return 0;
  const bool fiveRanks = h.rankWith(1) && !pair && !trips;
  if (fiveRanks) {
    int perSuit[5] = {};
    for (const Card& c : h.c) ++perSuit[c.suit];
    for (int suit = 1; suit <= 4; ++suit)
      if (perSuit[suit] == 4) {
        for (int i = 0; i < 5; ++i) keep[i] = h.c[i].suit == suit;
        return 1;
      }
    bool consecutive;
    if (const int a = straightDrawTop(h, consecutive)) {
      for (int i = 0; i < 5; ++i) keep[i] = h.c[i].rank <= a && h.c[i].rank >= a - 4 + consecutive;
      return 1;
    }
  }
  if (pair && h.rankWith(2, pair)) {  // two pairs
    for (int i = 0; i < 5; ++i) keep[i] = h.count[h.c[i].rank] == 2;
    return 1;
  }
  if (trips) {
    for (int i = 0; i < 5; ++i) keep[i] = h.c[i].rank == trips;
    return 2;
  }
  if (pair) {
    const int kicker = h.rankWith(1);
    for (int i = 0; i < 5; ++i) keep[i] = h.c[i].rank == pair || h.c[i].rank == kicker;
    return 2;
  }
  for (int i = 0; i < 5; ++i) keep[i] = h.c[i].rank >= h.sorted[2];
  return 2;
}

Outcome judgeFinal(const Five& h, bool drew, double v, int q) {
  const int four = h.rankWith(4), trips = h.rankWith(3), pair = h.rankWith(2);
  if (h.straight && h.flush) {
    if (drew) return v > 900 ? Outcome::Win : Outcome::Loss;
    return static_cast<long>(v) == 900 ? Outcome::Tie : Outcome::Loss;
  }
  if (four) return compare(v, 800 + four);
  if (trips && pair) return compare(v, 700 + trips);
  if (h.flush) return compare(v, 600);
  if (h.straight) return compare(v, drew ? 500 + h.sorted[1] : 500);
  if (trips) return compare(v, 400 + trips);
  if (pair && h.rankWith(2, pair)) return compare(v, 300 + pair);
  if (pair) return 200 + pair < q ? Outcome::NoGame : compare(v, 200 + pair);
  return Outcome::NoGame;
}

struct Simulated {
  double count[5] = {};
  int deals = 0;
};

Simulated simulate(const Situation& t, double v, int q, int deals, std::uint64_t seed) {
  std::vector<Card> deck;
  for (int rank = 2; rank <= 14; ++rank)
    for (int suit = 1; suit <= 4; ++suit)
      for (int k = 0; k < t.cardCounts[cardCountIndex(rank, suit)]; ++k) deck.push_back({rank, suit});
  SplitMix random{seed};
  Simulated out;
  const int n = int(deck.size());
  for (int deal = 0; deal < deals; ++deal) {
    for (int i = 0; i < 7; ++i) std::swap(deck[i], deck[i + random.below(n - i)]);
    Card hand[5] = {deck[0], deck[1], deck[2], deck[3], deck[4]};
    const Five dealt(hand);
    bool keep[5];
    const int draws = keepByRule(dealt, keep);
    int drawn = 0;
    for (int i = 0; i < 5; ++i)
      if (!keep[i]) hand[i] = deck[5 + drawn++];
    EXPECT_EQ(drawn, draws);
    out.count[int(judgeFinal(Five(hand), draws > 0, v, q))] += 1;
  }
  out.deals = deals;
  return out;
}

struct DrawCase {
  const char* what;
  const char* player;
  int qualifier;
  double value = -1;  // -1: the value of the player's cards
};

TEST(DrawingDealer, AgreesWithASimulationOfHisDraw) {
  const int deals = std::getenv("PS_DRAW_DEALS") ? std::atoi(std::getenv("PS_DRAW_DEALS")) : 400000;
  const DrawCase cases[] = {
      {"king-high against 8-8", "KsQd9c5h3s", 208},
      {"pair of nines against 8-8", "9s9d2cAh3s", 208},
      {"pair of aces against 2-2", "AsAd7c5h3s", 202},
      {"two pairs", "QsQd5c5h3s", 208},
      {"trips", "8s8d8cAh3s", 208},
      {"straight 9-high", "5s6d7c8h9s", 208},
      {"generic flush", "As9s7s4s2s", 208, 600.0},
      {"full house", "3s3d3cAhAs", 208},
      {"x: a dealer without a pair has no game", "KsQd9c5h3s", kDealerAlwaysQualifies},
      {"four nines", "9s9d9c9hAs", 208},
      {"royal flush", "TsJsQsKsAs", 208},
      {"aces full", "AsAdAcKhKs", 208},
  };
  Evaluator evaluator;
  double worst = 0;
  for (const DrawCase& c : cases) {
    Rules r = rules(c.qualifier);
    const Situation t = makeSituation(c.player, "");
    const double v = c.value >= 0 ? c.value : playerValue(t, r, 0);
    evaluator.rules.dealerDraws = 1;
    const Evaluation got = evaluator.run(t, v, r);
    ASSERT_EQ(got.status, DealerOutcomeStatus::Ok) << c.what;
    const Simulated sim = simulate(t, v, c.qualifier, deals, 12345);
    OutcomeWeights weights;
    for (int o = 0; o < 5; ++o) weights.w[o] = sim.count[o];
    const Expected x = expectedFrom(weights, v, r, generalTieSplit(v, r));
    auto tolerance = [&](double p) { return 4 * std::sqrt(std::max(p * (1 - p), 1e-6) / sim.deals) + 0.004; };
    const double pairs[5][2] = {{got.outcomes.dealerNoGame, x.outcomes.dealerNoGame},
                                {got.outcomes.playerWins, x.outcomes.playerWins},
                                {got.outcomes.playerLoses, x.outcomes.playerLoses},
                                {got.outcomes.tie, x.outcomes.tie},
                                {got.outcomes.playerWinsLowQualifier, x.outcomes.playerWinsLowQualifier}};
    for (const auto& p : pairs) {
      EXPECT_NEAR(p[0], p[1], tolerance(p[1])) << c.what;
      EXPECT_GE(p[0], -1e-12) << c.what;  // a loss of 0 may round to a hair below it
      worst = std::max(worst, std::abs(p[0] - p[1]));
    }
    if (std::getenv("PS_ORACLE_PRINT"))
      std::printf("%-42s v=%7.2f sim d=%.5f w=%.5f l=%.5f t=%.5f | got d=%.5f w=%.5f l=%.5f t=%.5f\n", c.what, v,
                  x.outcomes.dealerNoGame, x.outcomes.playerWins, x.outcomes.playerLoses, x.outcomes.tie,
                  got.outcomes.dealerNoGame, got.outcomes.playerWins, got.outcomes.playerLoses, got.outcomes.tie);
  }
  if (std::getenv("PS_ORACLE_PRINT")) std::printf("largest difference %.5f\n", worst);
}

// A pat straight of the dealer is worth 500 and only a value of exactly 500
// ties it; a pat straight flush is tied only by 900.x: the tie is then the
// share of those pat hands, counted here from the cards left.
TEST(DrawingDealer, PatStraightsAndStraightFlushesTieOnlyTheirValue) {
  const Situation t = makeSituation("KsQd9c5h3s", "");
  double straights = 0;
  for (int low = 1; low <= 10; ++low) {
    double product = 1;
    for (int r = low; r < low + 5; ++r) product *= t.rankCounts[r == 1 ? 14 : r];
    straights += product;
  }
  const double hands = BinomialTable()(t.unseenPool, 5);
  Evaluator evaluator;
  evaluator.rules.dealerDraws = 1;
  const Rules r = rules(208);
  EXPECT_NEAR(evaluator.run(t, 500.0, r).outcomes.tie, straights * 255 / 256 / hands, 1e-15);
  EXPECT_EQ(evaluator.run(t, 500.5, r).outcomes.tie, 0.0);
  // A hand this strong has its outcomes scaled back to one by a few parts in
  // a thousand (the fixed shares book a little more than every hand).
  EXPECT_NEAR(evaluator.run(t, 900.0, r).outcomes.tie, 40 * hands / 2598960 / hands, 1e-7);
  EXPECT_NEAR(evaluator.run(t, 900.7, r).outcomes.tie, 40 * hands / 2598960 / hands, 1e-7);
  EXPECT_EQ(evaluator.run(t, 913.0, r).outcomes.tie, 0.0);
}

// Few cards left: every divisor is guarded; the outcomes stay finite and
// add up to one, and a pool below five cards has no dealer hand.
TEST(DrawingDealer, FewCardsLeftStayFinite) {
  for (int left : {0, 4, 5, 6, 7, 9, 14}) {
    std::string seen;
    int kept = 0;
    for (int rank = 14; rank >= 2; --rank)
      for (int suit = 1; suit <= 4; ++suit)
        if (kept++ >= left) seen += nameOf({rank, suit});
    const Situation t = makeSituation("", "", seen);
    Evaluator evaluator;
    evaluator.rules.dealerDraws = 1;
    for (double v : {0.0, 214.0, 500.0, 600.0, 913.0}) {
      const Evaluation e = evaluator.run(t, v, rules(208));
      if (left < 5) {
        EXPECT_EQ(e.status, DealerOutcomeStatus::NoDealerHand) << left;
        continue;
      }
      const OutcomeProbabilities& o = e.outcomes;
      for (double x : {o.dealerNoGame, o.playerWins, o.playerLoses, o.tie, e.ev, e.m2}) EXPECT_TRUE(std::isfinite(x)) << left;
      const bool split = v != 500.0;
      EXPECT_NEAR(o.dealerNoGame + o.playerWins + o.playerLoses + (split ? 0.0 : o.tie), 1.0, 1e-12) << left;
    }
  }
}

}  // namespace
}  // namespace ps
