#pragma once
// Inside the dealer-outcome evaluator: how a counting branch hands its counts
// to the result assembly, and the steps after the insurance. Only the
// evaluator's own sources include this.
//
// A counting branch weighs the dealer's possible hands for one query and
// returns a BranchCount (DealerCount) in one of its three forms. Then
// DealerEvaluator::count settles the outcomes (the tie split, the ace-king
// rule), and the pricing applies the pays of a Bet, the insurance and the
// two optional steps: the game purchase and the four-card view.
//
// To build a branch: write its counting function in a source file of its
// own (dealer_<branch>.cpp), declare it below and put it into kCountingBranches
// in dealer_outcomes.cpp; dealerOutcomeSupport() then offers it.
#include <cstdint>

#include "stud_eval/dealer_outcomes.h"

namespace ps::dealer {

// The count a branch returns (its forms: DealerCount in dealer_outcomes.h).
using BranchCount = DealerCount;

// A counting branch. `playerValue` is the query's hand value after the
// deuces rule.
using CountingBranch = BranchCount (*)(const DealerOutcomeContext& context, const DealerQuery& query,
                                       double playerValue);

// The counting branches, one source file each (dealer_<branch>.cpp); a
// branch not built yet has no definition and no entry in kCountingBranches.
BranchCount countSeveralDecks(const DealerOutcomeContext& context, const DealerQuery& query, double playerValue);
BranchCount countOneOpenCard(const DealerOutcomeContext& context, const DealerQuery& query, double playerValue);
// The one-open-card count compares a hand value below 100 under a qualifier
// above ace-high (15 and up) with no dealer hand it weighs (each of them
// qualifies, so it is ace-king at least): nothing goes to the wins or the
// ties, and of the deal the count reads only what every hand value shares,
// the no-game share and the total. countBelowEveryDealerHand() forms it,
// to the last bit, from `sameDeal`, a count of the same deal at any value.
bool comparesWithNoDealerHand(double playerValue, int qualifier);
BranchCount countBelowEveryDealerHand(const BranchCount& sameDeal, double playerValue, int qualifier,
                                      int aceKingVersusAceKing);
BranchCount countTwoOpenCards(const DealerOutcomeContext& context, const DealerQuery& query, double playerValue);
BranchCount countDrawingDealer(const DealerOutcomeContext& context, const DealerQuery& query, double playerValue);
BranchCount countOtherOpenCounts(const DealerOutcomeContext& context, const DealerQuery& query,
                                 double playerValue);
BranchCount countSixDealerCards(const DealerOutcomeContext& context, const DealerQuery& query, double playerValue);

// Five open cards of a five-card dealer (one deck or several): nothing is
// hidden, so his hand is valued exactly (a flush when the open cards share
// a suit) and sorted like one enumerated hand of weight 1
// (dealer_five_open_cards.cpp). Needs rules.handTables.
BranchCount countFiveOpenCards(const DealerOutcomeContext& context, const DealerQuery& query, double playerValue);

// How an enumerating branch sorts the weight of dealer hands of value
// `dealerValue`: below the qualifier no game; beaten by the player a win,
// against a dealer who qualified below a pair (a value of 200 or less) a
// low-qualifier win; an equal value a tie; otherwise a loss (the remainder).
inline void sortByDealerValue(double dealerValue, double weight, int qualifier, double playerValue,
                              OutcomeProbabilities& weights) {
  if (qualifier > dealerValue)
    weights.dealerNoGame += weight;
  else if (playerValue > dealerValue)
    (dealerValue > 200 ? weights.playerWins : weights.playerWinsLowQualifier) += weight;
  else if (playerValue == dealerValue)
    weights.tie += weight;
}

// The valued hand's pays: dealer::HandPays (dealer_outcomes.h).

// A step after the insurance (the game purchase, the four-card view): it may
// raise the play value and change the result's outcomes.
using AssemblyStep = void (*)(const DealerOutcomeContext& context, const DealerQuery& query, const HandPays& pays,
                              DealerResult& result);

// The two steps (dealer_game_purchase.cpp, dealer_four_card_view.cpp).
void applyGamePurchase(const DealerOutcomeContext& context, const DealerQuery& query, const HandPays& pays,
                       DealerResult& result);
void applyFourCardView(const DealerOutcomeContext& context, const DealerQuery& query, const HandPays& pays,
                       DealerResult& result);

}  // namespace ps::dealer

// The deal memo's key of the cards left (dealer_count_memo.cpp): the counts
// of ranks 2..14, 4 bits each from rank 2 up, the open rank's count (and a
// negative count) read as 0; false when a rank has more than 15 left. The
// memo packs them with SSE2 where the target has it and with the plain loop
// elsewhere; both are built where SSE2 is, so that a test holds them to the
// same keys.
#if defined(__SSE2__) && defined(__x86_64__)
#define PS_PACK_RANKS_SSE2 1
#else
#define PS_PACK_RANKS_SSE2 0
#endif

namespace ps::count_memo {

bool packRanksPlain(const RankCounts& counts, int open, std::uint64_t& ranks);
#if PS_PACK_RANKS_SSE2
bool packRanksSse2(const RankCounts& counts, int open, std::uint64_t& ranks);
#endif

}  // namespace ps::count_memo
