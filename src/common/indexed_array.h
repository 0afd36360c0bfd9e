#pragma once
// A run-time-sized array of up to six dimensions, each with its own index
// range (low..high, both included), the first index running fastest: the
// shape of the solvers' per-pass sums, whose extents grow with the game's
// settings. Sized once per pass (allocate), filled with whole-array stores,
// indexed without a check in the inner loops.
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace ps {

// Large blocks are aligned to 2 MB and, on Linux, asked for huge pages:
// touching fresh memory page by page is what filling a large array costs
// most. Small blocks come from the heap as usual.
template <class T>
struct LargeBlockAllocator {
  using value_type = T;
  static constexpr std::size_t kAlign = std::size_t{2} << 20;
  LargeBlockAllocator() = default;
  template <class U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) {}
  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kAlign) return static_cast<T*>(::operator new(bytes));
    const std::size_t rounded = (bytes + kAlign - 1) / kAlign * kAlign;
    void* p = std::aligned_alloc(kAlign, rounded);
    if (p == nullptr) throw std::bad_alloc();
#ifdef __linux__
    madvise(p, rounded, MADV_HUGEPAGE);
#endif
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) {
    if (n * sizeof(T) < kAlign) ::operator delete(p);
    else std::free(p);
  }
  template <class U>
  bool operator==(const LargeBlockAllocator<U>&) const { return true; }
};

// The indexes of one dimension: low..high, both included; high < low is an
// empty dimension.
struct IndexRange {
  int low, high;
};

template <class T>
class IndexedArray {
 public:
  using Range = IndexRange;
  static constexpr int kMaxDimensions = 6;

  // Sizes the array for these ranges and sets every element to `start`
  // (std::bad_alloc when the memory cannot be had).
  void allocate(std::initializer_list<Range> ranges, T start) {
    assert(ranges.size() >= 1 && ranges.size() <= kMaxDimensions);
    dimensions_ = 0;
    std::size_t size = 1;
    for (const Range& r : ranges) {
      ranges_[dimensions_] = r;
      strides_[dimensions_++] = size;
      size *= r.high >= r.low ? static_cast<std::size_t>(r.high - r.low + 1) : 0;
    }
    offset0_ = 0;
    for (int k = 0; k < dimensions_; ++k) offset0_ += static_cast<std::ptrdiff_t>(ranges_[k].low) * strides_[k];
    values_.assign(size, start);
  }
  void fill(T value) { values_.assign(values_.size(), value); }
  void release() {
    std::vector<T, LargeBlockAllocator<T>>().swap(values_);
    dimensions_ = 0;
  }

  template <class... I>
  T& operator()(I... index) {
    return values_[offset(static_cast<int>(index)...)];
  }
  template <class... I>
  const T& operator()(I... index) const {
    return values_[offset(static_cast<int>(index)...)];
  }

  // The element's place in values(), or -1 when an index lies outside its
  // range (or the count of indexes is not the array's).
  template <class... I>
  std::ptrdiff_t find(I... index) const {
    static_assert(sizeof...(I) <= kMaxDimensions);
    if (static_cast<int>(sizeof...(I)) != dimensions_) return -1;
    const int idx[] = {static_cast<int>(index)...};
    for (std::size_t k = 0; k < sizeof...(I); ++k)
      if (idx[k] < ranges_[k].low || idx[k] > ranges_[k].high) return -1;
    return static_cast<std::ptrdiff_t>(offset(static_cast<int>(index)...));
  }
  T& atPlace(std::size_t place) { return values_[place]; }
  const T& atPlace(std::size_t place) const { return values_[place]; }

  std::size_t size() const { return values_.size(); }
  std::size_t bytes() const { return values_.size() * sizeof(T); }
  int dimensions() const { return dimensions_; }
  Range range(int dimension) const { return ranges_[dimension]; }
  const std::vector<T, LargeBlockAllocator<T>>& values() const { return values_; }

 private:
  template <class... I>
  std::size_t offset(I... index) const {
    static_assert(sizeof...(I) <= kMaxDimensions);
    assert(static_cast<int>(sizeof...(I)) == dimensions_);
    const int idx[] = {index...};
    std::ptrdiff_t at = -offset0_;
    for (std::size_t k = 0; k < sizeof...(I); ++k) {
      assert(idx[k] >= ranges_[k].low && idx[k] <= ranges_[k].high);
      at += static_cast<std::ptrdiff_t>(idx[k]) * static_cast<std::ptrdiff_t>(strides_[k]);
    }
    return static_cast<std::size_t>(at);
  }

  std::vector<T, LargeBlockAllocator<T>> values_;
  std::array<Range, kMaxDimensions> ranges_{};
  std::array<std::size_t, kMaxDimensions> strides_{};
  std::ptrdiff_t offset0_ = 0;
  int dimensions_ = 0;
};

}  // namespace ps
