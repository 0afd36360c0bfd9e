// Viewing four dealer cards ("просмотр 4 карт дилера", one open card): the
// player pays viewFourDealerCardsCost antes to see three more of the
// dealer's cards and then bets or folds. Every multiset of the three cards
// he will see is enumerated with the dealer's fifth card; for each the
// player takes the better of betting (valued like the play value) and
// folding. Viewing replaces the play value when it is worth more.
//
// Counting: with full information and the full algorithm the sets are
// counted from the cards the player has not seen; otherwise the cards of
// the other ranks are rescaled to the dealer's pool by C(P, j) / C(U, j).
// The view keeps its outcome sums to itself: the result's outcome
// probabilities stay those of playing without the view.
#include <algorithm>
#include <cassert>

#include "stud_eval/dealer_branches.h"

namespace ps::dealer {

void applyFourCardView(const DealerOutcomeContext& context, const DealerQuery& query, const HandPays& pays,
                       DealerResult& result) {
  const DealerRules& rules = *context.rules;
  const DealerSituation& at = context.situation;
  assert(rules.handTables != nullptr && query.remainingCardCounts != nullptr && query.foldLosses != nullptr);
  const HandValueTables& hands = *rules.handTables;
  const BinomialTable& C = *rules.binomial;
  const RankCounts& cnt = *query.remainingRankCounts;
  const CardCounts& cards = *query.remainingCardCounts;
  const int r0 = at.dealerOpenRanks[0];
  const int suit = at.dealerOpenSuit;
  const bool exact = rules.informationExchange == 0 && rules.simplifiedAlgorithm == 0;
  // The share of j hidden cards of the other ranks really left for the dealer.
  double scale[5];
  for (int j = 0; j <= 4; ++j) {
    const double seen = C(at.unseenPool, j);
    scale[j] = exact ? 1.0 : seen > 0 ? C(at.dealerPool, j) / seen : 0.0;
  }
  const double v = pays.value;
  const int q = query.dealerQualifier;
  const double b = pays.b, k = pays.k, n = pays.noGamePay;
  const double winResult = pays.cappedWin - query.anteNotPaid;
  const double fold = (*query.foldLosses)[std::clamp(r0, 0, 15)];
  const bool splitTie = pays.category != 5 && !(pays.category == 1 && rules.aceKingVersusAceKing == 0);
  auto suited = [&](int r) { return suit >= 1 && cards[cardCountIndex(r, suit)] == 1; };

  double weight = 0, sum = 0, squares = 0;
  for (int x = 2; x <= 14; ++x)
    for (int y = x; y <= 14; ++y)
      for (int z = y; z <= 14; ++z) {
        // The three cards the player will see: C(count, group size) per rank.
        double seenSets;
        if (x == z)
          seenSets = C(cnt[x], 3);
        else if (x == y)
          seenSets = C(cnt[x], 2) * cnt[z];
        else if (y == z)
          seenSets = cnt[x] * C(cnt[y], 2);
        else
          seenSets = double(cnt[x]) * cnt[y] * cnt[z];
        const int onOpen = (x == r0) + (y == r0) + (z == r0);
        if (!(seenSets * scale[3 - onOpen] > 0)) continue;
        // Each fifth card of the dealer, and how it falls.
        OutcomeProbabilities w;
        double total = 0;
        for (int f = 2; f <= 14; ++f) {
          const double factor = scale[4 - onOpen - (f == r0)];
          const double sets = (cnt[f] - (f == x) - (f == y) - (f == z)) * seenSets * factor;
          if (!(sets > 0)) continue;
          total += sets;
          double plain = sets;
          if (hands.rankPattern(r0, x, y, z, f) == 0 && suited(x) && suited(y) && suited(z) && suited(f)) {
            plain -= factor;  // the one set of the open suit is a flush
            sortByDealerValue(hands.handValue(1, r0, x, y, z, f, r0), factor, q, v, w);
          }
          sortByDealerValue(hands.handValue(0, r0, x, y, z, f, r0), plain, q, v, w);
        }
        if (!(total > 0)) continue;
        // The weight of these three hidden cards beside the open one.
        const double viewWeight = seenSets * scale[3 - onOpen];
        const double d = w.dealerNoGame / total, tie = w.tie / total, low = w.playerWinsLowQualifier / total;
        double win = w.playerWins / total;
        double loss = 1 - d - win - low - tie;
        if (splitTie) {
          win += tie / 2;
          loss += tie / 2;
        }
        if (k == 0) win += low;
        const double bet = (k * low - loss) * b + d * n + win * winResult;
        weight += viewWeight;
        if (bet > fold) {
          sum += bet * viewWeight;
          squares += viewWeight * (d * n * n + loss * b * b + k * low * b * b + win * winResult * winResult);
        } else {
          sum += viewWeight * fold;
          squares += viewWeight * fold * fold;
        }
      }
  if (!(weight > 0)) return;
  const double cost = rules.viewFourDealerCardsCost;
  const double view = sum / weight - cost;
  if (view > result.playExpectedValue) {
    result.playExpectedValue = view;
    result.playSecondMoment = (-cost - 2 * view) * cost + squares / weight;
  }
}

}  // namespace ps::dealer
