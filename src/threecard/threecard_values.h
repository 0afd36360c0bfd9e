#pragma once
// Three-card hand values and the table the solver looks them up in.
//
// A value is 100 * category + rank detail, so comparing two values compares
// the hands and int(value / 100) is the category:
//   1 high card   100 + h + m / 100 + l / 10000   (h >= m >= l the ranks)
//   2 pair        200 + pair rank + kicker / 100
//   3 flush       300 + h + m / 100 + l / 10000
//   4 straight    400 + top rank (A-3-2 is 403, the lowest)
//   5 trips       500 + rank
//   6 straight flush 600 + top rank (A-3-2 suited is 603)
//   7 royal       700 (A-K-Q suited)
// Ranks are 2..14 (14 = ace).
#include <array>
#include <vector>

namespace ps {

// The high-card value of three ranks h >= m >= l. The qualifier is built by
// the same expression, so a dealer hand equal to it compares equal.
inline double HighCardValue(int h, int m, int l) { return 100.0 + h + m / 100.0 + l / 10000.0; }

// The value of a hand of ranks a, b, c (any order), all of one suit when
// `suited` (a pair or trips ignores it).
double ThreeCardHandValue(bool suited, int a, int b, int c);

inline int ThreeCardCategoryOf(double value) { return static_cast<int>(value / 100.0); }

// The ranks h >= m >= l of a high-card value (the value rounded to the
// nearest 1/10000, so that 112.0604 gives 12, 6, 4 whatever its last bit).
struct HighCardRanks {
  int h, m, l;
};
HighCardRanks RanksOfHighCardValue(double value);

// Every hand value by flush flag and three ranks, filled once, looked up in
// the enumeration. Indexes run 0..14 so ranks index it directly. Beside each
// value the table holds its order: the number of distinct hand values below
// it, so that hands compare as small integers.
class ThreeCardValueTable {
 public:
  ThreeCardValueTable();
  double operator()(int suited, int a, int b, int c) const { return v_[suited][a][b][c]; }
  int order(int suited, int a, int b, int c) const { return order_[suited][a][b][c]; }
  // The number of distinct hand values below `value` (any number).
  int orderOf(double value) const;

 private:
  template <class T>
  using Cube = std::array<std::array<std::array<std::array<T, 15>, 15>, 15>, 2>;
  Cube<double> v_{};
  Cube<short> order_{};
  std::vector<double> distinct_;  // every hand value once, ascending
};

}  // namespace ps
