// What must hold for every number of open dealer cards, whatever the branch
// counts: a six-card dealer always qualifies under "x", a known flush of five
// open cards settles the hand, and no output is ever NaN or infinite, even
// with a deck nearly used up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dealer_oracle.h"

namespace ps {
namespace {

using namespace oracle;

// The situation with only the first `keep` unseen cards left (the rest shown
// to the player by other boxes).
Situation keeping(const std::string& player, const std::string& open, int keep) {
  const Situation all = makeSituation(player, open);
  std::string seen;
  for (std::size_t i = keep; i < all.unseen.size(); ++i) seen += nameOf(all.unseen[i]);
  return makeSituation(player, open, seen);
}

const char* kOpenCards[6] = {"", "Kd", "Kd9c", "Kd9c4d", "Kd9c4d4h", "Kd9c4d4hTd"};
const char* kSuitedOpenCards[6] = {"", "Kd", "Kd9d", "Kd9d4d", "Kd9d4dTd", "Kd9d4dTd2d"};

TEST(DealerOpenCountsContract, SixCardDealerAlwaysQualifiesUnderX) {
  Evaluator evaluator;
  Rules r = rules(kDealerAlwaysQualifies);
  r.dealerCards = 6;
  for (int m = 0; m <= 5; ++m)
    for (const char* const* opens : {kOpenCards, kSuitedOpenCards}) {
      const Situation s = keeping("AsQh7s5h3s", opens[m], 26);
      for (double v : {0.0, 12.0, 207.0, 600.0}) {
        const Evaluation got = evaluator.run(s, v, r);
        ASSERT_EQ(got.status, DealerOutcomeStatus::Ok) << m;
        EXPECT_EQ(got.outcomes.dealerNoGame, 0.0) << m << " open, value " << v;
      }
    }
}

// Five open cards of one suit, not a straight: the dealer holds a flush (a
// six-card dealer too, whatever his hidden card). A player's 610 beats it
// and a straight loses to it, with certainty.
TEST(DealerOpenCountsContract, FiveSuitedOpenCardsSettleTheHand) {
  Evaluator evaluator;
  for (int dealerCards : {5, 6}) {
    Rules r = rules(100);
    r.dealerCards = dealerCards;
    const Situation s = makeSituation("AsQh7s5h3s", "Kd9d7d4d2d");
    const Evaluation flush = evaluator.run(s, 610.0, r);
    ASSERT_EQ(flush.status, DealerOutcomeStatus::Ok) << dealerCards;
    EXPECT_EQ(flush.outcomes.playerWins, 1.0) << dealerCards;
    EXPECT_EQ(flush.outcomes.playerLoses, 0.0) << dealerCards;
    EXPECT_EQ(flush.outcomes.dealerNoGame, 0.0) << dealerCards;
    const Evaluation straight = evaluator.run(s, 513.0, r);
    EXPECT_EQ(straight.outcomes.playerLoses, 1.0) << dealerCards;
    EXPECT_EQ(straight.outcomes.playerWins, 0.0) << dealerCards;
    EXPECT_DOUBLE_EQ(straight.ev, -(r.bet + 1.0)) << dealerCards;
  }
}

// Decks nearly used up, pools smaller than a hand, other boxes taking every
// card left, a suit count that is not whole: every result is finite, and a
// situation without a dealer hand says so.
TEST(DealerOpenCountsContract, EveryOutputIsFinite) {
  Evaluator evaluator;
  // (The loops that change the hand-value tables outermost.)
  for (int dealerCards : {5, 6})
    for (int q : {kDealerAlwaysQualifies, 100, 214})
      for (int m = 0; m <= 5; ++m)
        for (const char* const* opens : {kOpenCards, kSuitedOpenCards})
          for (int keep : {0, 1, 2, 3, 4, 7}) {
            Situation s = keeping("AsQh7s5h3s", opens[m], keep);
            s.suitCount = keep > 2 ? keep - 0.47 : s.suitCount;
            Rules r = rules(q);
            r.dealerCards = dealerCards;
            r.insurance = 1;
            r.insurancePayout = 1;
            // Cards dealt that the player does not see.
            const int pools[2] = {-1, std::max(0, s.unseenPool - 2)};
            for (int dealerPool : pools)
              for (double v : {0.0, 207.0, 600.0, 913.0}) {
                const Evaluation got = evaluator.run(s, v, r, dealerPool);
                const std::string what = std::to_string(dealerCards) + " cards, " + std::to_string(m) +
                                         " open, keep " + std::to_string(keep) + ", q " + std::to_string(q);
                const OutcomeProbabilities& o = got.outcomes;
                for (double x : {o.dealerNoGame, o.playerWins, o.playerLoses, o.tie, o.playerWinsLowQualifier, got.ev,
                                 got.m2, got.insurance, got.total})
                  ASSERT_TRUE(std::isfinite(x)) << what;
                if (got.status == DealerOutcomeStatus::NoDealerHand) {
                  EXPECT_EQ(got.ev, 0.0) << what;
                }
              }
          }
}

}  // namespace
}  // namespace ps
