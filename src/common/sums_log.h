#pragma once
// The additions one chunk of a pass makes to sums that the whole pass
// shares (the strategy statistics): each a cell key, a gain, a weight and
// whether the cell's kind of play was the one chosen, kept in the order
// made. The calling thread adds the chunks' logs in chunk order, so the
// sums do not depend on the number of threads. What a key names is the
// owner's affair; the buffer is kept from chunk to chunk.
#include <cstdint>
#include <vector>

namespace ps {

class SumsLog {
 public:
  struct Entry {
    std::uint64_t key;
    double gain, weight;
    bool chosen;
  };
  void add(std::uint64_t key, double gain, double weight, bool chosen) {
    entries_.push_back({key, gain, weight, chosen});
  }
  void clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace ps
