// The dealer-outcome evaluator against the card-by-card oracle for a dealer
// of six cards (one deck), who plays his best five: every dealer flush and
// straight flush is worth 600, any other hand its best five cards by rank;
// the common sorting (no game below the qualifier, a win against a dealer
// below a pair is against a low qualifier).
//
// Exactness and tolerances:
//   - three to five open cards: the flush combinations of the open cards'
//     suit are counted card by card (with one deck no other suit can reach
//     five): exact (1e-12);
//   - two, one or no open card: the suits are a model (six different ranks
//     make a flush in 19 of 1024 suit choices, one pair in 1 of 128). Against
//     an oracle that weighs each dealt set the same way (RankShares) the
//     evaluator is exact; against the real suits only the sets that are a
//     flush in one of the two may change outcome, so each probability may
//     differ by the real flush sets plus the modelled flush weight over the
//     total.
// With one or two open cards and cards taken by other boxes the oracle
// weighs each set by its chance to be left (C(D, j) / C(U, j) for j cards
// not of an open rank).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "dealer_hand_values.h"
#include "dealer_oracle.h"

namespace ps {
namespace {

using namespace oracle;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

enum class Suits { Cards, RankShares };

struct SixCardDeal {
  Expected expected;
  double realFlushes = 0;     // weight of the dealt sets that hold five cards of a suit
  double modelledFlushes = 0;  // weight the suit model gives the flush
};

SixCardDeal oracle(const Situation& s, double v, const Rules& rules, int dealerPool, Suits suits) {
  const int m = int(s.open.size());
  SixCardDeal deal;
  OutcomeWeights weights;
  Card hand[6];
  std::copy(s.open.begin(), s.open.end(), hand);
  forEachHiddenSet(s.unseen, 6 - m, [&](const Card* hidden, int count) {
    std::copy(hidden, hidden + count, hand + m);
    const double present = presentShare(s, hidden, count, dealerPool);
    Card unsuited[6];
    for (int i = 0; i < 6; ++i) unsuited[i] = {hand[i].rank, i % 4 + 1};
    const double byRank = dealerSixValue(unsuited, rules);
    int perSuit[5] = {}, ranks = 0;
    for (const Card& c : hand) {
      ++perSuit[c.suit];
      ranks |= 1 << c.rank;
    }
    const bool flush = *std::max_element(perSuit + 1, perSuit + 5) >= 5;
    if (flush) deal.realFlushes += present;
    if (suits == Suits::Cards) {
      weights[sortEnumerated(flush ? 600.0 : byRank, v, rules.qualifier)] += present;
      return;
    }
    const int repeated = 6 - __builtin_popcount(ranks);
    const double flushShare = repeated == 0 ? 19.0 / 1024 : repeated == 1 ? 1.0 / 128 : 0.0;
    weights[sortEnumerated(byRank, v, rules.qualifier)] += (1 - flushShare) * present;
    weights[sortEnumerated(600, v, rules.qualifier)] += flushShare * present;
    deal.modelledFlushes += flushShare * present;
  });
  deal.expected = expectedFrom(weights, v, rules, generalTieSplit(v, rules));
  return deal;
}

struct SixCase {
  const char* what;
  const char* player;
  const char* open;
  Rules rules;
  double value = kNaN;
  const char* seen = "";
  int taken = 0;  // cards of the other ranks taken by other boxes unseen
};

Rules six(int q) {
  Rules r = rules(q);
  r.dealerCards = 6;
  return r;
}
template <typename F>
Rules six(int q, F change) {
  return with(six(q), change);
}

double valueOf(const SixCase& c, const Situation& s) {
  const double v = std::isnan(c.value) ? playerValue(s, c.rules, 0) : c.value;
  return c.rules.deuces && static_cast<long>(v) == 202 ? 215.0 : v;
}

// Twenty cards of other boxes shown keep the deals of many hidden cards few.
constexpr const char* kShown = "2c3c4c5c6c7c8c9cTcJcQcKcAc2d3d4d5d6d7d8d";

constexpr const char* kShownFew = "2c3c4c5c6c7c8c9cTcJcQc2d3d4d5d";

std::vector<SixCase> fewOpenCases() {
  return {
      {"none open: pair", "9s9hKh5h3s", "", six(100), kNaN, kShown},
      {"none open: ace-king", "AsKh9h5h3s", "", six(100), kNaN, kShown},
      {"none open: straight", "9s8h7h6h5s", "", six(6), kNaN, kShown},
      {"none open: generic flush", "9s8h7h6h5s", "", six(100), 600.0, kShown},
      {"none open: x", "KsQh9h5h3s", "", six(kDealerAlwaysQualifies), kNaN, kShown},
      {"none open: wrap, pair qualifier", "JsJhKh5h3s", "", six(210, [](Rules& r) { r.wrap = 1; }), kNaN, kShown},
      {"one open: two pairs", "QsQh5s5h3s", "9d", six(100), kNaN, kShownFew},
      {"one open: ace-high under Ax", "AsQh9h5h3s", "Kd", six(6), kNaN, kShownFew},
      {"one open: trips, always tie", "8s8h8dAh3s", "Ad",
       six(100, [](Rules& r) { r.aceKingRule = AceKingRule::AlwaysTie; }), kNaN, kShownFew},
      {"one open, other boxes", "9s9hKh5h3s", "4d", six(100), kNaN, kShownFew, 7},
      {"two open: full house", "3s3h3dAhAs", "KdKc", six(100), kNaN, "2c4c5c6c7c8c9cTcJc2d"},
      {"two open: pair", "7s7hKh5h3s", "QdJd", six(209), kNaN},
      {"two open, other boxes, x", "KsQh9h5h3s", "7d4d", six(kDealerAlwaysQualifies), kNaN, "", 12},
  };
}

void checkFewOpen(const std::vector<SixCase>& cases) {
  Evaluator evaluator;
  double largest = 0;
  for (const SixCase& c : cases) {
    const Situation s = makeSituation(c.player, c.open, c.seen);
    const double v = valueOf(c, s);
    const int dealerPool = c.taken ? s.unseenPool - c.taken : -1;
    const Evaluation got = evaluator.run(s, v, c.rules, dealerPool);
    const SixCardDeal model = oracle(s, v, c.rules, dealerPool, Suits::RankShares);
    EXPECT_NEAR(got.total / model.expected.total, 1.0, 1e-10) << c.what;
    expectAgreement(got, model.expected, 1e-12, 1e-10, c.what);

    const SixCardDeal real = oracle(s, v, c.rules, dealerPool, Suits::Cards);
    const double tolP = (real.realFlushes + model.modelledFlushes) / real.expected.total;
    largest = std::max(largest, largestOutcomeDifference(got, real.expected) / tolP);
    expectAgreement(got, real.expected, tolP, 2 * tolP * real.expected.maxPayoff, c.what);
  }
  if (std::getenv("PS_ORACLE_PRINT"))
    std::printf("six cards, few open, real suits: largest difference %.3f of the tolerance\n", largest);
}

TEST(DealerSixCardsOracle, FewOpenCardsExactAgainstTheSuitModelAndNearTheRealSuits) {
  checkFewOpen(fewOpenCases());
}

TEST(DealerSixCardsOracleSlow, NoOpenCardWholeDeck) {
  checkFewOpen({{"flush", "As9s7s4s2s", "", six(kDealerAlwaysQualifies)}});
}

TEST(DealerSixCardsOracle, ManyOpenCardsExact) {
  const SixCase cases[] = {
      {"three open, one suit", "AsQh9c7h3s", "Jd8d4d", six(100)},
      {"three open, two of a suit", "AsQh9c7h3s", "Jd8d4c", six(100)},
      {"three open, one suit, generic 600", "AsQh9c7h3s", "Jd8d4d", six(100), 600.0},
      {"three open, a pair", "KsQh9c7h3s", "JdJc4d", six(6)},
      {"three open, x", "KsQh9c7h3s", "5d3c2d", six(kDealerAlwaysQualifies)},
      {"four open, one suit", "AsQh9c7h3s", "Jd8d5d2d", six(100)},
      {"four open, three of a suit", "AsQh9c7h3s", "Jd8d5d2c", six(100)},
      {"four open, one suit, 610", "As9s7s4s2s", "Jd8d5d2d", six(100), 610.0},
      {"four open, a pair qualifier", "9s9h7c6h3s", "Kd8d5c2c", six(209)},
      {"five open, one suit", "AsQh9c7h3s", "Jd8d5d4d2d", six(100)},
      {"five open, four of a suit", "AsQh9c7h3s", "Jd8d5d4d2h", six(100)},
      {"five open, a straight", "AsQh9c7h3s", "9d8d7h6h5c", six(100)},
      {"five open, wrap rule, ace-king rule", "AsKh9c7h3s", "AdKd4h3h2c",
       six(100, [](Rules& r) { r.wrap = 1; r.aceKingRule = AceKingRule::AlwaysWin; })},
      {"five open, deuces", "2s2h9c7h3s", "Ad8d5h4h2c", six(100, [](Rules& r) { r.deuces = 1; })},
  };
  Evaluator evaluator;
  for (const SixCase& c : cases) {
    const Situation s = makeSituation(c.player, c.open, c.seen);
    const double v = valueOf(c, s);
    const Evaluation got = evaluator.run(s, v, c.rules);
    const SixCardDeal x = oracle(s, v, c.rules, -1, Suits::Cards);
    EXPECT_NEAR(got.total, x.expected.total, 1e-9) << c.what;
    expectAgreement(got, x.expected, 1e-12, 1e-10, c.what);
  }
}

}  // namespace
}  // namespace ps
