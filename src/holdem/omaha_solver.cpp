/*
 * Builds the shared helpers of the Omaha passes: the table of rank-triple shapes, a random suit
 * drawn from a set of free suits, and the best two-hole plus three-board flush. It also holds the
 * settings' deck total, cards-dealt count and defaults. The solver's constructor turns the pays
 * into one capped result per category and outcome, and showdown reads that table.
 */
#include "holdem/omaha_solver.h"

#include <algorithm>

#include "holdem/omaha_pass_tools.h"

namespace ps {

namespace omaha_detail {

// Built once as a function-local static. Equal ranks are merged only when they are adjacent in the
// triple. For example, (5, 5, 9) gives distinct 2, rank {5, 9}, cards {2, 1} and factor {22, 37}.
const std::array<TripleShape, kRankTriples>& tripleShapes() {
  static const auto table = [] {
    std::array<TripleShape, kRankTriples> shapes{};
    for (int n = 1; n <= kRankTriples; ++n) {
      const RankTriple& x = RankTripleOf(n);
      TripleShape& t = shapes[n - 1];
      for (int r : {x.a, x.b, x.c}) {
        if (t.distinct > 0 && t.rank[t.distinct - 1] == r) {
          ++t.cards[t.distinct - 1];
          continue;
        }
        t.rank[t.distinct] = static_cast<std::uint8_t>(r);
        t.cards[t.distinct++] = 1;
      }
      for (int i = 0; i < t.distinct; ++i) t.factor[i] = static_cast<std::uint8_t>(4 * t.rank[i] + t.cards[i]);
    }
    return shapes;
  }();
  return table;
}

// Draws uniformly among the set suits of free by counting down pick over them. With suits 2 and 4
// free and pick 1, it returns 4. The loop ends only if free holds a suit.
int randomSuit(unsigned free, Random& random) {
  int pick = random.below(kSuitsIn[free]);
  for (int s = 1;; ++s)
    if ((free & suitBit(s)) && pick-- == 0) return s;
}

// Each mask is split into single bits (m & -m is the lowest bit). Every pair of hole bits is tried
// with every triple of board bits. With fewer than two hole ranks or three board ranks, the result
// is 0.
HandOrder bestFlush(const OmahaHandValues& values, unsigned holeRanks, unsigned boardRanks) {
  unsigned hole[3], board[5];
  int nh = 0, nb = 0;
  for (unsigned m = holeRanks; m; m &= m - 1) hole[nh++] = m & -m;
  for (unsigned m = boardRanks; m; m &= m - 1) board[nb++] = m & -m;
  HandOrder best = 0;
  for (int i = 0; i < nh; ++i)
    for (int j = i + 1; j < nh; ++j)
      for (int k = 0; k < nb; ++k)
        for (int l = k + 1; l < nb; ++l)
          for (int m = l + 1; m < nb; ++m)
            best = std::max(best, values.flushOrder(hole[i] | hole[j] | board[k] | board[l] | board[m]));
  return best;
}

}  // namespace omaha_detail

int OmahaSettings::deckTotal() const {
  int n = 0;
  for (int r = 2; r <= 14; ++r) n += deckComposition[r];
  return n;
}

// 11 cards are three hole cards each for the player and the dealer plus five board cards. Each
// extra box adds three, so 3 boxes deal 17.
int OmahaSettings::cardsDealt(int boxes) const { return 11 + (blindBet ? 0 : 3 * (boxes - 1)); }

OmahaSettings DefaultOmahaSettings() {
  OmahaSettings s;
  for (int r = 2; r <= 14; ++r) s.deckComposition[r] = 4;
  s.betPays.fill(1.0);
  s.antePaysNoGame = {1, 1, 1, 1, 1, 1, 2, 2, 10, 50, 100};
  s.antePaysWithGame = s.antePaysNoGame;
  return s;
}

OmahaSolver::OmahaSolver(const OmahaSettings& settings, const OmahaHandValues& values)
    : s_(settings), values_(values) {
  qualifyingOrder_ = static_cast<HandOrder>(values_.firstOrderAtLeast(s_.minGameThreshold));
  for (int c = 0; c < 11; ++c) {
    // The outcomes are NoGame, Lose, Win and Tie. With bet 2, bet pay 1 and ante pay 1, Win is 3
    // and Lose is -3. Only values above maxPayout are cut down.
    const double r[4] = {s_.antePaysNoGame[c], -s_.bet - 1.0, s_.antePaysWithGame[c] + s_.betPays[c] * s_.bet, 0.0};
    for (int o = 0; o < 4; ++o) results_[c][o] = std::min(r[o], s_.maxPayout);
  }
}

double OmahaSolver::showdown(HandOrder player, HandOrder dealer) const {
  return results(values_.categoryOf(player))[omaha_detail::showdownOutcome(player, dealer, qualifyingOrder_)];
}

}  // namespace ps
