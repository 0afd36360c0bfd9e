#pragma once
// The suits of the five board cards, drawn at once.
//
// The board comes as five sorted ranks; each card takes one of the free
// cards of its rank (those the hole cards, and the board cards of that rank
// before it, left), each equally likely. Then every sequence of such
// choices is equally likely, so a draw is one uniform pick among all of
// them. What a showdown needs of a sequence is kept in one word: the suit
// that holds three or more of the board cards (the only suit that can make a
// flush), which board positions hold it, and the cards of each board rank
// still free afterwards (for the dealer's cards).
//
// The sequences depend only on the free suits of each rank before the board
// and on which positions repeat a rank, so a few hundred tables (of at most
// 4^5 = 1024 words) serve every board and every hole class.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "common/random.h"

namespace ps {

// A rank's free cards: bit s for suit s (0..3).
using SuitMask = std::uint8_t;

class BoardSuitTables {
 public:
  // One drawn sequence.
  class Outcome {
   public:
    explicit Outcome(std::uint32_t word) : w_(word) {}
    // The suit with three or more board cards, -1 when none has.
    int flushSuit() const { return (w_ & 7u) == kNoSuit ? -1 : static_cast<int>(w_ & 7u); }
    // Bit i set when board position i is of that suit.
    unsigned positions() const { return (w_ >> 3) & 0x1Fu; }
    // The board cards of that suit.
    int cards() const { return static_cast<int>((w_ >> 8) & 7u); }
    // The free cards of the rank at `position` once the board is dealt.
    SuitMask freeAfter(int position) const { return static_cast<SuitMask>((w_ >> (12 + 4 * position)) & 0xFu); }

   private:
    friend class BoardSuitTables;
    static constexpr std::uint32_t kNoSuit = 4;
    std::uint32_t w_;
  };

  // The table of a board: its sorted ranks and the free cards of every rank
  // before it is dealt. Builds the table when it is new (not while tables
  // are read from other threads).
  int tableOf(const std::array<int, 5>& ranks, const std::array<SuitMask, 15>& freeBefore);

  // The sequences of one table, for drawing from it.
  class Table {
   public:
    // A uniform pick among the sequences.
    Outcome draw(Random& random) const;

   private:
    friend class BoardSuitTables;
    const std::uint32_t* words_ = nullptr;
    double size_ = 0;
  };
  Table table(int id) const;

 private:
  std::map<std::uint32_t, int> byLayout_;
  std::vector<std::vector<std::uint32_t>> tables_;
};

}  // namespace ps

namespace ps {

inline BoardSuitTables::Outcome BoardSuitTables::Table::draw(Random& random) const {
  return Outcome(words_[static_cast<std::size_t>(random.next() * size_)]);
}

}  // namespace ps
