#include "joker_solver/joker_count_memo.h"

#include <algorithm>
#include <bit>
#include <new>

namespace ps {

namespace {

// Enough locks that threads seldom wait for one another.
constexpr std::size_t kMaxLocks = 1024;

}  // namespace

bool JokerPlainCountMemo::makeKey(const void* layer, const int* deck, Key& key) {
  key.layer = reinterpret_cast<std::uintptr_t>(layer);
  key.deck = 0;
  for (int rank = 2; rank <= 15; ++rank) {
    if (deck[rank] < 0 || deck[rank] > 15) return false;
    key.deck = key.deck << 4 | static_cast<std::uint64_t>(deck[rank]);
  }
  return true;
}

JokerPlainCountMemo::JokerPlainCountMemo(std::size_t slots, std::size_t bytes) : stride_(slots) {
  if (slots == 0) return;
  const std::size_t perSet = 2 * (slots * sizeof(std::uint32_t) + sizeof(Key) + sizeof(double)) + 1;
  // As many sets as the budget holds (fewer than 2^32, for setOf()).
  std::size_t sets = std::clamp<std::size_t>(bytes / perSet, 1, 0xFFFFFFFF);
  auto locksOf = [](std::size_t n) { return std::min(std::bit_floor(n), kMaxLocks); };
  auto size = [&](std::size_t n) { return n * perSet + locksOf(n) * sizeof(Lock); };
  while (sets > 1 && size(sets) > bytes) --sets;
  try {
    keys_.assign(2 * sets, Key{});
    totals_.assign(2 * sets, 0.0);
    weights_.assign(2 * sets * slots, 0);
    older_.assign(sets, 0);
    locks_ = std::make_unique<Lock[]>(locksOf(sets));
    sets_ = sets;
    lockMask_ = locksOf(sets) - 1;
    bytes_ = size(sets);
  } catch (const std::bad_alloc&) {
    // A memo is only a shortcut: without the memory every count is counted.
    keys_ = {};
    totals_ = {};
    weights_ = {};
    older_ = {};
    locks_.reset();
  }
}

JokerPlainCountMemo::~JokerPlainCountMemo() = default;

std::size_t JokerPlainCountMemo::setOf(const Key& key) const {
  std::uint64_t h = (key.deck ^ (key.layer * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
  h ^= h >> 31;
  // The high half of the hash scaled to the sets.
  return static_cast<std::size_t>(((h >> 32) * sets_) >> 32);
}

bool JokerPlainCountMemo::find(const Key& key, double* weights, std::size_t slots, double& total) {
  if (sets_ == 0 || slots > stride_) return false;
  const std::size_t set = setOf(key);
  Lock& lock = locks_[set & lockMask_];
  // A set another thread is reading or writing counts as not kept: no
  // thread waits for the memo (one holding a lock may have lost its
  // processor), and a count not found is counted.
  const std::unique_lock<std::mutex> guard(lock.mutex, std::try_to_lock);
  if (!guard.owns_lock()) return false;
  ++lock.lookups;
  for (std::size_t way = 0; way < 2; ++way) {
    const std::size_t e = 2 * set + way;
    if (!(keys_[e] == key)) continue;
    const std::uint32_t* kept = &weights_[e * stride_];
    for (std::size_t v = 0; v < slots; ++v) weights[v] = kept[v];
    total = totals_[e];
    older_[set] = static_cast<std::uint8_t>(1 - way);
    ++lock.hits;
    return true;
  }
  return false;
}

void JokerPlainCountMemo::keep(const Key& key, const double* weights, std::size_t slots, double total) {
  if (sets_ == 0 || slots > stride_) return;
  const std::size_t set = setOf(key);
  // Busy: left unkept, as a count pushed out would be.
  const std::unique_lock<std::mutex> guard(locks_[set & lockMask_].mutex, std::try_to_lock);
  if (!guard.owns_lock()) return;
  // Another thread may have kept the same count since this one looked.
  for (std::size_t way = 0; way < 2; ++way)
    if (keys_[2 * set + way] == key) {
      older_[set] = static_cast<std::uint8_t>(1 - way);
      return;
    }
  const std::size_t way = older_[set];
  const std::size_t e = 2 * set + way;
  keys_[e] = key;
  totals_[e] = total;
  std::uint32_t* kept = &weights_[e * stride_];
  for (std::size_t v = 0; v < slots; ++v) kept[v] = static_cast<std::uint32_t>(weights[v]);
  older_[set] = static_cast<std::uint8_t>(1 - way);
}

std::uint64_t JokerPlainCountMemo::lookups() const {
  std::uint64_t n = 0;
  for (std::size_t i = 0; sets_ != 0 && i <= lockMask_; ++i) n += locks_[i].lookups;
  return n;
}

std::uint64_t JokerPlainCountMemo::hits() const {
  std::uint64_t n = 0;
  for (std::size_t i = 0; sets_ != 0 && i <= lockMask_; ++i) n += locks_[i].hits;
  return n;
}

}  // namespace ps
