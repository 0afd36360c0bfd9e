// The dealer's hands against a complete board, counted the plain way here,
// hand class by hand class, against `DealerShowdown`, which counts the
// dealer's flushes apart from his rank hands: on decks whose ranks hold
// fewer cards than suits (the count rules the weights, the free suits only
// which cards can be drawn) and with cards of other boxes taken out, where
// the two ways of counting part most easily.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "holdem/holdem_main_enumeration.h"
#include "holdem/holdem_payoff.h"
#include "shared_table.h"

namespace {

using ps::DeckLeft;
using ps::HoldemCard;

// Every dealer rank pair, split by how many of its cards are of the board's
// flush suit, valued by its seven cards: the tally by level and outcome.
ps::DealerTally plainTally(const ps::RankPatternValues& table, const DeckLeft& left, HoldemCard h1, HoldemCard h2,
                           const std::array<HoldemCard, 5>& board, int triple) {
  std::array<int, 4> n{};
  for (const HoldemCard& c : board) ++n[c.suit];
  int hp = 0;
  for (int s = 1; s < 4; ++s)
    if (n[s] > n[hp]) hp = s;
  const double P = ps::EvaluateHoldemHand(table, h1, h2, board, triple);
  ps::DealerTally t;
  t.playerCategory = static_cast<int>(P / 100.0);
  // The dealer holding d1 and d2, `suited` of them of suit hp (the first
  // ones of the pair when only some are).
  auto add = [&](int d1, int d2, int suited, double w) {
    if (w <= 0) return;
    const int other = (hp + 1) % 4;
    const HoldemCard c1{d1, suited >= 1 ? hp : other}, c2{d2, suited == 2 ? hp : d1 == d2 ? (hp + 2) % 4 : other};
    std::array<HoldemCard, 5> b = board;
    const double D = ps::EvaluateHoldemHand(table, c1, c2, b, triple);
    t.weight[ps::DealerLevel(D) * ps::kOutcomes + ps::OutcomeOf(P, D)] += w;
    t.total += w;
  };
  for (int d1 = 2; d1 <= 14; ++d1)
    for (int d2 = d1; d2 <= 14; ++d2) {
      const int c1 = std::max(0, left.count[d1]), c2 = std::max(0, left.count[d2]);
      const bool f1 = n[hp] >= 3 && c1 > 0 && (left.free[d1] >> hp & 1);
      const bool f2 = n[hp] >= 3 && c2 > 0 && (left.free[d2] >> hp & 1);
      if (d1 == d2) {
        add(d1, d2, 0, (c1 - f1) * (c1 - f1 - 1) / 2.0);
        if (f1) add(d1, d2, 1, c1 - 1);
        continue;
      }
      add(d1, d2, 0, static_cast<double>(c1 - f1) * (c2 - f2));
      if (f1) add(d1, d2, 1, c2 - f2);
      if (f2) add(d2, d1, 1, c1 - f1);
      if (f1 && f2) add(d1, d2, 2, 1);
    }
  return t;
}

TEST(HoldemDealerShowdown, ShortDecksAndOtherBoxesCountAsHandByHand) {
  const ps::RankPatternValues& table = hetest::sharedTable();
  std::mt19937 random(37);
  int flushBoards = 0;
  for (int deal = 0; deal < 3000; ++deal) {
    // A deck of 0 .. 4 cards per rank, every suit free until dealt.
    DeckLeft left;
    std::vector<HoldemCard> deck;
    for (int r = 2; r <= 14; ++r) {
      left.count[r] = static_cast<int>(random() % 5);
      left.free[r] = 0xF;
      for (int s = 0; s < 4; ++s) deck.push_back({r, s});
    }
    // Seven cards of ranks the deck holds, of free suits; the board's first
    // three sorted by rank.
    std::array<HoldemCard, 7> dealt;
    int got = 0;
    std::shuffle(deck.begin(), deck.end(), random);
    for (const HoldemCard& c : deck) {
      if (got == 7) break;
      if (left.count[c.rank] <= 0 || !(left.free[c.rank] >> c.suit & 1)) continue;
      --left.count[c.rank];
      left.free[c.rank] = static_cast<ps::SuitMask>(left.free[c.rank] & ~(1u << c.suit));
      dealt[got++] = c;
    }
    if (got < 7) continue;
    // Other boxes' cards: a count taken, a free suit taken or not.
    for (int k = static_cast<int>(random() % 4); k > 0; --k) {
      const int r = 2 + static_cast<int>(random() % 13);
      if (left.count[r] <= 0) continue;
      --left.count[r];
      if (random() % 2) left.free[r] = static_cast<ps::SuitMask>(left.free[r] & ~(1u << (random() % 4)));
    }
    std::array<HoldemCard, 5> board{dealt[2], dealt[3], dealt[4], dealt[5], dealt[6]};
    std::sort(board.begin(), board.begin() + 3, [](HoldemCard x, HoldemCard y) { return x.rank < y.rank; });
    std::array<int, 4> suits{};
    for (const HoldemCard& c : board) ++suits[c.suit];
    if (*std::max_element(suits.begin(), suits.end()) >= 3) ++flushBoards;
    const int triple = ps::TripleIndex(board[0].rank, board[1].rank, board[2].rank);

    const ps::DealerTally got2 = ps::DealerShowdown(table, left, dealt[0], dealt[1], board, triple);
    const ps::DealerTally want = plainTally(table, left, dealt[0], dealt[1], board, triple);
    SCOPED_TRACE("deal " + std::to_string(deal));
    ASSERT_EQ(got2.playerCategory, want.playerCategory);
    ASSERT_EQ(got2.total, want.total);
    for (std::size_t i = 0; i < want.weight.size(); ++i) {
      ASSERT_EQ(got2.weight[i], want.weight[i]) << "level " << i / 3 << " outcome " << i % 3;
      ASSERT_EQ(got2.weight[i] != 0, (got2.used >> i & 1) != 0) << i;
    }
  }
  EXPECT_GT(flushBoards, 500);  // the flush counting is reached
}

}  // namespace
