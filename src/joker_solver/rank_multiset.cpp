/*
 * Builds on first use a table describing each five-code multiset (descending codes, joker count,
 * equal neighbours) and a table giving the five-multiset formed by a four-multiset plus one code;
 * fiveMultisetIndexOf sorts its codes first, because the place terms assume ascending order.
 */
#include "joker_solver/rank_multiset.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ps {

int fiveMultisetIndexOf(const int codes[5]) {
  int e[5] = {codes[0], codes[1], codes[2], codes[3], codes[4]};
  std::sort(e, e + 5);
  return fiveMultisetIndex(e[0], e[1], e[2], e[3], e[4]);
}

namespace {

std::array<FiveMultiset, kFiveRankMultisets> makeFiveMultisets() {
  std::array<FiveMultiset, kFiveRankMultisets> all{};
  for (int e1 = 2; e1 <= 15; ++e1)
    for (int e2 = e1; e2 <= 15; ++e2)
      for (int e3 = e2; e3 <= 15; ++e3)
        for (int e4 = e3; e4 <= 15; ++e4)
          for (int e5 = e4; e5 <= 15; ++e5) {
            FiveMultiset& m = all[fiveMultisetIndex(e1, e2, e3, e4, e5)];
            const int desc[5] = {e5, e4, e3, e2, e1};
            int pairs = 0, naturalPairs = 0, jokers = 0;
            for (int i = 0; i < 5; ++i) {
              m.codes[i] = static_cast<std::uint8_t>(desc[i]);
              jokers += desc[i] == kJokerCode;
              if (i > 0 && desc[i] == desc[i - 1]) {
                ++pairs;
                naturalPairs += desc[i] != kJokerCode;
              }
            }
            m.jokers = static_cast<std::uint8_t>(jokers);
            // Jokers alone count as no pair: {15,15,9,4,2} gives pairs 1 and naturalPairs 0, so 0;
            // {15,15,9,9,2} gives 2.
            m.pairs = static_cast<std::uint8_t>(naturalPairs == 0 ? 0 : pairs);
          }
  return all;
}

std::vector<std::uint16_t> makeWithCode() {
  // Rows 0 and 1 stay zero; only codes 2..15 fill their row at code * 2380.
  std::vector<std::uint16_t> table(16 * kFourRankMultisets, 0);
  for (int e1 = 2; e1 <= 15; ++e1)
    for (int e2 = e1; e2 <= 15; ++e2)
      for (int e3 = e2; e3 <= 15; ++e3)
        for (int e4 = e3; e4 <= 15; ++e4)
          for (int code = 2; code <= 15; ++code) {
            const int five[5] = {e1, e2, e3, e4, code};
            table[code * kFourRankMultisets + fourMultisetIndex(e1, e2, e3, e4)] =
                static_cast<std::uint16_t>(fiveMultisetIndexOf(five));
          }
  return table;
}

}  // namespace

const std::array<FiveMultiset, kFiveRankMultisets>& fiveMultisets() {
  // Function-local statics are built once, and C++11 makes that first initialisation thread-safe.
  static const std::array<FiveMultiset, kFiveRankMultisets> all = makeFiveMultisets();
  return all;
}

const std::uint16_t* withCodeRow(int code) {
  static const std::vector<std::uint16_t> table = makeWithCode();
  return table.data() + code * kFourRankMultisets;
}

}  // namespace ps
