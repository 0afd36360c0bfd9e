// The dealer-outcome evaluator with a shoe of several decks, against a
// card-by-card oracle. The oracle takes every multiset of the dealer's
// hidden ranks, counts its card sets exactly from the cards left per rank
// and suit (those all of one suit, with the open cards, are flushes), judges
// the dealer's hand and pays it out hand by hand (dealer_oracle.h).
//
// Exactness:
//   - two, three or four open cards, and five: the evaluator enumerates the
//     hidden ranks and splits off the sets of the open suit exactly, so the
//     two agree to rounding (1e-12), also when other boxes took cards of the
//     other ranks (two open cards: each set rescaled by C(P, j) / C(U, j));
//   - none or one open card: the closed forms count every rank class
//     exactly but take suits as fixed shares (flushes and straight flushes
//     of the shoe, the flush shares of a pair, two pairs and three of a
//     kind, 255/256 for hands of different ranks). Only hands that are
//     flushes, or that the model books as flushes, can change outcome, so a
//     probability may differ by the real flush share of the dealer's hands
//     plus the model's; the test allows twice the real share (0.3 to 0.6 %).
// Dealer hands are judged the way the counting values them: by their leading
// ranks, a flush 600 without kickers, the open rank's pair and two pairs by
// their kicker (one open card), a wrap-around straight 500; a straight flush
// ties only 900.x and (one open card) loses to five of a kind. With two or
// more open cards the dealer's hand is valued as the hand-value table holds
// it. Under "x" a hand below ace-high qualifies with value 0.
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

double choose(int n, int k) {
  if (k < 0 || n < k) return 0.0;
  double c = 1;
  for (int i = 0; i < k; ++i) c = c * (n - i) / (i + 1);
  return c;
}

// The dealer's five ranks (open first), sorted for judging.
struct Hand {
  int counts[15] = {};
  int sorted[5];  // non-increasing
  bool flush = false;
  explicit Hand(const int (&ranks)[5], bool suited) : flush(suited) {
    for (int i = 0; i < 5; ++i) {
      ++counts[ranks[i]];
      sorted[i] = ranks[i];
    }
    std::sort(sorted, sorted + 5, std::greater<int>());
  }
  int rankWith(int n, int below = 15) const {  // the highest rank held n times, below `below`
    for (int r = std::min(14, below - 1); r >= 2; --r)
      if (counts[r] == n) return r;
    return 0;
  }
  bool fiveRanks() const { return std::all_of(counts, counts + 15, [](int n) { return n <= 1; }); }
  bool straight() const {
    return fiveRanks() && (sorted[0] - sorted[4] == 4 || (sorted[0] == 14 && sorted[1] == 5));
  }
  bool wrap(bool rule) const {
    const int* s = sorted;
    return rule && fiveRanks() &&
           ((s[1] == 13 && s[2] == 4) || (s[2] == 12 && s[3] == 3) || (s[3] == 11 && s[4] == 2));
  }
};

Outcome compare(double v, double dealer) { return v > dealer ? Outcome::Win : v == dealer ? Outcome::Tie : Outcome::Loss; }

// A dealer hand as the closed forms of no or one open card value it.
Outcome judgeClosedForm(const Hand& hand, int openCount, int openRank, double v, const Rules& rules) {
  const int q = rules.qualifier;
  const int h = rules.aceKingRule == AceKingRule::AlwaysTie ? 0 : 1;
  const int* s = hand.sorted;
  if (int r = hand.rankWith(5)) return compare(v, 1000 + r);
  if (int r = hand.rankWith(4)) return compare(v, 800 + r);
  const int trips = hand.rankWith(3), pair = hand.rankWith(2);
  if (trips && pair) return compare(v, 700 + trips);
  if (hand.flush && hand.straight()) {
    if (static_cast<long>(v) == 900) return Outcome::Tie;
    return openCount == 1 && v > 913 ? Outcome::Win : Outcome::Loss;
  }
  if (hand.flush) return compare(v, 600);
  if (hand.straight()) return compare(v, 500 + s[1]);
  if (hand.wrap(rules.wrap)) return compare(v, 500);
  if (trips) return compare(v, 400 + trips);
  if (pair) {
    const int low = hand.rankWith(2, pair);
    if (low) return compare(v, openCount == 1 && pair == openRank ? kickerValue(300.0 + pair, 1, low) : 300.0 + pair);
    if (200 + pair < q) return Outcome::NoGame;
    if (openCount == 1 && pair == openRank) return compare(v, kickerValue(200.0 + pair, 1, hand.rankWith(1)));
    return compare(v, 200.0 + pair);
  }
  if (s[0] == 14 && s[1] == 13) {
    if (s[2] < q - 100) return Outcome::NoGame;
    const double value = openCount == 1 && s[2] == openRank ? kickerValue(100.0 + h * s[2], h, s[3]) : 100.0 + h * s[2];
    const Outcome o = compare(v, value);
    return o == Outcome::Win ? Outcome::LowQualifierWin : o;
  }
  if (s[0] == 14) return s[1] < q ? Outcome::NoGame : compare(v, s[1]);
  return q == kDealerAlwaysQualifies ? compare(v, 0.0) : Outcome::NoGame;
}

// The dealer's value as the hand-value table holds it (no kickers, the
// ace-king by its third card, an ace-high hand by its second card, a
// wrap-around straight 504), sorted as an enumerating branch sorts it.
Outcome judgeByTable(const Hand& hand, double v, const Rules& rules) {
  const int* s = hand.sorted;
  double z = 0;
  const int trips = hand.rankWith(3), pair = hand.rankWith(2);
  if (int r = hand.rankWith(5)) z = 1000 + r;
  else if (int r4 = hand.rankWith(4)) z = 800 + r4;
  else if (trips && pair) z = 700 + trips;
  else if (hand.straight()) z = (hand.flush ? 900 : 500) + s[1];
  else if (hand.flush) z = 600;
  else if (hand.wrap(rules.wrap)) z = 504;
  else if (trips) z = 400 + trips;
  else if (pair) z = (hand.rankWith(2, pair) ? 300 : 200) + pair;
  else if (s[0] == 14 && s[1] == 13) z = 100 + s[2];
  else if (s[0] == 14) z = s[1];
  if (rules.qualifier > z) return Outcome::NoGame;
  const Outcome o = compare(v, z);
  return o == Outcome::Win && z <= 200 ? Outcome::LowQualifierWin : o;
}

struct Counted {
  double count[5] = {};
  double flushSets = 0;  // all of one suit, weighted
  double total = 0;
};

// Every hand the dealer can hold: the open cards and each multiset of hidden
// ranks, its card sets counted exactly; with other boxes' cards taken from
// the other ranks a set with j hidden cards of those ranks is there with
// probability C(P, j) / C(U, j).
template <typename Judge>
Counted countDealerHands(const Situation& t, int dealerPool, Judge&& judge) {
  const int open = int(t.open.size());
  if (dealerPool < 0) dealerPool = t.unseenPool;
  bool openRank[15] = {};
  for (const Card& c : t.open) openRank[c.rank] = true;
  int openSuit = open > 0 ? t.open[0].suit : 0;
  for (const Card& c : t.open)
    if (c.suit != openSuit) openSuit = 0;
  Counted out;
  int ranks[5];
  for (int i = 0; i < open; ++i) ranks[i] = t.open[i].rank;
  auto visit = [&](auto&& self, int position, int from) -> void {
    if (position < 5) {
      for (int r = from; r <= 14; ++r) {
        ranks[position] = r;
        self(self, position + 1, r);
      }
      return;
    }
    int taken[15] = {};
    int otherRankCards = 0;
    for (int i = open; i < 5; ++i) {
      ++taken[ranks[i]];
      otherRankCards += !openRank[ranks[i]];
    }
    double sets = 1;
    for (int r = 2; r <= 14; ++r) sets *= choose(t.rankCounts[r], taken[r]);
    if (sets == 0) return;
    double flushSets = 0;
    for (int suit = 1; suit <= 4; ++suit) {
      if (open > 0 && suit != openSuit) continue;
      double f = 1;
      for (int r = 2; r <= 14; ++r) f *= choose(t.cardCounts[cardCountIndex(r, suit)], taken[r]);
      flushSets += f;
    }
    const double present = choose(dealerPool, otherRankCards) / choose(t.unseenPool, otherRankCards);
    out.count[int(judge(Hand(ranks, false)))] += present * (sets - flushSets);
    if (flushSets > 0) out.count[int(judge(Hand(ranks, true)))] += present * flushSets;
    out.flushSets += present * flushSets;
    out.total += present * sets;
  };
  visit(visit, open, 2);
  return out;
}

struct DecksCase {
  const char* what;
  int decks;
  const char* player;
  const char* open;  // the dealer's open cards, "" for none
  Rules rules;
  int taken = 0;     // cards of the other ranks dealt unseen (other boxes, additional cards)
  const char* seen = "";
  double value = std::numeric_limits<double>::quiet_NaN();  // NaN: the value of the player's cards
};

struct Compared {
  Evaluation got;
  Expected expected;
  double flushShare;
};

Compared againstOracle(const DecksCase& c) {
  const Situation s = makeSituation(c.player, c.open, c.seen, c.decks);
  const int dealerPool = c.taken > 0 ? s.unseenPool - c.taken : -1;
  const int open = int(s.open.size());
  const int openRank = open > 0 ? s.open[0].rank : 0;
  const double v = std::isnan(c.value) ? playerValue(s, c.rules, open == 1 ? 1 : 0) : c.value;
  const double judged = c.rules.deuces && static_cast<long>(v) == 202 ? 215.0 : v;
  Evaluator evaluator;
  Compared r;
  r.got = evaluator.run(s, v, c.rules, dealerPool);
  const Counted counted =
      open <= 1 ? countDealerHands(s, dealerPool,
                                   [&](const Hand& h) { return judgeClosedForm(h, open, openRank, judged, c.rules); })
                : countDealerHands(s, dealerPool, [&](const Hand& h) { return judgeByTable(h, judged, c.rules); });
  OutcomeWeights weights;
  for (int o = 0; o < 5; ++o) weights.w[o] = counted.count[o];
  r.expected = expectedFrom(weights, judged, c.rules, generalTieSplit(judged, c.rules));
  r.flushShare = counted.flushSets / counted.total;
  if (std::getenv("PS_ORACLE_PRINT"))
    std::printf("%-46s d=%.6f w=%.6f l=%.6f t=%.6f q=%.6f ev=%.5f | got d=%.6f w=%.6f ev=%.5f flush=%.5f\n", c.what,
                r.expected.outcomes.dealerNoGame, r.expected.outcomes.playerWins, r.expected.outcomes.playerLoses,
                r.expected.outcomes.tie, r.expected.outcomes.playerWinsLowQualifier, r.expected.ev,
                r.got.outcomes.dealerNoGame, r.got.outcomes.playerWins, r.got.ev, r.flushShare);
  return r;
}

TEST(SeveralDecks, HiddenRanksEnumeratedExactly) {
  const Rules ak = rules(100);
  const DecksCase cases[] = {
      {"two open, pair vs AK", 2, "7s7d9cAh3s", "KhQh", ak},
      {"two open suited, flush possible", 2, "As9s7s4s2s", "KhJh", ak},
      {"two open, generic flush", 6, "As9s7s4s2s", "Th8h", ak, 0, "", 600.0},
      {"two open paired, two pairs", 2, "QsQd5c5h3s", "8h8d", rules(208)},
      {"two open, other boxes took cards", 2, "9s9dKcAh3s", "Th9h", ak, 10},
      {"two open, eight decks, straight", 8, "5s6d7c8h9s", "7h6h", rules(6)},
      {"two open, x, high card", 2, "KsQd9c5h3s", "7h4h", rules(kDealerAlwaysQualifies)},
      {"two open, wrap", 2, "Ks As 2d3c4h", "QhJh", with(ak, [](Rules& r) { r.wrap = 1; })},
      {"two open, ace-king pays even", 2, "QsQd5c7h3s", "Ah9h", with(ak, [](Rules& r) { r.aceKingPaysEven = 1; })},
      {"two open, full house vs five of a kind", 4, "7s7d7c2h2s", "AhAs", ak},
      {"three open suited", 2, "AsKd9c5h3s", "QhTh4h", ak},
      {"three open, trips", 3, "8s8d8cAh3s", "Kh8h2c", rules(214)},
      {"three open, insurance", 2, "8s8d8cAh3s", "KhJd2c", with(ak, [](Rules& r) {
         r.insurance = 1;
         r.insuranceFrom = 400;
         r.insurancePayout = 1.0;
       })},
      {"four open suited", 2, "AsKd9c5h3s", "QhTh4h2h", ak},
      {"four open, pair", 6, "7s7d9cAh3s", "KhKd4h2c", rules(6)},
      {"four open, two pairs of the player", 2, "QsQd5c5h3s", "AhKh9h3h", rules(202)},
      {"five open, suited", 2, "TsTdTc5h3s", "KhJh8h5h3h", ak},
      {"five open, pair below 8-8", 2, "TsTdTc5h3s", "7h7d8h5c3h", rules(208)},
      {"five open, dealer wins", 8, "2s3d5c7h9s", "AhAd8h5c3h", ak},
  };
  for (const DecksCase& c : cases) {
    const Compared r = againstOracle(c);
    expectAgreement(r.got, r.expected, 1e-12, 1e-10, c.what);
  }
}

TEST(SeveralDecks, ClosedFormsWithinTheFlushShare) {
  const Rules ak = rules(100);
  const DecksCase cases[] = {
      // No open card.
      {"none open, ace-high vs AK", 2, "AsQd9c5h3s", "", ak},
      {"none open, pair", 2, "7s7d9cAh3s", "", ak},
      {"none open, two pairs, 6 decks", 6, "QsQd5c5h3s", "", ak},
      {"none open, trips, 8 decks", 8, "8s8d8cAh3s", "", rules(6)},
      {"none open, straight", 2, "5s6d7c8h9s", "", ak},
      {"none open, wheel, wrap", 2, "As2d3c4h5s", "", with(ak, [](Rules& r) { r.wrap = 1; })},
      {"none open, flush", 2, "As9s7s4s2s", "", ak},
      {"none open, generic flush", 2, "As9s7s4s2s", "", ak, 0, "", 600.0},
      {"none open, full house", 3, "3s3d3cAhAs", "", ak},
      {"none open, generic straight flush", 2, "5s6s7s8s9s", "", ak, 0, "", 900.0},
      {"none open, five of a kind", 2, "AsAdAcAhAs", "", ak},
      {"none open, A9 qualifier", 2, "As9d8c5h3s", "", rules(9)},
      {"none open, pair qualifier 8-8", 2, "9s9d2cAh3s", "", rules(208)},
      {"none open, AKQ, ace-king player", 2, "AsKd9c5h3s", "", rules(112)},
      {"none open, x, high card", 2, "KsQd9c5h3s", "", rules(kDealerAlwaysQualifies)},
      {"none open, always tie", 2, "AsKd9c5h3s", "", with(ak, [](Rules& r) { r.aceKingRule = AceKingRule::AlwaysTie; })},
      {"none open, deuces", 2, "2s2dKc5h3s", "", with(ak, [](Rules& r) { r.deuces = 1; })},
      {"none open, cards dealt unseen beside the box", 2, "QsQd5c5h3s", "", ak, 3},
      // One open card.
      {"one open, ace-high vs AK", 2, "AsQd9c5h3s", "7h", ak},
      {"one open, pair of the open rank", 2, "9s9dKcAh3s", "9h", ak},
      {"one open, two pairs, open rank high", 6, "QsQd5c5h3s", "Qh", ak},
      {"one open, trips, 8 decks", 8, "8s8d8cAh3s", "4h", ak},
      {"one open, straight", 2, "2s3d4c5h6s", "5h", ak},
      {"one open, flush", 2, "As9s7s4s2s", "Jh", ak},
      {"one open, full house", 2, "3s3d3cAhAs", "Th", ak},
      {"one open, generic straight flush", 2, "5s6s7s8s9s", "2h", ak, 0, "", 900.0},
      {"one open, five of a kind beats straight flushes", 2, "AsAdAcAhAd", "Kh", ak},
      {"one open, ace-king by third card", 2, "AsKd9c5h3s", "9h", ak},
      {"one open king, ace-king", 2, "AsQd9c5h3s", "Kh", ak},
      {"one open ace, ace-high", 2, "KsQd9c5h3s", "Ah", rules(9)},
      {"one open, AQ, open ace", 3, "AsQd9c5h3s", "Ah", rules(12)},
      {"one open, Ax, pair", 2, "7s7d9cAh3s", "Jh", rules(6)},
      {"one open, pair qualifier above the open pair", 2, "9s9d2cAh3s", "4h", rules(206)},
      {"one open, x, high card", 2, "KsQd9c5h3s", "7h", rules(kDealerAlwaysQualifies)},
      {"one open, x, open 3", 2, "AsQd9c7h6s", "3h", rules(kDealerAlwaysQualifies)},
      {"one open, x, open ace", 2, "KsQd9c7h6s", "Ah", rules(kDealerAlwaysQualifies)},
      {"one open, wrap, open queen", 2, "9s9d2cAh3s", "Qh", with(ak, [](Rules& r) { r.wrap = 1; })},
      {"one open, wrap, open 2", 2, "TsTd7c8h3s", "2h", with(ak, [](Rules& r) { r.wrap = 1; })},
      {"one open, always tie, general", 2, "AsKd9c5h3s", "9h",
       with(rules(8), [](Rules& r) { r.aceKingRule = AceKingRule::AlwaysTie; })},
      {"one open, other boxes took cards", 2, "9s9dKcAh3s", "9h", ak, 15},
      {"one open, ace-king pays even, insurance", 2, "QsQdQc5h3s", "Kh", with(ak, [](Rules& r) {
         r.aceKingPaysEven = 1;
         r.insurance = 1;
         r.insuranceFrom = 400;
         r.insurancePayout = 1.0;
       })},
  };
  double worst = 0;
  for (const DecksCase& c : cases) {
    const Compared r = againstOracle(c);
    const double tolP = 2 * r.flushShare;
    const Expected& x = r.expected;
    const OutcomeProbabilities& g = r.got.outcomes;
    const double dev = std::max({std::abs(g.dealerNoGame - x.outcomes.dealerNoGame),
                                 std::abs(g.playerWins - x.outcomes.playerWins),
                                 std::abs(g.playerLoses - x.outcomes.playerLoses), std::abs(g.tie - x.outcomes.tie),
                                 std::abs(g.playerWinsLowQualifier - x.outcomes.playerWinsLowQualifier)});
    worst = std::max(worst, dev / tolP);
    if (std::getenv("PS_ORACLE_PRINT")) std::printf("   dev/(2 flush share)=%.3f\n", dev / tolP);
    expectAgreement(r.got, x, tolP, 2 * tolP * x.maxPayoff, c.what);
  }
  if (std::getenv("PS_ORACLE_PRINT")) std::printf("largest dev/(2 flush share)=%.3f\n", worst);
}

// Shoes with few cards left (classes without cards, pools below a hand):
// every result is finite and no probability is negative; a pool that
// cannot deal the dealer's hidden cards is reported as no dealer hand.
TEST(SeveralDecks, FewCardsLeftStayFinite) {
  const char* opens[] = {"", "9h", "9hKd", "9hKd2c", "9hKd2c5s", "9hKd2c5s7h"};
  for (int open = 0; open <= 5; ++open)
    for (int left : {0, 1, 3, 4, 5, 6, 9, 20}) {
      // Two decks of which only `left` cards outside the open ranks are unseen.
      const std::vector<Card> up = cards(opens[open]);
      std::string seen;
      int kept = 0;
      for (int rank = 2; rank <= 14; ++rank)
        for (int suit = 1; suit <= 4; ++suit)
          for (int copy = 0; copy < 2; ++copy) {
            const bool openRank = std::any_of(up.begin(), up.end(), [&](const Card& c) { return c.rank == rank; });
            if (!openRank && kept++ >= left) seen += nameOf({rank, suit});
          }
      const Situation t = makeSituation("", opens[open], seen, 2);
      Evaluator evaluator;
      for (int q : {100, 6, 208, kDealerAlwaysQualifies})
        for (double v : {0.0, 113.0, 207.0, 600.0, 913.0}) {
          const Evaluation e = evaluator.run(t, v, rules(q));
          const std::string what = std::string("open ") + opens[open] + ", left " + std::to_string(left);
          const bool dealable = t.unseenPool + t.openPool >= 5 - open;
          if (open < 5 && !dealable) {
            EXPECT_EQ(e.status, DealerOutcomeStatus::NoDealerHand) << what;
            continue;
          }
          for (double x : {e.outcomes.dealerNoGame, e.outcomes.playerWins, e.outcomes.playerLoses, e.outcomes.tie,
                           e.outcomes.playerWinsLowQualifier, e.ev, e.m2, e.insurance}) {
            EXPECT_TRUE(std::isfinite(x)) << what;
          }
          for (double p : {e.outcomes.dealerNoGame, e.outcomes.playerWins, e.outcomes.tie,
                           e.outcomes.playerWinsLowQualifier})
            EXPECT_GE(p, 0.0) << what;
        }
    }
}

}  // namespace
}  // namespace ps
