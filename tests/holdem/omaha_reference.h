#pragma once
// A slow, plain Omaha hand evaluation for the tests: the five-card value
// from rank counts, and the best hand of two hole and three board cards by
// trying all thirty.
#include <algorithm>
#include <array>
#include <utility>

namespace omahatest {

// The game's value of five cards of ranks r (2..14, any order), all of one
// suit when `suited`.
inline double referenceValue(std::array<int, 5> r, bool suited) {
  int count[15] = {};
  for (int x : r) ++count[x];
  // Groups by size, then by rank, largest first.
  std::pair<int, int> groups[5];  // (size, rank)
  std::size_t size = 0;
  for (int n = 4; n >= 1; --n)
    for (int rank = 14; rank >= 2; --rank)
      if (count[rank] == n) groups[size++] = {n, rank};
  auto detail = [&](std::size_t from, double scale) {
    double d = 0;
    for (std::size_t i = from; i < size; ++i, scale /= 100.0) d += groups[i].second * scale;
    return d;
  };
  if (size == 5) {
    std::sort(r.begin(), r.end());
    int top = 0;
    if (r[4] - r[0] == 4) top = r[4];
    if (r[4] == 14 && r[3] == 5) top = 5;  // A-2-3-4-5
    if (top && suited) return top == 14 ? 1000.0 : 900.0 + top;
    if (top) return 500.0 + top;
    if (suited) return 600.0 + detail(0, 1.0);
    if (r[4] == 14 && r[3] == 13) return 100.0 + detail(0, 1.0);
    return detail(0, 1.0);
  }
  const int first = groups[0].first, second = groups[1].first;
  if (first == 4) return 800.0 + groups[0].second + groups[1].second / 100.0;
  if (first == 3 && second == 2) return 700.0 + groups[0].second + groups[1].second / 100.0;
  if (first == 3) return 400.0 + groups[0].second + detail(1, 0.01);
  if (second == 2) return 300.0 + groups[0].second + groups[1].second / 100.0 + groups[2].second / 1e4;
  return 200.0 + groups[0].second + detail(1, 0.01);
}

// The best value of hole cards h[0..2] with board b[0..4]; cards are
// 10 * rank + suit.
inline double referenceOmaha(const int* h, const int* b) {
  double best = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      for (int k = 0; k < 5; ++k)
        for (int l = k + 1; l < 5; ++l)
          for (int m = l + 1; m < 5; ++m) {
            const int c[5] = {h[i], h[j], b[k], b[l], b[m]};
            bool suited = true;
            for (int x : c) suited = suited && x % 10 == c[0] % 10;
            best = std::max(best, referenceValue({c[0] / 10, c[1] / 10, c[2] / 10, c[3] / 10, c[4] / 10}, suited));
          }
  return best;
}

}  // namespace omahatest
