#include "holdem/holdem_rank_values.h"

#include <algorithm>
#include <new>

#include "common/parallel.h"
#include "platform/runtime.h"

namespace ps {

namespace {

constexpr std::uint32_t kFiveInARow = 0x1F;
constexpr std::uint32_t kWheel = (1u << 14) | (1u << 5) | (1u << 4) | (1u << 3) | (1u << 2);

// The top card of the highest straight among the ranks of `mask` (5 for
// A-2-3-4-5), 0 when there is none.
int straightTop(std::uint32_t mask) {
  for (int top = 14; top >= 6; --top)
    if (((mask >> (top - 4)) & kFiveInARow) == kFiveInARow) return top;
  return (mask & kWheel) == kWheel ? 5 : 0;
}

// Five ranks, highest first, as the fractions after a category's first rank.
double kickers(const int* r, int n) {
  double v = 0, scale = 1;
  for (int i = 0; i < n; ++i) {
    v += r[i] * scale;
    scale /= 100.0;
  }
  return v;
}

// The value of seven ranks given as cards per rank (index 2..14).
double valueOfCounts(const std::array<int, 15>& count) {
  std::uint32_t mask = 0;
  int distinct = 0;
  for (int r = 2; r <= 14; ++r) {
    if (count[r] == 0) continue;
    if (count[r] >= 5) return 0;  // cannot be dealt
    mask |= 1u << r;
    ++distinct;
  }
  if (distinct >= 5)
    if (const int top = straightTop(mask)) return 500 + top;

  // T: the ranks that occur more than once, every copy, highest first, then
  // the single ranks, highest first.
  int T[7], n = 0, grouped = 0;
  for (int r = 14; r >= 2; --r)
    if (count[r] >= 2) {
      for (int c = 0; c < count[r]; ++c) T[n++] = r;
      grouped += count[r];
    }
  for (int r = 14; r >= 2; --r)
    if (count[r] == 1) T[n++] = r;
  const int equal = 7 - distinct;

  switch (equal) {
    case 0:  // no pair: ace-king high is a category of its own
      return (T[0] == 14 && T[1] == 13 ? 100.0 : 0.0) + kickers(T, 5);
    case 1:  // one pair
      return 200 + T[0] + kickers(T + 2, 3) / 100.0;
    case 2:
      if (grouped == 3) return 400 + T[0] + kickers(T + 3, 2) / 100.0;  // three of a kind
      return 300 + T[0] + T[2] / 100.0 + T[4] / 10000.0;                // two pairs
    default:
      break;
  }
  const bool quads = (equal == 3 && grouped == 4) || (equal == 4 && grouped == 6 && T[2] == T[3]) ||
                     (equal == 5 && grouped == 7);
  if (quads) {
    // The four of a kind is T4 in every pattern; the kicker is the best other rank.
    const int kicker = T[0] == T[3] ? std::max(T[4], T[6]) : std::max(T[0], T[6]);
    return 800 + T[3] + kicker / 100.0;
  }
  if (equal == 3 && grouped == 6) return 300 + T[0] + T[2] / 100.0 + std::max(T[4], T[6]) / 10000.0;  // three pairs
  // A full house: the higher three of a kind, then the highest other group.
  if (T[0] == T[2]) return 700 + T[2] + T[4] / 100.0;
  if (T[3] == T[4]) return 700 + T[2] + T[0] / 100.0;
  return 700 + T[4] + T[0] / 100.0;
}

// Chunks of the fill: one per pair of last board ranks (r6, r7).
constexpr int kFillChunks = 13 * 13;

}  // namespace

int TripleIndex(int a, int b, int c) {
  int index = 0;
  for (int x = 2; x <= 14; ++x)
    for (int y = x; y <= 14; ++y)
      for (int z = y; z <= 14; ++z) {
        ++index;
        if (x == a && y == b && z == c) return index;
      }
  return 0;
}

double SevenRankValue(const std::array<int, 7>& ranks) {
  std::array<int, 15> count{};
  for (int r : ranks) ++count[r];
  return valueOfCounts(count);
}

double FlushValue(std::uint32_t suitRanks) {
  if (const int top = straightTop(suitRanks)) return top == 14 ? 1000.0 : 900.0 + top;
  int F[5], n = 0;
  for (int r = 14; r >= 2 && n < 5; --r)
    if (suitRanks & (1u << r)) F[n++] = r;
  return 600 + kickers(F, 5);
}

void RankPatternValues::fill(int threads) {
  if (!values_) values_.reset(new double[kEntries]);
  double* values = values_.get();
  runChunks(
      kFillChunks, threads,
      [values](std::size_t chunk) {
        const int r6 = 2 + static_cast<int>(chunk % 13), r7 = 2 + static_cast<int>(chunk / 13);
        double* out = values + chunk * kRankTriples * kBoardBlock;
        std::array<int, 15> count{};
        ++count[r6];
        ++count[r7];
        for (int a = 2; a <= 14; ++a)
          for (int b = a; b <= 14; ++b)
            for (int c = b; c <= 14; ++c) {
              ++count[a], ++count[b], ++count[c];
              for (int r2 = 2; r2 <= 14; ++r2) {
                ++count[r2];
                for (int r1 = 2; r1 <= 14; ++r1) {
                  ++count[r1];
                  *out++ = valueOfCounts(count);
                  --count[r1];
                }
                --count[r2];
              }
              --count[a], --count[b], --count[c];
            }
      },
      setFlushToZero);
}

}  // namespace ps
