// Hand-value tables of the stud game without joker.
//
// Layout (last index fastest):
//   five-card entries  [flush 0..1][r1][r2][r3][r4][r5], 16 bytes each:
//                      2 x 13^5 entries, 11 881 376 bytes; an entry holds
//                      the value without kicker, the open rank that adds
//                      the kicker (the rank that defines the hand) and the
//                      kicker rank, the double pay, and the rank pattern
//   four-card entries  [r1..r4], 16 bytes each
//   six-card dealer    by rank multiset, for the evaluator's walk
//                      (six_card_dealer_table.h; six-card dealer only)
// with each rank 2..14 stored at rank - 2. Every tuple is filled, in any
// order of its ranks, so that a look-up never sorts.
//
// Filling: each rank tuple is sorted once; its value is split into a base
// value and an optional kicker, which a look-up adds only where the open
// rank equals the defining rank (and only with kickerWeight 1).
#include "stud_eval/hand_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "common/parallel.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace ps {

int straightsThroughRank(int rank) {
  static constexpr int kThrough[13] = {2, 3, 4, 5, 5, 5, 5, 5, 5, 4, 3, 2, 2};
  return rank >= 2 && rank <= 14 ? kThrough[rank - 2] : 0;
}

void StudSetupTables::fill() {
  for (int a = 0; a < 15; ++a)
    for (int b = 0; b < 15; ++b) straightWindow_[a][b] = 0;
  for (int a = 2; a <= 14; ++a) {
    for (int b = 2; b <= a; ++b) {
      int count = 0;
      for (int w = 2; w <= 10; ++w)
        if (w <= b && a <= w + 4) ++count;
      if (b <= 5 && (a <= 5 || a == 14)) ++count;  // the wheel A-2-3-4-5
      straightWindow_[a][b] = straightWindow_[b][a] = count;
    }
  }
  for (int category = 0; category <= 10; ++category)
    for (int detail = 0; detail < 100; ++detail)
      categoryRank_[category][detail] = detail <= 14 ? 15 * category + detail : 0;
  for (int row = 0; row < 2; ++row)
    for (int j = 0; j < 9; ++j) straightHeight_[row][j] = (j + 0.5) / 9;
}

double straightFlushShare(int d, const BinomialTable& C) { return 40.0 * std::pow(d, 5) / C(52 * d, 5); }

double flushShare(int d, const BinomialTable& C) {
  const double flushes = 4 * C(13 * d, 5) - 52 * C(d, 5) - 624 * (C(d, 3) * C(d, 2) + d * C(d, 4));
  return flushes / C(52 * d, 5) - straightFlushShare(d, C);
}

double pairFlushShare(int deckCount) {
  const double d = deckCount;
  return (d - 1) / (64 * (4 * d - 1));
}

double twoPairsFlushShare(int deckCount) {
  const double d = deckCount;
  return (d - 1) * (d - 1) / (16 * (4 * d - 1) * (4 * d - 1));
}

double tripsFlushShare(int deckCount) {
  const double d = deckCount;
  return (d - 1) * (d - 2) / (16 * (4 * d - 1) * (4 * d - 2));
}

StatisticsExtents statisticsExtents(int openDealerCards) {
  const int n = std::max(1, openDealerCards);
  return {12 * n + 1, std::max(0, 7 * n - 3), std::max(0, 34 * n - 19), 8 * n + 1};
}

namespace {

// A value as base + (open rank == trigger ? kicker term : 0).
struct SplitValue {
  double base = 0;
  int trigger = 0;  // 0: no kicker
  int kicker = 0;
};

double valueAt(const SplitValue& v, int kickerWeight, int open) {
  return v.trigger != 0 && open == v.trigger ? kickerValue(v.base, kickerWeight, v.kicker) : v.base;
}

template <int N>
void sortDescending(int (&s)[N]) {
  for (int i = 1; i < N; ++i) {
    const int x = s[i];
    int j = i;
    for (; j > 0 && s[j - 1] < x; --j) s[j] = s[j - 1];
    s[j] = x;
  }
}

// Equal neighbours c and marked positions m of sorted ranks.
template <int N>
void countEqualNeighbours(const int (&s)[N], int& c, int& m) {
  bool marked[N] = {};
  c = 0;
  for (int i = N - 1; i >= 1; --i)
    if (s[i] == s[i - 1]) {
      ++c;
      marked[i] = marked[i - 1] = true;
    }
  m = 0;
  for (bool b : marked) m += b ? 1 : 0;
}

// The ace-king value by the "АК на АК" rule; third and fourth card s3, s4.
SplitValue aceKingValue(AceKingRule rule, int s3, int s4) {
  switch (rule) {
    case AceKingRule::AlwaysWin: return {113.0, 0, 0};
    case AceKingRule::ByThirdCard: return {100.0 + s3, s3, s4};
    default: return {100.0, 0, 0};
  }
}

// High cards that could still pair up to the qualifying pair rank (pair
// qualifiers above "2-2"): the largest k with Sk >= Q and its condition.
int highCardCount(const int* s, int cards, int q, int p) {
  const int pairRank = q - 200;
  for (int k = cards; k >= 1; --k) {
    const bool condition = k == 5 || q >= p + 204 - k;
    if (s[k - 1] >= pairRank && condition) return k;
  }
  return 0;
}

SplitValue fiveCardSplit(const HandTableSettings& t, int flush, const int (&s)[5], int c, int m) {
  if (c == 1) {
    if (flush) return {kFlush, 0, 0};
    const int pair = s[0] == s[1] ? s[0] : (s[1] == s[2] ? s[1] : (s[2] == s[3] ? s[2] : s[3]));
    return {200.0 + pair, pair, pair == s[0] ? s[2] : s[0]};
  }
  if (c == 2) {
    if (flush) return {kFlush, 0, 0};
    if (m == 4) return {300.0 + s[1], s[1], s[3]};
    return {400.0 + s[2], 0, 0};
  }
  if (c == 3) return m == 5 ? SplitValue{700.0 + s[2], 0, 0} : SplitValue{800.0 + s[1], 0, 0};
  if (c == 4) return {1000.0 + s[0], 0, 0};
  // Five different ranks.
  if (s[0] - s[4] == 4 || (s[0] == 14 && s[1] == 5)) return {(flush ? 900.0 : 500.0) + s[1], 0, 0};
  if (flush) return {kFlush, 0, 0};
  if (t.wrapAroundStraight &&
      ((s[1] == 13 && s[2] == 4) || (s[2] == 12 && s[3] == 3) || (s[3] == 11 && s[4] == 2)))
    return {504.0, 0, 0};
  if (s[1] == 13) return aceKingValue(t.aceKingRule, s[2], s[3]);
  if (t.standingQualifier <= kPairOfTwos) return {s[0] == 14 ? double(s[1]) : 0.0, 0, 0};
  return {double(highCardCount(s, 5, t.standingQualifier, t.playerCards)), 0, 0};
}

int fiveCardDoublePay(const HandTableSettings& t, const int (&s)[5], int c, double value) {
  if (!t.doubleCombinations || c < 1 || s[0] != 14) return 0;
  if (s[1] != 13 && s[2] != 13 && s[3] != 13 && s[4] != 13) return 0;
  const int category = static_cast<int>(value / 100);
  if (static_cast<int>(value) == 314 && s[3] == 13) return 0;  // aces and kings as two pairs
  if (category == 7 && s[4] == 13) return 0;                    // aces full of kings
  if (category < 2 || category - 2 >= kFirstCombinations) return 0;
  return doubleCombinationPay(t.doubleCombinationPays, category - 2, AceKingOnFiveCards);
}

SplitValue fourCardSplit(const HandTableSettings& t, const int (&s)[4]) {
  int c, m;
  countEqualNeighbours(s, c, m);
  if (c == 1) {
    const int pair = s[0] == s[1] ? s[0] : (s[1] == s[2] ? s[1] : s[2]);
    return {200.0 + pair, pair, pair == s[0] ? s[2] : s[0]};
  }
  if (c == 2) return m == 4 ? SplitValue{300.0 + s[0], s[0], s[3]} : SplitValue{400.0 + s[1], 0, 0};
  if (c == 3) return {800.0 + s[0], 0, 0};
  if (s[1] == 13) return aceKingValue(t.aceKingRule, s[2], s[3]);
  if (t.standingQualifier <= kPairOfTwos) return {0.0, 0, 0};
  return {double(highCardCount(s, 4, t.standingQualifier, t.playerCards)), 0, 0};
}

double sixCardSplit(const HandTableSettings& t, const int (&s)[6], int c, int m) {
  auto countOf = [&](int rank) { return int(std::count(s, s + 6, rank)); };
  if (c == 5 || (c == 4 && m == 5)) return 1000.0 + s[2];
  if (c == 4 && m == 6) {
    if (s[2] == s[3]) return 800.0 + (countOf(s[0]) == 4 ? s[0] : s[5]);
    return 700.0 + s[0];
  }
  if (c == 3) {
    if (m == 5) return 700.0 + (countOf(s[0]) == 3 ? s[0] : (countOf(s[2]) == 3 ? s[2] : s[5]));
    if (m == 4) return 800.0 + s[2];
    return 300.0 + s[0];
  }
  if (c == 2) {
    if (m == 4) {
      for (int i = 0; i < 5; ++i)
        if (s[i] == s[i + 1]) return 300.0 + s[i];
    }
    return 400.0 + (countOf(s[1]) == 3 ? s[1] : (countOf(s[2]) == 3 ? s[2] : s[3]));
  }
  if (c == 1) {
    int e[5], n = 0, pair = 0;
    for (int i = 0; i < 6; ++i) {
      if (i > 0 && s[i] == s[i - 1]) {
        pair = s[i];
        continue;
      }
      e[n++] = s[i];
    }
    if (e[0] - e[4] == 4 || (e[0] == 14 && e[1] == 5)) return 500.0 + e[1];
    if (t.wrapAroundStraight &&
        ((e[1] == 13 && e[2] == 4) || (e[2] == 12 && e[3] == 3) || (e[3] == 11 && e[4] == 2)))
      return 504.0;
    return 200.0 + pair;
  }
  if (s[0] - s[4] == 4) return 500.0 + s[1];
  if (s[1] - s[5] == 4 || (s[0] == 14 && s[2] == 5)) return 500.0 + s[2];
  if (s[1] == 13) {
    if (t.wrapAroundStraight &&
        ((s[1] == 13 && s[3] == 4) || (s[2] == 12 && s[4] == 3) || (s[3] == 11 && s[5] == 2)))
      return 504.0;
    return aceKingValue(t.aceKingRule, s[2], s[3]).base;
  }
  return s[0] == 14 ? s[1] : 0.0;
}

}  // namespace

double fiveCardHandValue(const HandTableSettings& settings, int flush, const int ranks[5], int open) {
  int s[5] = {ranks[0], ranks[1], ranks[2], ranks[3], ranks[4]};
  sortDescending(s);
  int c, m;
  countEqualNeighbours(s, c, m);
  return valueAt(fiveCardSplit(settings, flush, s, c, m), settings.kickerWeight, open);
}

double sixCardHandValue(const HandTableSettings& settings, const int ranks[6]) {
  int s[6] = {ranks[0], ranks[1], ranks[2], ranks[3], ranks[4], ranks[5]};
  sortDescending(s);
  int c, m;
  countEqualNeighbours(s, c, m);
  return sixCardSplit(settings, s, c, m);
}

std::size_t HandValueTables::bytesNeeded(const HandTableSettings& settings) {
  std::size_t bytes = 2 * kFiveTuples * sizeof(Entry);
  if (settings.fourCardTable) bytes += kFourTuples * sizeof(Entry);
  if (settings.dealerCards == 6)
    bytes += SixCardDealerTable::multisetCount(settings.openDealerCards) *
                 SixCardDealerTable::multisetCount(6 - settings.openDealerCards) * sizeof(std::uint16_t);
  return bytes;
}

void HandValueTables::FreeBlock::operator()(void* p) const { std::free(p); }

// Blocks are aligned to 2 MB and, on Linux, asked for huge pages: touching
// fresh memory page by page is what a fill costs most.
template <typename T>
void HandValueTables::ensure(Block<T>& block, std::size_t& capacity, std::size_t count) {
  if (block && capacity == count) return;
  block.reset();
  capacity = 0;
  constexpr std::size_t kAlign = std::size_t{2} << 20;
  const std::size_t bytes = (count * sizeof(T) + kAlign - 1) / kAlign * kAlign;
  void* p = std::aligned_alloc(kAlign, bytes);
  if (p == nullptr) throw std::bad_alloc();
#ifdef __linux__
  madvise(p, bytes, MADV_HUGEPAGE);
#endif
  block.reset(static_cast<T*>(p));
  capacity = count;
}

void HandValueTables::release() {
  five_.reset();
  four_.reset();
  sixDealer_.release();
  for (std::size_t& c : capacity_) c = 0;
}

// The tables are filled in chunks, each chunk writing its own slice (a pair
// of leading ranks of the five-card table, a leading rank of the four-card
// table; the six-card dealer's table by multisets of open ranks), so the fill, and the first touch of fresh memory, runs on
// every thread; the values do not depend on which thread fills what.
void HandValueTables::build(const HandTableSettings& settings, int threads) {
  settings_ = settings;
  ensure(five_, capacity_[0], 2 * kFiveTuples);
  if (settings.fourCardTable) {
    ensure(four_, capacity_[1], kFourTuples);
  } else {
    four_.reset();
    capacity_[1] = 0;
  }
  if (settings.dealerCards == 6)
    sixDealer_.build(settings, settings.openDealerCards, threads);
  else
    sixDealer_.release();
  constexpr std::size_t kLeadingPairs = 13 * 13;
  const std::size_t fourChunks = settings.fourCardTable ? 13 : 0;
  runChunks(kLeadingPairs + fourChunks, threads, [&](std::size_t chunk) {
    if (chunk < kLeadingPairs)
      fillFiveCardSlice(static_cast<int>(chunk / 13) + 2, static_cast<int>(chunk % 13) + 2);
    else
      fillFourCardSlice(static_cast<int>(chunk - kLeadingPairs) + 2);
  });
}

// Without kickerWeight no open rank adds a kicker.
void HandValueTables::setValue(Entry& e, double base, int kickerOpenRank, int kickerRank, int kickerWeight) {
  e.value = base;
  e.kickerOpenRank =
      kickerOpenRank != 0 && kickerWeight != 0 ? static_cast<std::uint8_t>(kickerOpenRank) : Entry::kNoKicker;
  e.kickerRank = static_cast<std::uint8_t>(kickerRank);
  e.unused = 0;
}

void HandValueTables::fillFiveCardSlice(int r1, int r2) {
  const HandTableSettings& settings = settings_;
  const int kw = settings.kickerWeight;
  std::size_t index = fiveIndex(r1, r2, 2, 2, 2);
  int r[5] = {r1, r2, 2, 2, 2};
  for (r[2] = 2; r[2] <= 14; ++r[2])
    for (r[3] = 2; r[3] <= 14; ++r[3])
      for (r[4] = 2; r[4] <= 14; ++r[4], ++index) {
        int s[5] = {r[0], r[1], r[2], r[3], r[4]};
        sortDescending(s);
        int c, m;
        countEqualNeighbours(s, c, m);
        for (int flush = 0; flush < 2; ++flush) {
          const SplitValue v = fiveCardSplit(settings, flush, s, c, m);
          Entry& e = five_[flush * kFiveTuples + index];
          setValue(e, v.base, v.trigger, v.kicker, kw);
          e.doublePay = fiveCardDoublePay(settings, s, c, v.base);
          e.pattern = static_cast<std::uint8_t>(c);
        }
      }
}

void HandValueTables::fillFourCardSlice(int r1) {
  const HandTableSettings& settings = settings_;
  const int kw = settings.kickerWeight;
  std::size_t i4 = fourIndex(r1, 2, 2, 2);
  int f[4] = {r1, 2, 2, 2};
  for (f[1] = 2; f[1] <= 14; ++f[1])
    for (f[2] = 2; f[2] <= 14; ++f[2])
      for (f[3] = 2; f[3] <= 14; ++f[3], ++i4) {
        int s[4] = {f[0], f[1], f[2], f[3]};
        sortDescending(s);
        const SplitValue v = fourCardSplit(settings, s);
        Entry& e = four_[i4];
        setValue(e, v.base, v.trigger, v.kicker, kw);
        e.doublePay = 0;
        e.pattern = 0;
      }
}


}  // namespace ps
