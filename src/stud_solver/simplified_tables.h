#pragma once
// "упрощенный алгоритм": the value of a final hand after an exchange looked
// up in a table instead of asked of the dealer-outcome evaluator at every
// Bet size. The tables are filled once per number of boxes, before its pass,
// by asking the evaluator about every coarse final hand (category and
// defining rank, no kickers) against every case of open dealer cards, with
// the deck's fixed card counts (the player's own cards are not taken out,
// only the open ranks' unseen cards vary), and keeping the best Bet.
//
// A cell is indexed by:
//   column    a stage (0 the first decision, 1 the second exchange, 2 the
//             third) and the first kind of play (Exchange1 .. SixthCard):
//             a column for each kind on offer, one more for each whose
//             second exchange is on offer, one more for Exchange1 and
//             SixthCard when a third exchange follows their second. A later
//             stage plays by the pays, qualifier and ante rule of its own
//             exchange; the first kind sets how many new cards have left the
//             deck (the dealer's pool: one more per later stage), so every
//             open-card count keeps it, two open cards too (a later stage
//             shared by every first kind would hold the pools of one of them
//             only)
//   open      the dealer's open ranks: none; B1 2..14; or B1 >= B2 (91
//             pairs)
//   u1, u2    the unseen cards of B1 and of B2, 0 .. (the most cards of a
//             rank) - 1
//   slot      15 x category + rank of the hand's value without its kicker
//             (0..164)
//   d         the double-combination pay's slot: 0, 1, 2, 4, 6, 8, 10, 14,
//             100 antes (one slot when double combinations are off)
// first index (d) fastest, so that one candidate's look-ups stay close.
// Cells no look-up can reach (more unseen cards of an open rank than the
// deck leaves) are not filled: their value is NaN, so that reading one
// could not pass unnoticed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "stud_solver/stud_settings.h"

namespace ps {

struct StudBoxTables;

// The evaluator's answer for one coarse hand at its best Bet.
struct SimplifiedCell {
  double ev = 0;                                 // antes
  double m2 = 0;                                 // second moment of the result
  float wins = 0, losses = 0, dealerNoGame = 0;  // outcomes at that Bet
  std::int32_t bet = 0;                          // the best Bet
};

class SimplifiedTables {
 public:
  static constexpr int kStages = 3;  // the first decision, the second and the third exchange

  // Bytes the tables of these settings take (0 when none are built: the
  // option is off or three or more dealer cards are open).
  static std::size_t bytesNeeded(const StudSettings& settings);
  // Builds the tables of one number of boxes on up to `threads` threads
  // (std::bad_alloc when they cannot be allocated).
  void build(const StudBoxTables& tables, int threads);
  void release();

  // Whether the tables have cells for `stage` after the first kind `kind`.
  bool covers(int stage, int kind) const {
    return stage >= 0 && stage < kStages && kind >= 0 && kind < 10 && layout_.column[stage][kind] >= 0;
  }

  // The cell of a final hand: `stage`, the first kind of play, the open
  // ranks (b1 >= b2; 0 when not open), the unseen cards of each, the hand's
  // value and its double-combination pay.
  const SimplifiedCell& at(int stage, int kind, int b1, int b2, int u1, int u2, double handValue,
                           double doublePay) const {
    return cells_[index(stage, kind, b1, b2, u1, u2, slotOf(handValue), payIndex(doublePay))];
  }

  // The slot of a value (15 x category + rank, kicker dropped).
  static int slotOf(double handValue);
  // The double-combination slot of a pay; 0 for a pay without one.
  static int payIndex(double doublePay);

 private:
  struct Layout {
    int open = 0;          // dealer cards open: 0, 1 or 2
    int columns = 0;
    int column[kStages][10] = {};  // by stage and StudKind; -1 none
    int unseen = 1;        // u values per open rank (1 without open cards)
    int openCases = 1;     // 1, 13 or 91
    int pays = 1;          // 1, or 9 with double combinations
    std::size_t cells() const;
  };
  static Layout layoutFor(const StudSettings& settings);
  static int openCase(int open, int b1, int b2);
  std::size_t index(int stage, int kind, int b1, int b2, int u1, int u2, int slot, int pay) const;
  void fillUnit(const StudBoxTables& t, int stage, int kind, int b1, int b2, int u1);

  Layout layout_;
  std::vector<SimplifiedCell> cells_;  // a cell not filled holds a NaN value
};

// The refusal when the tables of these settings would take more than
// `memoryLimit` bytes (naming their size); empty otherwise.
std::string simplifiedTablesRefusal(const StudSettings& settings, std::size_t memoryLimit);

// Half the computer's memory: the most the simplified tables may take.
std::size_t simplifiedTablesMemoryLimit();

}  // namespace ps
