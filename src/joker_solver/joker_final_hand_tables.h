#pragma once
// The tables of the simplified algorithm ("упрощенный алгоритм"): what
// betting a final hand after an exchange is worth, read instead of counting
// the dealer's hidden cards for every hand an exchange can make. A cell is
// counted once per pass on a deck of its own: the whole deck, less the
// cards of the open rank and the jokers the player has seen, the open card
// in suit 1 and the jokers' own card in suit 2. So the player's other cards
// are not taken out, and hands that differ only in their kickers (the kicker
// weight is 0 with this algorithm) share a cell.
//
// Cells, from the slowest index to the fastest: joker rank (the fixed joker
// card, or each of 2..14 for "любая"), the dealer's open rank (2..15, or
// none), the kind of play (Exchange1 .. SixthCard, those offered), the
// jokers the player has not seen (0..jokers), the unseen cards of the open
// rank (0..4 beside an open card; beside an open joker the cards of the
// joker's rank when they match it), the ante layer (1: a final hand with a
// joker under "комбинации с джокером без антэ") and the hand code (the
// integer part of its value; 106 codes, five of a kind included). A cell
// holds the bet's value with insurance and the purchase, its second moment
// and the dealer's outcome; a cell whose deck deals the dealer no hand holds
// zeros.
#include <array>
#include <cstddef>
#include <vector>

#include "joker_solver/joker_dealer.h"
#include "joker_solver/joker_pass_setup.h"

namespace ps {

struct JokerTableCell {
  double value = 0;   // E: betting the hand, antes (insurance and the purchase included)
  double moment = 0;  // Q: the second moment of its result
  double noGame = 0, wins = 0, loses = 0;  // the dealer's outcome
};

class JokerFinalHandTables {
 public:
  static constexpr int kHandCodes = 106;
  // The slot 0..105 of a hand value (its integer part 100 x category +
  // rank, the rank kept within the codes of its category).
  static int handSlot(double handValue);
  // The hand code of a slot.
  static int handCode(int slot);

  // The memory the tables of a pass take.
  static std::size_t bytesNeeded(const JokerPassSetup& setup);
  // Allocates (NotEnoughMemory naming the size when that fails) and fills
  // the cells of every kind offered, on `threads` threads; with the
  // dealer's card fixed only the blocks beside it.
  void build(const JokerPassSetup& setup, const JokerDealerLayout& layout, int threads);

  // The cells of one kind (1..5 cards exchanged, 6 the sixth card) beside
  // one open rank (0 without an open card) for one joker rank.
  class Block {
   public:
    const JokerTableCell& at(int anteLayer, int unseenJokers, int unseenOpenRank, double handValue) const {
      return base_[((static_cast<std::size_t>(unseenJokers) * mExtent_ + unseenOpenRank) * xExtent_ + anteLayer) *
                       kHandCodes +
                   handSlot(handValue)];
    }

   private:
    friend class JokerFinalHandTables;
    const JokerTableCell* base_ = nullptr;
    int mExtent_ = 1, xExtent_ = 1;
  };
  Block block(int jokerRank, int openRank, int kind) const;

 private:
  struct Shape {
    int firstJokerRank = 2, jokerRanks = 1;
    bool openCard = true;  // open ranks 2..15, else none
    std::array<int, 7> kindIndex{};  // by kind 1..6, -1 when not offered
    int kinds = 0;
    int njExtent = 1, mExtent = 1, xExtent = 1;
    std::size_t blockCells() const {
      return static_cast<std::size_t>(njExtent) * mExtent * xExtent * kHandCodes;
    }
    std::size_t cells() const { return blockCells() * jokerRanks * (openCard ? 14 : 1) * kinds; }
  };
  static Shape shapeOf(const JokerPassSetup& setup);
  std::size_t blockOffset(int jokerRank, int openRank, int kindIndex) const;
  void fillBlock(const JokerPassSetup& setup, const JokerDealerLayout& layout, int jokerRank, int openRank,
                 int kind);

  Shape shape_;
  std::vector<JokerTableCell> cells_;
};

}  // namespace ps
