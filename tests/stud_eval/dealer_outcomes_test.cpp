// The dealer-outcome evaluator against a card-by-card oracle: one deck, one
// box, one open dealer card. The oracle deals every four-card set of hidden
// cards from the unseen cards, values the dealer's five cards by the game's
// rules (a dealer flush is worth 600 with no kickers, a straight flush ties
// only a player value of 900.x, hands of one class compare by their leading
// ranks, a dealer pair of the open rank by its highest kicker), and pays each
// hand out one by one.
//
// Exactness: the evaluator counts every class exactly except flushes, whose
// sets it spreads evenly over the ranks (suits taken as independent). So
// where fewer than four unseen cards share the open card's suit (no dealer
// flush), evaluator and oracle agree to rounding (1e-12). With a full deck
// the two differ only in where the C(S, 4) flush sets are taken from (the
// evaluator spreads them evenly over the ranks, the deal has them on the
// ranks whose open-suit card is unseen): at most those C(S, 4) sets change
// outcome, so each probability may differ by C(S, 4) / C(46, 4) (0.08 % for
// S = 9) and the expected value by twice that times the largest payoff.
// (The largest difference seen over the table is 0.3 of that bound.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "dealer_oracle.h"

namespace ps {
namespace {

using namespace oracle;

// The unseen cards: a full deck less the player's cards, the open card and,
// with noDealerFlush, all but three unseen cards of the open card's suit
// (as if they were seen), so that no dealer flush is possible.
Situation makeSituation(const std::string& player, const std::string& open, bool noDealerFlush) {
  std::string seen;
  if (noDealerFlush) {
    const Situation all = oracle::makeSituation(player, open);
    int kept = 0;
    for (const Card& c : all.unseen)
      if (c.suit == all.open[0].suit && ++kept > 3) seen += nameOf(c);
  }
  return oracle::makeSituation(player, open, seen);
}

double playerValue(const Situation& s, const Rules& rules) { return oracle::playerValue(s, rules, 1); }

// --- The oracle -------------------------------------------------------------

bool aceKingQualifierRegime(int q) { return q >= 100 && q <= 202; }

// The outcome of the player's value v against one dealer hand.
Outcome judge(const Card (&hand)[5], double v, const Rules& rules) {
  const int open = hand[0].rank;
  const int q = rules.qualifier;
  const int a = rules.aceKingRule == AceKingRule::AlwaysTie ? 0 : 1;
  int count[16] = {};
  bool flush = true;
  for (const Card& c : hand) {
    ++count[c.rank];
    flush = flush && c.suit == hand[0].suit;
  }
  int s[5];
  for (int i = 0; i < 5; ++i) s[i] = hand[i].rank;
  std::sort(s, s + 5, std::greater<int>());
  auto compare = [&](double dealer) { return v > dealer ? Outcome::Win : v == dealer ? Outcome::Tie : Outcome::Loss; };
  auto winOnly = [&](double dealer) { return v > dealer ? Outcome::Win : Outcome::Loss; };
  int four = 0, three = 0, pairs[2] = {0, 0}, pairCount = 0;
  for (int r = 14; r >= 2; --r) {
    if (count[r] == 4) four = r;
    if (count[r] == 3) three = r;
    if (count[r] == 2) pairs[pairCount++] = r;
  }
  if (four) return winOnly(800 + four);
  if (three && pairCount) return winOnly(700 + three);
  if (three) return winOnly(400 + three);
  if (pairCount == 2) {
    const int high = pairs[0], low = pairs[1];
    return compare(high == open ? kickerValue(300.0 + open, 1, low) : 300.0 + high);
  }
  if (pairCount == 1) {
    const int pair = pairs[0];
    if (q > 200 + pair) return Outcome::NoGame;
    if (pair != open) return compare(200.0 + pair);
    int kicker = 0;
    for (int r : s)
      if (r != open) kicker = std::max(kicker, r);
    return compare(kickerValue(200.0 + open, 1, kicker));
  }
  const bool straight = s[0] - s[4] == 4 || (s[0] == 14 && s[1] == 5);
  const bool wrap = rules.wrap && ((s[1] == 13 && s[2] == 4) || (s[2] == 12 && s[3] == 3) || (s[3] == 11 && s[4] == 2));
  if (flush && straight) return static_cast<long>(v) == 900 ? Outcome::Tie : Outcome::Loss;
  if (flush) return compare(600);
  if (straight) return compare(500.0 + s[1]);
  if (wrap) return compare(500);
  if (s[0] == 14 && s[1] == 13) {
    const int third = s[2], fourth = s[3];
    if (third < q - 100) return Outcome::NoGame;
    const double dealer = a == 0 ? 100.0 : third == open ? kickerValue(100.0 + third, 1, fourth) : 100.0 + third;
    const Outcome o = compare(dealer);
    return o == Outcome::Win ? Outcome::LowQualifierWin : o;
  }
  if (s[0] == 14 && !aceKingQualifierRegime(q)) {
    if (s[1] < q) return Outcome::NoGame;
    return compare(s[1]);
  }
  if (q == kDealerAlwaysQualifies) return compare(0.0);
  return Outcome::NoGame;
}

// dealerPool below the unseen cards of the other ranks: the other boxes took
// that many of them at random (never an open-rank card), so a set with k
// open-rank cards is there with probability C(D, 4 - k) / C(U, 4 - k).
Expected oracle(const Situation& s, double v, const Rules& rules, int dealerPool = -1) {
  OutcomeWeights weights;
  Card hand[5];
  hand[0] = s.open[0];
  forEachHiddenSet(s.unseen, 4, [&](const Card* hidden, int count) {
    std::copy(hidden, hidden + count, hand + 1);
    weights[judge(hand, v, rules)] += presentShare(s, hidden, count, dealerPool);
  });
  const int c = std::clamp(int(v / 100), 0, 10);
  bool split = c != 5;
  if (aceKingQualifierRegime(rules.qualifier) && c == 1) split = rules.aceKingRule != AceKingRule::AlwaysTie;
  return expectedFrom(weights, v, rules, split);
}

double flushSets(const Situation& s) {
  const double n = s.suitCount;
  return n >= 4 ? n * (n - 1) * (n - 2) * (n - 3) / 24 : 0;
}

struct OracleCase {
  const char* what;
  const char* player;
  const char* open;
  Rules rules;
  double value = std::numeric_limits<double>::quiet_NaN();  // NaN: the value of the player's cards
};

std::vector<OracleCase> oracleCases() {
  const Rules ak = rules(100);
  return {
      // Every category against the ace-king qualifier, and the special opens.
      {"ace-high", "AsQd9c5h3s", "7h", ak},
      {"no ace", "KsQd9c5h3s", "7h", ak},
      {"ace-king by third card", "AsKd9c5h3s", "9h", ak},
      {"ace-king, open king", "AsQd9c5h3s", "Kh", ak},
      {"ace-king hand, open ace", "KsQd9c5h3s", "Ah", ak},
      {"pair below the open rank", "7s7d9cAh3s", "Jh", ak},
      {"pair of the open rank", "9s9dKcAh3s", "9h", ak},
      {"pair of aces, open ace", "AsAdKc4h3s", "Ah", ak},
      {"two pairs", "QsQd5c5h3s", "8h", ak},
      {"two pairs, open rank high", "QsQd5c5h3s", "Qh", ak},
      {"trips", "8s8d8cAh3s", "4h", ak},
      {"straight 2-6", "2s3d4c5h6s", "5h", ak},
      {"wheel", "As2d3c4h5s", "4h", ak},
      {"broadway", "TsJdQcKhAs", "Th", ak},
      {"flush", "As9s7s4s2s", "Jh", ak},
      {"generic flush", "As9s7s4s2s", "Jh", ak, 600.0},
      {"full house", "3s3d3cAhAs", "Th", ak},
      {"quads", "AsAdAcAh2s", "Kh", ak},
      {"straight flush", "5s6s7s8s9s", "2h", ak},
      {"generic straight flush", "5s6s7s8s9s", "2h", ak, 900.0},
      {"royal", "TsJsQsKsAs", "2h", ak},
      {"five of a kind (generic)", "AsAdAcAh2s", "3h", ak, 1014.0},
      // Ace-king qualifiers above "AK" and "2-2".
      {"AKQ, ace-king player", "AsKd9c5h3s", "Qh", rules(112)},
      {"AK7, pair", "7s7d9cAh3s", "6h", rules(107)},
      {"AK9, open 4 (ace-king straights)", "AsKd9c5h3s", "4h", with(rules(109), [](Rules& r) { r.wrap = 1; })},
      {"2-2: no ace-king qualifies", "AsKd9c5h3s", "Th", rules(202)},
      {"2-2, pair", "5s5d9cAh3s", "2h", rules(202)},
      // General counting: ace-high qualifiers, pair qualifiers, "x".
      {"Ax, ace-high player", "AsQd9c5h3s", "7h", rules(6)},
      {"A9, ace-high player", "As9d8c5h3s", "Th", rules(9)},
      {"AQ, ace-high, open ace", "AsQd9c5h3s", "Ah", rules(12)},
      {"AQ, ace-king player, open king", "AsKd9c5h3s", "Kh", rules(12)},
      {"Ax, pair", "7s7d9cAh3s", "Jh", rules(6)},
      {"Ax, straight", "2s3d4c5h6s", "3h", rules(6)},
      {"6-6, pair above the open pair", "9s9d2cAh3s", "4h", rules(206)},
      {"J-J, pair of jacks, open J", "JsJdKc5h3s", "Jh", rules(211)},
      {"A-A, two pairs", "QsQd5c5h3s", "8h", rules(214)},
      {"9-9, high cards", "AsQd9c5h3s", "Kh", rules(209)},
      {"x, high card", "KsQd9c5h3s", "7h", rules(kDealerAlwaysQualifies)},
      {"x, ace-high, open 3", "AsQd9c7h6s", "3h", rules(kDealerAlwaysQualifies)},
      {"x, ace-high, open ace", "KsQd9c7h6s", "Ah", rules(kDealerAlwaysQualifies)},
      // The ace-king rule.
      {"always win", "AsKd9c5h3s", "9h", with(ak, [](Rules& r) { r.aceKingRule = AceKingRule::AlwaysWin; })},
      {"always tie", "AsKd9c5h3s", "9h", with(ak, [](Rules& r) { r.aceKingRule = AceKingRule::AlwaysTie; })},
      {"always lose", "AsKd9c5h3s", "9h", with(ak, [](Rules& r) { r.aceKingRule = AceKingRule::AlwaysLose; })},
      {"always tie, general", "AsKd9c5h3s", "9h",
       with(rules(8), [](Rules& r) { r.aceKingRule = AceKingRule::AlwaysTie; })},
      // Wrap-around straights.
      {"wrap player", "Ks As 2d3c4h", "Jh", with(ak, [](Rules& r) { r.wrap = 1; })},
      {"wrap, open queen", "9s9d2cAh3s", "Qh", with(ak, [](Rules& r) { r.wrap = 1; })},
      {"wrap, open 2", "TsTd7c8h3s", "2h", with(ak, [](Rules& r) { r.wrap = 1; })},
      {"wrap, open king", "6s6d7c8h3s", "Kh", with(rules(6), [](Rules& r) { r.wrap = 1; })},
      // Pays: deuces, ace-king even money, cap, ante not paid, double pay.
      {"deuces beat any pair", "2s2dKc5h3s", "Kh", with(ak, [](Rules& r) { r.deuces = 1; })},
      {"deuces off", "2s2dKc5h3s", "Kh", ak},
      {"ace-king pays even", "QsQd5c7h3s", "9h", with(ak, [](Rules& r) { r.aceKingPaysEven = 1; })},
      {"ace-king pays even, general", "AsKd9c5h3s", "4h", with(rules(8), [](Rules& r) { r.aceKingPaysEven = 1; })},
      {"cap and ante not paid", "AsAdAcAh2s", "Kh", with(ak, [](Rules& r) {
         r.maxPayout = 30;
         r.anteNotPaid = 1;
         r.doubleCombinationPay = 4;
       })},
      {"royal pays capped", "TsJsQsKsAs", "2h", with(ak, [](Rules& r) { r.maxPayout = 150; })},
      // Insurance.
      {"insurance", "8s8d8cAh3s", "Ah", with(ak, [](Rules& r) {
         r.insurance = 1;
         r.insuranceFrom = 400;
         r.insurancePayout = 1.0;
         r.insuranceExtraAnte = 1.0;
       })},
      {"insurance, safe, without ante, cost", "3s3d3cAhAs", "Ah", with(ak, [](Rules& r) {
         r.insurance = 1;
         r.insuranceFrom = 500;
         r.insurancePayout = 0.6;
         r.safeInsurance = 1;
         r.insuranceWithoutAnte = 1;
         r.insuranceCost = 0.25;
         r.aceKingPaysEven = 1;
         r.anteNotPaid = 1;
       })},
      {"insurance below its hand", "7s7d9cAh3s", "Ah", with(ak, [](Rules& r) {
         r.insurance = 1;
         r.insuranceFrom = 300;
       })},
      {"insurance, a straight's push", "2s3d4c5h6s", "Kh", with(rules(6), [](Rules& r) {
         r.insurance = 1;
         r.insurancePayout = 0.5;
         r.insuranceCost = 0.1;
       })},
      {"insurance or buy, no purchase", "QsQdQc5h3s", "Kh", with(ak, [](Rules& r) {
         r.insurance = 1;
         r.insuranceOrBuy = 1;
         r.insurancePayout = 1.0;
       })},
      {"insurance taken, A-A qualifier", "QsQdQc5h3s", "Kh", with(rules(214), [](Rules& r) {
         r.insurance = 1;
         r.insurancePayout = 0.8;
         r.insuranceCost = 0.2;
         r.doubleCombinationPay = 2;
       })},
      {"insurance or buy taken without a purchase", "9s9d9c9hKs", "2h", with(rules(213), [](Rules& r) {
         r.insurance = 1;
         r.insuranceOrBuy = 1;
         r.insurancePayout = 1.0;
         r.insuranceExtraAnte = 1.0;
         r.maxPayout = 40;
       })},
      {"safe insurance taken", "2s3d4c5h6s", "Ah", with(rules(212), [](Rules& r) {
         r.insurance = 1;
         r.safeInsurance = 1;
         r.insurancePayout = 0.5;
         r.insuranceWithoutAnte = 1;
         r.aceKingPaysEven = 1;
       })},
  };
}

TEST(DealerOutcomesOracle, ExactWithoutDealerFlushes) {
  Evaluator evaluator;
  for (const OracleCase& c : oracleCases()) {
    const Situation s = makeSituation(c.player, c.open, true);
    ASSERT_LT(s.suitCount, 4.0);
    const double v = std::isnan(c.value) ? playerValue(s, c.rules) : c.value;
    const Evaluation got = evaluator.run(s, v, c.rules);
    const double judged = c.rules.deuces && static_cast<long>(v) == 202 ? 215.0 : v;
    const Expected x = oracle(s, judged, c.rules);
    if (std::getenv("PS_ORACLE_PRINT"))
      std::printf("%-40s v=%8.2f d=%.6f w=%.6f l=%.6f t=%.6f q=%.6f ev=%.6f m2=%.4f ins=%.5f\n", c.what, judged,
                  x.outcomes.dealerNoGame, x.outcomes.playerWins, x.outcomes.playerLoses, x.outcomes.tie,
                  x.outcomes.playerWinsLowQualifier, x.ev, x.m2, x.insurance);
    expectAgreement(got, x, 1e-12, 1e-10, c.what);
  }
}

TEST(DealerOutcomesOracle, OtherBoxesTakeCardsOfTheOtherRanks) {
  Evaluator evaluator;
  const struct {
    const char* what;
    const char* player;
    const char* open;
    Rules rules;
    int taken;
  } cases[] = {
      {"pair of the open rank, one more box", "9s9dKcAh3s", "9h", rules(100), 5},
      {"ace-king, two more boxes", "AsKd9c5h3s", "9h", rules(100), 10},
      {"pair qualifier above the open pair", "7s7d2cAh3s", "4h", rules(207), 5},
      {"trips, five more boxes", "8s8d8cAh3s", "4h", rules(6), 25},
  };
  for (const auto& c : cases) {
    const Situation s = makeSituation(c.player, c.open, true);
    const double v = playerValue(s, c.rules);
    const int dealerPool = s.unseenPool - c.taken;
    const Evaluation got = evaluator.run(s, v, c.rules, dealerPool);
    const Expected x = oracle(s, v, c.rules, dealerPool);
    EXPECT_NEAR(x.total / evaluator.binomial(dealerPool + s.openPool, 4), 1.0, 1e-12) << c.what;
    expectAgreement(got, x, 1e-12, 1e-10, c.what);
  }
}

TEST(DealerOutcomesOracle, FlushesWithinTheirShare) {
  Evaluator evaluator;
  for (const OracleCase& c : oracleCases()) {
    const Situation s = makeSituation(c.player, c.open, false);
    const double v = std::isnan(c.value) ? playerValue(s, c.rules) : c.value;
    const Evaluation got = evaluator.run(s, v, c.rules);
    const double judged = c.rules.deuces && static_cast<long>(v) == 202 ? 215.0 : v;
    const Expected x = oracle(s, judged, c.rules);
    const double tolP = flushSets(s) / x.total;
    if (std::getenv("PS_ORACLE_PRINT")) {
      const double dev = largestOutcomeDifference(got, x);
      std::printf("%-40s S=%.0f dev/(F/total)=%.3f evdev/(tolP*max)=%.3f\n", c.what, s.suitCount,
                  dev / tolP, std::abs(got.ev - x.ev) / (tolP * x.maxPayoff));
    }
    expectAgreement(got, x, tolP, 2 * tolP * x.maxPayoff, c.what);
  }
}

}  // namespace
}  // namespace ps
