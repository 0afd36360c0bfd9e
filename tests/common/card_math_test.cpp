// The helpers every game shares: binomials (the function, the one-rank
// table and the table of many decks agree to the bit), the multiset index
// (every multiset once, in order), the card and rank letters, and the keys
// of the random streams (pinned: a changed key moves every figure).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/binomial.h"
#include "common/card_names.h"
#include "common/multiset_index.h"
#include "common/random.h"
#include "common/stream_keys.h"

namespace {

TEST(Binomial, KnownValues) {
  const struct {
    int n, k;
    double c;
  } cases[] = {
      {0, 0, 1},         {4, 0, 1},         {4, 2, 6},
      {4, 4, 1},         {4, 5, 0},         {3, -1, 0},
      {-1, 0, 0},        {-2, 1, 0},        {13, 3, 286},
      {52, 5, 2598960},  {52, 47, 2598960}, {416, 5, 101346274848.0},
      {17, 5, 6188},     {18, 5, 8568},     {17, 4, 2380},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "C(" << c.n << ", " << c.k << ")");
    EXPECT_EQ(ps::binomial(c.n, c.k), c.c);
  }
  static_assert(ps::binomial(5, 2) == 10, "usable in constant expressions");
}

TEST(Binomial, TheTableOfManyDecksIsTheFunctionToTheBit) {
  // The table rounds its large entries step by step; the function must take
  // the same steps, or weights of many decks would move.
  const ps::BinomialTable table;
  for (int n = 0; n <= ps::BinomialTable::kMaxN; ++n)
    for (int k = 0; k <= std::min(n, ps::BinomialTable::kMaxJ); ++k)
      ASSERT_EQ(table(n, k), ps::binomial(n, k)) << "C(" << n << ", " << k << ")";
  EXPECT_EQ(table(3, 4), 0.0);
  EXPECT_EQ(table(-1, 0), 0.0);
  EXPECT_EQ(table(ps::BinomialTable::kMaxN + 1, 1), 0.0);
}

TEST(Binomial, OneRankCombinationsAndZeroOutsideTheRank) {
  for (int n = 0; n <= 4; ++n)
    for (int k = 0; k <= 5; ++k) {
      EXPECT_EQ(ps::oneRankCombinations(n, k), ps::binomial(n, k)) << n << " " << k;
      EXPECT_EQ(ps::oneRankCombinations<int>(n, k), static_cast<int>(ps::binomial(n, k))) << n << " " << k;
    }
  for (int n : {-3, -1, 5, 9}) EXPECT_EQ(ps::oneRankCombinations(n, 1), 0.0) << n;
}

// Every multiset of k digits below `digits`, the largest digit varying
// slowest, gets the next index: the indexes are 0 .. count - 1, each once.
void expectIndexesInOrder(int digits, int k) {
  SCOPED_TRACE(testing::Message() << k << " of " << digits << " digits");
  std::vector<int> x(static_cast<std::size_t>(k), 0);
  std::size_t expected = 0;
  while (true) {
    ASSERT_EQ(ps::multisetIndex(x.data(), k), expected);
    ++expected;
    // The next multiset: raise the lowest place that can rise, reset the
    // places below it to its new digit.
    int i = 0;
    while (i < k && (i + 1 < k ? x[i] == x[i + 1] : x[i] == digits - 1)) ++i;
    if (i == k) break;
    ++x[i];
    for (int j = 0; j < i; ++j) x[j] = 0;
  }
  EXPECT_EQ(expected, ps::multisetCount(digits, k));
}

TEST(MultisetIndex, EveryMultisetOnceInOrder) {
  const struct {
    int digits, k;
    std::size_t count;
  } cases[] = {
      {13, 1, 13}, {13, 3, 455}, {13, 5, 6188}, {13, 6, 18564},  // the ranks of the stud games
      {14, 4, 2380}, {14, 5, 8568},                             // the joker game's rank codes
      {2, 5, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ps::multisetCount(c.digits, c.k), c.count);
    expectIndexesInOrder(c.digits, c.k);
  }
}

TEST(MultisetIndex, KnownIndexes) {
  const int lowest[5] = {0, 0, 0, 0, 0};
  const int aces[5] = {12, 12, 12, 12, 12};
  const int one[5] = {0, 0, 0, 0, 1};
  const int sixCards[6] = {0, 1, 2, 3, 4, 5};
  EXPECT_EQ(ps::multisetIndex(lowest, 5), 0u);
  EXPECT_EQ(ps::multisetIndex(aces, 5), 6187u);
  EXPECT_EQ(ps::multisetIndex(one, 5), 1u);
  EXPECT_EQ(ps::multisetIndex(one + 4, 1), 1u);
  // C(0 + 0, 1) + C(1 + 1, 2) + C(2 + 2, 3) + ... + C(5 + 5, 6)
  EXPECT_EQ(ps::multisetIndex(sixCards, 6), 0u + 1 + 4 + 15 + 56 + 210);
}

TEST(CardNames, LettersAndCodes) {
  const struct {
    int code;
    const char* name;
  } cards[] = {
      {21, "2s"}, {32, "3c"}, {93, "9d"}, {101, "Ts"}, {114, "Jh"}, {122, "Qc"}, {133, "Kd"}, {144, "Ah"},
      {150, "jo"}, {154, "jo"},                                                  // jokers
      {0, "  "}, {11, "  "}, {20, "  "}, {25, "  "}, {155, "  "}, {162, "  "}, {-21, "  "},
  };
  for (const auto& c : cards) EXPECT_EQ(ps::cardName(c.code), c.name) << c.code;
  const std::string ranks = "23456789TJQKA";
  for (int rank = 2; rank <= 14; ++rank) EXPECT_EQ(ps::cardRankLetter(rank), ranks[rank - 2]) << rank;
  for (int rank : {-1, 0, 1, 15}) EXPECT_EQ(ps::cardRankLetter(rank), '-') << rank;
  EXPECT_EQ(std::string({ps::suitLetter(1), ps::suitLetter(2), ps::suitLetter(3), ps::suitLetter(4)}), "scdh");
  const struct {
    int rank;
    const char* text;
  } texts[] = {{2, "2"}, {9, "9"}, {10, "10"}, {11, "J"}, {12, "Q"}, {13, "K"}, {14, "A"}, {1, ""}, {15, ""}};
  for (const auto& t : texts) EXPECT_EQ(ps::rankText(t.rank), t.text) << t.rank;
  const char* const withExtras[] = {"x", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "j"};
  EXPECT_TRUE(ps::holdsRankTexts(withExtras, 1));
  EXPECT_FALSE(ps::holdsRankTexts(withExtras, 0));
}

// The keys the computations have always drawn from. The values are
// SplitMix64's, worked out apart from this code.
TEST(StreamKeys, PinnedFormulas) {
  EXPECT_EQ(ps::mixKey(0), 0xE220A8397B1DCDAFull);  // SplitMix64's first output from 0
  EXPECT_EQ(ps::streamKey(0, {}), 0xE220A8397B1DCDAFull);
  EXPECT_EQ(ps::streamKey(5, {2, 7, 1}), 0x7195A2FD11619B8Full);
  EXPECT_EQ(ps::subKey(5, 33), 0x7BC85995F5778D9Full);
  const std::uint64_t seed = 0x0123456789ABCDEFull;
  EXPECT_EQ(ps::boxCountKey(seed, 3), seed ^ (0x9E3779B97F4A7C15ull * 3));
  EXPECT_EQ(ps::unitOptionsKey(seed, 0), seed ^ 0x9E3779B97F4A7C15ull);
  EXPECT_EQ(ps::unitOptionsKey(seed, 6), seed ^ (0x9E3779B97F4A7C15ull * 7));
  EXPECT_EQ(ps::taggedKey(seed, ps::kClassLineSamplingTag), seed ^ 0x6B62636C6173734Cull);
  EXPECT_EQ(ps::taggedKey(seed, ps::kOmahaBlindPassTag), seed ^ 0x6A09E667F3BCC908ull);
  EXPECT_EQ(ps::passStreamBase(0), 0u);
  EXPECT_EQ(ps::passStreamBase(3), std::uint64_t{3} << 40);
  // The first draws of a seeded stream and of a chunk's stream.
  EXPECT_EQ(ps::Random(0).next(), (static_cast<double>(0x509946A41CD73ull) + 0.5) / 4503599627370496.0);
  EXPECT_EQ(ps::Random::forChunk(5, 3).next(), (static_cast<double>(0xEA68D39390873ull) + 0.5) / 4503599627370496.0);
}

TEST(StreamKeys, FamiliesAndPartsKeepStreamsApart) {
  // A box count's streams, a unit's options and a pass's units never share
  // a key or a number for the counts a computation reaches.
  const std::uint64_t seed = 7;
  EXPECT_NE(ps::boxCountKey(seed, 1), ps::boxCountKey(seed, 2));
  EXPECT_NE(ps::unitOptionsKey(seed, 0), seed);
  EXPECT_GT(ps::passStreamBase(1), std::uint64_t{1} << 39) << "room for the units of a pass below the next";
  EXPECT_NE(ps::streamKey(seed, {1, 2}), ps::streamKey(seed, {2, 1})) << "the order of the parts counts";
  EXPECT_NE(ps::streamKey(seed, {1}), ps::streamKey(seed, {1, 0})) << "a part 0 still counts";
}

}  // namespace
