// IndexedArray: index ranges per dimension, first index fastest.
#include <gtest/gtest.h>

#include "common/indexed_array.h"

namespace {

TEST(IndexedArray, FirstIndexRunsFastestFromItsOwnLowBound) {
  ps::IndexedArray<int> a;
  a.allocate({{2, 4}, {-1, 1}, {10, 11}}, 7);
  ASSERT_EQ(a.size(), 3u * 3u * 2u);
  EXPECT_EQ(a.dimensions(), 3);
  for (int v : a.values()) EXPECT_EQ(v, 7);
  int n = 0;
  for (int k = 10; k <= 11; ++k)
    for (int j = -1; j <= 1; ++j)
      for (int i = 2; i <= 4; ++i) a(i, j, k) = n++;
  for (int x = 0; x < n; ++x) EXPECT_EQ(a.values()[x], x);
  EXPECT_EQ(a(3, 0, 10), 4);
  a.fill(-2);
  EXPECT_EQ(a(4, 1, 11), -2);
  a.release();
  EXPECT_EQ(a.size(), 0u);
}

TEST(IndexedArray, AnEmptyDimensionHoldsNothing) {
  ps::IndexedArray<double> a;
  a.allocate({{0, 5}, {3, 2}}, 1.0);
  EXPECT_EQ(a.size(), 0u);
  EXPECT_EQ(a.bytes(), 0u);
}

}  // namespace
