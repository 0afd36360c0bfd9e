// How a hand made by a further exchange (the second or third) is played:
// the dealer's pools lowered by the new card, the stage's Bet loop (or its
// result kept from the same hand earlier in the situation), and the sums of
// a stage's hands by category.
#include <bit>
#include <cstdint>

#include "common/record.h"
#include "stud_solver/exchange/exchange_candidates.h"
#include "stud_shared/unit_diagnostics.h"

namespace ps {

void ExchangeSearch::FurtherSums::add(const HandPlay& p, double weight) {
  const int cat = p.category;
  category[cat] += weight;
  if (p.folds) {
    fold[cat] += weight;
  } else {
    win[cat] += weight * p.wins;
    loss[cat] += weight * p.losses;
    noGame[cat] += weight * p.noGame;
  }
}

void ExchangeSearch::FurtherSums::add(const HandPlay& p, double weight, FurtherValue& value) {
  value.ev += weight * p.value;
  value.m2 += weight * p.m2;
  add(p, weight);
}

void ExchangeSearch::FurtherSums::addLater(HandPlay& p, const FurtherValue& later, const FurtherSums& laterSums,
                                           double weight, FurtherValue& value) {
  p.value = later.ev;
  p.m2 = later.m2;
  value.ev += weight * p.value;
  value.m2 += weight * p.m2;
  add(laterSums, weight / later.weightSum);
}

void ExchangeSearch::FurtherSums::add(const FurtherSums& other, double scale) {
  for (int cat = 0; cat < 11; ++cat) {
    category[cat] += scale * other.category[cat];
    win[cat] += scale * other.win[cat];
    loss[cat] += scale * other.loss[cat];
    noGame[cat] += scale * other.noGame[cat];
    fold[cat] += scale * other.fold[cat];
  }
}

// One hand a further exchange makes (`stage` SecondExchange or
// ThirdExchange), valued at the best Bet with that stage's terms and then
// played or folded. `p0`, `p1` are the dealer's pools of the stage before;
// `context` gets this hand's pools.
ExchangeSearch::HandPlay ExchangeSearch::playFurtherHand(int stage, const FurtherHand& f, int p0, int p1,
                                                         DealerOutcomeContext& context, DealerQuery& query) {
  const int* r = f.hand.ranks;
  const int flush = f.hand.flushCount == 5 ? 1 : 0;
  const double handValue = t_.hands.handValue(flush, r[1], r[2], r[3], r[4], r[5], s_->b1);
  const double doublePay = o_.doubleCombinations ? t_.hands.doublePay(flush, r[1], r[2], r[3], r[4], r[5]) : 0.0;
  return playAtStage(stage, handValue, doublePay, f.unseenAfter, f.openRankNew, p0, p1, context, query);
}

ExchangeSearch::HandPlay ExchangeSearch::playAtStage(int stage, double handValue, double doublePay,
                                                     const RankCounts& unseenAfter, int openRankNew, int p0, int p1,
                                                     DealerOutcomeContext& context, DealerQuery& query) {
  const ExchangeSituation& s = *s_;
  const KindTerms& k = terms_[stage];
  PlayedBet played;
  played.handValue = handValue;
  played.doublePay = doublePay;

  // The pools lose the new card: an open rank's pool when it has one.
  const int n = s.openDealerCards, d = openRankNew;
  const int level = stage == SecondExchange ? 1 : 2;
  DealerSituation& pools = context.situation;
  if (n == 1 || n == 2) {
    pools.openRankPool = unseenAfter[s.b1] + (n == 2 ? (1 - s.equalOpenRanks) * unseenAfter[s.b2] : 0);
    pools.dealerPool = p0 - 1 + d;
    pools.unseenPool = p1 - 1 + d;
  } else {
    pools.openRankPool = 0;
    pools.dealerPool = p0 - 1;
    pools.unseenPool = p1 - 1;
  }
  const int counted = pools.unseenPool + pools.openRankPool;
  if (n >= 1 && n <= 4 && counted != unseenAfter_ - level) {
    const std::string_view tag = level == 1 ? kCheckPoolsAfterSecondDraw : kCheckPoolsAfterThirdDraw;
    if (n <= 2) {
      FreeLine line;
      line << tag << counted;
      if (level == 2) line << (unseenAfter_ - 2) << d;
      diag_->add(line);
    }
    diag_->add(FreeLine() << tag << counted << (level == 1 ? unseenAfter_ - 1 : unseenAfter_));
  }
  query.remainingRankCounts = &unseenAfter;
  if (tabled(level, firstKind_))
    lookUpBets(level, firstKind_, unseenAfter, played);
  else
    playStageBets(stage, k, context, query, played);
  return decide(k, played);
}

// The Bet loop of a further stage's hand, or its result kept from the same
// hand reached before in this situation. Within a situation the evaluator
// reads nothing else that changes: the hand's value and double pay, the
// stage's terms, the pools, the unseen cards by rank and the estimate of the
// dealer's suit (the unseen cards by card are the situation's, or the
// candidate's with returned discards: the memo starts again with each
// candidate then).
void ExchangeSearch::playStageBets(int stage, const KindTerms& k, const DealerOutcomeContext& context,
                                   DealerQuery& query, PlayedBet& out) {
  const DealerSituation& pools = context.situation;
  const RankCounts& unseen = *query.remainingRankCounts;
  const auto word16 = [](int x) { return static_cast<std::uint64_t>(static_cast<std::uint16_t>(x)); };
  SituationMemo<6, PlayedBet>::Key key{};
  key[0] = std::bit_cast<std::uint64_t>(out.handValue);
  key[1] = std::bit_cast<std::uint64_t>(out.doublePay);
  key[2] = std::bit_cast<std::uint64_t>(query.unseenCount);
  key[3] = static_cast<std::uint64_t>(stage) | word16(pools.dealerPool) << 16 | word16(pools.unseenPool) << 32 |
           word16(pools.openRankPool) << 48;
  // At most 32 cards of a rank: a byte each.
  for (int r = 2; r <= 14; ++r) key[4 + (r - 2) / 8] |= static_cast<std::uint64_t>(unseen[r]) << (8 * ((r - 2) % 8));
  if (const PlayedBet* kept = stageBets_.find(key)) {
    out = *kept;
    return;
  }
  playBets(k, context, query, out);
  stageBets_.insert(key, out);
}

}  // namespace ps
