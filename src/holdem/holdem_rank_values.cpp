#include "holdem/holdem_rank_values.h"

#include <array>
#include <cstdint>
#include <new>

#include "common/parallel.h"

namespace ps {

namespace {

// The top card of the highest straight among the ranks of a 13-bit mask
// (bit 0 = rank 2), 5 for A-2-3-4-5, 0 when there is none.
struct StraightTops {
  std::array<std::uint8_t, 1 << 13> top{};
  constexpr StraightTops() {
    for (unsigned m = 0; m < top.size(); ++m) {
      for (int t = 14; t >= 6 && top[m] == 0; --t)
        if (((m >> (t - 6)) & 0x1Fu) == 0x1Fu) top[m] = static_cast<std::uint8_t>(t);
      constexpr unsigned kWheel = (1u << 12) | 0xFu;  // A, 2, 3, 4, 5
      if (top[m] == 0 && (m & kWheel) == kWheel) top[m] = 5;
    }
  }
};
constexpr StraightTops kStraights;

int straightTop(std::uint32_t ranks) { return kStraights.top[(ranks >> 2) & 0x1FFFu]; }

int topRank(std::uint32_t ranks) { return 31 - __builtin_clz(ranks); }

// The n highest ranks of a mask, highest first, as the fractions after a
// category's first rank: r1 + r2/100 + r3/10^4 + ...
double kickers(std::uint32_t ranks, int n) {
  double v = 0, scale = 1;
  for (int i = 0; i < n && ranks; ++i) {
    const int r = topRank(ranks);
    ranks &= ~(1u << r);
    v += r * scale;
    scale /= 100.0;
  }
  return v;
}

// Seven ranks as masks: `atLeast[k]` holds bit r for every rank r with k
// or more cards (k = 1..7).
struct RankMasks {
  std::array<std::uint32_t, 8> atLeast{};
  std::array<std::uint8_t, 15> count{};
  void add(int r) { atLeast[++count[r]] |= 1u << r; }
  void remove(int r) { atLeast[count[r]--] &= ~(1u << r); }
};

// The value of seven ranks. With five or more distinct ranks no full house
// or four of a kind can be made, so a straight beats every other holding.
double valueOfRanks(const RankMasks& m) {
  const std::uint32_t any = m.atLeast[1], pairs = m.atLeast[2], trips = m.atLeast[3];
  if (m.atLeast[5]) return 0;  // cannot be dealt
  if (m.atLeast[4]) {
    const int quads = topRank(m.atLeast[4]);
    return 800 + quads + topRank(any & ~(1u << quads)) / 100.0;
  }
  if (trips) {
    // A full house: the higher three of a kind, then the highest other group.
    const int three = topRank(trips);
    if (const std::uint32_t other = pairs & ~(1u << three)) return 700 + three + topRank(other) / 100.0;
  }
  if (const int top = straightTop(any)) return 500 + top;
  if (trips) {
    const int three = topRank(trips);
    return 400 + three + kickers(any & ~(1u << three), 2) / 100.0;
  }
  if (pairs) {
    const int high = topRank(pairs);
    if (const std::uint32_t lower = pairs & ~(1u << high)) {
      // Two pairs; with three pairs the third counts as the kicker.
      const int low = topRank(lower);
      return 300 + high + low / 100.0 + topRank(any & ~(1u << high) & ~(1u << low)) / 10000.0;
    }
    return 200 + high + kickers(any & ~(1u << high), 3) / 100.0;
  }
  // No pair: ace-king high is a category of its own.
  constexpr std::uint32_t kAceKing = (1u << 14) | (1u << 13);
  return ((any & kAceKing) == kAceKing ? 100.0 : 0.0) + kickers(any, 5);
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
  RankMasks m;
  for (int r : ranks) m.add(r);
  return valueOfRanks(m);
}

namespace {

double flushValueOf(std::uint32_t suitRanks) {
  if (const int top = straightTop(suitRanks)) return top == 14 ? 1000.0 : 900.0 + top;
  return 600 + kickers(suitRanks, 5);
}

// Every flush's value by its rank bits 2..14 (bit r - 2 of the index): the
// dealer's hands are valued against a board of three or four cards of a
// suit by the thousand, so the straight and kicker search is done once.
const std::array<double, 1u << 13> kFlushValues = [] {
  std::array<double, 1u << 13> v{};
  for (std::uint32_t i = 0; i < v.size(); ++i) v[i] = flushValueOf(i << 2);
  return v;
}();

}  // namespace

double FlushValue(std::uint32_t suitRanks) { return kFlushValues[(suitRanks >> 2) & 0x1FFFu]; }

void RankPatternValues::fill(int threads) {
  if (!values_) values_.reset(new double[kEntries]);
  double* values = values_.get();
  runChunks(
      kFillChunks, threads,
      [values](std::size_t chunk) {
        const int r6 = 2 + static_cast<int>(chunk % 13), r7 = 2 + static_cast<int>(chunk / 13);
        double* out = values + chunk * kRankTriples * kBoardBlock;
        RankMasks m;
        m.add(r6);
        m.add(r7);
        for (int a = 2; a <= 14; ++a)
          for (int b = a; b <= 14; ++b)
            for (int c = b; c <= 14; ++c) {
              m.add(a), m.add(b), m.add(c);
              for (int r2 = 2; r2 <= 14; ++r2) {
                m.add(r2);
                for (int r1 = 2; r1 <= 14; ++r1) {
                  m.add(r1);
                  *out++ = valueOfRanks(m);
                  m.remove(r1);
                }
                m.remove(r2);
              }
              m.remove(c), m.remove(b), m.remove(a);
            }
      },
      setFlushToZero);
}

}  // namespace ps
