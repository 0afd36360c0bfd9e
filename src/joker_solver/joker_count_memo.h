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
// it first, and the figures do not depend on what the memo holds. A memo is
// a two-way table of fixed size; a key that finds no place pushes out the
// older of its two.
//
// One memo serves a whole pass, shared by its running chunks: each set of
// two entries is read and written under one of a fixed number of locks, so
// the memo's memory is the same on any number of threads, and a count one
// chunk kept serves every other. No thread waits for a lock: a set another
// thread holds counts as not kept.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace ps {

// The memory of the count memo of one pass, whatever the number of threads
// sharing it: the memo's entries and locks fit in it (a memo has at least
// one set, so a budget below one set's room still holds that set). The
// larger it is, the more counts come back instead of being counted again.
inline constexpr std::size_t kJokerCountMemoBudgetBytes = std::size_t{64} << 20;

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

  // Room for counts of up to `slots` values each in at most `bytes` (at
  // least one set); where the memory cannot be had, or `slots` is 0, a
  // memo that keeps nothing.
  JokerPlainCountMemo(std::size_t slots, std::size_t bytes);
  ~JokerPlainCountMemo();
  JokerPlainCountMemo(const JokerPlainCountMemo&) = delete;
  JokerPlainCountMemo& operator=(const JokerPlainCountMemo&) = delete;

  // The kept count of `key` into `weights` (its slots) and `total`; false
  // when none is kept or its set is busy. Safe on several threads at once,
  // as is keep().
  bool find(const Key& key, double* weights, std::size_t slots, double& total);
  // Keeps a count of `slots` whole-number weights (not while its set is busy).
  void keep(const Key& key, const double* weights, std::size_t slots, double total);

  // The memory the memo holds, fixed at its making.
  std::size_t bytes() const { return bytes_; }
  // Lookups that found their set free, and hits, so far (read while no
  // thread uses the memo).
  std::uint64_t lookups() const;
  std::uint64_t hits() const;

 private:
  // A lock of the sets whose number has its low bits, and their counters.
  struct alignas(64) Lock {
    std::mutex mutex;
    std::uint64_t lookups = 0, hits = 0;
  };

  std::size_t stride_ = 0;
  std::size_t sets_ = 0;  // of two entries each (0: keeps nothing)
  std::size_t bytes_ = 0;
  std::vector<Key> keys_;
  std::vector<double> totals_;
  std::vector<std::uint32_t> weights_;
  std::vector<std::uint8_t> older_;  // per set: the entry to push out next
  std::unique_ptr<Lock[]> locks_;
  std::size_t lockMask_ = 0;  // locks - 1 (the locks are a power of two)

  std::size_t setOf(const Key& key) const;
};

}  // namespace ps
