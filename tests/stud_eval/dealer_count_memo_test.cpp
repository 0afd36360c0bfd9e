// The dealer's counts kept by deal: a count read from the memo must be, to
// the last bit, the count made afresh, whatever was asked before it (the
// same deal at other hand values, other deals landing in its slot, another
// set of rules with the same cards), and a deal the memo cannot hold is
// counted afresh.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "stud_eval/dealer_branches.h"
#include "stud_eval/dealer_outcomes.h"

namespace ps {
namespace {

// Hand values across the categories: no pair, ace-king with kickers, pairs
// (a pair of the open rank too), two pairs, trips, straights, the flush,
// full houses, a straight flush; and values between a whole number and its
// kickers' hundredths, where the memo takes several values as one class: a
// kicker's value (as the hand tables form it) and values just above it.
const double kMemoValues[] = {0,     0.5,   9,     100,   112 + 5 / 100.0, 112.5, 112.55, 113, 202,
                              207,   207 + 5 / 100.0, 207.5, 207 + 14 / 100.0, 207.2, 207.25, 209, 214, 215,
                              304,   313,   409,   505,   510,   600,   600.25, 650,   709,   809,
                              900,   900.5, 913,   999.5,
                              // Next to the kickers' ends: below the first, above the last,
                              // a hair either side of one.
                              207.01, 207.019, 207.149, 207.99, 112 + 2 / 100.0 - 1e-12, 112 + 9 / 100.0 - 1e-12,
                              112 + 9 / 100.0 + 1e-12, 112 + 14 / 100.0 + 1e-9};

struct MemoDeal {
  int open;
  RankCounts counts;
  int qualifier;
  double unseenCount;
};

// One deck, five dealer cards, one open: the one-open-card branch.
DealerRules memoRules(const BinomialTable& binomial, int wrap, int aceKingTie, int kickers) {
  DealerRules rules;
  rules.binomial = &binomial;
  rules.deckComposition.fill(4);
  rules.wrapAroundStraight = wrap;
  rules.aceKingVersusAceKing = aceKingTie;
  rules.kickerWeight = kickers;
  return rules;
}

DealerOutcomeContext memoContext(const DealerRules& rules, const MemoDeal& d) {
  DealerOutcomeContext context;
  context.rules = &rules;
  DealerSituation& s = context.situation;
  s.dealerOpenRanks[0] = d.open;
  s.aceKingPartnerRank = d.open == 13 ? 14 : 13;
  for (int r = 2; r <= 14; ++r) (r == d.open ? s.openRankPool : s.unseenPool) += d.counts[r];
  s.dealerPool = s.unseenPool;
  return context;
}

DealerQuery memoQuery(const MemoDeal& d, double value) {
  DealerQuery q;
  q.playerHandValue = value;
  q.dealerQualifier = d.qualifier;
  q.remainingRankCounts = &d.counts;
  q.unseenCount = d.unseenCount;
  return q;
}

// The deals of a small random walk: a few cards of each rank gone, the open
// rank, the qualifier and the suit estimate varied.
std::vector<MemoDeal> memoDeals(int n) {
  std::vector<MemoDeal> out;
  std::uint64_t x = 0x2545F4914F6CDD1Dull;
  auto next = [&](int below) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return static_cast<int>(x % static_cast<std::uint64_t>(below));
  };
  const int qualifiers[] = {100, 113, kPairOfTwos, 206, kDealerAlwaysQualifies};
  for (int i = 0; i < n; ++i) {
    MemoDeal d{};
    d.open = 2 + next(13);
    for (int r = 2; r <= 14; ++r) d.counts[r] = 4;
    --d.counts[d.open];
    for (int k = 0; k < 5 + next(4); ++k) {
      const int r = 2 + next(13);
      if (d.counts[r] > 0) --d.counts[r];
    }
    d.qualifier = qualifiers[next(5)];
    d.unseenCount = 8 + next(5) - 0.235 * next(3);
    out.push_back(d);
  }
  return out;
}

std::string memoBits(const DealerCount& c) {
  const OutcomeProbabilities& o = c.outcomes;
  std::string s = std::to_string(static_cast<int>(c.form)) + (c.dealerHandExists ? "e" : "-") +
                  (c.splitTie ? "s" : "-") + (c.settled ? "t" : "-") + std::to_string(c.category) + " " +
                  std::to_string(c.dealerQualifier);
  for (double v : {o.dealerNoGame, o.playerWins, o.playerLoses, o.tie, o.playerWinsLowQualifier, o.tieApart,
                   o.lowQualifierWinsApart, c.total, c.playExpectedValue, c.playSecondMoment, c.dealerNoGameWeight,
                   c.playerHandValue})
    s += " " + std::to_string(std::bit_cast<std::uint64_t>(v));
  return s;
}

class DealerCountMemoTest : public ::testing::Test {
 protected:
  BinomialTable binomial;
};

// More deals than the memo has slots, each asked at every value twice in
// turn with its neighbours: hits, misses and slots taken over by other
// deals all give the fresh count.
TEST_F(DealerCountMemoTest, KeptCountsAreTheFreshCounts) {
  const DealerRules rules = memoRules(binomial, 0, 1, 1);
  const DealerEvaluator evaluator(rules);
  DealerCountMemo memo;
  const std::vector<MemoDeal> all = memoDeals(6000);
  int checked = 0;
  for (std::size_t i = 0; i + 1 < all.size(); i += 2) {
    for (int round = 0; round < 2; ++round)
      for (double v : kMemoValues)
        for (std::size_t j = i; j < i + 2; ++j) {
          const DealerOutcomeContext context = memoContext(rules, all[j]);
          const DealerQuery query = memoQuery(all[j], v);
          ASSERT_EQ(memoBits(evaluator.count(context, query, &memo)), memoBits(evaluator.count(context, query)))
              << "deal " << j << " value " << v << " round " << round;
          ++checked;
        }
  }
  EXPECT_GT(checked, 0);
}

// The same cards under rules that count them differently, through one memo.
TEST_F(DealerCountMemoTest, RulesAreNeverMixed) {
  const DealerRules variants[] = {memoRules(binomial, 0, 1, 1), memoRules(binomial, 1, 1, 1),
                                  memoRules(binomial, 0, 0, 1), memoRules(binomial, 0, 1, 0)};
  DealerCountMemo memo;
  for (const MemoDeal& d : memoDeals(40))
    for (int round = 0; round < 2; ++round)
      for (const DealerRules& rules : variants) {
        const DealerEvaluator evaluator(rules);
        const DealerOutcomeContext context = memoContext(rules, d);
        for (double v : {105.5, 100.0, 50.0, 202.0, 510.0, 913.0}) {
          const DealerQuery query = memoQuery(d, v);
          ASSERT_EQ(memoBits(evaluator.count(context, query, &memo)), memoBits(evaluator.count(context, query)));
        }
      }
}

// Edge deals: no dealer hand left, a rank with more cards than one deck
// (the memo does not hold it), the open rank's pool or the suit estimate
// changing alone.
TEST_F(DealerCountMemoTest, EdgeDeals) {
  const DealerRules rules = memoRules(binomial, 0, 1, 1);
  const DealerEvaluator evaluator(rules);
  DealerCountMemo memo;
  MemoDeal few{};
  few.open = 9;
  few.counts[2] = 2;
  few.counts[9] = 1;
  few.qualifier = 100;
  MemoDeal heavy = memoDeals(1).front();
  heavy.counts[5] = 24;
  MemoDeal base = memoDeals(1).front();
  for (int round = 0; round < 2; ++round)
    for (double v : kMemoValues) {
      for (const MemoDeal& d : {few, heavy}) {
        const DealerOutcomeContext context = memoContext(rules, d);
        const DealerQuery query = memoQuery(d, v);
        ASSERT_EQ(memoBits(evaluator.count(context, query, &memo)), memoBits(evaluator.count(context, query)));
      }
      for (int openPool = 0; openPool <= 3; ++openPool) {
        DealerOutcomeContext context = memoContext(rules, base);
        context.situation.openRankPool = openPool;
        const DealerQuery query = memoQuery(base, v);
        ASSERT_EQ(memoBits(evaluator.count(context, query, &memo)), memoBits(evaluator.count(context, query)));
      }
      for (double suited : {12.0, 11.765, 6.0, 3.0}) {
        const DealerOutcomeContext context = memoContext(rules, base);
        DealerQuery query = memoQuery(base, v);
        query.unseenCount = suited;
        ASSERT_EQ(memoBits(evaluator.count(context, query, &memo)), memoBits(evaluator.count(context, query)));
      }
    }
  EXPECT_FALSE(evaluator.count(memoContext(rules, few), memoQuery(few, 0), &memo).dealerHandExists);
}

// A Bet loop's counts kept by deal: the same counts as without.
TEST_F(DealerCountMemoTest, QualifierCountsKeepingDeals) {
  const DealerRules rules = memoRules(binomial, 0, 1, 1);
  const DealerEvaluator evaluator(rules);
  QualifierCounts plain, keeping(QualifierCounts::kKeepDeals);
  for (const MemoDeal& d : memoDeals(200))
    for (double v : {9.0, 214.0, 600.0}) {
      plain.clear();
      keeping.clear();
      const DealerOutcomeContext context = memoContext(rules, d);
      for (int q : {100, kPairOfTwos, 100}) {
        DealerQuery query = memoQuery(d, v);
        query.dealerQualifier = q;
        ASSERT_EQ(memoBits(keeping.at(evaluator, context, query)), memoBits(plain.at(evaluator, context, query)));
      }
    }
}

// The memo's key of the cards left, from both packings (the plain loop is
// the memo's on a target without SSE2, which no test machine is): ranks 2..14
// four bits each from rank 2 up, the open rank and a negative count read as
// 0, ranks 0, 1 and 15 never read, and no key when a rank has more than 15.
using PackRanks = bool (*)(const RankCounts&, int, std::uint64_t&);

std::vector<std::pair<const char*, PackRanks>> rankPackings() {
  std::vector<std::pair<const char*, PackRanks>> out = {{"plain", count_memo::packRanksPlain}};
#if PS_PACK_RANKS_SSE2
  out.emplace_back("sse2", count_memo::packRanksSse2);
#endif
  return out;
}

TEST(DealerCountMemoKey, PacksTheCardsLeftOfEachRank) {
  struct Case {
    const char* what;
    int open;
    std::function<void(RankCounts&)> deal;  // from four of every rank 2..14
    bool fits;
    std::uint64_t ranks;
  };
  const Case cases[] = {
      {"one deck, ace open", 14, [](RankCounts&) {}, true, 0x0444444444444ull},
      {"one deck, deuce open", 2, [](RankCounts&) {}, true, 0x4444444444440ull},
      {"counts told apart by rank", 9,
       [](RankCounts& c) { c = {0, 0, 1, 0, 4, 4, 4, 4, 15, 3, 4, 4, 4, 2, 7, 0}; }, true, 0x724440F444401ull},
      {"a negative count reads 0", 14, [](RankCounts& c) { c[5] = -3; }, true, 0x0444444440444ull},
      {"ranks 0, 1 and 15 are not read", 14,
       [](RankCounts& c) { c = {99, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 1 << 20}; }, true, 0x0444444444444ull},
      {"no open card (open rank 0)", 0, [](RankCounts&) {}, true, 0x4444444444444ull},
      {"open rank 15", 15, [](RankCounts&) {}, true, 0x4444444444444ull},
      {"sixteen of a rank: no key", 14, [](RankCounts& c) { c[7] = 16; }, false, 0},
      {"a count past 16 bits: no key", 14, [](RankCounts& c) { c[3] = 65536 + 4; }, false, 0},
      {"the largest count: no key", 14, [](RankCounts& c) { c[13] = INT_MAX; }, false, 0},
      {"many cards of the open rank read 0", 6, [](RankCounts& c) { c[6] = 40; }, true, 0x4444444404444ull},
  };
  for (const auto& [name, pack] : rankPackings()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + ": " + c.what);
      RankCounts counts{};
      for (int r = 2; r <= 14; ++r) counts[r] = 4;
      c.deal(counts);
      std::uint64_t ranks = 0;
      ASSERT_EQ(pack(counts, c.open, ranks), c.fits);
      if (c.fits) {
        EXPECT_EQ(ranks, c.ranks) << std::hex << ranks;
      }
    }
  }
}

// Both packings give the same key over the deals the memo tests above ask,
// under every open rank, and with each rank's count pushed to the edges.
TEST(DealerCountMemoKey, BothPackingsGiveTheSameKeys) {
#if PS_PACK_RANKS_SSE2
  int compared = 0;
  auto same = [&](const RankCounts& counts, int open) {
    std::uint64_t plain = 0, sse2 = 0;
    const bool plainFits = count_memo::packRanksPlain(counts, open, plain);
    ASSERT_EQ(count_memo::packRanksSse2(counts, open, sse2), plainFits) << "open " << open;
    if (plainFits) {
      ASSERT_EQ(sse2, plain) << "open " << open;
    }
    ++compared;
  };
  for (const MemoDeal& d : memoDeals(6000)) {
    same(d.counts, d.open);
    for (int open = 0; open <= 15; ++open) same(d.counts, open);
    if (HasFatalFailure()) return;
  }
  const RankCounts base = memoDeals(1).front().counts;
  for (int r = 0; r <= 15; ++r)
    for (int n :
         {INT_MIN, -65536, -1, 0, 1, 8, 14, 15, 16, 17, 31, 128, 255, 256, 32767, 32768, 65535, 65536, INT_MAX})
      for (int open : {0, 2, r, 14}) {
        RankCounts counts = base;
        counts[r] = n;
        same(counts, open);
        if (HasFatalFailure()) return;
      }
  EXPECT_GT(compared, 6000 * 17);
#else
  GTEST_SKIP() << "no SSE2 packing on this target";
#endif
}

}  // namespace
}  // namespace ps
