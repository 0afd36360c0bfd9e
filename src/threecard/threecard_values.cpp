/*
 * Gives each three-card hand a value whose order is the hands' order. The table fills values for
 * both flush flags and every rank triple. It then sorts and dedups them and stores each value's
 * index among the distinct values as its order.
 */
#include "threecard/threecard_values.h"

#include <algorithm>
#include <cmath>

namespace ps {

double ThreeCardHandValue(bool suited, int a, int b, int c) {
  int r[3] = {a, b, c};
  // Sorting descending puts the ranks as h >= m >= l, which every branch below relies on.
  std::sort(r, r + 3, [](int x, int y) { return x > y; });
  const int h = r[0], m = r[1], l = r[2];
  if (h == l) return 500.0 + h;
  if (h == m) return 200.0 + h + l / 100.0;
  if (m == l) return 200.0 + m + h / 100.0;
  // Pairs and trips are already out, so distinct ranks spanning two are consecutive: 12, 11, 10
  // unsuited gives 412.
  if (h - l == 2) {
    if (!suited) return 400.0 + h;
    return h == 14 ? 700.0 : 600.0 + h;
  }
  // The ace plays low in A-3-2, the lowest straight.
  if (h == 14 && m == 3 && l == 2) return suited ? 603.0 : 403.0;
  return suited ? 300.0 + h + m / 100.0 + l / 10000.0 : HighCardValue(h, m, l);
}

HighCardRanks RanksOfHighCardValue(double value) {
  // Rounding first makes 112.0604 give n = 1120604, so 12, 6, 4.
  const long long n = std::llround(value * 10000.0);
  return {static_cast<int>(n / 10000 - 100), static_cast<int>(n / 100 % 100), static_cast<int>(n % 100)};
}

ThreeCardValueTable::ThreeCardValueTable() {
  for (int f = 0; f < 2; ++f)
    for (int a = 2; a <= 14; ++a)
      for (int b = 2; b <= 14; ++b)
        for (int c = 2; c <= 14; ++c) {
          v_[f][a][b][c] = ThreeCardHandValue(f == 1, a, b, c);
          distinct_.push_back(v_[f][a][b][c]);
        }
  std::sort(distinct_.begin(), distinct_.end());
  // Sorted and unique, so lower_bound's index in orderOf counts the distinct values below.
  distinct_.erase(std::unique(distinct_.begin(), distinct_.end()), distinct_.end());
  for (int f = 0; f < 2; ++f)
    for (int a = 2; a <= 14; ++a)
      for (int b = 2; b <= 14; ++b)
        for (int c = 2; c <= 14; ++c) order_[f][a][b][c] = static_cast<short>(orderOf(v_[f][a][b][c]));
}

int ThreeCardValueTable::orderOf(double value) const {
  return static_cast<int>(std::lower_bound(distinct_.begin(), distinct_.end(), value) - distinct_.begin());
}

}  // namespace ps
