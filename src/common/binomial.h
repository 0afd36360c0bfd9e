#pragma once
// Binomial coefficients C(n, k), the number of ways to take k cards of n,
// all by one recurrence: C(n, 0) = 1, C(n, j) = C(n, j - 1) x (n - j + 1) / j.
// Below 2^53 every step is a whole number, so the values are exact; the
// table of large rows rounds as the recurrence does, step by step.
//   binomial(n, k)           any n and k, computed (0 for k < 0 or k > n)
//   oneRankCombinations(n, k) a constexpr table for the cards of one rank
//                            (n 0..4 left, k 0..5 taken), the inner loops'
//   BinomialTable            rows 0..416, columns 0..35, for many decks
#include <array>
#include <cstddef>

namespace ps {

// One step of the recurrence: C(n, j) from C(n, j - 1).
constexpr double binomialStep(double previous, int n, int j) { return previous * (n - j + 1) / j; }

// C(n, k); 0 when k < 0 or n < k.
constexpr double binomial(int n, int k) {
  if (k < 0 || n < k) return 0.0;
  double c = 1;
  for (int j = 1; j <= k; ++j) c = binomialStep(c, n, j);
  return c;
}

// C(n, k) for n 0..MaxN and k 0..MaxK as a constexpr table c[n][k].
template <typename T, int MaxN, int MaxK>
struct BinomialRows {
  T c[MaxN + 1][MaxK + 1] = {};
  constexpr BinomialRows() {
    for (int n = 0; n <= MaxN; ++n)
      for (int k = 0; k <= MaxK; ++k) c[n][k] = static_cast<T>(binomial(n, k));
  }
};

// The ways to take k (0..5) of the n (0..4) cards of a rank left in one
// deck, as whole numbers of type T: c[n][k].
template <typename T>
inline constexpr BinomialRows<T, 4, 5> kOneRankCombinations{};

// The same, 0 when n is outside 0..4 (a count below 0 comes only with a
// weight of 0).
template <typename T = double>
constexpr T oneRankCombinations(int n, int k) {
  return n < 0 || n > 4 ? T(0) : kOneRankCombinations<T>.c[n][k];
}

// C(N, j) as 64-bit floats for N 0..416 (room for eight decks) and j 0..35,
// by the recurrence; C(N, j) = 0 for j > N. Out-of-range arguments (N or j
// negative, or past the table) read 0, so that a class without cards weighs 0.
class BinomialTable {
 public:
  static constexpr int kMaxN = 416;
  static constexpr int kMaxJ = 35;

  BinomialTable() { fill(kMaxN); }
  // Rows 1..maxN by the recurrence, row 0 = (1, 0, ..., 0); rows above maxN
  // read 0. maxN is clamped to 0..kMaxN.
  void fill(int maxN);
  int filledRows() const { return filledRows_; }

  double operator()(int n, int j) const {
    if (n < 0 || j < 0 || n > kMaxN || j > kMaxJ) return 0.0;
    return values_[static_cast<std::size_t>(n) * (kMaxJ + 1) + j];
  }

 private:
  std::array<double, (kMaxN + 1) * (kMaxJ + 1)> values_{};
  int filledRows_ = 0;
};

}  // namespace ps
