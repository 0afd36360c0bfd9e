#pragma once
// Objects a parallel pass lends to its running chunks: a chunk takes one
// (made anew when none is free) and gives it back when it is done, so a
// pass makes about as many as run at once, and what they keep (caches,
// tables) stays allocated and warm from chunk to chunk.
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace ps {

template <typename T>
class FreeList {
 public:
  explicit FreeList(std::function<std::unique_ptr<T>()> make) : make_(std::move(make)) {}

  std::unique_ptr<T> take() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (!free_.empty()) {
        std::unique_ptr<T> object = std::move(free_.back());
        free_.pop_back();
        return object;
      }
    }
    return make_();
  }
  void giveBack(std::unique_ptr<T> object) {
    const std::lock_guard<std::mutex> lock(mutex_);
    free_.push_back(std::move(object));
  }

 private:
  std::function<std::unique_ptr<T>()> make_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<T>> free_;
};

}  // namespace ps
