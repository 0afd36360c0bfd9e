#include "omaha/omaha_values.h"

#include <algorithm>
#include <functional>

#include "common/parallel.h"

namespace ps {

namespace {

constexpr int kRanks = 13;
constexpr std::size_t kFiveCardPatterns = 13 * 13 * 13 * 13 * 13;
constexpr int kHolePairs = 91;       // sorted rank pairs
constexpr int kBoardMultisets = 6188;  // sorted five-rank boards

// The number 0..90 of the sorted pair a <= b.
int pairIndex(int a, int b) { return (a - 2) * kRanks - (a - 2) * (a - 3) / 2 + (b - a); }

// Five-card values: each term of the rank detail is a rank divided by a
// power of 100, so the value orders hands of a category by their ranks in
// the order the category compares them.
double fiveCardValue(bool flush, std::array<int, 5> r) {
  std::sort(r.begin(), r.end(), std::greater<int>());
  bool paired[5] = {};
  int equalities = 0;
  for (int i = 0; i < 4; ++i)
    if (r[i] == r[i + 1]) {
      ++equalities;
      paired[i] = paired[i + 1] = true;
    }
  if (equalities == 4) return 0;  // five of a rank cannot be dealt
  // The paired ranks in their order, then the single ranks.
  std::array<int, 5> g{};
  int n = 0, pairedCount = 0;
  for (int i = 0; i < 5; ++i)
    if (paired[i]) g[n++] = r[i], ++pairedCount;
  for (int i = 0; i < 5; ++i)
    if (!paired[i]) g[n++] = r[i];
  const double high = r[1] / 100.0 + r[2] / 1e4 + r[3] / 1e6 + r[4] / 1e8;
  switch (equalities) {
    case 0:
      if (r[0] - r[4] == 4) return flush ? (r[0] < 14 ? 900.0 + r[0] : 1000.0) : 500.0 + r[0];
      if (r[0] == 14 && r[1] == 5) return flush ? 905.0 : 505.0;  // the wheel
      if (flush) return 600.0 + r[0] + high;
      if (r[0] == 14 && r[1] == 13) return 114.13 + r[2] / 1e4 + r[3] / 1e6 + r[4] / 1e8;
      return r[0] + high;
    case 1:
      return 200.0 + g[0] + g[2] / 100.0 + g[3] / 1e4 + g[4] / 1e6;
    case 2:
      if (pairedCount == 4) return 300.0 + g[0] + g[2] / 100.0 + g[4] / 1e4;
      return 400.0 + g[0] + g[3] / 100.0 + g[4] / 1e4;
    default:
      if (pairedCount == 5) return g[0] == g[2] ? 700.0 + g[0] + g[4] / 100.0 : 700.0 + g[4] + g[0] / 100.0;
      return 800.0 + g[0] + g[4] / 100.0;
  }
}

}  // namespace

double FiveCardHandValue(bool flush, const std::array<int, 5>& ranks) { return fiveCardValue(flush, ranks); }

OmahaHandValues::OmahaHandValues(int threads) {
  fillFiveCardTables(threads);
  fillRankTable(threads);
}

void OmahaHandValues::fillFiveCardTables(int threads) {
  fiveCardValues_.assign(2 * kFiveCardPatterns, 0.0);
  fiveCardOrders_.assign(2 * kFiveCardPatterns, 0);
  // The value of every pattern of ranks in falling order, the distinct
  // values in rising order, and the patterns' orders.
  std::vector<std::size_t> falling;
  for (int f = 0; f < 2; ++f)
    for (int r1 = 2; r1 <= 14; ++r1)
      for (int r2 = 2; r2 <= r1; ++r2)
        for (int r3 = 2; r3 <= r2; ++r3)
          for (int r4 = 2; r4 <= r3; ++r4)
            for (int r5 = 2; r5 <= r4; ++r5) {
              if (r1 == r5) continue;  // five of a rank cannot be dealt
              const std::size_t i = fiveCardIndex(f, r1, r2, r3, r4, r5);
              fiveCardValues_[i] = fiveCardValue(f, {r1, r2, r3, r4, r5});
              falling.push_back(i);
              values_.push_back(fiveCardValues_[i]);
            }
  std::sort(values_.begin(), values_.end());
  values_.erase(std::unique(values_.begin(), values_.end()), values_.end());
  categories_.resize(values_.size());
  for (std::size_t o = 0; o < values_.size(); ++o) categories_[o] = static_cast<std::uint8_t>(values_[o] / 100.0);
  for (std::size_t i : falling) fiveCardOrders_[i] = orderOfValue(fiveCardValues_[i]);

  // Every other order of the ranks takes its pattern's value; a chunk per
  // flush flag and first rank writes only entries out of falling order.
  runChunks(26, threads, [&](std::size_t chunk) {
    const bool f = chunk >= 13;
    const int r1 = static_cast<int>(chunk % 13) + 2;
    for (int r2 = 2; r2 <= 14; ++r2)
      for (int r3 = 2; r3 <= 14; ++r3)
        for (int r4 = 2; r4 <= 14; ++r4)
          for (int r5 = 2; r5 <= 14; ++r5) {
            std::array<int, 5> r{r1, r2, r3, r4, r5};
            std::sort(r.begin(), r.end(), std::greater<int>());
            const std::size_t i = fiveCardIndex(f, r1, r2, r3, r4, r5);
            const std::size_t j = fiveCardIndex(f, r[0], r[1], r[2], r[3], r[4]);
            if (i == j) continue;
            fiveCardValues_[i] = fiveCardValues_[j];
            fiveCardOrders_[i] = fiveCardOrders_[j];
          }
  });

  flushOrders_.assign(1u << kRanks, 0);
  for (unsigned mask = 0; mask < (1u << kRanks); ++mask) {
    if (__builtin_popcount(mask) != 5) continue;
    std::array<int, 5> r{};
    int n = 0;
    for (int b = 0; b < kRanks; ++b)
      if (mask & (1u << b)) r[n++] = b + 2;
    flushOrders_[mask] = handOrder(true, r[0], r[1], r[2], r[3], r[4]);
  }
}

void OmahaHandValues::fillRankTable(int threads) {
  // Every entry is written below: no need to clear 70 MB first.
  rankOrders_.reset(new HandOrder[kRankTableBytes / sizeof(HandOrder)]);

  // The best order of every hole pair with every sorted board: the best of
  // its ten board triples.
  std::vector<std::array<int, 5>> boards;
  boards.reserve(kBoardMultisets);
  // Sorted board -> its number, by the base-13 digits of the sorted ranks.
  std::vector<short> boardNumber(kFiveCardPatterns, -1);
  for (int d = 2; d <= 14; ++d)
    for (int e = d; e <= 14; ++e)
      for (int h = e; h <= 14; ++h)
        for (int f = h; f <= 14; ++f)
          for (int g = f; g <= 14; ++g) {
            boardNumber[fiveCardIndex(false, d, e, h, f, g)] = static_cast<short>(boards.size());
            boards.push_back({d, e, h, f, g});
          }
  std::vector<std::array<int, 2>> pairs;
  for (int a = 2; a <= 14; ++a)
    for (int b = a; b <= 14; ++b) pairs.push_back({a, b});
  std::vector<HandOrder> pairBest(std::size_t{kHolePairs} * kBoardMultisets, 0);
  runChunks(kHolePairs, threads, [&](std::size_t pair) {
    const int a = pairs[pair][0], b = pairs[pair][1];
    HandOrder* best = &pairBest[pair * kBoardMultisets];
    for (int n = 0; n < kBoardMultisets; ++n) {
      const auto& x = boards[n];
      HandOrder top = 0;
      for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 4; ++j)
          for (int k = j + 1; k < 5; ++k) top = std::max(top, handOrder(false, a, b, x[i], x[j], x[k]));
      best[n] = top;
    }
  });

  // One chunk per board triple: its 169 blocks.
  runChunks(kRankTriples, threads, [&](std::size_t chunk) {
    const int boardTriple = static_cast<int>(chunk) + 1;
    const RankTriple& t = RankTripleOf(boardTriple);
    for (int g = 2; g <= 14; ++g)
      for (int f = 2; f <= 14; ++f) {
        HandOrder* out = rankOrders_.get() + blockOffset(boardTriple, f, g);
        if (t.a == t.c && f == t.a && g == t.a) {  // five of a rank: no such board
          std::fill(out, out + kRankTriples, HandOrder{0});
          continue;
        }
        std::array<int, 5> r{t.a, t.b, t.c, f, g};
        std::sort(r.begin(), r.end());
        const HandOrder* best = &pairBest[boardNumber[fiveCardIndex(false, r[0], r[1], r[2], r[3], r[4])]];
        for (int hole = 1; hole <= kRankTriples; ++hole) {
          const RankTriple& h = RankTripleOf(hole);
          const HandOrder ab = best[std::size_t{kBoardMultisets} * pairIndex(h.a, h.b)];
          const HandOrder ac = best[std::size_t{kBoardMultisets} * pairIndex(h.a, h.c)];
          const HandOrder bc = best[std::size_t{kBoardMultisets} * pairIndex(h.b, h.c)];
          out[hole - 1] = std::max({ab, ac, bc});
        }
      }
  });
}

HandOrder OmahaHandValues::bestFlush(unsigned holeRanks, unsigned boardRanks) const {
  unsigned hole[3], board[5];
  int nh = 0, nb = 0;
  for (unsigned m = holeRanks; m && nh < 3; m &= m - 1) hole[nh++] = m & -m;
  for (unsigned m = boardRanks; m && nb < 5; m &= m - 1) board[nb++] = m & -m;
  HandOrder best = 0;
  for (int i = 0; i < nh; ++i)
    for (int j = i + 1; j < nh; ++j)
      for (int k = 0; k < nb; ++k)
        for (int l = k + 1; l < nb; ++l)
          for (int m = l + 1; m < nb; ++m) best = std::max(best, flushOrder(hole[i] | hole[j] | board[k] | board[l] | board[m]));
  return best;
}

int OmahaHandValues::firstOrderAtLeast(double value) const {
  return static_cast<int>(std::lower_bound(values_.begin(), values_.end(), value) - values_.begin());
}

HandOrder OmahaHandValues::orderOfValue(double value) const {
  return static_cast<HandOrder>(firstOrderAtLeast(value));
}

double EvaluateOmahaHand(const OmahaHandValues& values, const OmahaCards& cards, int holeTriple, int boardTriple,
                         int f, int g) {
  HandOrder best = values.rankOrder(holeTriple, boardTriple, f, g);
  int suitCount[5] = {};
  for (int i = 3; i < 8; ++i) ++suitCount[cards[i] % 10];
  int suit = 1;
  for (int s = 2; s <= 4; ++s)
    if (suitCount[s] > suitCount[suit]) suit = s;
  // A flush takes three board cards and two hole cards of one suit.
  if (suitCount[suit] >= 3) {
    unsigned hole = 0, board = 0;
    for (int i = 0; i < 3; ++i)
      if (cards[i] % 10 == suit) hole |= 1u << (cards[i] / 10 - 2);
    for (int i = 3; i < 8; ++i)
      if (cards[i] % 10 == suit) board |= 1u << (cards[i] / 10 - 2);
    best = std::max(best, values.bestFlush(hole, board));
  }
  return values.valueOf(best);
}

}  // namespace ps
