// The showdown tallies of a hold'em pass: the value of seven cards, every
// dealer hand against a complete board by level and outcome, the sums a
// payoff gives them, and the tallies of a flop over its turns and rivers.
#include <algorithm>
#include <array>

#include "holdem/holdem_dealing.h"
#include "holdem/holdem_main_enumeration.h"

namespace ps {

using namespace holdem;

HoldemOrder EvaluateHoldemOrder(const RankPatternValues& table, HoldemCard h1, HoldemCard h2,
                                const std::array<HoldemCard, 5>& board, int triple) {
  std::array<int, 4> n{};
  std::array<std::uint32_t, 4> ranks{};
  auto add = [&](HoldemCard c) {
    ++n[c.suit];
    ranks[c.suit] |= 1u << c.rank;
  };
  add(h1);
  add(h2);
  for (const HoldemCard& c : board) add(c);
  for (int s = 0; s < 4; ++s)
    if (n[s] >= 5) return table.flushOrder(ranks[s]);
  return table.order(h1.rank, h2.rank, triple, board[3].rank, board[4].rank);
}

double EvaluateHoldemHand(const RankPatternValues& table, HoldemCard h1, HoldemCard h2,
                          const std::array<HoldemCard, 5>& board, int triple) {
  return table.valueOf(EvaluateHoldemOrder(table, h1, h2, board, triple));
}

DealerTally DealerShowdown(const RankPatternValues& table, const DeckLeft& left, HoldemCard h1, HoldemCard h2,
                           const std::array<HoldemCard, 5>& board, int triple) {
  DealerTally t;
  std::array<int, 4> n{};
  std::array<std::uint32_t, 4> ranks{};
  for (const HoldemCard& c : board) {
    ++n[c.suit];
    ranks[c.suit] |= 1u << c.rank;
  }
  int hp = 0;  // the board's flush suit: the only one a dealer can make a flush in
  for (int s = 1; s < 4; ++s)
    if (n[s] > n[hp]) hp = s;
  const int onBoard = n[hp];
  const std::uint32_t boardFlush = ranks[hp];
  const HoldemOrder* orders = table.board(triple, board[3].rank, board[4].rank);
  const HoldemOrder P = EvaluateHoldemOrder(table, h1, h2, board, triple);
  t.playerCategory = table.categoryOf(P);

  auto add = [&](HoldemOrder D, double w) {
    if (w <= 0) return;
    const int outcome = P > D ? Win : P < D ? Lose : Tie;
    t.weight[table.levelOf(D) * kOutcomes + outcome] += w;
    t.total += w;
  };
  // The dealer's order with `cards` cards of the flush suit, of ranks `mask`.
  auto orderWith = [&](HoldemOrder plain, std::uint32_t mask, int cards) {
    return onBoard + cards >= 5 ? table.flushOrder(boardFlush | mask) : plain;
  };
  for (int d1 = 2; d1 <= 14; ++d1) {
    const int c1 = left.count[d1];
    if (c1 <= 0) continue;
    const bool free1 = left.free[d1] >> hp & 1;
    for (int d2 = d1; d2 <= 14; ++d2) {
      const int c2 = left.count[d2];
      const double dw = d1 == d2 ? c1 * (c1 - 1) / 2.0 : static_cast<double>(c1) * c2;
      if (dw <= 0) continue;
      const HoldemOrder plain = orders[(d1 - 2) + 13 * (d2 - 2)];
      if (onBoard < 3) {
        add(plain, dw);
        continue;
      }
      const HoldemOrder none = orderWith(plain, 0, 0);
      const bool free2 = left.free[d2] >> hp & 1;
      const std::uint32_t m1 = 1u << d1, m2 = 1u << d2;
      if (onBoard == 3) {
        // A flush needs both of the dealer's cards of the suit.
        if (d1 != d2 && free1 && free2) {
          add(none, dw - 1);
          add(orderWith(plain, m1 | m2, 2), 1);
        } else {
          add(none, dw);
        }
      } else if (d1 == d2) {
        if (free1) {
          add(none, dw + 1 - c1);
          add(orderWith(plain, m1, 1), c1 - 1);
        } else {
          add(none, dw);
        }
      } else if (free1 && free2) {
        add(none, dw + 1 - c1 - c2);
        add(orderWith(plain, m1, 1), c2 - 1);
        add(orderWith(plain, m2, 1), c1 - 1);
        add(orderWith(plain, m1 | m2, 2), 1);
      } else if (free1) {
        add(none, dw - c2);
        add(orderWith(plain, m1, 1), c2);
      } else if (free2) {
        add(none, dw - c1);
        add(orderWith(plain, m2, 1), c1);
      } else {
        add(none, dw);
      }
    }
  }
  return t;
}

ValueSums TallySums(const DealerTally& tally, const HoldemPayoff& payoff, double stake) {
  ValueSums v;
  v.weight = tally.total;
  for (int level = 0; level < kDealerLevels; ++level)
    for (int outcome = 0; outcome < kOutcomes; ++outcome) {
      const double w = tally.weight[level * kOutcomes + outcome];
      if (w == 0) continue;
      const double p = payoff(tally.playerCategory, level, outcome, stake);
      v.value += w * p;
      v.moment += w * p * p;
    }
  return v;
}

void CategoryTally::add(const DealerTally& t, double factor) {
  DealerTally& d = byCategory[t.playerCategory];
  d.playerCategory = t.playerCategory;
  d.total += factor * t.total;
  for (std::size_t i = 0; i < t.weight.size(); ++i) d.weight[i] += factor * t.weight[i];
}

ValueSums CategoryTally::sums(const HoldemPayoff& payoff, double stake) const {
  ValueSums v;
  for (const DealerTally& t : byCategory)
    if (t.total > 0) v.add(TallySums(t, payoff, stake));
  return v;
}

CategoryTally FlopShowdownTally(const RankPatternValues& table, const DeckLeft& left, HoldemCard h1, HoldemCard h2,
                                const std::array<HoldemCard, 3>& flop, std::uint64_t situationKey) {
  CategoryTally out;
  std::array<HoldemCard, 5> board{flop[0], flop[1], flop[2], {}, {}};
  const int triple = TripleIndex(flop[0].rank, flop[1].rank, flop[2].rank);
  forEachTurnAndRiver(left, h1, h2, board, situationKey, [&](double wt, double wv, const DeckLeft& afterRiver) {
    out.add(DealerShowdown(table, afterRiver, h1, h2, board, triple), wt * wv);
  });
  return out;
}

}  // namespace ps
