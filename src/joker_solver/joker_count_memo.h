#pragma once
// The dealer's plain counts kept by the cards they were counted from. With
// the dealer counted anew for every final hand, the cards left for him
// depend only on the ten cards of the player's hand and draw, and the same
// ten come back for many hands of a slice (a hand of the pattern thrown for
// a draw that is another pattern's hand); the count of their hidden sets by
// value (before the flushes, which depend on the suits drawn) is then read
// back instead of counted again.
//
// Only whole-number counts are kept (without the other boxes' ratio): they
// are exact, so a kept count is the count itself, whichever search counted
// it first. A memo is a two-way table of fixed size; a key that finds no
// place pushes out the older of its two. One memo per running chunk
// (a FreeList of the pass), reused from chunk to chunk.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ps {

// The memory of one memo.
inline constexpr std::size_t kJokerCountMemoBytes = std::size_t{64} << 20;

class JokerPlainCountMemo {
 public:
  // The cards of a count: its layer and the cards left by rank 2..15.
  struct Key {
    std::uint64_t layer = 0;  // 0: no key
    std::uint64_t deck = 0;   // four bits per rank
    bool operator==(const Key&) const = default;
  };
  // A key for `layer` and `deck` (by rank 2..15); false when a rank holds
  // more cards than four bits tell.
  static bool makeKey(const void* layer, const int* deck, Key& key);

  // Room for about `bytes` of counts of up to `slots` values each; where
  // the memory cannot be had, a memo that keeps nothing.
  JokerPlainCountMemo(std::size_t slots, std::size_t bytes);

  // The kept count of `key` into `weights` (its slots) and `total`; false
  // when none is kept.
  bool find(const Key& key, double* weights, std::size_t slots, double& total);
  // Keeps a count of `slots` whole-number weights.
  void keep(const Key& key, const double* weights, std::size_t slots, double total);

  std::uint64_t lookups() const { return lookups_; }
  std::uint64_t hits() const { return hits_; }

 private:
  std::size_t stride_ = 0;
  std::size_t sets_ = 0;  // of two entries each, a power of two (0: keeps nothing)
  std::vector<Key> keys_;
  std::vector<double> totals_;
  std::vector<std::uint32_t> weights_;
  std::vector<std::uint8_t> older_;  // per set: the entry to push out next
  std::uint64_t lookups_ = 0, hits_ = 0;

  std::size_t setOf(const Key& key) const;
};

}  // namespace ps
