// The walk of one unit: the player's rank patterns of its slices, the weight
// of each, its suit patterns and odd-card cases, and each situation's steps.
#include "stud_solver/situation_walker.h"

#include <algorithm>
#include <functional>

#include "stud_solver/strategy/strategy_records.h"

namespace ps {

// Hands each rank pattern of slice `s` with first rank `r1` to rankPattern, one at a time, on this
// walker's shared state.
void SituationWalker::walkSlice(int s, int r1) {
  forEachRankPattern(o_, s, r1, [&](const int* r) { rankPattern(r); });
}

void SituationWalker::rankPattern(const int* r) {
  const int n = o_.openDealerCards;

  // own_ counts the player's cards of each rank. rankPatternWeight and the unseen counts in
  // situation() read it, so it must be zeroed before the ranks are copied in.
  std::fill(std::begin(own_), std::end(own_), 0);
  for (int i = 1; i <= p_; ++i) {
    dealtRanks_[i] = r[i];
    ++own_[r[i]];
  }
  // Sorted high to low from index 1. Slot 5 gets the filler -10 when the player holds four cards.
  // Slot 6 holds the dealer's first open rank, which is the last argument that the value calls
  // below take.
  std::sort(dealtRanks_ + 1, dealtRanks_ + 1 + p_, std::greater<int>());
  if (p_ == 4) dealtRanks_[5] = -10;
  dealtRanks_[6] = b1_;

  situationWeight_ = rankPatternWeight();
  // Written as `!(w > 0)` so that a zero weight and a NaN weight both skip the pattern before it
  // adds to totalWeight.
  if (!(situationWeight_ > 0)) return;
  sums_.totalWeight += situationWeight_;

  const RankGroups groups = rankGroups(dealtRanks_, p_);
  pairCount_ = groups.pairCount;
  pairedCardCount_ = groups.pairedCardCount;
  std::copy(std::begin(groups.pairedFirst), std::end(groups.pairedFirst), pairedFirst_);

  const int* d = dealtRanks_;
  if (p_ == 5) rankHandValue_ = t_.hands.handValue(0, d[1], d[2], d[3], d[4], d[5], b1_);
  else rankHandValue_ = t_.hands.fourCardValue(d[1], d[2], d[3], d[4], b1_);
  dealtDoublePay_ = 0;
  if (o_.doubleCombinations) {
    if (p_ == 5) {
      dealtDoublePay_ = t_.hands.doublePay(0, d[1], d[2], d[3], d[4], d[5]);
    } else if (pairCount_ > 0 && d[1] == 14 && (d[2] == 13 || d[3] == 13 || d[4] == 13)) {
      const int value = static_cast<int>(rankHandValue_);
      const int c = value / 100;
      if (!(value == 314 && d[4] == 13) && c >= 2)
        dealtDoublePay_ = doubleCombinationPay(o_.side.doubleCombinationPays, c - 2, AceKingOnFiveCards);
    }
  }
  // With a dealer's pair showing, a player's pair of that rank compares by its top kicker.
  if (n == 2 && b1_ == b2_ && rankHandValue_ == 200.0 + b1_)
    rankHandValue_ = kickerValue(rankHandValue_, 1, pairedFirst_[3]);
  // Set here, before any situation, because dealOpenCards, setDealerPools and searchExchanges all
  // read it through ctx_.
  ctx_.situation.openRanksPaired = (n == 2 && b1_ == b2_) ? 1 : 0;

  // Every suit pattern, and every odd-card case of each, becomes one situation with the same rank
  // weight.
  suitPatterns_ = suitPatternCount(s_.deckCount, p_, pairedCardCount_, pairCount_);
  for (int f = 1; f <= suitPatterns_; ++f)
    for (int x = 1, cases = oddCardCaseCount(s_.deckCount, p_, pairedCardCount_, f); x <= cases; ++x) situation(f, x);
}

// Card combinations of the dealer's open ranks, then of the player's ranks.
double SituationWalker::rankPatternWeight() const {
  const int* comp = o_.deckComposition.data();
  const auto& C = t_.binomial;
  const int n = o_.openDealerCards;
  double dealer = 1;
  if (n == 1) {
    // One open card: the dealer's card is any copy of b1 the player does not hold. For example, a
    // single deck with the player holding two of that rank leaves 4 - 2 = 2.
    dealer = comp[b1_] - own_[b1_];
  } else if (n == 2 && b1_ == b2_) {
    const double m = comp[b1_] - own_[b1_];
    dealer = m * (m - 1) / 2 * (o_.dealerFixedCard ? 2 : 1);
  } else if (n == 2) {
    dealer = double(comp[b1_] - own_[b1_]) * (comp[b2_] - own_[b2_]);
  } else if (n >= 3) {
    for (int i = 1; i <= n;) {
      const int rank = combo_.sorted[i];
      int g = 0;
      while (i <= n && combo_.sorted[i] == rank) ++g, ++i;
      double factor = C(std::max(0, comp[rank] - own_[rank]), g);
      if (o_.dealerFixedCard && g > 1 && g <= comp[b1_] && rank == b1_) factor *= g;
      dealer *= factor;
    }
  }
  double player = 1;
  for (int i = 1; i <= p_;) {
    const int rank = dealtRanks_[i];
    int g = 0;
    while (i <= p_ && dealtRanks_[i] == rank) ++g, ++i;
    // The player's factor counts from the full composition, not from what the dealer's cards
    // leave. For example, a pair from four copies gives C(4,2) = 6, multiplied by 2 when that rank
    // is the player's fixed card.
    player *= C(comp[rank], g) * (rank == o_.playerFixedCard ? g : 1);
  }
  return dealer * player;
}

void SituationWalker::situation(int f, int x) {
  ++situations_;
  suitPattern_ = f;
  oddCardCase_ = x;
  const int dc = s_.deckCount;
  const int n = o_.openDealerCards;
  // Starts with the suit's share of the decks less the open cards. The deal steps below lower it
  // as the player's, missing and other boxes' cards of the dealer's suit are placed.
  dealerSuitUnseen_ = 13.0 * dc - n;
  playWeight_ = suitPatterns_ == 1
                    ? situationWeight_
                    : situationWeight_ * s_.suitPatternProbability(p_, pairedCardCount_, f, x);
  // The deal steps must run in this order, since each draws from suitCounts_ as the previous one
  // left it. Any one that cannot place a card drops the situation, which is already counted in
  // situations_.
  if (!dealPlayerSuits(f, x)) return;  // a deck that cannot hold this pattern
  dealtHandValue_ = rankHandValue_;
  if (f == 3) {
    const int* d = dealtRanks_;
    // Suit pattern 3 is valued again with handValue's first argument 1, the form used below for
    // open cards that share one suit.
    dealtHandValue_ = t_.hands.handValue(1, d[1], d[2], d[3], d[4], d[5], b1_);
  }
  if (!dealOpenCards()) return;
  if (n == 5 && o_.dealerCards == 5) {
    const int* r = combo_.sorted;
    openDealerHandValue_ = t_.hands.handValue(dealerOpenSuit_ != 0 ? 1 : 0, r[1], r[2], r[3], r[4], r[5], b1_);
  }
  if (!removeMissingCards()) return;

  unseenRanks_.fill(0);
  // The unseen ranks must be ready before dealOtherBoxes, which draws the other boxes' cards from
  // them.
  for (int rank = 2; rank <= 14; ++rank) unseenRanks_[rank] = o_.deckComposition[rank] - own_[rank];
  for (int i = 1; i <= n; ++i) --unseenRanks_[combo_.sorted[i]];
  unseenTotal_ = s_.deckSize - n - p_;
  openRankSeen1_ = openRankSeen2_ = 0;
  if (n == 1 || n == 2) {
    openRankSeen1_ = own_[b1_];
    if (n == 2 && b2_ != b1_) openRankSeen2_ = own_[b2_];
  }
  // Cards the player holds that are not of an open rank. With no open cards this is all p_ of
  // them.
  otherCardsSeen_ = p_ - openRankSeen1_ - openRankSeen2_;
  dealOtherBoxes();

  standingValue();
  // With no kind of play on offer there is no search, and the result pointer passed on is null.
  const ExchangeSearchResult* exchanges = exchanges_.anyKind() ? searchExchanges() : nullptr;
  if (po_.strategyStats) strategyStatistics(exchanges);
  accumulate(exchanges);
  if (po_.classLines) classLine(exchanges);
}

// The integral code of the dealer's open cards: a pair of them 200 + rank,
// three of a rank 400 + rank, four or five cards their hand's category and
// rank; 0 with none or one open card.
double SituationWalker::openCardsValue() const {
  const int* r = combo_.sorted;
  switch (o_.openDealerCards) {
    case 2: return r[1] == r[2] ? 200.0 + r[1] : 0.0;
    case 3:
      // Since the ranks are sorted, r[1] == r[3] means all three cards match.
      if (r[1] == r[3]) return 400.0 + r[1];
      return (r[1] == r[2] || r[2] == r[3]) ? 200.0 + r[1] : 0.0;
    // The cast drops the kicker part of the value, leaving the integral category and rank.
    case 4: return static_cast<int>(t_.hands.fourCardValue(r[1], r[2], r[3], r[4], r[1]));
    case 5: return static_cast<int>(t_.hands.handValue(0, r[1], r[2], r[3], r[4], r[5], r[1]));
    default: return 0.0;
  }
}

// The situation as the kinds of play read it, and their search.
const ExchangeSearchResult* SituationWalker::searchExchanges() {
  ExchangeSituation& e = exchangeSituation_;
  e.playerCards = p_;
  // Index 6 carries b1 and, for four cards, index 5 carries the filler, as rankPattern set them.
  // Cards past p_ are passed as 0.
  for (int i = 1; i <= 6; ++i) e.dealtRanks[i] = dealtRanks_[i];
  for (int i = 1; i <= 5; ++i) {
    e.pairedFirst[i] = pairedFirst_[i];
    e.dealtCards[i] = i <= p_ ? dealtCards_[i] : 0;
  }
  e.pairCount = pairCount_;
  e.pairedCardCount = pairedCardCount_;
  e.dealtHandValue = dealtHandValue_;
  e.suitPattern = suitPattern_;
  e.offSuitPosition = offSuitPosition_;
  e.standValue = standValue_;
  e.openDealerCards = o_.openDealerCards;
  e.b1 = b1_;
  e.b2 = b2_;
  e.equalOpenRanks = ctx_.situation.openRanksPaired;
  e.dealerOpenValue = dealerOpenValue_;
  e.openDealerHandValue = openDealerHandValue_;
  e.unseenRanks = unseenRanks_;
  e.unseenSuits = suitCounts_;
  e.unseenTotal = unseenTotal_;
  e.dealerSuitUnseen = dealerSuitUnseen_;
  e.poolA = ctx_.situation.dealerPool;
  e.poolB = ctx_.situation.unseenPool;
  e.openRankSeen1 = openRankSeen1_;
  e.openRankSeen2 = openRankSeen2_;
  if (!po_.classLines) return &exchanges_.search(e, ctx_, optionStreams(), diag_);
  // The further exchanges' sample lines, with the dealt hand's tail.
  FurtherLines lines;
  lines.lines = &out_.classLines;
  lines.stream = &lineRnd_;
  lines.tail = openCardsTail();
  lines.openRanksSeen = openRankSeen1_ + openRankSeen2_;
  // The remaining ranks are reported only when the other boxes' cards are all dealt unseen and
  // there are other boxes.
  lines.remainingRanks = o_.informationExchange == 0 && po_.boxes > 1;
  return &exchanges_.search(e, ctx_, optionStreams(), diag_, &lines);
}

void SituationWalker::strategyStatistics(const ExchangeSearchResult* exchanges) {
  // Several fields point into the walker's own members. recordStrategyStatistics must finish with
  // them before the next situation deals over them.
  StudStrategySituation x;
  x.options = &o_;
  x.deckCount = s_.deckCount;
  x.boxes = po_.boxes;
  x.b1 = b1_;
  x.b2 = b2_;
  x.weight = playWeight_;
  x.handValue = dealtHandValue_;
  x.doublePay = dealtDoublePay_;
  x.dealtRanks = dealtRanks_;
  x.pairedFirst = pairedFirst_;
  x.dealtCards = dealtCards_;
  x.own = own_;
  x.suitPattern = suitPattern_;
  x.commonSuit = commonSuit_;
  x.offSuitPosition = offSuitPosition_;
  x.dealerOpenSuit = dealerOpenSuit_;
  x.suitCounts = &suitCounts_;
  x.unseenRanks = &unseenRanks_;
  x.openRankSeen1 = openRankSeen1_;
  x.openRankSeen2 = openRankSeen2_;
  x.standValue = standValue_;
  x.standBetEv = standBetEv_;
  x.standInsurance = standInsurance_;
  x.standPurchase = standPurchase_;
  x.foldBefore = &foldBefore_;
  recordStrategyStatistics(x, exchanges, out_.stats);
}

}  // namespace ps
