#include "common/binomial.h"

#include <algorithm>

namespace ps {

void BinomialTable::fill(int maxN) {
  maxN = std::clamp(maxN, 0, kMaxN);
  values_.fill(0.0);
  for (int n = 1; n <= maxN; ++n) {
    double* row = &values_[static_cast<std::size_t>(n) * (kMaxJ + 1)];
    row[0] = 1.0;
    // Past j = n the steps give zeros, some of them -0.0.
    for (int j = 1; j <= kMaxJ; ++j) row[j] = binomialStep(row[j - 1], n, j);
  }
  values_[0] = 1.0;
  filledRows_ = maxN;
}

}  // namespace ps
