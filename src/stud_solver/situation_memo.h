#pragma once
// A memo of values computed while one situation is searched, keyed by
// everything the value depends on within the situation (packed into 64-bit
// words). The further
// exchanges reach the same final hand from several paths (the sixth and
// seventh card in either order, the card thrown first given up second by
// another candidate) and value it with the same dealer pools and unseen
// cards: the memo gives the value computed the first time, so the figures do
// not change, only the work.
//
// Open addressing over a table allocated once (reserve); clear() starts a new
// situation by bumping a generation, so nothing is allocated or zeroed per
// situation. Once three quarters of the slots are taken, new values are no
// longer kept (the lookups go on). An empty memo (nothing reserved) finds
// nothing and keeps nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ps {

template <std::size_t Words, typename Value>
class SituationMemo {
 public:
  using Key = std::array<std::uint64_t, Words>;

  // Room for 2^bits slots.
  void reserve(int bits) {
    slots_.assign(std::size_t{1} << bits, Slot{});
    mask_ = slots_.size() - 1;
    limit_ = slots_.size() / 4 * 3;
    generation_ = 1;
    used_ = 0;
  }

  void clear() {
    used_ = 0;
    if (++generation_ == 0) {
      // The generations wrapped: no slot may look current.
      for (Slot& s : slots_) s.generation = 0;
      generation_ = 1;
    }
  }

  const Value* find(const Key& key) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = indexOf(key);; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.generation != generation_) return nullptr;
      if (equalKeys(s.key, key)) return &s.value;
    }
  }

  // Keeps `value` for a key that find() did not find.
  void insert(const Key& key, const Value& value) {
    if (used_ >= limit_) return;
    std::size_t i = indexOf(key);
    while (slots_[i].generation == generation_) i = (i + 1) & mask_;
    Slot& slot = slots_[i];
    slot.generation = generation_;
    slot.key = key;
    slot.value = value;
    ++used_;
  }

 private:
  struct Slot {
    std::uint32_t generation = 0;
    Key key{};
    Value value{};
  };

  // Word by word, inline: a few words, compared far more often than they
  // match.
  static bool equalKeys(const Key& a, const Key& b) {
    std::uint64_t differ = 0;
    for (std::size_t i = 0; i < Words; ++i) differ |= a[i] ^ b[i];
    return differ == 0;
  }

  std::size_t indexOf(const Key& key) const {
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    for (std::uint64_t w : key) {
      h ^= w;
      h *= 0xbf58476d1ce4e5b9ull;
      h ^= h >> 31;
    }
    return static_cast<std::size_t>(h) & mask_;
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0, limit_ = 0, used_ = 0;
  std::uint32_t generation_ = 1;
};

// A cache of values that depend on a 63-bit key alone, whatever the
// situation: one slot per hash, a new key taking the slot of an old one.
template <typename Value>
class KeyedCache {
 public:
  // Room for 2^bits keys (bits 1..32).
  void reserve(int bits) {
    slots_.assign(std::size_t{1} << bits, Slot{});
    shift_ = 64 - bits;
  }

  const Value* find(std::uint64_t key) const {
    if (slots_.empty()) return nullptr;
    const Slot& s = slots_[indexOf(key)];
    return s.key == (key | kUsed) ? &s.value : nullptr;
  }

  void insert(std::uint64_t key, const Value& value) {
    if (!slots_.empty()) slots_[indexOf(key)] = Slot{key | kUsed, value};
  }

 private:
  static constexpr std::uint64_t kUsed = std::uint64_t{1} << 63;
  struct Slot {
    std::uint64_t key = 0;  // with kUsed; 0: empty
    Value value{};
  };
  std::size_t indexOf(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ull) >> shift_);
  }

  std::vector<Slot> slots_;
  int shift_ = 64;
};

}  // namespace ps
