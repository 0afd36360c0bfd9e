/*
 * Gives the strategy sums their shapes and replays the chunks' logs into them. forEachArray is the
 * one list of every array with its index ranges and start value for a joker count. allocate,
 * release, bytes and bytesNeeded all walk that list, so a shape changed there changes all four
 * together. familyArrays maps a family to its gain, weight and share arrays. add splits each log
 * key into the family (top 8 bits) and the flat place (low 56 bits) that cellKey built, then adds
 * to that place. allocate must have run before cellKey or add read the arrays.
 */
#include "joker_solver/joker_strategy_sums.h"

#include <initializer_list>

namespace ps {

namespace {

using Range = IndexRange;
using Ranges = std::initializer_list<Range>;
// Start of every Weight element: a cell no situation reached has gain 0 over weight 1e-12, so its
// mean is 0 and no division by zero occurs.
constexpr double kEmptyWeight = 1e-12;

// Calls f(array, ranges, start) for every array of the sums, with the
// extents for `j` jokers: the one place the shapes are written.
template <class Sums, class F>
void forEachArray(Sums& s, int j, F&& f) {
  // kb runs from 0 to j + 3, so with 2 jokers the columns are 0..5; release and bytes pass j = 0
  // because they ignore the ranges.
  const Range kb{0, j + 3};
  // A family's three arrays share one shape and differ only in start value, so one flat place
  // addresses all three.
  auto family = [&](auto& fam, Ranges ranges) {
    f(fam.gain, ranges, 0.0);
    f(fam.weight, ranges, kEmptyWeight);
    f(fam.share, ranges, 0.0);
  };
  auto codes = [&](auto& c, Ranges ranges) {
    f(c.rangeTop, ranges, 0);
    f(c.rangeBottom, ranges, 0);
    f(c.kingAceCode, ranges, 0);
    f(c.jokerCode, ranges, 0);
  };
  // The start literal's type is also the element size bytesNeeded counts (sizeof(start)): 0.0 and
  // kEmptyWeight for the double sums, int literals such as 999 or 100 for the code arrays; writing
  // 0 for a double array would undercount its bytes.
  f(s.minimalHandGain, {{1, 15}, kb, {0, 215}}, 0.0);
  f(s.minimalHandWeight, {{1, 15}, kb, {0, 215}}, kEmptyWeight);
  f(s.minimalHandCode, {{1, 15}, {1, 9}, kb}, 999);
  family(s.oneCardNoPair, {{1, 2}, {0, 6}, {0, j + 9}, {1, 14}, kb, {12, 60}});
  f(s.oneCardNoPairCode, {{0, j + 9}, {1, 14}, kb}, 100);
  family(s.oneCardPair, {{1, 2}, {0, j + 9}, {200, 214}, kb, {1, 24}, {1, 5}});
  f(s.oneCardPairLimit, {{0, j + 9}, kb, {1, 24}, {1, 5}}, 0);
  family(s.pairExchange, {{2, 3}, {0, j + 4}, {200, 214}, kb, {1, 5}});
  f(s.pairLimit, {{0, j + 4}, kb, {1, 5}}, 0);
  family(s.threeCardNoPair, {{0, j + 6}, {0, 1}, {1, 15}, {1, 15}, kb, {0, 15}});
  codes(s.threeCardCodes, {{0, j + 6}, {0, 1}, {1, 15}, {1, 15}, kb});
  family(s.fourCardNoPair, {{0, j + 3}, {1, 15}, kb, {0, 15}});
  codes(s.fourCardCodes, {{0, j + 3}, {1, 15}, kb});
  family(s.twoCard, {{0, 7}, {1, 10}, kb, {9, 40}});
  f(s.twoCardCode, {{0, 7}, {1, 10}, kb}, 0);
  f(s.fiveCardGain, {kb, {0, 15}}, 0.0);
  f(s.fiveCardWeight, {kb, {0, 15}}, kEmptyWeight);
  f(s.fiveCardCode, {{0, 3}, kb}, 0);
  family(s.madeHand, {{0, 2}, {3, 8}, {0, j + 4}, {1, 3}, kb, {1, 2}});
  f(s.madeHandCode, {{0, j + 4}, {1, 3}, kb}, 0);
  family(s.madeFlushStraight, {{1, 2}, {5, 6}, {1, 3}, {1, 4}, kb});
  f(s.madeFlushStraightCode, {{1, 4}, kb}, 0);
  f(s.bluffGain, {{1, 2}, kb, {0, 40}}, 0.0);
  f(s.bluffWeight, {{1, 2}, kb, {0, 40}}, kEmptyWeight);
}

// The gain, weight and share arrays of a family (share null for the
// families without one).
struct FamilyArrays {
  // share is null for MinimalHand, Bluff and FiveCard, whose sums have no Share array.
  SumArray *gain, *weight, *share;
};

template <class Sums>
FamilyArrays familyArrays(Sums& s, JokerSumFamily family) {
  auto of = [](auto& fam) { return FamilyArrays{&fam.gain, &fam.weight, &fam.share}; };
  switch (family) {
    case JokerSumFamily::MinimalHand: return {&s.minimalHandGain, &s.minimalHandWeight, nullptr};
    case JokerSumFamily::Bluff: return {&s.bluffGain, &s.bluffWeight, nullptr};
    case JokerSumFamily::FiveCard: return {&s.fiveCardGain, &s.fiveCardWeight, nullptr};
    case JokerSumFamily::OneCardNoPair: return of(s.oneCardNoPair);
    case JokerSumFamily::MadeFlushStraight: return of(s.madeFlushStraight);
    case JokerSumFamily::TwoCard: return of(s.twoCard);
    case JokerSumFamily::ThreeCardNoPair: return of(s.threeCardNoPair);
    case JokerSumFamily::FourCardNoPair: return of(s.fourCardNoPair);
    case JokerSumFamily::MadeHand: return of(s.madeHand);
    case JokerSumFamily::PairExchange: return of(s.pairExchange);
    case JokerSumFamily::OneCardPair: return of(s.oneCardPair);
  }
  // Reached only for a value outside the listed families.
  return {nullptr, nullptr, nullptr};
}

}  // namespace

const SumArray& JokerStrategySums::weights(JokerSumFamily family) const {
  // The const_cast only lets the shared switch run; the array is handed back read-only. cellKey
  // finds places in the weight array, which stands for the whole family's shape.
  return *familyArrays(const_cast<JokerStrategySums&>(*this), family).weight;
}

void JokerStrategySums::add(const SumsLog& log) {
  for (const SumsLog::Entry& e : log.entries()) {
    // The family sits in the top 8 bits, where cellKey shifted it by 56.
    const FamilyArrays a = familyArrays(*this, static_cast<JokerSumFamily>(e.key >> 56));
    // The low 56 bits are the flat place within the family's arrays.
    const std::size_t place = e.key & ((std::uint64_t{1} << 56) - 1);
    a.gain->atPlace(place) += e.gain;
    a.weight->atPlace(place) += e.weight;
    // Share collects only the weight of situations whose chosen kind was this family's; the chosen
    // flag is ignored for families without a share.
    if (e.chosen && a.share) a.share->atPlace(place) += e.weight;
  }
}

void JokerStrategySums::allocate(int jokerCount) {
  // Each array is sized from its ranges and filled with its start value.
  forEachArray(*this, jokerCount, [](auto& array, Ranges ranges, auto start) { array.allocate(ranges, start); });
}

void JokerStrategySums::release() {
  forEachArray(*this, 0, [](auto& array, Ranges, auto) { array.release(); });
}

std::size_t JokerStrategySums::bytes() const {
  std::size_t total = 0;
  // Sums each array's own current size, whatever joker count it was allocated for.
  forEachArray(*this, 0, [&](const auto& array, Ranges, auto) { total += array.bytes(); });
  return total;
}

std::size_t JokerStrategySums::bytesNeeded(int jokerCount) {
  std::size_t total = 0;
  // The lambda reads only the ranges and the start's type, never the arrays, so this default-built
  // object's empty arrays are never touched.
  JokerStrategySums shapes;  // no storage: only the shapes are visited
  forEachArray(shapes, jokerCount, [&](auto& array, Ranges ranges, auto start) {
    std::size_t n = sizeof(start);
    // Element count times element size, and an empty range (high < low) counts 0; e.g. bluffGain
    // with 1 joker has 2 x 5 x 41 = 410 doubles, 3280 bytes.
    for (const Range& r : ranges) n *= r.high >= r.low ? static_cast<std::size_t>(r.high - r.low + 1) : 0;
    (void)array;
    total += n;
  });
  return total;
}

}  // namespace ps
