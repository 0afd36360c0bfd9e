#pragma once
// Dense indexes of rank multisets of the joker game. A rank code is 2..14
// for two .. ace and 15 for a joker; a hand of five codes is a multiset of
// fourteen values, and there are only C(18, 5) = 8568 of them (C(17, 4) =
// 2380 of four), against 14^5 = 537824 ordered tuples. The hand-value table
// and the dealer's counting are indexed by multiset, so the tables stay in
// the processor's caches.
//
// Index of a multiset: the common multiset index (common/multiset_index.h)
// of its codes in ascending order e1 <= .. <= ek as digits d = code - 2
// (0..13), the sum of C(d_i + i - 1, i). Each term depends on one code and
// its place, so nested loops over ascending codes add one term per loop.
#include <array>
#include <cstdint>

#include "common/multiset_index.h"

namespace ps {

inline constexpr int kRankCodes = 14;          // 2..15
inline constexpr int kJokerCode = 15;
inline constexpr int kFiveRankMultisets = 8568;  // C(18, 5)
inline constexpr int kFourRankMultisets = 2380;  // C(17, 4)

namespace detail {
// kPlaceTerm[i][code]: the term of a code at ascending place i (1..5), the
// common multiset terms indexed by place from 1 and by code.
constexpr std::array<std::array<int, 16>, 6> makePlaceTerms() {
  std::array<std::array<int, 16>, 6> t{};
  for (int i = 1; i <= 5; ++i)
    for (int code = 2; code <= 15; ++code) t[i][code] = kMultisetTerm.term[i - 1][code - 2];
  return t;
}
}  // namespace detail

inline constexpr std::array<std::array<int, 16>, 6> kPlaceTerm = detail::makePlaceTerms();

// The index of five codes in ascending order.
inline int fiveMultisetIndex(int e1, int e2, int e3, int e4, int e5) {
  return kPlaceTerm[1][e1] + kPlaceTerm[2][e2] + kPlaceTerm[3][e3] + kPlaceTerm[4][e4] + kPlaceTerm[5][e5];
}
// The index of four codes in ascending order.
inline int fourMultisetIndex(int e1, int e2, int e3, int e4) {
  return kPlaceTerm[1][e1] + kPlaceTerm[2][e2] + kPlaceTerm[3][e3] + kPlaceTerm[4][e4];
}
// The index of five codes in any order.
int fiveMultisetIndexOf(const int codes[5]);

// What a five-multiset is, independent of every setting.
struct FiveMultiset {
  std::uint8_t codes[5];  // descending: jokers first
  std::uint8_t jokers;    // codes equal to 15
  // Equal neighbours among the sorted codes (0 none, 1 a pair, 2 two pairs
  // or three of a kind, 3 a full house or four of a kind, 4 five equal),
  // jokers included, but 0 when the only equal codes are the jokers
  // themselves (a joker pair beside different natural ranks).
  std::uint8_t pairs;
};
const std::array<FiveMultiset, kFiveRankMultisets>& fiveMultisets();

// The five-multiset made of a four-multiset (its index) and one more code,
// and the whole row of one code (indexed by four-multiset index).
const std::uint16_t* withCodeRow(int code);
inline int withCode(int fourIndex, int code) { return withCodeRow(code)[fourIndex]; }

}  // namespace ps
