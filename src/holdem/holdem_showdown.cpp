// The showdown tallies of a hold'em pass: the value of seven cards, every
// dealer hand against a complete board by level and outcome, the sums a
// payoff gives them, and the tallies of a flop over its turns and rivers.
#include <algorithm>
#include <array>
#include <bit>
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
// integers (exact, in any order, a hand may be moved from one count to
// another) and spread over lanes by the dealer's second rank, so that hands
// of one level and outcome in a row do not wait on each other's sums.
class DealerCounts {
 public:
  DealerCounts(const RankPatternValues& table, HoldemOrder player) : table_(table), player_(player) {}
  void add(int lane, HoldemOrder D, int w) {
    const int outcome = (player_ > D) + (player_ >= D);  // Lose, Tie, Win: OutcomeOf(player_, D)
    std::int16_t& count = counts_[lane & (kLanes - 1)][table_.levelOf(D) * kOutcomes + outcome];
    count = static_cast<std::int16_t>(count + w);
  }
  void into(DealerTally& t) const {
    // At most C(50, 2) = 1225 hands (no rank holds more than four cards),
    // so 16 bits hold every count, and every lane's part of it.
    std::array<std::int16_t, kBuckets> sum = counts_[0];
    for (int lane = 1; lane < kLanes; ++lane)
      for (int i = 0; i < kBuckets; ++i) sum[i] = static_cast<std::int16_t>(sum[i] + counts_[lane][i]);
    int total = 0;
    for (int i = 0; i < kBuckets; ++i) {
      t.weight[i] = sum[i];
      total += sum[i];
      if (sum[i] != 0) t.used |= std::uint64_t{1} << i;
    }
    t.total = total;
  }

 private:
  static constexpr int kLanes = 4, kBuckets = kDealerLevels * kOutcomes;
  const RankPatternValues& table_;
  const HoldemOrder player_;
  std::array<std::array<std::int16_t, kBuckets>, kLanes> counts_{};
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
  // The player's flush can only be of that suit too.
  std::uint32_t playerFlush = boardFlush;
  int playerCards = onBoard;
  for (const HoldemCard& c : {h1, h2})
    if (c.suit == hp) playerFlush |= 1u << c.rank, ++playerCards;
  const HoldemOrder P = playerCards >= 5 ? table.flushOrder(playerFlush) : orders[(h1.rank - 2) + 13 * (h2.rank - 2)];
  t.playerCategory = table.categoryOf(P);
  DealerCounts counts(table, P);

  // The cards of each rank the dealer may hold and, when the board holds
  // three or more of its suit, the ranks whose card of that suit is free
  // (`suited`). With four or more on the board one card of the suit makes a
  // flush, so the hands without one count only the other cards (`plain`).
  std::array<int, 15> plain{};
  std::uint32_t suited = 0;
  int others = 0;  // the cards not of the flush suit
  for (int r = 2; r <= 14; ++r) {
    const int c = std::max(0, left.count[r]);
    const bool s = onBoard >= 3 && c > 0 && (left.free[r] >> hp & 1);
    if (s) suited |= 1u << r;
    plain[r] = onBoard >= 4 ? c - s : c;
    others += c - s;
  }
  if (onBoard < 5) {
    // Every hand by its ranks (their order, the table holding both orders
    // of two ranks, runs along one row of the board's block).
    for (int d1 = 2; d1 <= 14; ++d1) {
      const int c1 = plain[d1];
      if (c1 <= 0) continue;
      const HoldemOrder* row = orders + 13 * (d1 - 2) - 2;
      counts.add(d1, row[d1], c1 * (c1 - 1) / 2);
      for (int d2 = d1 + 1; d2 <= 14; ++d2) counts.add(d2, row[d2], c1 * plain[d2]);
    }
  } else {
    // A flush on the board: every hand without a card of its suit plays it.
    counts.add(0, table.flushOrder(boardFlush), others * (others - 1) / 2);
  }
  if (onBoard < 3) {
    counts.into(t);
    return t;
  }
  for (std::uint32_t f = suited; f; f &= f - 1) {
    const int r1 = std::countr_zero(f);
    // One card of the suit: a flush when the board holds four or more, with
    // any card not of the suit.
    if (onBoard >= 4) counts.add(r1, table.flushOrder(boardFlush | 1u << r1), others);
    for (std::uint32_t g = f & (f - 1); g; g &= g - 1) {
      const int r2 = std::countr_zero(g);
      // Two cards of the suit: a flush; with three on the board the hand
      // leaves the ones valued by its ranks.
      if (onBoard == 3) counts.add(r2, orders[13 * (r1 - 2) + (r2 - 2)], -1);
      counts.add(r2, table.flushOrder(boardFlush | 1u << r1 | 1u << r2), 1);
    }
  }
  counts.into(t);
  return t;
}

ValueSums TallySums(const DealerTally& tally, const HoldemPayoff& payoff, double stake) {
  ValueSums v;
  v.weight = tally.total;
  for (std::uint64_t u = tally.used; u; u &= u - 1) {
    const int i = std::countr_zero(u);
    const double w = tally.weight[i];
    if (w == 0) continue;
    const double p = payoff(tally.playerCategory, i / kOutcomes, i % kOutcomes, stake);
    v.value += w * p;
    v.moment += w * p * p;
  }
  return v;
}

void CategoryTally::add(const DealerTally& t, double factor) {
  DealerTally& d = byCategory[t.playerCategory];
  d.playerCategory = t.playerCategory;
  d.total += factor * t.total;
  // Adding the zero weights would change no sum.
  for (std::uint64_t u = t.used; u; u &= u - 1) {
    const int i = std::countr_zero(u);
    d.weight[i] += factor * t.weight[i];
  }
  d.used |= t.used;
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
