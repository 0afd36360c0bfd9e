#include "holdem/holdem_rank_values.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <new>
#include <utility>

#include "common/parallel.h"
#include "holdem/holdem_payoff.h"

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

namespace {

// `TripleIndex` of every triple of ranks, by (a-2) + 13 (b-2) + 169 (c-2);
// 0 where the ranks are not sorted.
constexpr std::array<std::uint16_t, 13 * 13 * 13> kTripleIndices = [] {
  std::array<std::uint16_t, 13 * 13 * 13> t{};
  std::uint16_t index = 0;
  for (int x = 2; x <= 14; ++x)
    for (int y = x; y <= 14; ++y)
      for (int z = y; z <= 14; ++z) t[(x - 2) + 13 * (y - 2) + 169 * (z - 2)] = ++index;
  return t;
}();

}  // namespace

int TripleIndex(int a, int b, int c) {
  auto inRange = [](int r) { return r >= 2 && r <= 14; };
  if (!inRange(a) || !inRange(b) || !inRange(c)) return 0;
  return kTripleIndices[(a - 2) + 13 * (b - 2) + 169 * (c - 2)];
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

namespace {

// The orders of the values, looked up by value: open addressing on the bits
// of the double, a table at most half full.
class OrderOfValue {
 public:
  explicit OrderOfValue(const std::vector<double>& values) : keys_(kSlots, -1.0), orders_(kSlots, 0) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      std::size_t slot = slotOf(values[i]);
      while (keys_[slot] >= 0) slot = (slot + 1) & (kSlots - 1);
      keys_[slot] = values[i];
      orders_[slot] = static_cast<HoldemOrder>(i);
    }
  }
  // The order of a value the list holds.
  HoldemOrder operator()(double value) const {
    std::size_t slot = slotOf(value);
    while (keys_[slot] != value) slot = (slot + 1) & (kSlots - 1);
    return orders_[slot];
  }

 private:
  static constexpr std::size_t kSlots = 1u << 15;
  static std::size_t slotOf(double value) {
    return static_cast<std::size_t>((std::bit_cast<std::uint64_t>(value) * 0x9E3779B97F4A7C15ull) >> 49);
  }
  std::vector<double> keys_;  // -1: empty
  std::vector<HoldemOrder> orders_;
};

}  // namespace

void RankPatternValues::listOrders() {
  if (!values_.empty()) return;
  // Every value of seven ranks (0 for those that cannot be dealt) and of
  // every flush.
  std::vector<double> values;
  RankMasks m;
  std::array<int, 7> r;
  auto add = [&](auto&& self, int i, int from) -> void {
    if (i == 7) return values.push_back(valueOfRanks(m));
    for (r[i] = from; r[i] <= 14; ++r[i]) {
      m.add(r[i]);
      self(self, i + 1, r[i]);
      m.remove(r[i]);
    }
  };
  add(add, 0, 2);
  for (std::uint32_t i = 0; i < kFlushValues.size(); ++i)
    if (std::popcount(i) >= 5) values.push_back(kFlushValues[i]);
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  values_ = std::move(values);
  categories_.resize(values_.size());
  levels_.resize(values_.size());
  for (std::size_t i = 0; i < values_.size(); ++i) {
    categories_[i] = static_cast<std::uint8_t>(values_[i] / 100.0);
    levels_[i] = static_cast<std::uint8_t>(DealerLevel(values_[i]));
  }
  flushOrders_.resize(kFlushValues.size());
  // Fewer than five cards of a suit make no flush: those masks are never
  // looked up.
  for (std::size_t i = 0; i < kFlushValues.size(); ++i)
    flushOrders_[i] = std::popcount(i) >= 5 ? firstOrderAtLeast(kFlushValues[i]) : 0;
}

HoldemOrder RankPatternValues::firstOrderAtLeast(double value) const {
  return static_cast<HoldemOrder>(std::lower_bound(values_.begin(), values_.end(), value) - values_.begin());
}

void RankPatternValues::fill(int threads) {
  listOrders();
  if (!orders_) orders_.reset(new HoldemOrder[kEntries]);
  HoldemOrder* orders = orders_.get();
  const OrderOfValue orderOf(values_);
  runChunks(
      kFillChunks, threads,
      [orders, &orderOf](std::size_t chunk) {
        const int r6 = 2 + static_cast<int>(chunk % 13), r7 = 2 + static_cast<int>(chunk / 13);
        HoldemOrder* out = orders + chunk * kRankTriples * kBoardBlock;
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
                  *out++ = orderOf(valueOfRanks(m));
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
