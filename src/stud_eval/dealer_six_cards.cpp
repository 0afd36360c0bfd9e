// The counting branch for one deck and a dealer of six cards, who plays his
// best five.
//
// Every multiset of the dealer's hidden ranks is walked and weighed by its
// card combinations, the product over its ranks of C(n(r), cards of r); its
// value is that of the six ranks (the table of six_card_dealer_table.h). The
// weight is sorted by value into bins, and the bins, not the multisets, are
// compared with the qualifier and the player's value, so a call costs one
// multiply-add per multiset. A dealer flush is worth 600 whatever its ranks,
// a straight flush included:
//   - with three to five open cards, the flush combinations are counted from
//     the unseen cards of the open cards' largest suit (exact for one deck);
//   - with two, one or no open card the suits are taken as independent and
//     uniform: six different ranks hold a flush in 19 of 1024 suit choices,
//     six ranks with one pair in 1 of 128.
// With one or two open cards the hidden cards that are not of an open rank
// are counted from the player's view (U cards) and rescaled to the D cards
// really left, by C(D, j) / C(U, j).
#include <algorithm>
#include <array>
#include <cassert>

#include "stud_eval/dealer_branches.h"
#include "stud_eval/hand_values.h"

namespace ps::dealer {

namespace {

using Table = SixCardDealerTable;

constexpr double kDistinctFlushShare = 19.0 / 1024;
constexpr double kPairFlushShare = 1.0 / 128;

// Weights by value level and pattern class (entry order).
using Bins = std::array<double, Table::kPatternClasses * Table::kLevels>;

// Non-decreasing sequences of d ranks from r..14: C(14 - r + d, d), by d, r.
struct WalkSizes {
  std::size_t size[7][16] = {};
  constexpr WalkSizes() {
    for (int d = 0; d <= 6; ++d)
      for (int r = 2; r <= 14; ++r) {
        std::size_t c = 1;
        for (int i = 1; i <= d; ++i) c = c * static_cast<std::size_t>(14 - r + i) / static_cast<std::size_t>(i);
        size[d][r] = c;
      }
  }
};
constexpr WalkSizes kWalkSizes;

// The walk over the hidden multisets of a table row, in its order. Taking a
// (j + 1)-th hidden card of rank r multiplies the weight by (n(r) - j) /
// (j + 1), so a multiset's product is C(n(r), j) over its runs; a rank with
// no card left ends every multiset below it, which is skipped whole.
struct HiddenWalk {
  double factor[16][7] = {};
  int openRank[16] = {};      // with pool ratios: 1 for a rank that is open
  double poolRatio[7] = {};   // by hidden cards of an open rank k: C(D, h - k) / C(U, h - k)
  const std::uint16_t* first = nullptr;
  const std::uint16_t* entry = nullptr;
  // Neighbouring multisets often share a bin: four sets of bins, taken in
  // turn, keep the additions from waiting on each other.
  static constexpr int kLanes = 4;
  Bins lanes[kLanes] = {};
};

template <int Left, bool Pools>
struct Walk {
  static void from(HiddenWalk& w, int previous, int run, double weight, int openRankCards) {
    for (int r = previous; r <= 14; ++r) {
      const int j = r == previous ? run : 0;
      const double f = w.factor[r][j];
      if (f == 0) {
        w.entry += kWalkSizes.size[Left - 1][r];
        continue;
      }
      Walk<Left - 1, Pools>::from(w, r, j + 1, weight * f, Pools ? openRankCards + w.openRank[r] : 0);
    }
  }
};
// The last hidden card: one addition per multiset, none skipped (a rank with
// no card left adds 0), the lanes taken in turn.
template <bool Pools>
struct Walk<1, Pools> {
  static void from(HiddenWalk& w, int previous, int run, double weight, int openRankCards) {
    const std::uint16_t* entry = w.entry;
    std::size_t i = static_cast<std::size_t>(entry - w.first);
    auto add = [&](int r, double f) {
      const double x = Pools ? weight * f * w.poolRatio[openRankCards + w.openRank[r]] : weight * f;
      w.lanes[i % HiddenWalk::kLanes][*entry++] += x;
      ++i;
    };
    add(previous, w.factor[previous][run]);
    for (int r = previous + 1; r <= 14; ++r) add(r, w.factor[r][0]);
    w.entry = entry;
  }
};

template <bool Pools>
void walkHidden(int hidden, HiddenWalk& w) {
  switch (hidden) {
    case 6: Walk<6, Pools>::from(w, 2, 0, 1.0, 0); break;
    case 5: Walk<5, Pools>::from(w, 2, 0, 1.0, 0); break;
    case 4: Walk<4, Pools>::from(w, 2, 0, 1.0, 0); break;
    default: assert(false);
  }
}

// Two, one or no open card: the walk with the fixed flush shares.
void countFewOpen(const DealerRules& rules, const DealerSituation& situation, const DealerQuery& query,
                  const Table& table, Bins& bins, double& flushWeight) {
  const int m = rules.openDealerCards, hidden = 6 - m;
  const BinomialTable& C = *rules.binomial;
  const RankCounts& counts = *query.remainingRankCounts;
  HiddenWalk w;
  for (int r = 2; r <= 14; ++r) {
    const int n = std::max(0, counts[r]);
    for (int j = 0; j <= 6; ++j) w.factor[r][j] = n > j ? double(n - j) / (j + 1) : 0.0;
  }
  w.first = w.entry = table.entries(situation.dealerOpenRanks.data());
  if (m == 0) {
    walkHidden<false>(hidden, w);
  } else {
    for (int i = 0; i < m; ++i) w.openRank[situation.dealerOpenRanks[i]] = 1;
    for (int k = 0; k <= hidden; ++k) {
      const double seen = C(situation.unseenPool, hidden - k);
      w.poolRatio[k] = seen > 0 ? C(situation.dealerPool, hidden - k) / seen : 0.0;
    }
    walkHidden<true>(hidden, w);
  }
  for (int pattern = 0; pattern < Table::kPatternClasses; ++pattern)
    for (int level = 0; level < table.levelCount(); ++level) {
      const int bin = pattern * Table::kLevels + level;
      for (const Bins& lane : w.lanes) bins[bin] += lane[bin];
    }
  // The flush shares of the six different ranks and of one pair.
  flushWeight = 0;
  for (int level = 0; level < table.levelCount(); ++level) {
    double& distinct = bins[level];
    double& pair = bins[Table::kLevels + level];
    flushWeight += distinct * kDistinctFlushShare + pair * kPairFlushShare;
    distinct *= 1 - kDistinctFlushShare;
    pair *= 1 - kPairFlushShare;
  }
}

// Three to five open cards: the hidden ranks a <= b <= c (as many as are
// hidden), with the flush combinations of the open cards' suit counted from
// its unseen cards: g open cards share it (g = dominantSuitCount).
void countManyOpen(const DealerRules& rules, const DealerSituation& situation, const DealerQuery& query,
                   const Table& table, Bins& bins, double& flushWeight) {
  const int m = rules.openDealerCards;
  const BinomialTable& C = *rules.binomial;
  const RankCounts& counts = *query.remainingRankCounts;
  const int g = situation.dominantSuitCount;
  const int suit = situation.dealerOpenSuit;
  auto n = [&](int r) { return double(std::max(0, counts[r])); };
  auto s = [&](int r) {
    return suit != 0 && (*query.remainingCardCounts)[cardCountIndex(r, suit)] >= 1 ? 1.0 : 0.0;
  };
  const std::uint16_t* entry = table.entries(situation.dealerOpenRanks.data());
  flushWeight = 0;
  auto add = [&](double weight, double flush) {
    const std::uint16_t e = *entry++;
    if (weight <= 0) return;
    bins[e] += weight - flush;
    flushWeight += flush;
  };
  if (m == 5) {
    for (int r = 2; r <= 14; ++r) add(n(r), g == 5 ? n(r) : g == 4 ? s(r) : 0.0);
  } else if (m == 4) {
    for (int a = 2; a <= 14; ++a)
      for (int b = a; b <= 14; ++b) {
        double flush = 0;
        if (a == b) {
          flush = g == 4 ? s(a) * (n(a) - 1) : 0.0;
          add(C(counts[a], 2), flush);
          continue;
        }
        if (g == 4) flush = s(a) * n(b) + s(b) * n(a) - s(a) * s(b);
        if (g == 3) flush = s(a) * s(b);
        add(n(a) * n(b), flush);
      }
  } else {
    for (int a = 2; a <= 14; ++a)
      for (int b = a; b <= 14; ++b)
        for (int c = b; c <= 14; ++c) {
          double weight, flush = 0;
          if (a == b && b == c) {
            weight = C(counts[a], 3);
          } else if (a == b) {
            weight = C(counts[a], 2) * n(c);
            if (g == 3) flush = s(b) * s(c) * (n(b) - 1);
          } else if (b == c) {
            weight = n(a) * C(counts[b], 2);
            if (g == 3) flush = s(a) * s(b) * (n(b) - 1);
          } else {
            weight = n(a) * n(b) * n(c);
            if (g == 3) flush = s(a) * s(b) * n(c) + s(a) * s(c) * n(b) + s(b) * s(c) * n(a) - 2 * s(a) * s(b) * s(c);
            if (g == 2) flush = s(a) * s(b) * s(c);
          }
          add(weight, flush);
        }
  }
}

}  // namespace

BranchCount countSixDealerCards(const DealerOutcomeContext& context, const DealerQuery& query, double v) {
  const DealerRules& rules = *context.rules;
  assert(rules.binomial != nullptr && rules.handTables != nullptr && query.remainingRankCounts != nullptr);
  const Table& table = rules.handTables->sixCardDealer();
  assert(table.built() && table.openCards() == rules.openDealerCards);
  Bins bins{};
  double flushWeight = 0;
  if (rules.openDealerCards <= 2)
    countFewOpen(rules, context.situation, query, table, bins, flushWeight);
  else
    countManyOpen(rules, context.situation, query, table, bins, flushWeight);

  BranchCount result;
  const int q = query.dealerQualifier;
  double total = flushWeight;
  for (int level = 0; level < table.levelCount(); ++level) {
    double weight = 0;
    for (int pattern = 0; pattern < Table::kPatternClasses; ++pattern) weight += bins[pattern * Table::kLevels + level];
    total += weight;
    if (weight != 0) sortByDealerValue(table.levelValue(level), weight, q, v, result.outcomes);
  }
  sortByDealerValue(kFlush, flushWeight, q, v, result.outcomes);
  result.total = total;
  if (!(total > 0)) {
    result.dealerHandExists = false;
    result.outcomes = OutcomeProbabilities{};
  }
  return result;
}

}  // namespace ps::dealer
