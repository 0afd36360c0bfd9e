// The second and third exchange of a five-card hand after the first
// exchange: the card given up by the rules of second_exchange.h, every rank
// of the new card (and the flush suit where it can take it), each new hand
// valued with the further exchange's own qualifier, pays, ante rule and fold
// rules, and the dealer's pools and suit estimate lowered by the new card.
// The player sees the first exchange's cards before he decides, so the
// further exchange replaces the hand's value only where it is worth
// strictly more, net of its cost.
#include <algorithm>

#include "common/record.h"
#include "stud_solver/exchange_candidates.h"

namespace ps {

namespace {

// The estimate of the dealer's suit drops by this much per card drawn.
constexpr double kSuitPerCard = 0.235;

}  // namespace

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
  const ExchangeSituation& s = *s_;
  const KindTerms& k = terms_[stage];
  const int* r = f.hand.ranks;
  const int flush = f.hand.flushCount == 5 ? 1 : 0;
  PlayedBet played;
  played.handValue = t_.hands.handValue(flush, r[1], r[2], r[3], r[4], r[5], s.b1);
  played.doublePay = o_.doubleCombinations ? t_.hands.doublePay(flush, r[1], r[2], r[3], r[4], r[5]) : 0.0;

  // The pools lose the new card: an open rank's pool when it has one.
  const int n = s.openDealerCards, d = f.openRankNew;
  const int level = stage == SecondExchange ? 1 : 2;
  DealerSituation& pools = context.situation;
  if (n == 1 || n == 2) {
    pools.openRankPool = f.unseenAfter[s.b1] + (n == 2 ? (1 - s.equalOpenRanks) * f.unseenAfter[s.b2] : 0);
    pools.dealerPool = p0 - 1 + d;
    pools.unseenPool = p1 - 1 + d;
  } else {
    pools.openRankPool = 0;
    pools.dealerPool = p0 - 1;
    pools.unseenPool = p1 - 1;
  }
  const int counted = pools.unseenPool + pools.openRankPool;
  if (n >= 1 && n <= 4 && counted != unseenAfter_ - level) {
    const char* tag = level == 1 ? "karaul2" : "karaul3";
    if (n <= 2) {
      FreeLine line;
      line << tag << counted;
      if (level == 2) line << (unseenAfter_ - 2) << d;
      diag_->add(line);
    }
    diag_->add(FreeLine() << tag << counted << (level == 1 ? unseenAfter_ - 1 : unseenAfter_));
  }
  query.remainingRankCounts = &f.unseenAfter;
  playBets(k, context, query, played);
  return decide(k, played);
}

// The second exchange of the final hand in hand_, whose first-level result
// is `play`. When it is taken, `play` gets its value and second moment and
// `shares` its final hands per unit of weight, and the candidate's
// second-exchange statistics get `weight`.
bool ExchangeSearch::secondExchange(Candidate& c, double weight, HandPlay& play, FurtherSums& shares) {
  const ExchangeSituation& s = *s_;
  const FinalHand& h = hand_;
  // The hand by descending card, as the rules read it.
  int cards[5];
  for (int i = 0; i < 5; ++i) cards[i] = h.cards[i + 1];
  std::sort(cards, cards + 5, [](int a, int b) { return a > b; });
  SortedHand hand;
  const bool fiveNew = c.kind == Exchange5;
  for (int i = 0; i < 5; ++i) {
    hand.ranks[i + 1] = cards[i] / 10;
    // All five cards new: their suits are nominal; only four to a flush counts.
    hand.suits[i + 1] = fiveNew ? (h.flushCount == 4 ? h.maxSuit : 0) : cards[i] % 10;
  }
  hand.flushCount = h.flushCount;
  hand.maxSuit = h.maxSuit;
  hand.category = play.category;

  const bool thirdFollows = o_.exchangeAvailable[ThirdExchange] && c.kind == Exchange1;
  GiveUpRules rules;
  rules.firstKind = c.kind;
  rules.pruning = o_.exchangePruning != 0;
  rules.wrapAround = o_.wrapAroundStraight != 0;
  rules.cheap = terms_[SecondExchange].cheap;
  rules.sixthCardAfter = o_.sixthCardAfterExchange1 && c.kind == Exchange1;
  const int position = giveUpCard(hand, afterDraw_, rules, random_);
  // 6: the purchase of a sixth card, not valued here.
  if (position < 1 || position > 5) return false;
  if (fiveNew && h.flushCount == 4) hand.suits[position] = h.maxSuit % 4 + 1;

  FurtherDraw draw;
  draw.unseenRanks = &afterDraw_;
  draw.unseenSuits = &unseenSuits_;
  draw.drawSuits = (c.kind >= Exchange2 && c.kind <= Exchange4) ? &drawSuits_ : nullptr;
  draw.poolA = ctx_.situation.dealerPool;
  draw.poolB = ctx_.situation.unseenPool;
  draw.b1 = s.b1;
  draw.b2 = s.b2;
  draw.firstKind = c.kind;
  draw.thirdAvailable = thirdFollows;
  draw.firstTookFlush = h.flushNewRank > 0;
  draw.firstNewRank = h.flushNewRank;
  draw.cost = terms_[SecondExchange].cost;

  DealerOutcomeContext second = ctx_, third = ctx_;
  DealerQuery secondQuery = query_, thirdQuery = query_;
  secondQuery.unseenCount = query_.unseenCount - kSuitPerCard;
  secondQuery.anteNotPaid = terms_[SecondExchange].anteNotPaid;
  thirdQuery.unseenCount = query_.unseenCount - 2 * kSuitPerCard;
  thirdQuery.anteNotPaid = terms_[ThirdExchange].anteNotPaid;
  GiveUpRules thirdRules = rules;
  thirdRules.firstKind = Exchange1;
  thirdRules.cheap = terms_[ThirdExchange].cheap;
  thirdRules.sixthCardAfter = false;

  FurtherSums secondSums;
  const FurtherValue v = valueFurtherExchange(
      hand, position, draw, [&](const FurtherHand& f, double w, FurtherValue& sums) {
        HandPlay p = playFurtherHand(SecondExchange, f, draw.poolA, draw.poolB, second, secondQuery);
        bool replaced = false;
        if (thirdFollows) {
          SortedHand next = f.hand;
          next.category = p.category;
          const int thirdPosition = giveUpCard(next, f.unseenAfter, thirdRules, random_);
          if (thirdPosition >= 1 && thirdPosition <= 5) {
            FurtherDraw d3 = draw;
            d3.unseenRanks = &f.unseenAfter;
            d3.drawSuits = nullptr;
            d3.poolA = second.situation.dealerPool;
            d3.poolB = second.situation.unseenPool;
            d3.firstKind = Exchange1;
            d3.thirdAvailable = false;
            d3.firstTookFlush = f.newFlushSuit > 0;
            d3.firstNewRank = f.newRank;
            d3.cost = terms_[ThirdExchange].cost;
            FurtherSums thirdSums;
            const FurtherValue v3 =
                valueFurtherExchange(next, thirdPosition, d3, [&](const FurtherHand& g, double w3, FurtherValue& s3) {
                  const HandPlay q = playFurtherHand(ThirdExchange, g, d3.poolA, d3.poolB, third, thirdQuery);
                  s3.ev += w3 * q.value;
                  s3.m2 += w3 * q.m2;
                  thirdSums.add(q, w3);
                });
            if (v3.valued && v3.ev > p.value) {
              p.value = v3.ev;
              p.m2 = v3.m2;
              secondSums.add(thirdSums, w / v3.weightSum);
              replaced = true;
            }
          }
        }
        sums.ev += w * p.value;
        sums.m2 += w * p.m2;
        if (!replaced) secondSums.add(p, w);
      });
  if (!v.valued || !(v.ev > play.value)) return false;

  // Taken: its gain by the shape of the hand it was made from.
  const double gain = v.ev - play.value;
  const int flushCount = h.flushCount - (hand.suits[position] == h.maxSuit ? 1 : 0);
  const SecondShape shape = secondShape(hand, flushCount, s.b1, o_.exchangeAvailable[SixthCard] != 0);
  for (int slot : {0, static_cast<int>(shape.shape)}) {
    c.sums.secondShare[slot] += weight;
    c.sums.secondGain[slot] += weight * gain;
  }
  play.value = v.ev;
  play.m2 = v.m2;
  shares = FurtherSums{};
  shares.add(secondSums, 1 / v.weightSum);
  return true;
}

}  // namespace ps
