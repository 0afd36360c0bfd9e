// The showdown tallies of a hold'em pass: the value of seven cards, every
// dealer hand against a complete board by level and outcome, the sums a
// payoff gives them, and the tallies of a flop over its turns and rivers.
#include <algorithm>
#include <array>
#include <cstdint>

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

namespace {

// The dealer's hands of one board counted by level and outcome. Every
// weight is a whole number of card combinations, so the counts are kept in
// integers (exact, in any order) and spread over lanes by the dealer's
// second rank, so that hands of one level and outcome in a row do not wait
// on each other's sums.
class DealerCounts {
 public:
  DealerCounts(const RankPatternValues& table, HoldemOrder player) : table_(table), player_(player) {}
  void add(int lane, HoldemOrder D, int w) {
    if (w <= 0) return;
    const int outcome = (player_ > D) + (player_ >= D);  // Lose, Tie, Win
    counts_[lane & (kLanes - 1)][table_.levelOf(D) * kOutcomes + outcome] += w;
  }
  void into(DealerTally& t) const {
    std::int64_t total = 0;
    for (std::size_t i = 0; i < t.weight.size(); ++i) {
      std::int64_t n = 0;
      for (const auto& lane : counts_) n += lane[i];
      t.weight[i] = static_cast<double>(n);
      total += n;
    }
    t.total = static_cast<double>(total);
  }

 private:
  static constexpr int kLanes = 4;
  const RankPatternValues& table_;
  const HoldemOrder player_;
  std::array<std::array<std::int32_t, kDealerLevels * kOutcomes>, kLanes> counts_{};
};

}  // namespace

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
  DealerCounts counts(table, P);

  // The dealer's order with `cards` cards of the flush suit, of ranks `mask`.
  auto orderWith = [&](HoldemOrder plain, std::uint32_t mask, int cards) {
    return onBoard + cards >= 5 ? table.flushOrder(boardFlush | mask) : plain;
  };
  for (int d1 = 2; d1 <= 14; ++d1) {
    const int c1 = left.count[d1];
    if (c1 <= 0) continue;
    const bool free1 = left.free[d1] >> hp & 1;
    const HoldemOrder* row = orders + (d1 - 2);
    if (onBoard < 3) {
      // No flush for the dealer: his ranks decide.
      counts.add(d1, row[13 * (d1 - 2)], c1 * (c1 - 1) / 2);
      for (int d2 = d1 + 1; d2 <= 14; ++d2) counts.add(d2, row[13 * (d2 - 2)], c1 * left.count[d2]);
      continue;
    }
    for (int d2 = d1; d2 <= 14; ++d2) {
      const int c2 = left.count[d2];
      const int dw = d1 == d2 ? c1 * (c1 - 1) / 2 : c1 * c2;
      if (dw <= 0) continue;
      const HoldemOrder plain = row[13 * (d2 - 2)];
      auto add = [&](HoldemOrder D, int w) { counts.add(d2, D, w); };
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
  counts.into(t);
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
