// The dealer's counting. The hidden ranks run over a list of every
// multiset of four (or five) rank codes, each with its groups of equal
// ranks; a count turns the cards left into one small table per group (rank,
// size): its combinations C(left, size), the suits it leaves open to a
// flush, its matching cards and its jokers. A multiset then costs a few
// look-ups and products, added into the slot of its value. Without the
// other boxes' ratio the weights are whole numbers, so the sums are exact
// and do not depend on the order of the list.
#include "joker_solver/joker_dealer.h"

#include <algorithm>
#include <bit>

#include "common/binomial.h"
#include "joker_solver/joker_count_memo.h"

namespace ps {

namespace {

// The number of suits in a set of suits.
constexpr double kSuitCount[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

// A group of equal hidden ranks: rank x 6 + size (size 1..5); 0 is the
// empty group of a multiset with fewer groups.
constexpr int kGroupSlots = 16 * 6;
inline int groupSlot(int rank, int size) { return rank * 6 + size; }

struct HiddenSet {
  std::uint8_t groups[5];
  std::uint16_t index;  // the multiset index of the hidden codes (of four or of five)
};

// Every multiset of `hidden` rank codes 2..15, with its groups.
std::vector<HiddenSet> makeHiddenSets(int hidden) {
  std::vector<HiddenSet> sets;
  int codes[5];
  auto emit = [&] {
    HiddenSet h{};
    int g = 0;
    for (int i = 0; i < hidden;) {
      int j = i;
      while (j < hidden && codes[j] == codes[i]) ++j;
      h.groups[g++] = static_cast<std::uint8_t>(groupSlot(codes[i], j - i));
      i = j;
    }
    h.index = static_cast<std::uint16_t>(hidden == 4 ? fourMultisetIndex(codes[0], codes[1], codes[2], codes[3])
                                                     : fiveMultisetIndexOf(codes));
    sets.push_back(h);
  };
  for (codes[0] = 2; codes[0] <= 15; ++codes[0])
    for (codes[1] = codes[0]; codes[1] <= 15; ++codes[1])
      for (codes[2] = codes[1]; codes[2] <= 15; ++codes[2])
        for (codes[3] = codes[2]; codes[3] <= 15; ++codes[3]) {
          if (hidden == 4) {
            emit();
          } else {
            for (codes[4] = codes[3]; codes[4] <= 15; ++codes[4]) emit();
          }
        }
  return sets;
}

const std::vector<HiddenSet>& hiddenSets(int hidden) {
  static const std::vector<HiddenSet> four = makeHiddenSets(4), five = makeHiddenSets(5);
  return hidden == 4 ? four : five;
}

// The five-rank multiset of a hidden set beside the open rank.
int fiveIndexOf(const HiddenSet& h, int hidden, int openRank) {
  return hidden == 4 ? withCodeRow(openRank)[h.index] : h.index;
}

// Sorts values into distinct ascending slots; returns each value's slot.
std::vector<std::uint16_t> slotsOf(const std::vector<double>& values, std::vector<double>& distinct) {
  distinct = values;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  std::vector<std::uint16_t> slots(values.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    slots[i] = static_cast<std::uint16_t>(std::lower_bound(distinct.begin(), distinct.end(), values[i]) -
                                          distinct.begin());
  return slots;
}

JokerDealerLayer makeLayer(const JokerHandValues& values, int jokerRank, int openRank) {
  JokerDealerLayer layer;
  layer.hidden = openRank == 0 ? 5 : 4;
  const std::vector<HiddenSet>& sets = hiddenSets(layer.hidden);
  const double* plainRow = values.row(0, jokerRank);
  const double* flushRow = values.row(1, jokerRank);
  std::vector<double> plain(sets.size()), flush;
  std::vector<std::uint16_t> flushable;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const int five = fiveIndexOf(sets[i], layer.hidden, openRank);
    plain[i] = plainRow[five];
    // A flush needs different natural ranks (jokers may repeat).
    if (fiveMultisets()[five].pairs == 0) {
      flushable.push_back(static_cast<std::uint16_t>(i));
      flush.push_back(flushRow[five]);
    }
  }
  const std::vector<std::uint16_t> plainSlots = slotsOf(plain, layer.plainValues);
  const std::vector<std::uint16_t> flushSlots = slotsOf(flush, layer.flushValues);
  // The sets in the order of their slots; where each one went.
  std::vector<std::uint32_t> order(sets.size());
  for (std::size_t i = 0; i < sets.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) { return plainSlots[x] < plainSlots[y]; });
  std::vector<std::uint16_t> placeOf(sets.size());
  layer.slotStart.assign(layer.plainValues.size() + 1, 0);
  for (std::size_t k = 0; k < order.size(); ++k) {
    const HiddenSet& h = sets[order[k]];
    layer.sets.push_back({h.groups[0], h.groups[1], h.groups[2], h.groups[3], h.groups[4]});
    placeOf[order[k]] = static_cast<std::uint16_t>(k);
    ++layer.slotStart[plainSlots[order[k]] + 1];
  }
  for (std::size_t v = 1; v < layer.slotStart.size(); ++v) layer.slotStart[v] += layer.slotStart[v - 1];
  for (std::size_t k = 0; k < flushable.size(); ++k) {
    std::uint16_t ranks = 0;
    std::uint8_t jokers = 0;
    for (std::uint8_t g : sets[flushable[k]].groups) {
      if (g == 0) continue;
      const int rank = g / 6;
      if (rank == kJokerCode)
        jokers = static_cast<std::uint8_t>(g % 6);
      else
        ranks |= static_cast<std::uint16_t>(1u << rank);
    }
    layer.flushable.push_back({placeOf[flushable[k]], plainSlots[flushable[k]], flushSlots[k], ranks, jokers});
  }
  layer.flushableInRuns = layer.flushable;
  std::stable_sort(layer.flushableInRuns.begin(), layer.flushableInRuns.end(),
                   [](const JokerDealerLayer::Flushable& x, const JokerDealerLayer::Flushable& y) {
                     return x.flushSlot != y.flushSlot ? x.flushSlot < y.flushSlot : x.plainSlot < y.plainSlot;
                   });
  for (std::size_t k = 0; k < layer.flushableInRuns.size(); ++k) {
    const JokerDealerLayer::Flushable& f = layer.flushableInRuns[k];
    if (layer.flushRuns.empty() || layer.flushRuns.back().plainSlot != f.plainSlot ||
        layer.flushRuns.back().flushSlot != f.flushSlot)
      layer.flushRuns.push_back({f.plainSlot, f.flushSlot, 0});
    layer.flushRuns.back().end = static_cast<std::uint32_t>(k + 1);
  }
  layer.runJokers.assign(layer.flushRuns.size(), {});
  for (std::size_t k = 0, run = 0; k < layer.flushableInRuns.size(); ++k) {
    if (k == layer.flushRuns[run].end) ++run;
    const JokerDealerLayer::Flushable& f = layer.flushableInRuns[k];
    ++layer.runJokers[run][f.jokers];
    layer.runOfSet.push_back(static_cast<std::uint16_t>(run));
    for (int rank = 2; rank < kJokerCode; ++rank)
      if ((f.ranks >> rank) & 1) layer.setsWithRank[rank].push_back(static_cast<std::uint16_t>(k));
  }
  return layer;
}

// What one group of a multiset brings, for the cards of one count: its
// combinations C(cards left of the rank, size), as a floating number and as
// a whole one, and its matching cards.
struct GroupTables {
  double combinations[kGroupSlots];
  std::uint32_t whole[kGroupSlots];
  std::uint8_t matching[kGroupSlots];

  // Filled only `when` the sets are to be counted.
  GroupTables(const JokerDealerQuery& q, bool when) {
    if (!when) return;
    for (int rank = 0; rank <= 15; ++rank)
      for (int size = 0; size < 6; ++size) {
        const int slot = groupSlot(rank, size);
        const bool real = rank >= 2 && size >= 1;
        combinations[slot] = real ? binomial(std::max(0, q.deck[rank]), size) : 1.0;
        whole[slot] = static_cast<std::uint32_t>(combinations[slot]);
        matching[slot] = static_cast<std::uint8_t>(real && ((q.matchingRanks >> rank) & 1) ? size : 0);
      }
  }
};

// What a count needs beyond the groups: the other boxes' ratio by matching
// cards, and the ways to choose the jokers of a set.
template <int Hidden, bool Ratio>
struct SetWeights {
  GroupTables t;
  double ratio[6], jokerWays[6];

  SetWeights(const JokerDealerQuery& q, bool countSets) : t(q, countSets) {
    for (int m = 0; m <= 5; ++m) {
      ratio[m] = 1.0;
      if (Ratio) {
        const double below = binomial(q.unseenOtherCards, Hidden - m);
        ratio[m] = below > 0 ? binomial(q.dealerOtherCards, Hidden - m) / below : 0.0;
      }
      jokerWays[m] = binomial(std::max(0, q.deck[kJokerCode]), m);
    }
  }
  double operator()(const std::array<std::uint8_t, 5>& g) const {
    double w = t.combinations[g[0]] * t.combinations[g[1]];
    double rest = t.combinations[g[2]] * t.combinations[g[3]];
    if (Hidden == 5) rest *= t.combinations[g[4]];
    w *= rest;
    if (Ratio) {
      int matching = 0;
      for (int k = 0; k < Hidden; ++k) matching += t.matching[g[k]];
      w *= ratio[matching];
    }
    return w;
  }
};

// The weight of every hidden set into the slot of its value. The sets of
// one value follow each other: their weights are summed in a register, one
// slot after the other. Without the ratio the weights are whole numbers and
// are summed as such (the same sums, exactly). Returns the total weight.
template <int Hidden, bool Ratio>
double countByValue(const JokerDealerLayer& layer, const SetWeights<Hidden, Ratio>& weightOf, double* plain) {
  double total = 0;
  const std::size_t slots = layer.plainValues.size();
  const std::array<std::uint8_t, 5>* sets = layer.sets.data();
  const std::uint32_t* whole = weightOf.t.whole;
  for (std::size_t v = 0; v < slots; ++v) {
    double sum = 0;
    if (Ratio) {
      for (std::uint32_t i = layer.slotStart[v]; i < layer.slotStart[v + 1]; ++i) sum += weightOf(sets[i]);
    } else {
      std::uint32_t n = 0;
      for (std::uint32_t i = layer.slotStart[v]; i < layer.slotStart[v + 1]; ++i) {
        const std::array<std::uint8_t, 5>& g = sets[i];
        std::uint32_t w = whole[g[0]] * whole[g[1]] * (whole[g[2]] * whole[g[3]]);
        if (Hidden == 5) w *= whole[g[4]];
        n += w;
      }
      sum = n;
    }
    plain[v] = sum;
    total += sum;
  }
  return total;
}

// Which flushes a count's cards allow. A set makes a flush in each suit of
// the query's flush suits that every one of its natural ranks still has (a
// rank with no card left has none) and that its jokers may join: the suits
// are tested as masks of ranks, one per flush suit.
struct FlushTest {
  std::array<std::uint16_t, 4> eligible{};  // per flush suit tested: the natural ranks that can still take it
  int suitCount = 0;
  std::array<std::uint8_t, 6> jokersJoin{};  // by jokers in the set: a bit per suit tested that they may join
  std::uint16_t matchingNatural = 0;
  bool jokersMatch = false;

  explicit FlushTest(const JokerDealerQuery& q) {
    SuitMask jokerSuits = 0;
    for (int suit = 1; suit <= 4; ++suit) {
      if (!(q.flushSuits & suitBit(suit))) continue;
      std::uint16_t ranks = 0;
      for (int rank = 2; rank < kJokerCode; ++rank)
        if (q.deck[rank] > 0 && (q.suits[rank] & suitBit(suit))) ranks |= static_cast<std::uint16_t>(1u << rank);
      if (q.suits[kJokerCode] & q.jokerFlushSuits & suitBit(suit))
        jokerSuits |= static_cast<SuitMask>(1u << suitCount);
      eligible[suitCount++] = ranks;
    }
    // No jokers join where the deck lacks them.
    for (int j = 0; j <= 5; ++j)
      if (j == 0 || std::max(0, q.deck[kJokerCode]) >= j)
        jokersJoin[j] = static_cast<std::uint8_t>(j == 0 ? (1u << suitCount) - 1 : jokerSuits);
    matchingNatural = q.matchingRanks & 0x7FFF;
    jokersMatch = (q.matchingRanks >> kJokerCode) & 1;
  }
  // The suits in which a set makes a flush.
  // (Arithmetic, not branches: which sets make a flush follows no pattern.)
  int suits(const JokerDealerLayer::Flushable& f) const {
    const unsigned join = jokersJoin[f.jokers], r = f.ranks;  // join: no bits past suitCount
    const unsigned n = (static_cast<unsigned>((r & ~unsigned{eligible[0]} & 0xFFFFu) == 0) & join) +
                       (static_cast<unsigned>((r & ~unsigned{eligible[1]} & 0xFFFFu) == 0) & (join >> 1)) +
                       (static_cast<unsigned>((r & ~unsigned{eligible[2]} & 0xFFFFu) == 0) & (join >> 2)) +
                       (static_cast<unsigned>((r & ~unsigned{eligible[3]} & 0xFFFFu) == 0) & (join >> 3));
    return static_cast<int>(n);
  }
  int matching(const JokerDealerLayer::Flushable& f) const {
    return std::popcount(static_cast<unsigned>(f.ranks & matchingNatural)) + (jokersMatch ? f.jokers : 0);
  }
};

// The flushes of one suit counted by what is missing: every set of a run
// by its jokers' ways, less the sets holding a rank that cannot take the
// suit (each once, under the lowest such rank). Where those are more than
// the sets themselves, false: the caller tests every set.
bool flushByMissing(const JokerDealerLayer& layer, std::uint16_t missing, const std::uint32_t* ways, double* plain,
                    double* flush, std::uint32_t* moved) {
  std::size_t touched = 0;
  for (int rank = 2; rank < kJokerCode; ++rank)
    if ((missing >> rank) & 1) touched += layer.setsWithRank[rank].size();
  if (touched >= layer.flushableInRuns.size()) return false;
  const std::size_t runs = layer.flushRuns.size();
  for (std::size_t r = 0; r < runs; ++r) {
    const std::array<std::uint16_t, 6>& j = layer.runJokers[r];
    moved[r] = j[0] * ways[0] + j[1] * ways[1] + j[2] * ways[2] + j[3] * ways[3] + j[4] * ways[4] + j[5] * ways[5];
  }
  for (int rank = 2; rank < kJokerCode; ++rank) {
    if (!((missing >> rank) & 1)) continue;
    const unsigned lower = missing & ((1u << rank) - 1);
    for (std::uint16_t k : layer.setsWithRank[rank]) {
      const JokerDealerLayer::Flushable& f = layer.flushableInRuns[k];
      if (f.ranks & lower) continue;  // taken off under a lower rank
      moved[layer.runOfSet[k]] -= ways[f.jokers];
    }
  }
  std::uint32_t flushSum = 0;
  for (std::size_t r = 0; r < runs; ++r) {
    const JokerDealerLayer::FlushRun& run = layer.flushRuns[r];
    plain[run.plainSlot] -= moved[r];
    flushSum += moved[r];
    if (r + 1 == runs || layer.flushRuns[r + 1].flushSlot != run.flushSlot) {
      flush[run.flushSlot] += flushSum;
      flushSum = 0;
    }
  }
  return true;
}

// The flush sets moved from their plain slot to their flush slot. With the
// ratio one set after the other, in the order of the sets; without it the
// weights are whole numbers, summed per run of one plain and one flush slot.
template <int Hidden, bool Ratio>
void countFlushes(const JokerDealerLayer& layer, const FlushTest& test, const SetWeights<Hidden, Ratio>& weightOf,
                  double* plain, double* flush, std::uint32_t* runningMoved) {
  if (test.suitCount == 0) return;
  if (Ratio) {
    for (const JokerDealerLayer::Flushable& f : layer.flushable) {
      const int suits = test.suits(f);
      if (suits == 0) continue;
      const double w = suits * weightOf.jokerWays[f.jokers] * weightOf.ratio[test.matching(f)];
      if (!(w > 0)) continue;
      plain[f.plainSlot] -= w;
      flush[f.flushSlot] += w;
    }
    return;
  }
  // The running sum of the moved weights (one more than the sets, from 0),
  // without a branch per set; then each run and each flush slot takes the
  // difference of its ends.
  std::uint32_t jokerWays[6];
  for (int j = 0; j <= 5; ++j) jokerWays[j] = static_cast<std::uint32_t>(weightOf.jokerWays[j]);
  const JokerDealerLayer::Flushable* sets = layer.flushableInRuns.data();
  const std::size_t n = layer.flushableInRuns.size();
  std::uint32_t* sum = runningMoved;
  sum[0] = 0;
  if (test.suitCount == 1) {
    // One flush suit (beside a natural open card): a set either makes it,
    // with the ways of its jokers when they may join, or not.
    std::uint32_t ways[6];
    for (int j = 0; j <= 5; ++j) ways[j] = (test.jokersJoin[j] & 1) ? jokerWays[j] : 0;
    const std::uint16_t missing = static_cast<std::uint16_t>(~test.eligible[0]);
    if (flushByMissing(layer, missing, ways, plain, flush, runningMoved)) return;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint32_t makes = static_cast<std::uint32_t>((sets[i].ranks & missing) == 0);
      sum[i + 1] = sum[i] + (ways[sets[i].jokers] & (0u - makes));
    }
  } else {
    for (std::size_t i = 0; i < n; ++i)
      sum[i + 1] = sum[i] + static_cast<std::uint32_t>(test.suits(sets[i])) * jokerWays[sets[i].jokers];
  }
  std::uint32_t begin = 0, flushBegin = 0;
  for (std::size_t r = 0; r < layer.flushRuns.size(); ++r) {
    const JokerDealerLayer::FlushRun& run = layer.flushRuns[r];
    plain[run.plainSlot] -= sum[run.end] - sum[begin];
    begin = run.end;
    if (r + 1 == layer.flushRuns.size() || layer.flushRuns[r + 1].flushSlot != run.flushSlot) {
      flush[run.flushSlot] += sum[run.end] - sum[flushBegin];
      flushBegin = run.end;
    }
  }
}

// Turns slot weights into the weight below each slot.
void runningSums(std::vector<double>& slots) {
  double sum = 0;
  for (double& w : slots) {
    const double here = w;
    w = sum;
    sum += here;
  }
}

// The weight of the values below x (or at most x), from a histogram's
// running sums.
double below(const std::vector<double>& values, const std::vector<double>& sums, double x) {
  return sums[std::lower_bound(values.begin(), values.end(), x) - values.begin()];
}
double atMost(const std::vector<double>& values, const std::vector<double>& sums, double x) {
  return sums[std::upper_bound(values.begin(), values.end(), x) - values.begin()];
}

}  // namespace

void JokerDealerLayout::build(const JokerHandValues& values, bool openCard) {
  openCard_ = openCard;
  layers_.clear();
  firstJokerRank_ = 15;
  for (int jokerRank = 2; jokerRank <= 14; ++jokerRank) {
    if (!values.hasLayer(jokerRank)) continue;
    firstJokerRank_ = std::min(firstJokerRank_, jokerRank);
    if (!openCard) {
      layers_.push_back(makeLayer(values, jokerRank, 0));
      continue;
    }
    for (int openRank = 2; openRank <= 15; ++openRank) layers_.push_back(makeLayer(values, jokerRank, openRank));
  }
}

const JokerDealerLayer& JokerDealerLayout::layer(int jokerRank, int openRank) const {
  const int perJokerRank = openCard_ ? 14 : 1;
  return layers_[(jokerRank - firstJokerRank_) * perJokerRank + (openCard_ ? openRank - 2 : 0)];
}

std::size_t JokerDealerLayout::maxPlainSlots() const {
  std::size_t slots = 0;
  for (const JokerDealerLayer& l : layers_) slots = std::max(slots, l.plainValues.size());
  return slots;
}

void JokerDealerCounter::count(const JokerDealerLayout& layout, const JokerDealerQuery& q) {
  const JokerDealerLayer* layer = &layout.layer(std::clamp(q.jokerRank, 2, 14), q.openRank);
  const bool ratio = q.otherBoxesRatio && layer->hidden == 4;
  bool same = layer == layer_ && ratio == ratio_ && q.matchingRanks == matchingRanks_ &&
              (!ratio || (q.dealerOtherCards == dealerOther_ && q.unseenOtherCards == unseenOther_));
  for (int rank = 2; rank <= 15 && same; ++rank) same = q.deck[rank] == deck_[rank];
  const FlushTest test(q);
  const FlushKey key{test.eligible, test.jokersJoin};
  // With a memo the flushes' changes are kept apart from the plain counts
  // (whole numbers: their running sums add up to those of the sum).
  deltaMode_ = memo_ && !ratio;
  if (same && !deltaMode_) {
    for (int k = 0; k < keptCount_; ++k)
      if (kept_[k].key == key) {
        plainBelow_ = kept_[k].plainBelow;
        flushBelow_ = kept_[k].flushBelow;
        return;
      }
  } else if (!same) {
    layer_ = layer;
    ratio_ = ratio;
    matchingRanks_ = q.matchingRanks;
    dealerOther_ = q.dealerOtherCards;
    unseenOther_ = q.unseenOtherCards;
    std::copy(q.deck, q.deck + 16, deck_.begin());
    plainWeights_.resize(layer->plainValues.size());
    keptCount_ = nextKept_ = 0;
    plainRunReady_ = false;
  }
  runningMoved_.resize(layer->flushableInRuns.size() + 1);
  if (!deltaMode_) {
    plainBelow_.resize(layer->plainValues.size() + 1);
    flushBelow_.assign(layer->flushValues.size() + 1, 0.0);
  }
  // Whole-number counts of new cards from the memo, where it keeps them.
  JokerPlainCountMemo::Key memoKey;
  const bool memoized = !same && memo_ && !ratio && JokerPlainCountMemo::makeKey(layer, q.deck, memoKey);
  const bool counted = same || (memoized && memo_->find(memoKey, plainWeights_.data(), plainWeights_.size(), total_));
  // The last few flushes' changes: where they hold these, nothing to count.
  FlushDelta* delta = &deltas_[0];
  bool found = false;
  if (deltaMode_) {
    for (FlushDelta& d : deltas_) {
      if (d.layer == layer && d.key == key && d.jokersLeft == q.deck[kJokerCode]) {
        delta = &d, found = true;
        break;
      }
      if (d.used < delta->used) delta = &d;
    }
    if (counted && found) {
      readDelta(delta);
      return;
    }
  }
  auto run = [&](const auto& weightOf) {
    if (!counted) {
      total_ = countByValue(*layer, weightOf, plainWeights_.data());
      if (memoized) memo_->keep(memoKey, plainWeights_.data(), plainWeights_.size(), total_);
    }
    if (!deltaMode_) {
      std::copy(plainWeights_.begin(), plainWeights_.end(), plainBelow_.begin());
      countFlushes(*layer, test, weightOf, plainBelow_.data(), flushBelow_.data(), runningMoved_.data());
      return;
    }
    if (!found) {
      delta->layer = layer;
      delta->key = key;
      delta->jokersLeft = q.deck[kJokerCode];
      delta->plain.assign(layer->plainValues.size() + 1, 0.0);
      delta->flush.assign(layer->flushValues.size() + 1, 0.0);
      countFlushes(*layer, test, weightOf, delta->plain.data(), delta->flush.data(), runningMoved_.data());
      runningSums(delta->plain);
      runningSums(delta->flush);
    }
    readDelta(delta);
  };
  // The group tables only where the sets are counted.
  if (layer->hidden == 5)
    run(SetWeights<5, false>(q, !counted));
  else if (ratio)
    run(SetWeights<4, true>(q, !counted));
  else
    run(SetWeights<4, false>(q, !counted));
  if (deltaMode_) return;
  plainBelow_.back() = 0;
  runningSums(plainBelow_);
  runningSums(flushBelow_);
  Kept& k = kept_[nextKept_];
  k.key = key;
  k.plainBelow = plainBelow_;
  k.flushBelow = flushBelow_;
  nextKept_ = (nextKept_ + 1) % kKept;
  keptCount_ = std::min(keptCount_ + 1, kKept);
}

void JokerDealerCounter::readDelta(FlushDelta* delta) {
  if (!plainRunReady_) {
    plainRun_.resize(plainWeights_.size() + 1);
    std::copy(plainWeights_.begin(), plainWeights_.end(), plainRun_.begin());
    plainRun_.back() = 0;
    runningSums(plainRun_);
    plainRunReady_ = true;
  }
  delta->used = ++deltaClock_;
  delta_ = delta;
}

JokerDealerOutcome JokerDealerCounter::outcome(double pv, int qualifier, int kickerWeight) const {
  JokerDealerOutcome out;
  if (!(total_ > 0)) return out;  // no hidden set can be dealt: every fraction 0
  const JokerDealerLayer& l = *layer_;
  // The plain weight below slot i: kept whole, or the plain counts' and
  // the flushes' changes' running sums.
  auto plainAt = [&](std::ptrdiff_t i) { return deltaMode_ ? plainRun_[i] + delta_->plain[i] : plainBelow_[i]; };
  const std::vector<double>& flushes = deltaMode_ ? delta_->flush : flushBelow_;
  auto weightBelow = [&](double x) {
    return plainAt(std::lower_bound(l.plainValues.begin(), l.plainValues.end(), x) - l.plainValues.begin()) +
           below(l.flushValues, flushes, x);
  };
  auto weightAtMost = [&](double x) {
    return plainAt(std::upper_bound(l.plainValues.begin(), l.plainValues.end(), x) - l.plainValues.begin()) +
           atMost(l.flushValues, flushes, x);
  };
  // Below the minimum game: no game. From it up to the player's value: the
  // player wins, over a low qualifier up to 200 (below a pair).
  const double q = qualifier;
  const double noGame = weightBelow(q);
  double wins = 0, winsLow = 0, tie = 0;
  if (pv > q) {
    const double beaten = weightBelow(pv) - noGame;
    winsLow = std::max(0.0, std::min(weightAtMost(200), weightBelow(pv)) - noGame);
    wins = beaten - winsLow;
  }
  if (pv >= q) tie = weightAtMost(pv) - weightBelow(pv);
  out.totalWeight = total_;
  out.dealerNoGame = noGame / total_;
  out.playerWins = wins / total_;
  out.tie = tie / total_;
  out.playerWinsLowQualifier = winsLow / total_;
  out.playerLoses = 1 - out.dealerNoGame - out.playerWins - out.playerWinsLowQualifier - out.tie;
  if (kickerWeight == 0) {
    out.playerWins += out.tie / 2;
    out.playerLoses += out.tie / 2;
  } else {
    out.tieApart = out.tie;
  }
  // A win over a dealer who qualified below a pair pays like any win.
  out.playerWins += out.playerWinsLowQualifier;
  return out;
}

JokerDealerOutcome countJokerDealerOutcome(const JokerDealerLayout& layout, int kickerWeight,
                                           const JokerDealerQuery& q) {
  JokerDealerCounter counter;
  counter.count(layout, q);
  return counter.outcome(q.playerValue, q.qualifier, kickerWeight);
}

}  // namespace ps
