#pragma once
// Dense indexes of multisets of ranks (the combinatorial number system). A
// multiset of k digits (a rank as 0, 1, 2, ...) in ascending order
// x_0 <= x_1 <= .. <= x_{k-1} has the index
//   sum over i of C(x_i + i, i + 1),
// and the multisets of k digits below D get the indexes 0 .. C(D + k - 1, k) - 1,
// the largest digit varying slowest. Each term depends on one digit and its
// place, so nested loops over ascending digits add one term per loop.
#include <cstddef>

#include "common/binomial.h"

namespace ps {

inline constexpr int kMultisetPlaces = 6;   // multisets of up to six
inline constexpr int kMultisetDigits = 16;  // digits 0..15

// kMultisetTerm.term[i][x] = C(x + i, i + 1): the term of digit x at place i.
struct MultisetTerms {
  int term[kMultisetPlaces][kMultisetDigits] = {};
  constexpr MultisetTerms() {
    for (int i = 0; i < kMultisetPlaces; ++i)
      for (int x = 0; x < kMultisetDigits; ++x) term[i][x] = static_cast<int>(binomial(x + i, i + 1));
  }
};
inline constexpr MultisetTerms kMultisetTerm{};

// The number of multisets of k digits below `digits`.
constexpr std::size_t multisetCount(int digits, int k) {
  return static_cast<std::size_t>(binomial(digits + k - 1, k));
}

// The index of k (up to six) digits in ascending order.
constexpr std::size_t multisetIndex(const int* ascending, int k) {
  std::size_t index = 0;
  for (int i = 0; i < k; ++i) index += static_cast<std::size_t>(kMultisetTerm.term[i][ascending[i]]);
  return index;
}

}  // namespace ps
