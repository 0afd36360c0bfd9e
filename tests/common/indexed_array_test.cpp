// IndexedArray: index ranges per dimension, first index fastest.
#include <gtest/gtest.h>

#include <cstdint>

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

TEST(IndexedArray, ALargeArrayIsRefilledInItsOwnStorage) {
  ps::IndexedArray<double> a;
  a.allocate({{0, 599999}}, 1e-12);  // 4.8 MB: a block of its own, aligned for huge pages
  const double* first = a.values().data();
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % (std::uintptr_t{2} << 20), 0u);
  a(599999) = 5;
  a.allocate({{0, 599999}}, 0.0);
  EXPECT_EQ(a.values().data(), first);
  EXPECT_EQ(a(599999), 0.0);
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

// find() names the element operator() reaches, and -1 for an index outside
// any range or a wrong count of indexes.
TEST(IndexedArray, FindGivesThePlaceOrMinusOneOutsideTheRanges) {
  ps::IndexedArray<double> a;
  a.allocate({{1, 3}, {-2, 2}, {200, 214}}, 0.0);
  a(3, -2, 214) = 7;
  const std::ptrdiff_t place = a.find(3, -2, 214);
  ASSERT_GE(place, 0);
  EXPECT_EQ(a.atPlace(static_cast<std::size_t>(place)), 7);
  for (auto bad : {a.find(0, 0, 200), a.find(4, 0, 200), a.find(1, 3, 200), a.find(1, 0, 199), a.find(1, 0, 215)})
    EXPECT_EQ(bad, -1);
  EXPECT_EQ(a.find(1, 0), -1);
}

// The range checks of operator() are asserts. Release compiles them out; the
// sanitizer builds must keep them, for an index outside its range that stays
// inside the array's one allocation is no fault to the address sanitizer.
// Each index below lands inside the allocation.
TEST(IndexedArrayDeathTest, AnIndexOutsideItsRangeStopsTheProgramWhereAssertsRun) {
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "asserts are compiled out here (NDEBUG)";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ps::IndexedArray<int> a;
  a.allocate({{2, 4}, {-1, 1}, {0, 1}}, 0);  // eighteen elements
  EXPECT_DEATH(a(5, -1, 0) = 1, "Assertion.*ranges_") << "first index above its range";
  EXPECT_DEATH(a(1, 1, 0) = 1, "Assertion.*ranges_") << "first index below its range";
  EXPECT_DEATH(a(2, 2, 0) = 1, "Assertion.*ranges_") << "second index above its range";
  EXPECT_DEATH(a(4, -2, 1) = 1, "Assertion.*ranges_") << "second index below its range";
  EXPECT_DEATH(a(3, 0) = 1, "Assertion.*dimensions_") << "two indexes for three dimensions";
  a(4, 1, 1) = 1;
  EXPECT_EQ(a.values().back(), 1);
#endif
}
