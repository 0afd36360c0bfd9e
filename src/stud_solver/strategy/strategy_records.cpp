// The strategy statistics of one situation, one method per table family.
#include "stud_solver/strategy/strategy_records.h"

#include <algorithm>

#include "stud_solver/kept_cards.h"
#include "stud_eval/hand_values.h"

namespace ps {

namespace {

// The kept cards of a candidate of `kind` that throws or keeps the positions
// `first` and `second` of the dealt hand (hand order kept).
int keptCards(int kind, int first, int second, const int* dealt, int playerCards, int* kept) {
  int n = 0;
  for (int pos = 1; pos <= playerCards; ++pos)
    if (keepsPosition(kind, first, second, pos)) kept[n++] = dealt[pos];
  return n;
}

class Recorder {
 public:
  Recorder(const StudStrategySituation& x, const ExchangeSearchResult* ex, StrategyStatsLog& log);
  void run();

 private:
  // Cards of rank r the player has seen, his own included.
  int seen(int r) const { return o_.deckComposition[r] - unseenRanks_[r]; }
  void add(std::uint64_t key, double gain, bool chosen = false) { log_.add(key, w_ * gain, w_, chosen); }
  bool valued(int kind) const { return ex_ && ex_->kindBestEv[kind] > -99; }
  double kindGain(int kind) const { return ex_->kindBestEv[kind] - standValue_; }
  // The kb and column of the tables indexed by the open cards (five-card,
  // three- and four-card exchanges).
  void openColumn(int& kb, int& column) const;
  int pairClass() const;

  void insurance();
  void buyGame();
  void minimalCombination();
  void drawExchange(int kind);
  void pairKicker(int pairClass);
  void pairDraw(int kind, int pairClass);
  void madeHand();
  void madeDrawHand(int kind);
  void threeCardExchange();
  void fourCardExchange();
  void fiveCardExchange();
  void twoCardExchange();

  const StudSettings& o_;
  const int deckCount_, boxes_;
  const ExchangeSearchResult* ex_;
  StrategyStatsLog& log_;
  const int b1_, b2_, p_;
  const double playWeight_, dealtHandValue_, dealtDoublePay_;
  const int* dealtRanks_;
  const int* pairedFirst_;
  const int* dealtCards_;
  const int* own_;
  const int suitPattern_, commonSuit_, offSuitPosition_, dealerOpenSuit_;
  const CardCounts& suitCounts_;
  const RankCounts& unseenRanks_;
  const int openRankSeen1_, openRankSeen2_;
  const double standValue_, standBetEv_, standInsurance_, standPurchase_;
  const FoldLosses& foldBefore_;

  // Derived once per situation.
  int n_, seen1_, seen2_;
  double w_, hv_;
  int code_, category_, q_, B1_, B2_, dealerClass_, kbBoth_;
  // The kind of play chosen for the hand (NoExchange when standing won) and
  // the best exchange kind with its value, whichever won.
  int bestKind_;
  double bestEv_;
  int chosenKind_;
  // A hand without a pair and without four of one suit, whose best kind of
  // play is no one-card draw (the three-, four- and two-card tables).
  bool noPairPlain_;
};

Recorder::Recorder(const StudStrategySituation& x, const ExchangeSearchResult* ex, StrategyStatsLog& log)
    : o_(*x.options), deckCount_(x.deckCount), boxes_(x.boxes), ex_(ex), log_(log), b1_(x.b1), b2_(x.b2),
      p_(x.options->playerCards), playWeight_(x.weight), dealtHandValue_(x.handValue), dealtDoublePay_(x.doublePay),
      dealtRanks_(x.dealtRanks), pairedFirst_(x.pairedFirst), dealtCards_(x.dealtCards), own_(x.own),
      suitPattern_(x.suitPattern), commonSuit_(x.commonSuit), offSuitPosition_(x.offSuitPosition),
      dealerOpenSuit_(x.dealerOpenSuit), suitCounts_(*x.suitCounts), unseenRanks_(*x.unseenRanks),
      openRankSeen1_(x.openRankSeen1), openRankSeen2_(x.openRankSeen2), standValue_(x.standValue),
      standBetEv_(x.standBetEv), standInsurance_(x.standInsurance), standPurchase_(x.standPurchase),
      foldBefore_(*x.foldBefore) {
  n_ = o_.openDealerCards;
  seen1_ = openRankSeen1_, seen2_ = openRankSeen2_;
  w_ = playWeight_;
  hv_ = dealtHandValue_;
  code_ = static_cast<int>(hv_);
  category_ = std::clamp(code_ / 100, 0, 10);
  q_ = o_.minGameCode[NoExchange];
  B1_ = b1_, B2_ = n_ == 2 ? b2_ : 0;

  dealerClass_ = 1;
  if (n_ == 1 && B1_ >= 13 && q_ < 200) dealerClass_ = 2;
  if (n_ == 2) {
    if (B1_ == B2_) dealerClass_ = 4;
    else if (B1_ >= 13 && q_ < 200) dealerClass_ = (B1_ == 14 && B2_ == 13) ? 3 : 2;
  }
  kbBoth_ = seen1_ + seen2_;

  bestKind_ = ex_ ? ex_->best.kind : 0;
  bestEv_ = ex_ ? ex_->best.ev : 0;
  chosenKind_ = (bestKind_ != 0 && bestEv_ > standValue_) ? bestKind_ : NoExchange;
  noPairPlain_ = ex_ && hv_ < 200 && offSuitPosition_ == -1 && bestKind_ != Exchange1 && bestKind_ != SixthCard;
}

void Recorder::run() {
  if (n_ > 2 || seen1_ + seen2_ > 6) return;
  insurance();
  buyGame();
  minimalCombination();
  for (int kind : {Exchange1, SixthCard}) drawExchange(kind);
  if (ex_ && category_ == Pair) {
    const int pairs = pairClass();
    pairKicker(pairs);
    if (pairs != 0)
      for (int kind : {Exchange1, SixthCard}) pairDraw(kind, pairs);
  }
  madeHand();
  for (int kind : {Exchange1, SixthCard}) madeDrawHand(kind);
  threeCardExchange();
  fourCardExchange();
  fiveCardExchange();
  twoCardExchange();
}

void Recorder::openColumn(int& kb, int& column) const {
  if (n_ <= 1) {
    kb = seen1_;
    column = B1_;
  } else if (B1_ == B2_) {
    kb = seen1_;
    column = B1_ + 34;
  } else if (B1_ <= 12 || q_ >= 200) {
    kb = kbBoth_;
    column = B1_ + B2_;
  } else {
    kb = kbBoth_;
    column = B2_ + 22;
  }
}

// Insurance: its gain over the purchase when the two exclude each other.
void Recorder::insurance() {
  if (o_.insurance == 1 && hv_ >= o_.insuranceFrom) {
    double gain = standInsurance_;
    if (o_.insuranceOrBuy && standPurchase_ > 0) gain -= standPurchase_;
    add(statKey(StatTable::Insurance, dealerClass_, kbBoth_, category_), gain);
  }
}

// The purchase of a game.
void Recorder::buyGame() {
  if (o_.buyGame == 1 && hv_ >= 200)
    add(statKey(StatTable::BuyGame, 1, n_ == 1 ? seen1_ : 0, category_), standPurchase_);
}

// Minimal combinations: standing against folding, below two pairs; and the
// bluff of an empty hand against an ace-king qualifier.
void Recorder::minimalCombination() {
  if (code_ < 300 && dealtDoublePay_ == 0) {
    auto minimal = [&](int column, int kb, int index, int foldRank) {
      add(statKey(StatTable::MinCombination, column, kb, index), standBetEv_ - foldBefore_[foldRank]);
    };
    if (n_ == 0) {
      minimal(1, 0, code_, 0);
    } else if (n_ == 1 && code_ < 200 + B1_) {
      int column;
      if (q_ == 100) {
        column = B1_ <= 12 ? 1 : 2;
        if (code_ < 100) {
          const int seenCount = B1_ <= 12 ? seen(13) + seen(14) : seen(B1_ == 13 ? 14 : 13);
          add(statKey(StatTable::Bluff, column, seen1_, seenCount), standBetEv_ - foldBefore_[B1_]);
        }
      } else if (q_ == 200 || q_ == kPairOfTwos) {
        column = 1;
      } else if (q_ < kPairOfTwos) {
        column = B1_;
      } else {
        column = B1_ < q_ - 200 ? 1 : 2;
      }
      minimal(column, seen1_, code_, B1_);
    } else if (n_ == 2 && B1_ == B2_) {
      if (code_ == 200 + B1_) minimal(4, seen1_, 200 + pairedFirst_[3], B1_);
    } else if (n_ == 2 && code_ < 200 + B2_ && (category_ != 1 || code_ >= B1_ + 100 || B1_ >= 13)) {
      int column = 1;
      if (q_ < 200 && B1_ >= 13) column = (B1_ == 14 && B2_ == 13) ? 3 : 2;
      minimal(column, kbBoth_, code_, B1_);
    }
  }
}

// One-card exchange and sixth card on a hand without a pair, by its draw.
// Not when the last candidate valued can go on to a second exchange with
// three or five cards of one suit kept.
void Recorder::drawExchange(int kind) {
  const bool lastGoesOn = ex_ && ex_->lastKind != 0 && o_.secondExchangeAvailable[ex_->lastKind] &&
                          (ex_->lastMaxSuitCount == 3 || ex_->lastMaxSuitCount == 5);
  if (!(ex_ && hv_ < 200 && !lastGoesOn && valued(kind))) return;
  const bool sixth = kind == SixthCard;
  int k[5], m;  // the ranks played for, highest first
  int suit = 0;  // the suit of four suited cards, 0: none
  if (sixth) {
    m = 5;
    for (int i = 0; i < 5; ++i) k[i] = dealtRanks_[i + 1];
    if (suitPattern_ == 2) suit = commonSuit_;
  } else {
    int kept[5];
    m = keptCards(Exchange1, ex_->kindBestFirst[Exchange1], 0, dealtCards_, p_, kept);
    if (m != 4) return;
    for (int i = 0; i < 4; ++i) k[i] = kept[i] / 10;
    std::sort(k, k + 4, std::greater<int>());
    if (kept[0] % 10 == kept[1] % 10 && kept[1] % 10 == kept[2] % 10 && kept[2] % 10 == kept[3] % 10)
      suit = kept[0] % 10;
  }
  int drawType = 0, out1 = 0, out2 = 0, ka1 = 0, rankSum = 0;
  for (int i = 0; i < m; ++i) rankSum += k[i];
  const bool wheel = k[0] == 14 && k[sixth ? 2 : 1] < 6;
  if (suit != 0) {
    const bool straightFlushDraw =
        k[0] - k[3] < 5 || (sixth && k[1] - k[4] < 5) || wheel;
    if (straightFlushDraw) return;
    drawType = 3;
    int unseenOfSuit = 0;
    for (int r = 2; r <= 14; ++r) unseenOfSuit += suitCounts_[cardCountIndex(r, suit)];
    ka1 = 13 * deckCount_ - unseenOfSuit - 4;
  } else if (!sixth) {
    if (k[0] - k[3] == 3 && k[0] < 14) {
      drawType = 2;
      out1 = k[0] < 6 ? 6 : k[0] + 1;
      out2 = k[0] < 6 ? 14 : k[3] - 1;
    } else if (k[0] - k[3] < 5 || wheel) {
      drawType = 1;
      out1 = k[0] - k[3] == 3 ? 10 : k[0] - k[3] == 4 ? 3 * k[0] - k[1] - k[2] - 6 : 14 - k[1] - k[2] - k[3];
    }
    if (drawType >= 1) rankSum = k[0] + k[1] + k[2];
  } else {
    const auto P = [&k](int i) { return k[i - 1]; };  // P(1) .. P(5) = k[0] .. k[4]
    if (P(1) - P(4) == 3 && P(1) < 14) drawType = 2, out1 = P(1) + 1, out2 = P(4) - 1;
    else if (P(2) - P(5) == 3) drawType = 2, out1 = P(2) < 6 ? 6 : P(2) + 1, out2 = P(2) < 6 ? 14 : P(5) - 1;
    else if (P(1) - P(5) == 6 && P(2) - P(4) == 2 && P(1) - P(2) == 2) drawType = 2, out1 = P(1) - 1, out2 = P(5) + 1;
    else if (P(1) == 14 && P(2) == 7 && P(3) == 5 && P(4) == 4 && P(5) == 3) drawType = 2, out1 = 2, out2 = 6;
    else if (P(1) - P(4) < 5 || P(2) - P(5) == 4 || wheel) {
      drawType = 1;
      out1 = P(1) - P(4) == 3   ? 10
             : P(1) - P(4) == 4 ? 3 * P(1) - P(2) - P(3) - 6
             : P(2) - P(5) == 4 ? 3 * P(2) - P(3) - P(4) - 6
                                : 14 - P(3) - P(4) - P(5);
    }
    if (drawType >= 1 && P(1) - P(5) == 5 && o_.doubleCombinations) return;
  }
  bool holdsOut = false;
  if (drawType == 1 || drawType == 2) {
    ka1 = seen(out1) + (drawType == 2 ? seen(out2) : 0);
    for (int b : {B1_, B2_})
      if (b != 0 && (b == out1 || (drawType == 2 && b == out2))) holdsOut = true;
  } else if (drawType == 0) {
    for (int i = 0; i < m; ++i) ka1 += seen(k[i]);
    ka1 -= m;
  }
  if (holdsOut) ka1 = 0;

  int column = 0;
  if (n_ <= 1) {
    if (B1_ <= 12 || q_ >= 200 || (holdsOut && drawType == 1)) {
      // From the bottom: below the lowest rank, level with a rank, between two ranks, above the highest.
      int below = 0, level = 0;
      for (int i = 0; i < m; ++i) {
        below += k[i] < B1_;
        level += k[i] == B1_;
      }
      if (below == 0 && level == 0) column = 1;
      else if (below == m) column = 6;
      else if (level) column = (sixth ? 7 : 2) + below;
      else column = (sixth ? 2 : 9) + below - 1;
    } else if (B1_ > k[0] || drawType >= 2) {
      column = sixth ? 12 : 7;
    } else if (B1_ == k[0] || B1_ == k[1]) {
      column = sixth ? 13 : 8;
    }
  } else {
    int c = 0;
    for (int i = 0; i < m; ++i) c += (k[i] > B1_) + (B1_ != B2_ && k[i] > B2_);
    if (B1_ == B2_) column = (sixth ? 25 : 21) - c;
    else if (B1_ <= 12 || q_ >= 200) column = (sixth ? 11 : 9) - c;
    else if (B1_ == 14 && B2_ == 13) column = sixth ? 19 : 16;
    else column = (sixth ? 18 : 15) - c;
  }
  if (column > 0)
    add(statKey(StatTable::DrawExchange, sixth ? 2 : 1, 2 * drawType - holdsOut, ka1, column,
                n_ == 2 ? kbBoth_ : seen1_, rankSum),
        kindGain(kind), chosenKind_ == kind);
}

// The class of a one-pair hand by its pair against the open cards (0: a pair of
// two open cards of one rank).
int Recorder::pairClass() const {
  const int p = pairedFirst_[1];
  int pairClass = 0;
  auto lowPairClass = [&] { return B1_ <= 12 || q_ >= 200 ? 1 : 2; };
  if (n_ <= 1) pairClass = p < B1_ ? lowPairClass() : p > B1_ ? 3 : 4;
  else if (B1_ == B2_) pairClass = p < B1_ ? 10 : p > B1_ ? 11 : 0;
  else if (B1_ == 14 && B2_ == 13 && q_ < 200) pairClass = 9;
  else if (p < B2_) pairClass = lowPairClass();
  else if (p < B1_ && p > B2_) pairClass = B1_ <= 12 || q_ >= 200 ? 3 : 4;
  else if (p > B1_) pairClass = 5;
  else if (p == B2_) pairClass = B1_ >= 13 && q_ < 200 ? 7 : 6;
  else pairClass = 8;
  return pairClass;
}

// Exchanges of two and three cards on a one-pair hand: by the cards of
// the pair's rank (and of the kept kicker's) seen outside the hand.
void Recorder::pairKicker(int pairClass) {
  const int p = pairedFirst_[1];
  const int m1 = seen(p) - 2;
  for (int kind : {Exchange2, Exchange3}) {
    if (pairClass == 0 || !valued(kind)) continue;
    int match = m1;
    if (kind == Exchange2) {
      int kept[5];
      const int m = keptCards(Exchange2, ex_->kindBestFirst[Exchange2], ex_->kindBestSecond[Exchange2], dealtCards_,
                              p_, kept);
      int kicker = 0;
      for (int i = 0; i < m && kicker == 0; ++i)
        if (kept[i] / 10 != p) kicker = kept[i] / 10;
      const int m2 = kicker == 0 ? 2 : seen(kicker) - 1;
      match = (m1 <= 1 && m2 <= 1) ? 2 * m1 + m2 : 4;
    }
    add(statKey(StatTable::PairKicker, dealtDoublePay_ > 0 ? 1 : 0, kind - Exchange1 + 1, match, pairClass, kbBoth_,
                code_),
        kindGain(kind), chosenKind_ == kind);
  }
}

// The one-card exchange and the sixth card of a one-pair hand of that pair class.
void Recorder::pairDraw(int kind, int pairClass) {
  const int p = pairedFirst_[1];
  const int* P = dealtRanks_;  // P[1] .. P[5]
  // R[1] .. R[distinct]: the hand's different ranks, highest first.
  int R[6] = {}, distinct = 0;
  for (int i = 1; i <= p_; ++i)
    if (distinct == 0 || P[i] != R[distinct]) R[++distinct] = P[i];
  // The last candidate valued can go on to a second exchange (and kept
  // three cards of one suit).
  const bool goesOn = ex_->lastKind != 0 && o_.secondExchangeAvailable[ex_->lastKind] != 0;
  const bool threeSuited = goesOn && ex_->lastMaxSuitCount == 3;
  if (ex_->kindBestEv[kind] <= -99 || (kind == Exchange1 && dealtDoublePay_ != 0)) return;
  const bool sixth = kind == SixthCard;
  // The pair is broken for a four-card draw: the sixth card plays for one
  // beside the pair, the one-card exchange throws a card of the pair.
  const bool breaks = p_ == 5 && (sixth || dealtCards_[ex_->kindBestFirst[Exchange1]] / 10 == p);
  int combination = 0, ka1 = 0;
  bool live = true;
  if (breaks && suitPattern_ == 2) {
    // Four of one suit: to a royal, a two-way or a one-way straight flush,
    // else to a flush (dead in the suit of the dealer's open cards).
    if (P[1] - P[5] <= 4 && P[1] == 14) combination = 9;
    else if (P[1] - P[5] == 3) combination = 10;
    else if (P[1] - P[5] == 4 || (R[1] == 14 && R[2] <= 5)) combination = 11;
    else combination = 1, live = commonSuit_ != dealerOpenSuit_;
  } else if (breaks && P[1] - P[5] == 3 && P[1] < 14) {
    // Four in a row: dead for the exchange when the dealer shows an out.
    if (threeSuited) return;
    combination = 2;
    if (n_ == 1 && !sixth && pairClass <= 2) live = !(B1_ == P[1] + 1 || (B1_ == 14 && P[1] <= 5));
    else if (n_ == 1 && !sixth && pairClass == 3) live = P[5] - B1_ != 1;
  } else if (breaks && (P[1] - P[5] < 5 || (R[1] == 14 && R[2] < 6))) {
    // One way to a straight: dead when the dealer shows the missing rank
    // (ten for ace-king-queen-jack).
    if (threeSuited) return;
    combination = 3;
    const int missing = P[1] - P[5] == 4 ? 3 * R[1] - R[2] - R[3] - 6
                        : R[1] == 14 && R[2] < 6 ? 14 - R[2] - R[3] - R[4]
                                                 : 10;
    live = B1_ != missing;
  } else {
    // The pair kept, drawing to three cards beside it when a second
    // exchange can follow.
    const bool pairCounts = n_ <= 1 ? pairClass <= 3
                                   : !(pairClass >= 6 && pairClass <= 8) && !(pairClass == 9 && code_ >= 213);
    if (pairCounts) ka1 = seen(p) - 2;
    // The three-rank groups played for: T = R1..R3 and, for the sixth
    // card, T' = R2..R4; after a one-card exchange of five cards, the
    // pair's and the kept cards' ranks.
    int T[2][3] = {{R[1], R[2], R[3]}, {R[2], R[3], R[4]}};
    int groups = sixth && distinct >= 4 ? 2 : 1;
    if (!sixth && goesOn && p_ == 5) {
      int kept[5], ranks[5], k = 0;
      const int m = keptCards(Exchange1, ex_->kindBestFirst[Exchange1], 0, dealtCards_, p_, kept);
      for (int i = 0; i < m; ++i) ranks[i] = kept[i] / 10;
      std::sort(ranks, ranks + m, std::greater<int>());
      for (int i = 0; i < m && k < 3; ++i)
        if (i == 0 || ranks[i] != ranks[i - 1]) T[0][k++] = ranks[i];
      groups = 1;
    }
    combination = 8;
    int group = 0;
    if (goesOn) {
      auto shape = [](const int* t) {
        if (t[0] - t[2] == 2 && t[0] > 4 && t[0] < 13) return 5;
        if (t[0] - t[2] < 4 && t[0] < 14) return 6;
        if (t[0] - t[2] < 5 || (t[0] == 14 && t[2] < 6)) return 7;
        return 8;
      };
      // The best shape of the groups, T before T' on a tie.
      for (int g = 0; g < groups; ++g)
        if (shape(T[g]) < combination) combination = shape(T[g]), group = g;
    }
    if (combination <= 7) {
      const int* t = T[group];
      live = t[0] == p || t[1] == p || t[2] == p;
      if (combination <= 6 && n_ == 1 && pairClass <= 2 && openRankSeen1_ >= 2 &&
          (combination == 5 ? B1_ <= t[0] + 2 : B1_ == t[0] + 1))
        live = false;
    }
    if (n_ == 1 && pairClass <= 3 && (openRankSeen1_ >= 2 || (openRankSeen1_ == 1 && boxes_ == 2)) &&
        own_[B1_] == 1)
      live = false;
    if (threeSuited) {
      combination = combination == 8 ? 4 : combination + 7;
      const int s = ex_->lastMaxSuit;
      if (s == dealerOpenSuit_ || (s != dealtCards_[1] % 10 && s != dealtCards_[2] % 10)) live = false;
    }
  }
  if (!live && ex_->kindBestEv[kind] < standValue_) return;
  log_.add(statKey(StatTable::PairDraw, sixth ? 2 : 1, ka1, combination, pairClass,
                   openRankSeen1_ + (n_ == 2 ? openRankSeen2_ : 0), code_),
           playWeight_ * (ex_->kindBestEv[kind] - standValue_), playWeight_, chosenKind_ == kind);
}

// Made hands: two pairs to quads.
void Recorder::madeHand() {
  if (ex_ && (category_ == TwoPairs || category_ == Trips || category_ == FullHouse || category_ == Quads) &&
      dealtDoublePay_ == 0) {
    int grouped = 0, seenGrouped = 0, top = 0, topCount = 0;
    for (int r = 14; r >= 2; --r)
      if (own_[r] >= 2) {
        grouped += own_[r];
        seenGrouped += seen(r);
        if (own_[r] > topCount) top = r, topCount = own_[r];
      }
    const int ka1 = seenGrouped - grouped;
    const int slots[3] = {SixthCard, Exchange1, Exchange2};
    for (int slot = 0; slot < 3; ++slot) {
      const int kind = slots[slot];
      if (!valued(kind)) continue;
      int high = top >= 13 ? 2 : 1;
      if (kind == SixthCard && o_.doubleCombinations && dealtRanks_[1] >= 13) high = 2;
      add(statKey(StatTable::MadeHand, slot, category_, ka1, dealerClass_, kbBoth_, high), kindGain(kind),
          chosenKind_ == kind);
    }
  }
}

// Made straights and flushes.
void Recorder::madeDrawHand(int kind) {
  if (!(ex_ && (category_ == Straight || category_ == Flush))) return;
    const int* P = dealtRanks_;
    auto drawCode = [](int top, int second, int span) {
      if (span == 3 && top < 14) return 1;
      if (span < 5 || (top == 14 && second <= 5)) return 2;
      return 3;
    };
    if (!valued(kind)) return;
    int drawType = 3;
    if (category_ == Flush && kind == SixthCard) {
      if ((P[1] - P[4] == 3 && P[1] < 14) || P[2] - P[5] == 3) drawType = 1;
      else if (P[1] - P[4] < 5 || P[2] - P[5] == 4 || (P[1] == 14 && P[3] < 6)) drawType = 2;
    } else if (category_ == Flush) {
      int kept[5];
      keptCards(Exchange1, ex_->kindBestFirst[Exchange1], 0, dealtCards_, p_, kept);
      const int q1 = kept[0] / 10, q2 = kept[1] / 10, q4 = kept[3] / 10;
      drawType = q1 - q4 == 3 && q1 < 14 ? 1 : (q1 - q4 <= 4 || (q1 == 14 && q2 < 6)) ? 2 : 3;
    } else if (suitPattern_ == 2 && offSuitPosition_ >= 1) {
      int r[4], k = 0;
      for (int pos = 1; pos <= 5; ++pos)
        if (pos != offSuitPosition_) r[k++] = dealtCards_[pos] / 10;
      std::sort(r, r + 4, std::greater<int>());
      drawType = drawCode(r[0], r[1], r[0] - r[3]);
    }
    if (kind == Exchange1 && drawType == 3) return;
    add(statKey(StatTable::MadeDrawHand, kind == Exchange1 ? 1 : 2, category_, drawType, dealerClass_, kbBoth_),
        kindGain(kind), chosenKind_ == kind);
}

// The exchange of three cards without a pair.
void Recorder::threeCardExchange() {
  if (noPairPlain_ && valued(Exchange3)) {
    const bool excluded = q_ < 200 && ((B1_ >= 13 && hv_ >= 100 && standValue_ > -0.85) || (hv_ >= 110 && seen1_ >= 2));
    int kept[5];
    keptCards(Exchange3, ex_->kindBestFirst[Exchange3], ex_->kindBestSecond[Exchange3], dealtCards_, p_, kept);
    const int k1 = std::max(kept[0], kept[1]) / 10, k2 = std::min(kept[0], kept[1]) / 10;
    int kb, column;
    openColumn(kb, column);
    const bool above = n_ <= 1 || (B1_ == B2_ || B1_ <= 12 || q_ >= 200 ? k2 > B1_ : (k2 > B2_ || B2_ == 13));
    if (!excluded && above)
      add(statKey(StatTable::ThreeCardExchange, seen(k1) + seen(k2) - 2, kept[0] % 10 == kept[1] % 10 ? 1 : 0, k1, k2,
                  kb, column),
          kindGain(Exchange3), chosenKind_ == Exchange2 || chosenKind_ == Exchange3);
  }
}

// The exchange of four cards without a pair.
void Recorder::fourCardExchange() {
  if (noPairPlain_ && valued(Exchange4) && (hv_ <= 109 || seen1_ <= 1 || q_ >= 200)) {
    int kept[5];
    keptCards(Exchange4, ex_->kindBestFirst[Exchange4], 0, dealtCards_, p_, kept);
    const int k1 = kept[0] / 10;
    int kb, column;
    openColumn(kb, column);
    const bool above = n_ <= 1 || (B1_ == B2_ || B1_ <= 12 || q_ >= 200 ? k1 > B1_ : (k1 > B2_ || B2_ == 13));
    if (above)
      add(statKey(StatTable::FourCardExchange, seen(k1) - 1, k1, kb, column), kindGain(Exchange4),
          chosenKind_ >= Exchange2 && chosenKind_ <= Exchange4);
  }
}

// The exchange of all five cards.
void Recorder::fiveCardExchange() {
  if (ex_ && hv_ < 200 && (hv_ <= 109 || seen1_ <= 1 || q_ >= 200) &&
      (bestKind_ == Exchange5 || (bestKind_ != 0 && standValue_ > bestEv_))) {
    int kb, column;
    openColumn(kb, column);
    add(statKey(StatTable::FiveCardExchange, kb, column), bestEv_ - standValue_, chosenKind_ == Exchange5);
  }
}

// The exchange of two cards without a pair.
void Recorder::twoCardExchange() {
  if (noPairPlain_ && valued(Exchange2)) {
    int kept[5];
    keptCards(Exchange2, ex_->kindBestFirst[Exchange2], ex_->kindBestSecond[Exchange2], dealtCards_, p_, kept);
    int k[3] = {kept[0] / 10, kept[1] / 10, kept[2] / 10};
    std::sort(k, k + 3, std::greater<int>());
    int combination = 0;
    if (k[0] - k[2] == 2 && k[0] < 13 && k[2] > 2) combination = 3;
    else if (k[0] - k[2] < 4 && k[0] < 14) combination = 2;
    else if (k[0] - k[2] < 5 || (k[0] == 14 && k[1] < 6)) combination = 1;
    if (kept[0] % 10 == kept[1] % 10 && kept[1] % 10 == kept[2] % 10) combination += 4;
    int column = 0;
    if (n_ <= 1) {
      if (B1_ <= 12 || q_ >= 200) {
        // Below k3, level with it, between k3 and k2, ... above k1.
        column = 1;
        for (int i = 2; i >= 0; --i) {
          if (B1_ == k[i]) {
            column += 1;
            break;
          }
          if (B1_ < k[i]) break;
          column += 2;
        }
      } else if (B1_ > k[0]) {
        column = 8;
      } else if (B1_ == k[0] || B1_ == k[1]) {
        column = 9;
      }
    } else {
      int c = 0;
      for (int r : k) c += (r > B1_) + (B1_ != B2_ && r > B2_);
      if (B1_ == B2_) column = 17 - c;
      else if (B1_ <= 12 || q_ >= 200) column = 7 - c;
      else if (B1_ == 14 && B2_ == 13) column = 13;
      else column = 12 - c;
    }
    if (column > 0)
      add(statKey(StatTable::TwoCardExchange, combination, column, n_ == 2 ? kbBoth_ : seen1_, k[0] + k[1] + k[2]),
          kindGain(Exchange2), chosenKind_ == Exchange2);
  }
}

}  // namespace

void recordStrategyStatistics(const StudStrategySituation& x, const ExchangeSearchResult* exchanges,
                              StrategyStatsLog& log) {
  Recorder(x, exchanges, log).run();
}

}  // namespace ps
