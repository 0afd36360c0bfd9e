// Viewing four dealer cards against a card-by-card oracle: every set of
// three hidden cards the player may see and every fifth card, the dealer's
// hand valued as the hand-value table holds it (those tables are tested on
// their own). The player bets or folds by the better of the two for each
// set of ranks he sees (the view does not tell the suits of what it shows
// apart). The view counts the same sets by rank, the one set of the open
// suit split off as a flush, so the two agree to rounding; with other boxes'
// cards unknown (showdowns only) every set is weighted by the chance that
// its cards of the other ranks are still in the deck, in both.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "dealer_oracle.h"

namespace ps {
namespace {

using namespace oracle;

struct ViewCase {
  const char* what;
  const char* player;
  const char* open;
  Rules rules;
  double cost = 0.5;
  int taken = 0;         // other boxes' cards of the other ranks (showdowns only)
};

HandTableSettings tableSettings(const Rules& r) {
  HandTableSettings t;
  t.aceKingRule = r.aceKingRule;
  t.wrapAroundStraight = r.wrap;
  t.standingQualifier = r.qualifier;
  return t;
}

struct ViewValue {
  double ev, m2;
};

// The oracle: the view's value and second moment.
ViewValue viewOracle(const Situation& t, int dealerPool, double v, const Rules& r, double cost) {
  std::vector<Card> unseen;
  for (int rank = 2; rank <= 14; ++rank)
    for (int suit = 1; suit <= 4; ++suit)
      if (t.cardCounts[cardCountIndex(rank, suit)] > 0) unseen.push_back({rank, suit});
  const Card open = t.open.at(0);
  const HandTableSettings settings = tableSettings(r);
  const BinomialTable C;
  const int P = dealerPool < 0 ? t.unseenPool : dealerPool;
  auto present = [&](int otherRankCards) { return C(P, otherRankCards) / C(t.unseenPool, otherRankCards); };
  const Pays pays = makePays(r.bet);
  const int c = std::clamp(int(v / 100), 0, 10);
  const double b = r.bet + 1, n = pays.noGame[c], k = r.aceKingPaysEven;
  const double w = std::min(r.doubleCombinationPay + pays.win[c], r.maxPayout) - r.anteNotPaid;
  const bool split = generalTieSplit(v, r);
  // Outcome weights per multiset of the three ranks seen.
  std::map<std::tuple<int, int, int>, std::array<double, 6>> seenRanks;  // 5 outcomes, then the weight
  const int N = int(unseen.size());
  for (int i = 0; i < N; ++i)
    for (int j = i + 1; j < N; ++j)
      for (int l = j + 1; l < N; ++l) {
        const Card seen[3] = {unseen[i], unseen[j], unseen[l]};
        int onOpen = 0;
        for (const Card& s : seen) onOpen += s.rank == open.rank;
        int key[3] = {seen[0].rank, seen[1].rank, seen[2].rank};
        std::sort(key, key + 3);
        std::array<double, 6>& acc = seenRanks[{key[0], key[1], key[2]}];
        const double W3 = present(3 - onOpen);
        double count[5] = {};
        for (int f = 0; f < N; ++f) {
          if (f == i || f == j || f == l) continue;
          const Card hand[5] = {open, seen[0], seen[1], seen[2], unseen[f]};
          int ranks[5];
          bool flush = true;
          for (int x = 0; x < 5; ++x) {
            ranks[x] = hand[x].rank;
            flush = flush && hand[x].suit == open.suit;
          }
          const double z = fiveCardHandValue(settings, flush ? 1 : 0, ranks, open.rank);
          const Outcome o = r.qualifier > z ? Outcome::NoGame
                            : v > z         ? (z > 200 ? Outcome::Win : Outcome::LowQualifierWin)
                            : v == z        ? Outcome::Tie
                                            : Outcome::Loss;
          count[int(o)] += present(4 - onOpen - (unseen[f].rank == open.rank));
        }
        const double total = count[0] + count[1] + count[2] + count[3] + count[4];
        for (int o = 0; o < 5; ++o) acc[o] += W3 * count[o] / total;
        acc[5] += W3;
      }
  double weight = 0, sum = 0, squares = 0;
  for (const auto& [ranks, acc] : seenRanks) {
    const double W3 = acc[5];
    const double d = acc[0] / W3, low = acc[4] / W3, tie = acc[3] / W3;
    double win = acc[1] / W3, loss = acc[2] / W3;
    if (split) {
      win += tie / 2;
      loss += tie / 2;
    }
    if (k == 0) win += low;
    const double bet = (k * low - loss) * b + d * n + win * w;
    weight += W3;
    if (bet > r.foldLoss) {
      sum += W3 * bet;
      squares += W3 * (d * n * n + loss * b * b + k * low * b * b + win * w * w);
    } else {
      sum += W3 * r.foldLoss;
      squares += W3 * r.foldLoss * r.foldLoss;
    }
  }
  const double view = sum / weight - cost;
  return {view, (-cost - 2 * view) * cost + squares / weight};
}

struct Viewed {
  Evaluation withView, without;
};

int dealerPoolOf(const Situation& s, const ViewCase& c) { return c.taken > 0 ? s.unseenPool - c.taken : -1; }

Viewed evaluate(const ViewCase& c, double& v) {
  const Situation s = makeSituation(c.player, c.open);
  v = playerValue(s, c.rules, 1);
  Evaluator evaluator;
  evaluator.rules.informationExchange = c.taken > 0 ? 1 : 0;
  evaluator.rules.viewFourDealerCardsCost = c.cost;
  Viewed out;
  out.without = evaluator.run(s, v, c.rules, dealerPoolOf(s, c));
  evaluator.rules.viewFourDealerCards = 1;
  out.withView = evaluator.run(s, v, c.rules, dealerPoolOf(s, c));
  return out;
}

TEST(DealerFourCardView, AgreesWithEveryCardTheViewCanShow) {
  const Rules ak = rules(100);
  const ViewCase cases[] = {
      {"high card vs AK", "KsQd9c5h3s", "7h", ak},
      {"ace-high vs Ax", "AsQd9c5h3s", "7h", rules(6)},
      {"ace-king by third card", "AsKd9c5h3s", "9h", ak},
      {"pair of the open rank", "9s9dKcAh3s", "9h", ak},
      {"pair below the open rank, fold -0.5", "7s7d9cAh3s", "Jh", with(ak, [](Rules& r) { r.foldLoss = -0.5; })},
      {"pair, 6-6 qualifier", "9s9d2cAh3s", "4h", rules(206)},
      {"x, king-high", "KsQd9c5h3s", "2h", rules(kDealerAlwaysQualifies)},
      {"ace-king pays even, always tie", "AsKd9c5h3s", "Qh", with(ak, [](Rules& r) {
         r.aceKingPaysEven = 1;
         r.aceKingRule = AceKingRule::AlwaysTie;
       })},
      {"wrap, pair", "6s6d7c8h3s", "Kh", with(rules(6), [](Rules& r) { r.wrap = 1; })},
      {"showdowns only, two more boxes", "8s8dKcAh3s", "Th", ak, 0.5, 10},
      {"a dear view is not taken", "KsQd9c5h3s", "7h", ak, 5.0},
  };
  int views = 0;
  for (const ViewCase& c : cases) {
    double v;
    const Viewed got = evaluate(c, v);
    const Situation s = makeSituation(c.player, c.open);
    const ViewValue view = viewOracle(s, dealerPoolOf(s, c), v, c.rules, c.cost);
    ASSERT_EQ(got.withView.status, DealerOutcomeStatus::Ok) << c.what;
    const bool taken = view.ev > got.without.ev;
    EXPECT_NEAR(got.withView.ev, taken ? view.ev : got.without.ev, 1e-12) << c.what;
    EXPECT_NEAR(got.withView.m2, taken ? view.m2 : got.without.m2, 1e-10) << c.what;
    if (c.cost >= 5) {
      EXPECT_FALSE(taken) << c.what;
    }
    views += taken;
    // The view keeps its outcome sums to itself.
    EXPECT_EQ(got.withView.outcomes.dealerNoGame, got.without.outcomes.dealerNoGame) << c.what;
    EXPECT_EQ(got.withView.outcomes.playerWins, got.without.outcomes.playerWins) << c.what;
    EXPECT_EQ(got.withView.outcomes.playerLoses, got.without.outcomes.playerLoses) << c.what;
  }
  EXPECT_GE(views, 6);  // most cases take the view
}

// Where the view is taken, a dearer view costs exactly its price difference;
// the second moment moves as the square of a result shifted by the price.
TEST(DealerFourCardView, ThePriceShiftsTheValue) {
  ViewCase c{"pair vs AK", "7s7d9cAh3s", "Jh", rules(100), 0.1};
  double v;
  const Viewed cheap = evaluate(c, v);
  c.cost = 0.3;
  const Viewed dear = evaluate(c, v);
  ASSERT_GT(dear.withView.ev, dear.without.ev);
  EXPECT_NEAR(cheap.withView.ev - dear.withView.ev, 0.2, 1e-12);
  const double mean = cheap.withView.ev + 0.1;  // the result before the price
  EXPECT_NEAR(dear.withView.m2 - cheap.withView.m2, -2 * 0.2 * mean + (0.3 * 0.3 - 0.1 * 0.1), 1e-10);
}

// Two pairs and better never view; the view needs exactly one open card.
TEST(DealerFourCardView, OnlyBelowTwoPairsWithOneOpenCard) {
  ViewCase c{"two pairs", "QsQd5c5h3s", "8h", rules(100), 0.0};
  double v;
  const Viewed twoPairs = evaluate(c, v);
  EXPECT_EQ(twoPairs.withView.ev, twoPairs.without.ev);
  c.player = "QsQd5c7h3s";
  const Viewed pair = evaluate(c, v);
  EXPECT_GT(pair.withView.ev, pair.without.ev);
}

}  // namespace
}  // namespace ps
