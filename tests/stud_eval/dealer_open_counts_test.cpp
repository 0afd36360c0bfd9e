// The dealer-outcome evaluator against the card-by-card oracle for a
// five-card dealer with no, two, three or four open cards (one deck).
//
// The oracle deals every set of hidden cards and values the dealer's hand the
// way the branch does:
//   - two open cards and no open card (closed forms): each class by its
//     leading ranks (an open pair's one-pair hands by their highest hidden
//     card), a flush 600, a straight flush tying only a player's 900.x,
//     hands below ace-high no game whatever the qualifier;
//   - three and four open cards (enumeration): the hand's value as the
//     hand-value table holds it (no kickers) and the common sorting.
//
// Exactness and tolerances:
//   - three and four open cards: every hidden combination is valued, the one
//     that completes a flush included: exact (1e-12);
//   - two open cards: exact in the ranks; suits enter only when both open
//     cards share one, so with different suits, or fewer than three unseen
//     cards of their suit, evaluator and oracle agree to 1e-12. With a suited
//     open pair of cards the C(S, 3) flush sets are counted in full, but the
//     straight flushes among them are spread evenly over the rank sets and
//     the no-pair hands give up a share instead of their own flush sets: at
//     most the C(S, 3) flush sets and as much taken by the share change
//     outcome, so each probability may differ by 2 C(S, 3) / C(U + K, 3);
//   - no open card: the suits are a model (flushes and straight flushes as
//     the fixed shares 5108 and 40 of a deck's 2598960 hands, 255/256 of the
//     five-different-rank sets of straights, ace-king and ace-high hands not
//     of one suit). Against an oracle that weighs each dealt set the same way
//     (RankShares: a set of five different ranks counts 255/256, the flushes
//     are added at their shares) the evaluator is exact; against the real
//     suits the sets that may change outcome are the real flushes, the
//     modelled ones and the 1/256 taken off: each probability may differ by
//     their weight over C(D, 5).
// The expected value may differ by twice the probability tolerance times
// the largest payoff.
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

struct Shape {
  int count[16] = {};
  int sorted[5] = {};
  bool flush = true;
  int four = 0, three = 0, pairs[2] = {0, 0}, pairCount = 0;
  bool straight = false, wrap = false;

  Shape(const Card* hand, const Rules& rules) {
    for (int i = 0; i < 5; ++i) {
      ++count[hand[i].rank];
      sorted[i] = hand[i].rank;
      flush = flush && hand[i].suit == hand[0].suit;
    }
    std::sort(sorted, sorted + 5, std::greater<int>());
    for (int r = 14; r >= 2; --r) {
      if (count[r] == 4) four = r;
      if (count[r] == 3) three = r;
      if (count[r] == 2) pairs[pairCount++] = r;
    }
    const int* s = sorted;
    const bool distinct = !four && !three && !pairCount;
    straight = distinct && (s[0] - s[4] == 4 || (s[0] == 14 && s[1] == 5));
    wrap = distinct && rules.wrap &&
           ((s[1] == 13 && s[2] == 4) || (s[2] == 12 && s[3] == 3) || (s[3] == 11 && s[4] == 2));
  }
};

Outcome compare(double v, double dealer) { return v > dealer ? Outcome::Win : v == dealer ? Outcome::Tie : Outcome::Loss; }
Outcome winOnly(double v, double dealer) { return v > dealer ? Outcome::Win : Outcome::Loss; }

// A class of no-pair hands without straight or flush: ace-king by its third
// card (a win against it is against a low qualifier), ace-high by its second
// card; anything lower is no game.
Outcome judgeNoPair(const Shape& h, double v, const Rules& rules) {
  const int* s = h.sorted;
  const int q = rules.qualifier;
  if (s[0] == 14 && s[1] == 13) {
    if (s[2] < q - 100) return Outcome::NoGame;
    const int t = rules.aceKingRule == AceKingRule::AlwaysTie ? 0 : 1;
    const Outcome o = compare(v, 100.0 + s[2] * t);
    return o == Outcome::Win ? Outcome::LowQualifierWin : o;
  }
  if (s[0] == 14 && s[1] >= q) return compare(v, s[1]);
  return Outcome::NoGame;
}

// No open card: every class by its leading rank.
Outcome judgeNoOpenCard(const Card* hand, double v, const Rules& rules, bool suits) {
  Shape h(hand, rules);
  if (!suits) h.flush = false;
  const int* s = h.sorted;
  if (h.flush && h.straight) return static_cast<long>(v) == 900 ? Outcome::Tie : Outcome::Loss;
  if (h.flush) return compare(v, 600);
  if (h.straight) return compare(v, 500.0 + s[1]);
  if (h.wrap) return compare(v, 500);
  if (h.four) return compare(v, 800 + h.four);
  if (h.three && h.pairCount) return compare(v, 700 + h.three);
  if (h.three) return compare(v, 400 + h.three);
  if (h.pairCount == 2) return compare(v, 300 + h.pairs[0]);
  if (h.pairCount == 1) return 200 + h.pairs[0] < rules.qualifier ? Outcome::NoGame : compare(v, 200 + h.pairs[0]);
  return judgeNoPair(h, v, rules);
}

// Two open cards (hand[0], hand[1]).
Outcome judgeTwoOpenCards(const Card* hand, double v, const Rules& rules) {
  const Shape h(hand, rules);
  const int* s = h.sorted;
  const int q = rules.qualifier;
  if (hand[0].rank == hand[1].rank) {
    const int p = hand[0].rank;
    if (h.four) return winOnly(v, 800 + p);
    if (h.three && h.pairCount) return winOnly(v, 700 + h.three);
    if (h.three) return winOnly(v, 400 + p);
    if (h.pairCount == 2) return compare(v, 300 + h.pairs[0]);
    if (200 + p < q) return Outcome::NoGame;
    const int kicker = std::max({hand[2].rank, hand[3].rank, hand[4].rank});
    return compare(v, kickerValue(200.0 + p, 1, kicker));
  }
  if (h.flush && h.straight) return static_cast<long>(v) == 900 ? Outcome::Tie : Outcome::Loss;
  if (h.flush) return compare(v, 600);
  if (h.straight) return compare(v, 500.0 + s[1]);
  if (h.wrap) return compare(v, 500);
  if (h.four) return winOnly(v, 800 + h.four);
  if (h.three && h.pairCount) return winOnly(v, 700 + h.three);
  if (h.three) return winOnly(v, 400 + h.three);
  if (h.pairCount == 2) return compare(v, 300 + h.pairs[0]);
  if (h.pairCount == 1) return 200 + h.pairs[0] < q ? Outcome::NoGame : compare(v, 200 + h.pairs[0]);
  return judgeNoPair(h, v, rules);
}

// How the oracle weighs the suits of a set with no open card.
enum class Suits { Cards, RankShares };

// The oracle of each open-card count: the dealer's hand is the open cards
// and the hidden set.
Expected oracle(const Situation& s, double v, const Rules& rules, int dealerPool = -1, Suits suits = Suits::Cards) {
  const int m = int(s.open.size());
  OutcomeWeights weights;
  Card hand[5];
  std::copy(s.open.begin(), s.open.end(), hand);
  forEachHiddenSet(s.unseen, 5 - m, [&](const Card* hidden, int count) {
    std::copy(hidden, hidden + count, hand + m);
    const double present = presentShare(s, hidden, count, dealerPool);
    if (m == 0) {
      const Shape shape(hand, rules);
      const bool fiveRanks = !shape.four && !shape.three && !shape.pairCount;
      const double w = suits == Suits::RankShares && fiveRanks ? 255.0 / 256 : 1.0;
      weights[judgeNoOpenCard(hand, v, rules, suits == Suits::Cards)] += w * present;
    } else if (m == 2) {
      weights[judgeTwoOpenCards(hand, v, rules)] += present;
    } else {
      int ranks[5];
      for (int i = 0; i < 5; ++i) ranks[i] = hand[i].rank;
      const bool flush = std::all_of(hand, hand + 5, [&](const Card& c) { return c.suit == hand[0].suit; });
      weights[sortEnumerated(dealerFiveValue(ranks, flush, rules), v, rules.qualifier)] += present;
    }
  });
  if (m == 0 && suits == Suits::RankShares) {
    // The modelled flushes and straight flushes, and the no-game hands as
    // the rest of all the dealer's sets.
    const double total = BinomialTable()(int(s.unseen.size()), 5);
    const double share = total / 2598960;
    weights[compare(v, 600)] += 5108 * share;
    weights[static_cast<long>(v) == 900 ? Outcome::Tie : Outcome::Loss] += 40 * share;
    weights[Outcome::NoGame] = 0;
    weights[Outcome::NoGame] = total - weights.total();
  }
  return expectedFrom(weights, v, rules, generalTieSplit(v, rules));
}

struct OracleCase {
  const char* what;
  const char* player;
  const char* open;
  Rules rules;
  double value = kNaN;  // NaN: the value of the player's cards
  const char* seen = "";  // cards of other boxes shown to the player
};

double valueOf(const OracleCase& c, const Situation& s) {
  const double v = std::isnan(c.value) ? playerValue(s, c.rules, 0) : c.value;
  return c.rules.deuces && static_cast<long>(v) == 202 ? 215.0 : v;
}

bool printing() { return std::getenv("PS_ORACLE_PRINT") != nullptr; }

// --- Two open cards --------------------------------------------------------

std::vector<OracleCase> twoOpenCases() {
  const Rules ak = rules(100);
  auto wrap = [](Rules r) { return with(r, [](Rules& x) { x.wrap = 1; }); };
  return {
      {"ace-high vs AK", "AsQd9c5h3s", "7hTd", ak},
      {"no ace", "KsQd9c5h3s", "7hTd", ak},
      {"ace-king by third card", "AsKd9c5h3s", "Jh8d", ak},
      {"ace-king, open ace", "AsQd9c5h3s", "Ah8d", ak},
      {"ace-king, open king", "KsQd9c5h3s", "Kh8d", ak},
      {"open ace and king", "QsQd9c5h3s", "AhKd", ak},
      {"pair of an open rank", "9s9dKcAh3s", "9hTd", ak},
      {"pair below the open ranks", "4s4dKcAh3s", "9hTd", ak},
      {"two pairs", "QsQd5c5h3s", "8hJd", ak},
      {"trips", "8s8d8cAh3s", "4hKd", ak},
      {"straight through both", "5s6d7c8h9s", "6h7d", ak},
      {"wheel ranks open", "As2d3c4h5s", "4h2d", ak},
      {"broadway ranks open", "TsJdQcKhAs", "QhJd", ak},
      {"generic flush", "As9s7s4s2s", "Jh8d", ak, 600.0},
      {"generic straight flush", "5s6s7s8s9s", "2h3d", ak, 900.0},
      {"full house", "3s3d3cAhAs", "ThTd", ak},
      {"quads", "AsAdAcAh2s", "KhKd", ak},
      {"royal", "TsJsQsKsAs", "2h3d", ak},
      {"AKQ", "AsKd9c5h3s", "Qh7d", rules(112)},
      {"AK9 with wrap straights", "AsKd9c5h3s", "Ah3d", wrap(rules(109))},
      {"wrap, open king and two", "9s9d7cAh6s", "Kh2d", wrap(ak)},
      {"wrap, open queen and jack", "6s6d7c8h3s", "QhJd", wrap(rules(6))},
      {"2-2: no ace-king qualifies", "AsKd9c5h3s", "Th6d", rules(202)},
      {"Ax, ace-high player", "AsQd9c5h3s", "7h4d", rules(6)},
      {"A9, open ace", "As9d8c5h3s", "Ah6d", rules(9)},
      {"AQ, open king", "AsKd9c5h3s", "Kh4d", rules(12)},
      {"9-9, pair of nines", "9s9dKc5h3s", "Qh4d", rules(209)},
      {"J-J above the open pair rank", "JsJd2c5h3s", "7h4d", rules(211)},
      {"x, high card", "KsQd9c5h3s", "7h4d", rules(kDealerAlwaysQualifies)},
      {"x, ace-high, wheel ranks open", "AsQd9c7h6s", "5h3d", rules(kDealerAlwaysQualifies)},
      {"x, open ace and wheel rank", "KsQd9c7h6s", "Ah4d", rules(kDealerAlwaysQualifies)},
      {"always tie", "AsKd9c5h3s", "Qh4d", with(ak, [](Rules& r) { r.aceKingRule = AceKingRule::AlwaysTie; })},
      {"always win", "AsKd9c5h3s", "Qh4d", with(ak, [](Rules& r) { r.aceKingRule = AceKingRule::AlwaysWin; })},
      {"deuces", "2s2dKc5h3s", "Kh4d", with(ak, [](Rules& r) { r.deuces = 1; })},
      {"ace-king pays even, insurance", "QsQdQc5h3s", "Kh4d", with(ak, [](Rules& r) {
         r.aceKingPaysEven = 1;
         r.insurance = 1;
         r.insurancePayout = 1.0;
         r.insuranceCost = 0.1;
       })},
      // An open pair.
      {"open pair, pair below it", "7s7dKcAh3s", "9h9d", ak},
      {"open pair, pair of it with kicker", "9s8dKcAh3s", "9h9d", ak, 209.13},
      {"open pair, two pairs", "QsQd5c5h3s", "4h4d", ak},
      {"open pair below the qualifier", "AsQd9c5h3s", "5h5d", rules(208)},
      {"open pair, trips", "8s8d8cAh3s", "Kh Kd", ak},
      {"open pair, full house", "3s3d3cAhAs", "ThTd", rules(kDealerAlwaysQualifies)},
      {"open aces", "KsKdQc5h3s", "AhAd", ak},
  };
}

// Open cards of two suits: no dealer flush; exact.
TEST(DealerTwoOpenCardsOracle, ExactWithoutSuitedOpenCards) {
  Evaluator evaluator;
  for (const OracleCase& c : twoOpenCases()) {
    const Situation s = makeSituation(c.player, c.open, c.seen);
    ASSERT_NE(s.open[0].suit, s.open[1].suit) << c.what;
    const double v = valueOf(c, s);
    const Evaluation got = evaluator.run(s, v, c.rules);
    const Expected x = oracle(s, v, c.rules);
    EXPECT_NEAR(got.total, x.total, 1e-9) << c.what;
    expectAgreement(got, x, 1e-12, 1e-10, c.what);
  }
}

TEST(DealerTwoOpenCardsOracle, OtherBoxesTakeCardsOfTheOtherRanks) {
  Evaluator evaluator;
  const struct {
    const char* player;
    const char* open;
    int q, taken;
  } cases[] = {{"9s9dKcAh3s", "9hTd", 100, 5}, {"AsKd9c5h3s", "Qh4d", 100, 10}, {"7s7d2cAh3s", "4h4d", 207, 5},
               {"8s8d8cAh3s", "Jh4d", 6, 25}, {"KsQd9c7h6s", "Ah4d", kDealerAlwaysQualifies, 15}};
  for (const auto& c : cases) {
    const Situation s = makeSituation(c.player, c.open);
    const double v = playerValue(s, rules(c.q), 0);
    const int dealerPool = s.unseenPool - c.taken;
    const Evaluation got = evaluator.run(s, v, rules(c.q), dealerPool);
    const Expected x = oracle(s, v, rules(c.q), dealerPool);
    EXPECT_NEAR(x.total / evaluator.binomial(dealerPool + s.openPool, 3), 1.0, 1e-12) << c.player << c.open;
    expectAgreement(got, x, 1e-12, 1e-10, std::string(c.player) + " " + c.open);
  }
}

// The same cases with both open cards of one suit.
TEST(DealerTwoOpenCardsOracle, SuitedOpenCardsWithinTheFlushShare) {
  Evaluator evaluator;
  double largest = 0;
  for (const OracleCase& c : twoOpenCases()) {
    std::string open = c.open;
    open.erase(std::remove(open.begin(), open.end(), ' '), open.end());
    if (open[0] == open[2]) continue;  // an open pair cannot share a suit
    open[3] = open[1];
    const Situation s = makeSituation(c.player, open, c.seen);
    const double v = valueOf(c, s);
    const Evaluation got = evaluator.run(s, v, c.rules);
    const Expected x = oracle(s, v, c.rules);
    const double tolP = 2 * BinomialTable()(int(s.suitCount), 3) / x.total;
    largest = std::max(largest, largestOutcomeDifference(got, x) / tolP);
    expectAgreement(got, x, tolP, 2 * tolP * x.maxPayoff, c.what);
  }
  if (printing()) std::printf("two suited open cards: largest difference %.3f of the tolerance\n", largest);
}

// --- Three and four open cards ---------------------------------------------

TEST(DealerThreeAndFourOpenCardsOracle, Exact) {
  const Rules ak = rules(100);
  const OracleCase cases[] = {
      {"three open, nothing", "KsQd9c5h3s", "7h4dTc", ak},
      {"three open of a suit, flush draw", "AsQd9c7h3s", "Jh8h4h", ak},
      {"three open of a suit, player flush", "Ad9d7d4d2d", "Jh8h4h", ak},
      {"three open, a pair among them", "AsKd9c5h3s", "QhQd4c", ak},
      {"three open, trips", "AsKd9c5h3s", "6h6d6c", ak},
      {"three open, wheel draw", "KsQd9c8h7s", "Ah3d4c", with(ak, [](Rules& r) { r.wrap = 1; })},
      {"three open, ace-high under Ax", "KsQd9c8h7s", "Ah6d4c", rules(6)},
      {"three open, pair qualifier", "9s9dKc5h3s", "Jh7d4c", rules(209)},
      {"three open, x", "KsQd9c8h6s", "5h3d2c", rules(kDealerAlwaysQualifies)},
      {"three open, always tie", "AsKd9c5h3s", "Jh8d4c", with(ak, [](Rules& r) { r.aceKingRule = AceKingRule::AlwaysTie; })},
      {"three open, generic 600", "AsKd9c5h3s", "Jh8h4h", ak, 600.0},
      {"three open, generic 900", "AsKd9c5h3s", "Th9h8h", ak, 900.0},
      {"four open of a suit", "AsQd9c7h3s", "Jh8h5h2h", ak},
      {"four open of a suit, player flush 610", "As9s7s4s2s", "Jh8h5h2h", ak, 610.0},
      {"four open, open-ended straight flush draw", "AsKd4c3h2s", "9h8h7h6h", ak},
      {"four open, two pairs", "AsKd9c5h3s", "QhQdJcJh", ak},
      {"four open, three suited", "KsQd9c8h7s", "Jh8h5h2d", ak},
      {"four open, quads possible", "AsKd9c5h3s", "7h7d7c2s", ak},
      {"four open, x", "KsQd9c8h6s", "Th5d3c2c", rules(kDealerAlwaysQualifies)},
      {"four open, a pair qualifier above", "AsAd9c8h6s", "Th5d3c2c", rules(212)},
      {"deuces beat any pair", "2s2dKc8h6s", "Ah5d3cQc", with(ak, [](Rules& r) { r.deuces = 1; })},
      {"insurance", "QsQdQc8h6s", "Ah5d3cTc", with(ak, [](Rules& r) {
         r.insurance = 1;
         r.insurancePayout = 0.7;
         r.aceKingPaysEven = 1;
       })},
      {"other boxes shown", "AsQd9c7h3s", "Jh8h4h", ak, kNaN, "2h3h5h6h7h9hThQhKhAh"},
  };
  Evaluator evaluator;
  for (const OracleCase& c : cases) {
    const Situation s = makeSituation(c.player, c.open, c.seen);
    const double v = valueOf(c, s);
    const Evaluation got = evaluator.run(s, v, c.rules);
    const Expected x = oracle(s, v, c.rules);
    EXPECT_NEAR(got.total, x.total, 1e-9) << c.what;
    expectAgreement(got, x, 1e-12, 1e-10, c.what);
  }
}

// --- No open card ----------------------------------------------------------

// Fifteen cards of other boxes shown keep the deals few; the slow test below
// deals from the whole deck.
constexpr const char* kShown = "2c3c4c5c6c7c8c9cTcJcQcKcAc2d3d";

std::vector<OracleCase> noOpenCases(const char* seen) {
  const Rules ak = rules(100);
  auto wrap = [](Rules r) { return with(r, [](Rules& x) { x.wrap = 1; }); };
  return {
      {"ace-high", "AsQd9h5h3s", "", ak, kNaN, seen},
      {"nothing", "KsQd9h5h3s", "", ak, kNaN, seen},
      {"ace-king", "AsKd9h5h3s", "", ak, kNaN, seen},
      {"ace-king, AK7", "AsKd9h5h3s", "", rules(107), kNaN, seen},
      {"pair", "7s7d9hAh3s", "", ak, kNaN, seen},
      {"pair ties a dealer pair", "7s7d9hAh3s", "", ak, 207.0, seen},
      {"two pairs", "QsQd5s5h3s", "", ak, kNaN, seen},
      {"trips", "8s8d8hAh3s", "", ak, kNaN, seen},
      {"wheel", "As2d3h4h5s", "", ak, kNaN, seen},
      {"straight", "9s8d7h6h5s", "", ak, kNaN, seen},
      {"generic flush", "AsQd9h5h3s", "", ak, 600.0, seen},
      {"generic straight flush", "AsQd9h5h3s", "", ak, 900.0, seen},
      {"full house", "3s3d3hAhAs", "", ak, kNaN, seen},
      {"quads", "9s9d9h9hKs", "", ak, 809.0, seen},
      {"wrap-around", "KsAd2h3h4s", "", wrap(ak), kNaN, seen},
      {"wrap-around, ace-king player", "AsKd9h5h3s", "", wrap(rules(104)), kNaN, seen},
      {"Ax, ace-high", "AsQd9h5h3s", "", rules(6), kNaN, seen},
      {"A9", "As9d8h5h3s", "", rules(9), kNaN, seen},
      {"2-2", "AsKd9h5h3s", "", rules(202), kNaN, seen},
      {"8-8, pair of nines", "9s9dKh5h3s", "", rules(208), kNaN, seen},
      {"x: below ace-high is still no game", "KsQd9h5h3s", "", rules(kDealerAlwaysQualifies), kNaN, seen},
      {"always tie", "AsKd9h5h3s", "", with(ak, [](Rules& r) { r.aceKingRule = AceKingRule::AlwaysTie; }), kNaN, seen},
      {"always lose", "AsKd9h5h3s", "", with(ak, [](Rules& r) { r.aceKingRule = AceKingRule::AlwaysLose; }), kNaN,
       seen},
      {"ace-king pays even", "QsQd5s7h3s", "", with(ak, [](Rules& r) { r.aceKingPaysEven = 1; }), kNaN, seen},
      {"insurance", "8s8d8hAh3s", "", with(ak, [](Rules& r) {
         r.insurance = 1;
         r.insuranceFrom = 400;
         r.insurancePayout = 1.0;
       }), kNaN, seen},
  };
}

// Sets of five cards of one suit and of five different ranks among `unseen`.
void countSuitSets(const Situation& s, double& oneSuit, double& fiveRanks) {
  oneSuit = fiveRanks = 0;
  forEachHiddenSet(s.unseen, 5, [&](const Card* c, int) {
    int ranks = 0;
    bool suited = true;
    for (int i = 0; i < 5; ++i) {
      ranks |= 1 << c[i].rank;
      suited = suited && c[i].suit == c[0].suit;
    }
    oneSuit += suited;
    fiveRanks += __builtin_popcount(ranks) == 5;
  });
}

void checkNoOpenCard(const std::vector<OracleCase>& cases) {
  Evaluator evaluator;
  double largest = 0;
  for (const OracleCase& c : cases) {
    const Situation s = makeSituation(c.player, c.open, c.seen);
    const double v = valueOf(c, s);
    const Evaluation got = evaluator.run(s, v, c.rules);
    const Expected model = oracle(s, v, c.rules, -1, Suits::RankShares);
    EXPECT_NEAR(got.total, model.total, 1e-9) << c.what;
    expectAgreement(got, model, 1e-12, 1e-10, c.what);

    const Expected x = oracle(s, v, c.rules);
    double oneSuit, fiveRanks;
    countSuitSets(s, oneSuit, fiveRanks);
    const double tolP = (oneSuit + 5148 * x.total / 2598960 + fiveRanks / 256) / x.total;
    largest = std::max(largest, largestOutcomeDifference(got, x) / tolP);
    expectAgreement(got, x, tolP, 2 * tolP * x.maxPayoff, c.what);
  }
  if (printing()) std::printf("no open card, real suits: largest difference %.3f of the tolerance\n", largest);
}

TEST(DealerNoOpenCardOracle, ExactAgainstTheSuitModelAndNearTheRealSuits) { checkNoOpenCard(noOpenCases(kShown)); }

// Cards dealt beside one box that the player does not see (additional
// cards): fewer cards are left for the dealer than the player counts.
TEST(DealerNoOpenCardOracle, CardsDealtUnseen) {
  Evaluator evaluator;
  for (int taken : {1, 4}) {
    const Situation s = makeSituation("9s9dKh5h3s", "", kShown);
    const int dealerPool = s.unseenPool - taken;
    const Evaluation got = evaluator.run(s, 209.0, rules(100), dealerPool);
    const Expected model = oracle(s, 209.0, rules(100), -1, Suits::RankShares);
    EXPECT_NEAR(got.total, evaluator.binomial(dealerPool, 5), 1e-9);
    expectAgreement(got, model, 1e-12, 1e-10, std::to_string(taken) + " taken");
  }
}

TEST(DealerNoOpenCardOracleSlow, WholeDeck) {
  std::vector<OracleCase> cases = noOpenCases("");
  cases.resize(8);
  checkNoOpenCard(cases);
}

}  // namespace
}  // namespace ps
