#include "holdem/holdem_board_suits.h"

namespace ps {

namespace {

// A board's layout: for each position the free cards of its rank before the
// board (4 bits), or, for a position that repeats the rank before it, the
// repeat bit alone.
constexpr std::uint32_t kRepeat = 0x10;

std::uint32_t layoutOf(const std::array<int, 5>& ranks, const std::array<SuitMask, 15>& freeBefore) {
  std::uint32_t key = 0;
  for (int i = 0; i < 5; ++i) {
    const std::uint32_t part = i > 0 && ranks[i] == ranks[i - 1] ? kRepeat : freeBefore[ranks[i]];
    key |= part << (5 * i);
  }
  return key;
}

// Every sequence of choices of a layout, as outcome words.
class SequenceWriter {
 public:
  explicit SequenceWriter(std::uint32_t layout) : layout_(layout) {}
  std::vector<std::uint32_t> all() {
    step(0, 0);
    return words_;
  }

 private:
  void step(int position, SuitMask free) {
    if (position == 5) return words_.push_back(word());
    const std::uint32_t part = (layout_ >> (5 * position)) & 0x1Fu;
    if (!(part & kRepeat)) free = static_cast<SuitMask>(part);
    if (free == 0) {  // no card left (the weights rule this out): the position takes none
      suit_[position] = -1;
      after_[position] = 0;
      return step(position + 1, 0);
    }
    for (int s = 0; s < 4; ++s) {
      if (!(free & (1u << s))) continue;
      suit_[position] = s;
      after_[position] = static_cast<SuitMask>(free & ~(1u << s));
      step(position + 1, after_[position]);
    }
  }
  std::uint32_t word() const {
    int count[4] = {};
    for (int s : suit_)
      if (s >= 0) ++count[s];
    std::uint32_t w = 4;  // no suit with three cards
    for (int s = 0; s < 4; ++s)
      if (count[s] >= 3) {
        w = static_cast<std::uint32_t>(s);
        for (int i = 0; i < 5; ++i)
          if (suit_[i] == s) w |= 1u << (3 + i);
        w |= static_cast<std::uint32_t>(count[s]) << 8;
      }
    // A position's rank is free as its group's last position left it.
    for (int i = 0; i < 5; ++i) {
      int last = i;
      while (last < 4 && (((layout_ >> (5 * (last + 1))) & kRepeat) != 0)) ++last;
      w |= static_cast<std::uint32_t>(after_[last]) << (12 + 4 * i);
    }
    return w;
  }

  std::uint32_t layout_;
  std::array<int, 5> suit_{};
  std::array<SuitMask, 5> after_{};
  std::vector<std::uint32_t> words_;
};

}  // namespace

int BoardSuitTables::tableOf(const std::array<int, 5>& ranks, const std::array<SuitMask, 15>& freeBefore) {
  const std::uint32_t layout = layoutOf(ranks, freeBefore);
  const auto [at, added] = byLayout_.try_emplace(layout, static_cast<int>(tables_.size()));
  if (added) tables_.push_back(SequenceWriter(layout).all());
  return at->second;
}

BoardSuitTables::Table BoardSuitTables::table(int id) const {
  const std::vector<std::uint32_t>& words = tables_[static_cast<std::size_t>(id)];
  Table t;
  t.words_ = words.data();
  t.size_ = static_cast<double>(words.size());
  return t;
}

}  // namespace ps
