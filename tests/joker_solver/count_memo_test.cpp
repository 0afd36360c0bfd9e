// The dealer's count memo of a joker pass: the memory it holds for a
// budget, and one memo shared by many threads at once.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include "joker_solver/joker_count_memo.h"

namespace {

using ps::JokerPlainCountMemo;

// The room of one set of two entries of `slots` weights, locks aside.
std::size_t oneSetOf(std::size_t slots) { return 2 * (slots * 4 + sizeof(JokerPlainCountMemo::Key) + 8) + 1; }

// The memory a memo holds stays within its budget, and a budget of any
// size is used nearly whole: the figures do not depend on it, the speed
// does.
TEST(JokerPlainCountMemo, ItsMemoryStaysWithinItsBudget) {
  struct Case {
    const char* what;
    std::size_t slots, budget;
  };
  const Case cases[] = {
      {"the pass's budget, one slot", 1, ps::kJokerCountMemoBudgetBytes},
      {"the pass's budget, a dealer layer's slots", 600, ps::kJokerCountMemoBudgetBytes},
      {"the pass's budget, more slots than any layer", 5000, ps::kJokerCountMemoBudgetBytes},
      {"a budget that is not a power of two", 600, 3'000'000},
      {"room for a few sets and their locks", 600, 8 * oneSetOf(600) + 8 * 64},
  };
  for (const Case& c : cases) {
    const JokerPlainCountMemo memo(c.slots, c.budget);
    EXPECT_LE(memo.bytes(), c.budget) << c.what;
    EXPECT_GE(memo.bytes(), c.budget - c.budget / 10) << c.what;
  }
  // Below one set's room the memo still keeps one set; without slots it
  // keeps nothing.
  EXPECT_GE(JokerPlainCountMemo(600, 1).bytes(), oneSetOf(600));
  EXPECT_LE(JokerPlainCountMemo(600, 1).bytes(), oneSetOf(600) + 64);
  EXPECT_EQ(JokerPlainCountMemo(0, ps::kJokerCountMemoBudgetBytes).bytes(), 0u);
}

// The count a key stands for: weights that tell the key, and their sum.
constexpr std::size_t kSlots = 40;
void countOfKey(std::uint64_t deck, double* weights, double& total) {
  total = 0;
  for (std::size_t v = 0; v < kSlots; ++v) {
    weights[v] = static_cast<double>((deck * 131 + v * 7) % 1009);
    total += weights[v];
  }
}

// Thirty-two threads keep and find the counts of the same keys in one memo
// of a few sets, so that counts are pushed out while other threads read
// them: every count found is the one kept for its key, whichever thread
// kept it, counts kept by one thread serve the others, and the memory stays
// what the memo was made with. (A find whose set another thread holds finds
// nothing and is no lookup.)
TEST(JokerPlainCountMemo, ThreadsShareOneMemoOfFixedMemory) {
  constexpr int kThreads = 32, kRounds = 2000;
  constexpr std::uint64_t kKeys = 64;
  const std::size_t budget = 16 * (oneSetOf(kSlots) + 64);
  JokerPlainCountMemo memo(kSlots, budget);
  const std::size_t bytes = memo.bytes();
  ASSERT_GT(bytes, budget / 2);
  struct Tally {
    std::uint64_t finds = 0, found = 0, wrong = 0, keptByOthers = 0;
  };
  std::vector<Tally> tallies(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&memo, &tally = tallies[t], t] {
      std::vector<bool> keptHere(kKeys, false);
      double weights[kSlots], want[kSlots], total = 0, wantTotal = 0;
      for (int round = 0; round < kRounds; ++round) {
        // Each thread walks the keys in an order of its own.
        const std::uint64_t deck = (static_cast<std::uint64_t>(t) * 37 + static_cast<std::uint64_t>(round) * 11) % kKeys;
        const JokerPlainCountMemo::Key key{1, deck};
        countOfKey(deck, want, wantTotal);
        ++tally.finds;
        if (memo.find(key, weights, kSlots, total)) {
          ++tally.found;
          if (!keptHere[deck]) ++tally.keptByOthers;
          bool same = total == wantTotal;
          for (std::size_t v = 0; v < kSlots; ++v) same = same && weights[v] == want[v];
          if (!same) ++tally.wrong;
        } else {
          memo.keep(key, want, kSlots, wantTotal);
          keptHere[deck] = true;
        }
      }
    });
  for (std::thread& thread : threads) thread.join();
  Tally all;
  for (const Tally& t : tallies) {
    all.finds += t.finds;
    all.found += t.found;
    all.wrong += t.wrong;
    all.keptByOthers += t.keptByOthers;
  }
  EXPECT_EQ(all.wrong, 0u);
  EXPECT_GT(all.keptByOthers, 0u);
  EXPECT_LE(memo.lookups(), all.finds);
  EXPECT_GT(memo.lookups(), all.found);
  EXPECT_EQ(memo.hits(), all.found);
  EXPECT_EQ(memo.bytes(), bytes);
  EXPECT_LE(memo.bytes(), budget);
}

}  // namespace
