// The suit draws of the Omaha passes: the fast forms (raw bits against
// bounds, draws taken or left without a branch) draw exactly what the plain
// loop draws, and leave the stream where it leaves it, for every dealer
// triple and every count of suits left; a figure moves if one draw does.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "omaha/omaha_pass_tools.h"

namespace {

namespace od = ps::omaha_detail;

// The plain loop: rank by rank, a draw scaled by the suits left against the
// cards of the rank; for the last hand (onlyFlush) it stops once fewer than
// two ranks can still hold the suit.
unsigned plainSuitedRanks(const od::TripleShape& t, const std::array<int, 15>& freeSuits, ps::Random& random,
                          bool onlyFlush) {
  unsigned ranks = 0;
  int suited = 0;
  for (int i = 0; i < t.distinct; ++i) {
    if (onlyFlush && suited + (t.distinct - i) < 2) return 0;
    const int k = freeSuits[t.rank[i]];
    if (k > 0 && random.next() * k < t.cards[i]) ranks |= od::rankBit(t.rank[i]), ++suited;
  }
  return ranks;
}

TEST(OmahaDraws, FastSuitDrawsDrawWhatThePlainLoopDraws) {
  const auto& shapes = od::tripleShapes();
  const auto& bounds = od::suitDrawBounds();
  ps::Random tables(2024);
  for (int round = 0; round < 40; ++round) {
    // Suits left 0..4 per rank; 0 at index 0 and 1 (no such ranks).
    std::array<int, 15> freeSuits{};
    std::array<std::uint8_t, 15> freeTable{};
    for (int r = 2; r <= 14; ++r) freeSuits[r] = freeTable[r] = static_cast<std::uint8_t>(tables.below(5));
    auto free = [&](int r) { return freeSuits[r]; };
    for (int k = 0; k < ps::kRankTriples; ++k) {
      const od::TripleShape& t = shapes[k];
      for (bool onlyFlush : {false, true}) {
        const std::uint64_t seed = static_cast<std::uint64_t>(round * 1000 + k);
        ps::Random plain(seed), fast(seed);
        unsigned expected = 0, got = 0;
        for (int n = 0; n < 8; ++n) {  // several hands in a row on one stream
          expected |= plainSuitedRanks(t, freeSuits, plain, onlyFlush) << n;
          got |= (onlyFlush ? od::suitedRanksOnlyFlush(t, freeTable.data(), bounds, fast)
                            : od::suitedRanks(t, free, bounds, fast, false))
                 << n;
        }
        ASSERT_EQ(got, expected) << "triple " << k << (onlyFlush ? " only flush" : "");
        ASSERT_EQ(fast.next(), plain.next()) << "triple " << k << (onlyFlush ? " only flush" : "");
      }
    }
  }
}

// Three picks per draw, from the bits as from the draw.
TEST(OmahaDraws, PicksFromBitsAreThePicksOfTheDraw) {
  ps::Random a(5), b(5);
  od::RandomPicks picks;
  std::uint64_t bits = 0;
  for (int n = 0; n < 3000; ++n) {
    // The top part of k * choices of the draw's 52 bits k, then of what is
    // left below it.
    if (n % 3 == 0) {
      picks.load(b.nextBits());
      bits = static_cast<std::uint64_t>(a.next() * 4503599627370496.0);
    }
    const int choices = 1 + n % 16;
    const std::uint64_t x = bits * static_cast<std::uint64_t>(choices);
    bits = x & ((std::uint64_t{1} << 52) - 1);
    ASSERT_EQ(picks.below(choices), static_cast<int>(x >> 52)) << n;
  }
}

}  // namespace
