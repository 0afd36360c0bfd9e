// Five open cards of a five-card dealer: his hand is known, so exactly one
// outcome is certain, whatever deck the branch counts from.
#include <gtest/gtest.h>

#include "stud_eval/dealer_branches.h"

namespace ps {
namespace {

struct KnownHand {
  const char* what;
  std::array<int, 5> openRanks;  // non-increasing
  int suit;                      // the open cards' common suit, 0 when mixed
  int qualifier;
  double player;
  // The certain outcome: 0 no game, 1 win, 2 low-qualifier win, 3 tie, 4 loss.
  int outcome;
};

TEST(DealerFiveOpenCards, TheKnownHandDecidesOneOutcome) {
  HandValueTables hands;
  HandTableSettings settings;
  settings.kickerWeight = 0;  // as the solver builds it for open cards other than one
  hands.build(settings);
  DealerRules rules;
  rules.handTables = &hands;
  rules.openDealerCards = 5;
  const KnownHand cases[] = {
      {"suited, no straight: a flush; 610 beats it", {13, 11, 8, 5, 3}, 2, 100, 610.0, 1},
      {"the same flush beats a player straight", {13, 11, 8, 5, 3}, 2, 100, 513.0, 4},
      {"a generic flush ties it", {13, 11, 8, 5, 3}, 2, 100, 600.0, 3},
      {"mixed suits: king-high is no game under AK", {13, 11, 8, 5, 3}, 0, 100, 0.0, 0},
      {"ace-king qualifies and loses to a pair", {14, 13, 9, 5, 3}, 0, 100, 203.0, 2},
      {"a pair below 8-8 is no game", {7, 7, 13, 5, 3}, 0, 208, 0.0, 0},
      {"a pair at the qualifier plays", {8, 8, 13, 5, 3}, 0, 208, 208.0, 3},
      {"x: king-high qualifies (below a pair)", {13, 11, 8, 5, 3}, 0, kDealerAlwaysQualifies, 12.0, 2},
      {"a dealer straight beats two pairs", {9, 8, 7, 6, 5}, 0, 100, 314.0, 4},
      {"suited straight: a straight flush beats a full house", {9, 8, 7, 6, 5}, 3, 100, 714.0, 4},
  };
  for (const KnownHand& c : cases) {
    DealerOutcomeContext context;
    context.rules = &rules;
    context.situation.dealerOpenRanks = c.openRanks;
    context.situation.dealerOpenSuit = c.suit;
    DealerQuery query;
    query.dealerQualifier = c.qualifier;
    const dealer::BranchCount count = dealer::countFiveOpenCards(context, query, c.player);
    const OutcomeProbabilities& w = count.outcomes;
    EXPECT_EQ(count.form, dealer::BranchCount::Form::Weights) << c.what;
    EXPECT_EQ(count.total, 1.0) << c.what;
    auto expected = [&](int k) { return c.outcome == k ? 1.0 : 0.0; };
    EXPECT_EQ(w.dealerNoGame, expected(0)) << c.what;
    EXPECT_EQ(w.playerWins, expected(1)) << c.what;
    EXPECT_EQ(w.playerWinsLowQualifier, expected(2)) << c.what;
    EXPECT_EQ(w.tie, expected(3)) << c.what;
  }
}

}  // namespace
}  // namespace ps
