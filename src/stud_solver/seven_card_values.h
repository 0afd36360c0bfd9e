#pragma once
// The best five of seven cards, as the seventh card of "покер 5,6,7" makes
// them: the value of the best of the 21 five-card hands and its double pay.
//
// Without a flush the best five depend only on the seven ranks and the
// dealer's first open rank (its kicker term), so they are kept in a table by
// open rank (0..14) and rank multiset: the seven ranks in ascending order as
// digits 0..12 give the dense index sum over i of C(x_i + i, i + 1), 50 388
// multisets (any number of cards of a rank: several decks). An entry is the
// first of the 21 hands, in the order bestOfSubsets walks them, with the
// largest value, so a read gives the same value and double pay as the walk
// to the last bit. The rows of an open rank are filled the first time a
// situation with that open rank asks for them (once, whichever thread asks
// first; the others wait for it); the storage is allocated whole by
// allocate().
//
// With five or more cards of the flush suit, the hands of five of them are
// flushes (600) or straight flushes (9xx) when their ranks differ, worth
// more than the same ranks without the flush and never equal to a hand of
// the other cards (below 600, or a full house, four or five of a kind). So
// the best is the table's entry (every hand counted without a flush) unless
// the best of the flush hands is worth more. The flush hands are the fives
// of the flush cards, which the walk meets in the order of the flush cards
// they leave out whatever the other cards are: their best is kept in a
// second part of an open rank's rows, by the flush cards' ranks as a 13-bit
// mask. Flush cards with a repeated rank (several decks, nominal suits)
// walk the distinct ones of the 21 hands.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "stud_eval/hand_tables.h"

namespace ps {

// Seven numbers into descending order by a fixed network of 16
// compare-exchanges (no branches to mispredict).
inline void sortSevenDescending(int* c) {
  static constexpr int kPairs[16][2] = {{0, 6}, {2, 3}, {4, 5}, {0, 2}, {1, 4}, {3, 6}, {0, 1}, {2, 5},
                                        {3, 4}, {1, 2}, {4, 6}, {2, 3}, {4, 5}, {1, 2}, {3, 4}, {5, 6}};
  for (const auto& p : kPairs) {
    const int a = c[p[0]], b = c[p[1]];
    c[p[0]] = a > b ? a : b;
    c[p[1]] = a > b ? b : a;
  }
}

class SevenCardValues {
 public:
  struct Best {
    double handValue = -5;
    double doublePay = 0;
  };

  static constexpr int kOpenRanks = 15;  // 0 (and 1): no open card; 2..14
  static constexpr std::size_t kMultisets = 50388;
  static constexpr std::size_t kFlushMasks = 8192;        // ranks 2..14 as bits 0..12
  static constexpr std::size_t kRows = kMultisets + kFlushMasks;  // of an open rank

  static std::size_t bytesNeeded() { return sizeof(Best) * kOpenRanks * kRows; }
  // Storage for every open rank (std::bad_alloc on failure), rows not yet
  // filled; the values are read from `hands`, which must outlive the table
  // and not change while it is in use.
  void allocate(const HandValueTables& hands, bool doubleCombinations);
  void release();
  bool allocated() const { return rows_ != nullptr; }

  // The rows of open rank `open` (0..14), filled on first use: read them
  // with rowBest. Thread-safe.
  const Best* rowsOf(int open) const;
  // `sorted`: seven card codes (10 x rank + suit) in descending order,
  // `flushCount` of them of `maxSuit` (a flush counts from five); `rows`
  // the rows of the open rank.
  static Best best(const HandValueTables& hands, bool doubleCombinations, const Best* rows, const int* sorted,
                   int flushCount, int maxSuit, int open);

  // The walk over the 21 five-card hands of seven cards in descending order
  // (card codes): a hand is a flush when `flushCount` >= 5 and its five
  // cards are all of `maxSuit`; the first hand of the largest value wins.
  static Best bestOfSubsets(const HandValueTables& hands, bool doubleCombinations, const int* sorted,
                            int flushCount, int maxSuit, int open);

  // The cards of `suit` among seven card codes.
  static int suitCount(const int* cards, int suit);

  // The dense index of the ranks of seven card codes (10 x rank + suit,
  // suits 1..9) in descending order.
  static std::size_t indexOf(const int* sorted);

 private:
  void fillRows(int open) const;
  static Best bestOfDistinctSubsets(const HandValueTables& hands, bool doubleCombinations, const int* sorted,
                                    int maxSuit, int open);
  void fillFlushRows(int open) const;
  Best bestWithoutFlush(const int* sorted, int open) const;

  const HandValueTables* hands_ = nullptr;
  bool doubleCombinations_ = false;
  std::unique_ptr<Best[]> rows_;
  mutable std::unique_ptr<std::once_flag[]> filled_;
};

}  // namespace ps
