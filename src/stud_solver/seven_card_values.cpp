#include "stud_solver/seven_card_values.h"

#include <bit>

namespace ps {

namespace {

constexpr int kSevenPlaces = 7;
constexpr int kSevenDigits = 13;  // ranks 2..14

// kTerm[i][x] = C(x + i, i + 1): the index term of digit x at place i.
struct SevenIndexTerms {
  std::uint32_t term[kSevenPlaces][kSevenDigits] = {};
  constexpr SevenIndexTerms() {
    for (int i = 0; i < kSevenPlaces; ++i)
      for (int x = 0; x < kSevenDigits; ++x) {
        // C(n, k) by the product formula, exact at every step.
        const int n = x + i, k = i + 1;
        std::uint64_t c = k > n ? 0 : 1;
        for (int j = 1; j <= k && c > 0; ++j) c = c * static_cast<std::uint64_t>(n - k + j) / j;
        term[i][x] = static_cast<std::uint32_t>(c);
      }
  }
};
constexpr SevenIndexTerms kSevenIndexTerms{};

// Seven aces, the last multiset, take the last index.
constexpr std::size_t lastSevenIndex() {
  std::size_t index = 0;
  for (int i = 0; i < kSevenPlaces; ++i) index += kSevenIndexTerms.term[i][kSevenDigits - 1];
  return index;
}
static_assert(lastSevenIndex() == SevenCardValues::kMultisets - 1);

// The same by card code (10 x rank + suit, below 150) and the code's rank
// as a bit (rank 2 the lowest) and suit: read in place of divisions.
constexpr int kCardCodes = 150;
struct SevenCardCodes {
  std::uint32_t term[kSevenPlaces][kCardCodes] = {};
  std::uint16_t rankBit[kCardCodes] = {};
  std::uint8_t suit[kCardCodes] = {};
  constexpr SevenCardCodes() {
    for (int c = 20; c < kCardCodes; ++c) {
      for (int i = 0; i < kSevenPlaces; ++i) term[i][c] = kSevenIndexTerms.term[i][c / 10 - 2];
      rankBit[c] = static_cast<std::uint16_t>(1u << (c / 10 - 2));
      suit[c] = static_cast<std::uint8_t>(c % 10);
    }
  }
};
constexpr SevenCardCodes kSevenCardCodes{};

}  // namespace

int SevenCardValues::suitCount(const int* cards, int suit) {
  int n = 0;
  for (int i = 0; i < 7; ++i) n += kSevenCardCodes.suit[cards[i]] == suit ? 1 : 0;
  return n;
}

std::size_t SevenCardValues::indexOf(const int* sorted) {
  // Descending cards: place i of the ascending digits is card 6 - i.
  std::size_t index = 0;
  for (int i = 0; i < kSevenPlaces; ++i) index += kSevenCardCodes.term[i][sorted[6 - i]];
  return index;
}

void SevenCardValues::allocate(const HandValueTables& hands, bool doubleCombinations) {
  hands_ = &hands;
  doubleCombinations_ = doubleCombinations;
  rows_ = std::make_unique<Best[]>(kOpenRanks * kRows);
  filled_ = std::make_unique<std::once_flag[]>(kOpenRanks);
}

void SevenCardValues::release() {
  rows_.reset();
  filled_.reset();
  hands_ = nullptr;
}

const SevenCardValues::Best* SevenCardValues::rowsOf(int open) const {
  std::call_once(filled_[open], [&] { fillRows(open); });
  return rows_.get() + static_cast<std::size_t>(open) * kRows;
}

void SevenCardValues::fillRows(int open) const {
  Best* rows = rows_.get() + static_cast<std::size_t>(open) * kRows;
  // Every non-decreasing run of seven ranks; the cards in descending order
  // with a nominal suit (no flush is counted: the flush count is 0).
  int x[kSevenPlaces];
  int sorted[kSevenPlaces];
  const auto fill = [&](auto&& self, int place, int low) -> void {
    if (place == kSevenPlaces) {
      for (int i = 0; i < kSevenPlaces; ++i) sorted[6 - i] = 10 * (x[i] + 2) + 1;
      rows[indexOf(sorted)] = bestWithoutFlush(sorted, open);
      return;
    }
    for (int d = low; d < kSevenDigits; ++d) {
      x[place] = d;
      self(self, place + 1, d);
    }
  };
  fill(fill, 0, 0);
  fillFlushRows(open);
}

// The walk of bestOfSubsets without a flush, each rank tuple once: the
// cards left out are the first of their runs of equal ranks (two of one
// rank: the first two), as the walk meets a tuple first; a tuple met again
// is worth the same and so never the first best.
SevenCardValues::Best SevenCardValues::bestWithoutFlush(const int* sorted, int open) const {
  int rank[7];
  for (int i = 0; i < 7; ++i) rank[i] = sorted[i] / 10;
  Best best;
  for (int skipA = 0; skipA < 7; ++skipA) {
    if (skipA > 0 && rank[skipA - 1] == rank[skipA]) continue;
    for (int skipB = skipA + 1; skipB < 7; ++skipB) {
      if (skipB > skipA + 1 && rank[skipB - 1] == rank[skipB]) continue;
      int r[5], k = 0;
      for (int i = 0; i < 7; ++i)
        if (i != skipA && i != skipB) r[k++] = rank[i];
      const double v = hands_->handValue(0, r[0], r[1], r[2], r[3], r[4], open);
      if (v > best.handValue) {
        best.handValue = v;
        best.doublePay = doubleCombinations_ ? hands_->doublePay(0, r[0], r[1], r[2], r[3], r[4]) : 0.0;
      }
    }
  }
  return best;
}

// Every set of five to seven ranks of the flush suit, its fives in the
// order of the ranks they leave out (none; one; two, the higher first).
void SevenCardValues::fillFlushRows(int open) const {
  Best* rows = rows_.get() + static_cast<std::size_t>(open) * kRows + kMultisets;
  for (unsigned mask = 0; mask < kFlushMasks; ++mask) {
    const int k = std::popcount(mask);
    rows[mask] = Best{};
    if (k < 5 || k > 7) continue;
    int ranks[7], n = 0;
    for (int r = 14; r >= 2; --r)
      if (mask & (1u << (r - 2))) ranks[n++] = r;
    Best best;
    const auto consider = [&](int skipA, int skipB) {
      int r[5], m = 0;
      for (int i = 0; i < k; ++i)
        if (i != skipA && i != skipB) r[m++] = ranks[i];
      const double v = hands_->handValue(1, r[0], r[1], r[2], r[3], r[4], open);
      if (v > best.handValue) {
        best.handValue = v;
        best.doublePay = doubleCombinations_ ? hands_->doublePay(1, r[0], r[1], r[2], r[3], r[4]) : 0.0;
      }
    };
    if (k == 5) consider(-1, -1);
    if (k == 6)
      for (int a = 0; a < 6; ++a) consider(a, -1);
    if (k == 7)
      for (int a = 0; a < 7; ++a)
        for (int b = a + 1; b < 7; ++b) consider(a, b);
    rows[mask] = best;
  }
}

SevenCardValues::Best SevenCardValues::best(const HandValueTables& hands, bool doubleCombinations,
                                            const Best* rows, const int* sorted, int flushCount, int maxSuit,
                                            int open) {
  const Best& withoutFlush = rows[indexOf(sorted)];
  if (flushCount < 5) return withoutFlush;
  // The flush cards' ranks, and whether they differ.
  unsigned mask = 0, repeated = 0;
  for (int i = 0; i < 7; ++i) {
    const unsigned bit = kSevenCardCodes.suit[sorted[i]] == maxSuit ? kSevenCardCodes.rankBit[sorted[i]] : 0u;
    repeated |= mask & bit;
    mask |= bit;
  }
  if (repeated) return bestOfDistinctSubsets(hands, doubleCombinations, sorted, maxSuit, open);
  // Fewer than five (a flush count that does not match the cards): no
  // flush hand, the row reads worse than any hand.
  const Best& flush = rows[kMultisets + mask];
  return flush.handValue > withoutFlush.handValue ? flush : withoutFlush;
}

// The walk of bestOfSubsets with a flush counted (`flushCount` >= 5), each
// hand once: two hands are the same when the cards they leave out have the
// same ranks and are alike of the flush suit or not; the walk meets such a
// hand first where it leaves out the first card of each kind (two of one
// kind: its first two), and a hand met again is worth the same, so never
// the first best.
SevenCardValues::Best SevenCardValues::bestOfDistinctSubsets(const HandValueTables& hands, bool doubleCombinations,
                                                             const int* sorted, int maxSuit, int open) {
  int rank[7], kind[7], first[7], second[7];
  for (int i = 0; i < 7; ++i) {
    rank[i] = sorted[i] / 10;
    kind[i] = 2 * rank[i] + (sorted[i] % 10 == maxSuit ? 1 : 0);
    first[i] = second[i] = i;
    for (int j = i - 1; j >= 0; --j)
      if (kind[j] == kind[i]) second[i] = first[i], first[i] = j;
  }
  Best best;
  for (int skipA = 0; skipA < 7; ++skipA) {
    if (first[skipA] != skipA) continue;
    for (int skipB = skipA + 1; skipB < 7; ++skipB) {
      if (first[skipB] != skipB && !(first[skipB] == skipA && second[skipB] == skipB)) continue;
      int r[5], suited = 0, k = 0;
      for (int i = 0; i < 7; ++i)
        if (i != skipA && i != skipB) {
          r[k++] = rank[i];
          suited += kind[i] & 1;
        }
      const int flush = suited == 5 ? 1 : 0;
      const double v = hands.handValue(flush, r[0], r[1], r[2], r[3], r[4], open);
      if (v > best.handValue) {
        best.handValue = v;
        best.doublePay = doubleCombinations ? hands.doublePay(flush, r[0], r[1], r[2], r[3], r[4]) : 0.0;
      }
    }
  }
  return best;
}

SevenCardValues::Best SevenCardValues::bestOfSubsets(const HandValueTables& hands, bool doubleCombinations,
                                                     const int* sorted, int flushCount, int maxSuit, int open) {
  Best best;
  for (int skipA = 0; skipA < 7; ++skipA)
    for (int skipB = skipA + 1; skipB < 7; ++skipB) {
      int r[5], suited = 0, k = 0;
      for (int i = 0; i < 7; ++i)
        if (i != skipA && i != skipB) {
          r[k++] = sorted[i] / 10;
          suited += sorted[i] % 10 == maxSuit ? 1 : 0;
        }
      const int flush = suited == 5 && flushCount >= 5 ? 1 : 0;
      const double v = hands.handValue(flush, r[0], r[1], r[2], r[3], r[4], open);
      if (v > best.handValue) {
        best.handValue = v;
        best.doublePay = doubleCombinations ? hands.doublePay(flush, r[0], r[1], r[2], r[3], r[4]) : 0.0;
      }
    }
  return best;
}

}  // namespace ps
